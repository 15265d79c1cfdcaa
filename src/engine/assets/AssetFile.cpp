/*
 * Reads files through SDL's RWops, either whole or only the first bytes. Both functions return
 * nothing only when the file cannot be opened; an empty file gives an empty string.
 */
#include "engine/assets/AssetFile.h"

#include <SDL2/SDL.h>

namespace AssetFile {
std::optional<std::string> Read(const std::string& file) {
    SDL_RWops* rw = SDL_RWFromFile(file.c_str(), "rb");
    if (!rw) return std::nullopt;
    std::string out;
    // Negative when the stream cannot tell its size; that and zero both take the loop below.
    Sint64 size = SDL_RWsize(rw);
    if (size > 0) {
        out.resize(size_t(size));
        size_t got = SDL_RWread(rw, out.data(), 1, out.size());
        // A short read keeps only the bytes that arrived.
        out.resize(got);
    } else {
        // A stream that does not know its size is read to its end.
        char buf[4096];
        size_t n;
        while ((n = SDL_RWread(rw, buf, 1, sizeof buf)) > 0) out.append(buf, n);
    }
    SDL_RWclose(rw);
    return out;
}

std::optional<std::string> ReadHead(const std::string& file, size_t max) {
    SDL_RWops* rw = SDL_RWFromFile(file.c_str(), "rb");
    if (!rw) return std::nullopt;
    std::string out(max, '\0');
    size_t got = SDL_RWread(rw, out.data(), 1, out.size());
    out.resize(got);
    SDL_RWclose(rw);
    return out;
}
}  // namespace AssetFile
