/*
 * Passes SDL_OpenURL a null-terminated copy, since a string_view need not end in a null; failures
 * are logged.
 */
#include "engine/sdl/UrlOpener.h"

#include <SDL.h>

#include <string>

#include "engine/core/Log.h"

namespace quillory::engine {

bool SystemUrlOpener::OpenUrl(std::string_view url) {
    if (SDL_OpenURL(std::string(url).c_str()) == 0) return true;
    Log(LogLevel::Warning, "[UrlOpener] Cannot open " + std::string(url) + ": " + SDL_GetError());
    return false;
}

}  // namespace quillory::engine
