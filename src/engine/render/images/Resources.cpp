#include "engine/render/images/Resources.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <filesystem>

#include "engine/assets/AssetFile.h"
#include "engine/assets/AssetStore.h"
#include "engine/assets/Assets.h"
#include "engine/core/AppInstance.h"
#include "engine/core/Log.h"
#include "engine/render/images/PictureCache.h"
#include "engine/render/images/PngRows.h"

namespace fs = std::filesystem;

namespace {
// The running app's picture cache, emptied when its assets changed under it.
PictureCache& Cache() {
    PictureCache& cache = AppInstance<PictureCache>::Get();
    const uint64_t generation = Assets::Store().generation();
    if (cache.assetsGeneration != generation) {
        cache.Clear();
        cache.assetsGeneration = generation;
    }
    return cache;
}

// True the first time key is seen; decoders on several threads ask it.
bool FirstReport(const std::string& key) { return Assets::Store().reports.First(key); }

bool NaturalLess(const std::string& a, const std::string& b) {
    size_t i = 0, j = 0;
    while (i < a.size() && j < b.size()) {
        if (std::isdigit((unsigned char)a[i]) && std::isdigit((unsigned char)b[j])) {
            size_t ie = i, je = j;
            while (ie < a.size() && std::isdigit((unsigned char)a[ie])) ++ie;
            while (je < b.size() && std::isdigit((unsigned char)b[je])) ++je;
            std::string na = a.substr(i, ie - i), nb = b.substr(j, je - j);
            na.erase(0, std::min(na.find_first_not_of('0'), na.size()));
            nb.erase(0, std::min(nb.find_first_not_of('0'), nb.size()));
            if (na.size() != nb.size()) return na.size() < nb.size();
            if (na != nb) return na < nb;
            i = ie;
            j = je;
        } else {
            if (a[i] != b[j]) return a[i] < b[j];
            ++i;
            ++j;
        }
    }
    return a.size() - i < b.size() - j;
}

Uint32 SdlFormat(PixelLayout layout) {
    return layout == PixelLayout::RGBA ? SDL_PIXELFORMAT_RGBA32 : SDL_PIXELFORMAT_ARGB8888;
}

// Copies a surface's rows of w x h pixels in format into dst.
void CopyRows(const SDL_Surface* from, int w, int h, uint8_t* dst, int pitch) {
    for (int y = 0; y < h; ++y)
        std::memcpy(dst + size_t(y) * size_t(pitch), static_cast<const uint8_t*>(from->pixels) + size_t(y) * from->pitch,
                    size_t(w) * 4);
}

// Decodes image bytes into dst (w x h pixels in layout); logs (once per
// file) and returns false when they do not decode to that size.
bool DecodeInto(const std::string& bytes, const std::string& rel, int w, int h, PixelLayout layout, uint8_t* dst,
                int pitch) {
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), int(bytes.size()));
    SDL_Surface* loaded = rw ? IMG_Load_RW(rw, 1) : nullptr;
    bool ok = loaded && loaded->w == w && loaded->h == h;
    if (ok) {
        Uint32 to = SdlFormat(layout);
        if (!SDL_ISPIXELFORMAT_INDEXED(loaded->format->format) && !SDL_HasColorKey(loaded)) {
            // Straight from the decoder's rows to the destination, one pass.
            SDL_LockSurface(loaded);
            ok = SDL_ConvertPixels(w, h, loaded->format->format, loaded->pixels, loaded->pitch, to, dst, pitch) == 0;
            SDL_UnlockSurface(loaded);
        } else {
            // Palettes and colour keys need the surface converter.
            SDL_Surface* conv = SDL_ConvertSurfaceFormat(loaded, to, 0);
            ok = conv != nullptr;
            if (conv) {
                SDL_LockSurface(conv);
                CopyRows(conv, w, h, dst, pitch);
                SDL_UnlockSurface(conv);
                SDL_FreeSurface(conv);
            }
        }
    }
    if (loaded) SDL_FreeSurface(loaded);
    if (!ok) {
        // Renderers may decode several pictures at once.
        if (FirstReport("decode:" + rel)) Log::Error("resources: cannot decode \"" + rel + "\": " + IMG_GetError());
    }
    return ok;
}

SpritePtr Decode(const std::string& file, const std::string& rel) {
    // A PNG's header is enough until its pixels are needed: start-up reads
    // and decodes only what it shows, and nothing of a picture stays in
    // memory but its texture (the file is read again to decode it again).
    std::optional<std::string> bytes = AssetFile::ReadHead(file, 4096);
    if (!bytes) {
        Log::Error("resources: cannot read \"" + rel + "\"");
        return nullptr;
    }
    // Decoders may then run on several threads: set up once, here.
    static bool pngReady = (IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG) != 0;
    (void)pngReady;
    auto image = std::make_shared<Image>();
    image->name = rel;
    if (ReadPngHeader(*bytes, image->width, image->height, image->opaque)) {
        image->decodeRows = [file, rel](const Image& img, PixelLayout layout, const RowSink& sink) {
            std::optional<std::string> whole = AssetFile::Read(file);
            if (!whole) {
                if (FirstReport("read:" + rel)) Log::Error("resources: cannot read \"" + rel + "\"");
                return false;
            }
            std::string why;
            switch (DecodePngRows(*whole, img.width, img.height, layout, sink, why)) {
                case PngRowsResult::Ok: return true;
                case PngRowsResult::Failed:
                    if (FirstReport("decode:" + rel)) Log::Error("resources: cannot decode \"" + rel + "\": " + why);
                    return false;
                case PngRowsResult::Unsupported: break;
            }
            // Interlaced: decoded whole, then handed over row by row.
            size_t rowBytes = size_t(img.width) * 4;
            std::vector<uint8_t> px(rowBytes * size_t(img.height));
            if (!DecodeInto(*whole, rel, img.width, img.height, layout, px.data(), int(rowBytes))) return false;
            for (int y = 0; y < img.height; ++y) sink(y, px.data() + rowBytes * size_t(y));
            return true;
        };
        image->decode = [](const Image& img, PixelLayout layout, uint8_t* dst, int pitch) {
            size_t rowBytes = size_t(img.width) * 4;
            return img.decodeRows(img, layout, [&](int y, const uint8_t* row) {
                std::memcpy(dst + size_t(y) * size_t(pitch), row, rowBytes);
            });
        };
    } else {
        bytes = AssetFile::Read(file);
        if (!bytes) {
            Log::Error("resources: cannot read \"" + rel + "\"");
            return nullptr;
        }
        SDL_RWops* rw = SDL_RWFromConstMem(bytes->data(), int(bytes->size()));
        SDL_Surface* loaded = rw ? IMG_Load_RW(rw, 1) : nullptr;
        SDL_Surface* rgba = loaded ? SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0) : nullptr;
        if (loaded) SDL_FreeSurface(loaded);
        if (!rgba) {
            Log::Error("resources: cannot decode \"" + rel + "\": " + IMG_GetError());
            return nullptr;
        }
        image->width = rgba->w;
        image->height = rgba->h;
        image->rgba.resize(size_t(image->width) * image->height * 4);
        SDL_LockSurface(rgba);
        CopyRows(rgba, image->width, image->height, image->rgba.data(), image->width * 4);
        SDL_UnlockSurface(rgba);
        SDL_FreeSurface(rgba);
    }
    auto sprite = std::make_shared<Sprite>();
    sprite->image = image;
    sprite->name = fs::path(rel).stem().string();
    return sprite;
}
}  // namespace

namespace Resources {
SpritePtr LoadSprite(const std::string& path) {
    std::string rel = NormaliseAssetPath(path);
    // "A" and "A.png" are one image and one cache entry.
    if (fs::path(rel).extension() == ".png") rel.resize(rel.size() - 4);
    PictureCache& cache = Cache();
    if (auto it = cache.sprites.find(rel); it != cache.sprites.end()) return it->second;
    SpritePtr sprite;
    if (auto found = Assets::Store().roots.Find(rel, {".png"}))
        sprite = Decode(found->file, found->rel);
    else
        Assets::Store().reports.Missing("image", rel);
    cache.sprites[rel] = sprite;
    return sprite;
}

std::vector<SpritePtr> LoadAll(const std::string& folder) {
    std::string dir = NormaliseAssetPath(folder);
    PictureCache& cache = Cache();
    if (auto it = cache.folders.find(dir); it != cache.folders.end()) return it->second;
    std::vector<std::string> images;
    for (const std::string& f : Assets::ListFolder(dir))
        if (fs::path(f).extension() == ".png") images.push_back(f);
    std::sort(images.begin(), images.end(), [](const std::string& a, const std::string& b) {
        return NaturalLess(fs::path(a).stem().string(), fs::path(b).stem().string());
    });
    std::vector<SpritePtr> out;
    for (const std::string& f : images)
        if (SpritePtr sp = LoadSprite(f)) out.push_back(sp);
    if (out.empty()) Assets::Store().reports.Missing("images in folder", dir);
    cache.folders[dir] = out;
    return out;
}
}  // namespace Resources
