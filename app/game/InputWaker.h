#pragma once

#include <condition_variable>
#include <mutex>
#include <thread>

namespace quillory::lindrel::app {

// Ends the window's sleep when a file descriptor has something to read (a script arriving on a
// pipe): a thread waits on it and pushes an SDL event. After one wake it waits for Rearm, which
// the main thread calls once it has read what had arrived, so an unread descriptor never spins.
class InputWaker {
public:
    explicit InputWaker(int fd);
    ~InputWaker();
    InputWaker(const InputWaker&) = delete;
    InputWaker& operator=(const InputWaker&) = delete;

    // What had arrived has been read: wake again for the next arrival.
    void Rearm();

private:
    void Watch();

    int m_Fd;
    int m_Stop[2] = {-1, -1};  // a pipe whose write end ends the thread's wait
    std::mutex m_Mutex;
    std::condition_variable m_Changed;
    bool m_Armed = true;
    bool m_Quit = false;
    std::thread m_Thread;
};

}  // namespace quillory::lindrel::app
