/*
 * Turns an Image into PNG bytes and back with SDL surfaces and SDL_image, and passes frame
 * requests to a callback that SetProvider installs; until then CaptureFrame returns false.
 * Encoding writes through a small RWops that appends to a std::string, so the file versions only
 * move those bytes to or from disk. Pixels are tightly packed RGBA32 on both sides, and decoding
 * converts whatever the file held to that form.
 */
#include "engine/render/images/ScreenCapture.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <cstring>
#include <fstream>
#include <sstream>

#include "engine/core/Log.h"

namespace {
std::function<bool(Image&)>& Provider() {
    static std::function<bool(Image&)> p;
    return p;
}

// RWops that appends everything written to a string.
size_t StringWrite(SDL_RWops* ctx, const void* p, size_t size, size_t n) {
    auto* s = static_cast<std::string*>(ctx->hidden.unknown.data1);
    s->append(static_cast<const char*>(p), size * n);
    return n;
}
Sint64 StringSize(SDL_RWops* ctx) { return Sint64(static_cast<std::string*>(ctx->hidden.unknown.data1)->size()); }
// Ignores the offset and answers with the end, which is where each write lands.
Sint64 StringSeek(SDL_RWops* ctx, Sint64, int) { return StringSize(ctx); }
size_t StringRead(SDL_RWops*, void*, size_t, size_t) { return 0; }
int StringClose(SDL_RWops* ctx) {
    SDL_FreeRW(ctx);
    return 0;
}
}  // namespace

namespace ScreenCapture {
void SetProvider(std::function<bool(Image&)> p) { Provider() = std::move(p); }

bool CaptureFrame(Image& out) {
    if (!Provider()) {
        Log::Error("screen capture: no renderer");
        return false;
    }
    return Provider()(out);
}

std::string EncodePNG(const Image& img) {
    const std::vector<uint8_t>& px = img.Pixels();
    // Checked before SDL gets the raw pointer: a 2 x 3 image needs 24 bytes.
    if (img.width <= 0 || img.height <= 0 || px.size() < size_t(img.width) * img.height * 4) return {};
    // The surface borrows px instead of copying it, so img has to outlive s.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(px.data()), img.width, img.height, 32,
                                                        img.width * 4, SDL_PIXELFORMAT_RGBA32);
    if (!s) return {};
    std::string out;
    SDL_RWops* rw = SDL_AllocRW();
    rw->type = SDL_RWOPS_UNKNOWN;
    rw->hidden.unknown.data1 = &out;
    rw->write = StringWrite;
    rw->read = StringRead;
    rw->seek = StringSeek;
    rw->size = StringSize;
    rw->close = StringClose;
    // The 1 makes SDL_image close rw, which runs StringClose and frees it; rw is gone after this
    // call.
    int rc = IMG_SavePNG_RW(s, rw, 1);
    SDL_FreeSurface(s);
    if (rc != 0) {
        Log::Error(std::string("PNG encoding failed: ") + IMG_GetError());
        return {};
    }
    return out;
}

bool DecodeImage(const std::string& bytes, Image& out) {
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), int(bytes.size()));
    SDL_Surface* s = rw ? IMG_Load_RW(rw, 1) : nullptr;
    if (!s) return false;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(s);
    if (!rgba) return false;
    out.width = rgba->w;
    out.height = rgba->h;
    out.id = Image::NextId();
    out.rgba.resize(size_t(out.width) * out.height * 4);
    // Copied row by row because a surface's pitch may be wider than width * 4; the padding is
    // dropped.
    for (int y = 0; y < out.height; ++y)
        std::memcpy(&out.rgba[size_t(y) * out.width * 4], static_cast<uint8_t*>(rgba->pixels) + size_t(y) * rgba->pitch,
                    size_t(out.width) * 4);
    SDL_FreeSurface(rgba);
    return true;
}

bool SavePNG(const Image& img, const std::string& path) {
    std::string png = EncodePNG(img);
    if (png.empty()) return false;
    std::ofstream f(path, std::ios::binary);
    return bool(f << png);
}

bool LoadPNG(const std::string& path, Image& out) {
    std::ifstream f(path, std::ios::binary);
    if (!f) return false;
    std::stringstream ss;
    ss << f.rdbuf();
    return DecodeImage(ss.str(), out);
}
}  // namespace ScreenCapture
