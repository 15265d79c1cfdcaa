/*
 * Passes two platform needs to SDL: the per-user data folder and a millisecond wait.
 */
#include <SDL2/SDL_filesystem.h>
#include <SDL2/SDL_stdinc.h>
#include <SDL2/SDL_timer.h>

#include "engine/platform/Platform.h"

namespace PlatformSystem {
std::string UserDataFolder(const std::string& maker, const std::string& app) {
    char* p = SDL_GetPrefPath(maker.c_str(), app.c_str());
    // Null (no folder could be had) becomes an empty string.
    std::string dir = p ? p : "";
    SDL_free(p);
    return dir;
}

void Sleep(int ms) { SDL_Delay(Uint32(ms)); }
}  // namespace PlatformSystem
