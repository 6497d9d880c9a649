/*
 * One thread alternates between two waits: on the condition variable until armed, then in poll on
 * the descriptor and a stop pipe. Each wake disarms it, so another event needs a Rearm first.
 */
#include "app/game/InputWaker.h"

#include <SDL.h>
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <cerrno>

namespace quillory::lindrel::app {

InputWaker::InputWaker(int fd) : m_Fd(fd) {
    if (m_Fd < 0 || ::pipe2(m_Stop, O_CLOEXEC) != 0) return;
    m_Thread = std::thread([this] { Watch(); });
}

InputWaker::~InputWaker() {
    {
        std::lock_guard lock(m_Mutex);
        m_Quit = true;
    }
    // The thread may be in either wait: the notify ends the one on the condition variable, the
    // byte below ends poll.
    m_Changed.notify_all();
    if (m_Stop[1] >= 0) {
        const char byte = 0;
        [[maybe_unused]] const ssize_t written = ::write(m_Stop[1], &byte, 1);
    }
    if (m_Thread.joinable()) m_Thread.join();
    for (int fd : m_Stop)
        if (fd >= 0) ::close(fd);
}

void InputWaker::Rearm() {
    {
        std::lock_guard lock(m_Mutex);
        m_Armed = true;
    }
    m_Changed.notify_all();
}

void InputWaker::Watch() {
    for (;;) {
        {
            std::unique_lock lock(m_Mutex);
            m_Changed.wait(lock, [this] { return m_Armed || m_Quit; });
            if (m_Quit) return;
        }
        pollfd watched[2] = {{m_Fd, POLLIN, 0}, {m_Stop[0], POLLIN, 0}};
        const int ready = ::poll(watched, 2, -1);
        if (ready < 0 && errno == EINTR) continue;
        if (ready < 0 || watched[1].revents != 0) return;
        if (watched[0].revents == 0) continue;
        {
            // Disarmed before the push: a Rearm answering the event could otherwise be
            // overwritten, and later input would wake nobody.
            std::lock_guard lock(m_Mutex);
            m_Armed = false;
        }
        // Any event ends SDL_WaitEvent; the driver's event loop passes over this type.
        SDL_Event wake{};
        wake.type = SDL_USEREVENT;
        SDL_PushEvent(&wake);
    }
}

}  // namespace quillory::lindrel::app
