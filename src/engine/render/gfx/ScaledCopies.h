#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <unordered_map>
#include <vector>

#include "engine/render/Sprite.h"
#include "engine/render/gfx/FrameDiff.h"

struct SDL_Renderer;
struct SDL_Texture;
class TextureCache;

// Software renderers only: copies of sprites scaled (and mirrored) to the
// size they are drawn at, so a frame blits them unscaled, as textures or as
// pixels in memory. Cached per size, together within a byte budget, least
// recently drawn dropped first.
class ScaledCopies {
public:
    ScaledCopies(SDL_Renderer* r, TextureCache& textures) : renderer_(r), textures_(textures) {}
    ~ScaledCopies() { Clear(); }
    ScaledCopies(const ScaledCopies&) = delete;
    ScaledCopies& operator=(const ScaledCopies&) = delete;

    struct Source {
        int x, y, w, h;  // the sprite's rect in its picture's texture
    };
    // A copy of sprite s (whose texture rect is src) at w x h, mirrored by
    // flip (SDL_RendererFlip bits); nullptr when it cannot be made.
    SDL_Texture* Get(const Sprite& s, Source src, int w, int h, int flip, int64_t now);
    // The same copy's pixels in memory, for blits that blend them in loops
    // of our own (a tinted sprite), with its ink: bands of rows, each with
    // the bounds of its pixels that are not wholly transparent (none when
    // nothing shows); the rest blends or adds nothing.
    struct Pixels {
        const uint32_t* data;  // w x h ARGB8888, rows top down
        int w, h;
        const std::vector<PixelRect>* ink;  // none: all of it
        int stride;                         // pixels from a row to the next
    };
    std::optional<Pixels> InMemory(const Sprite& s, Source src, int w, int h, int flip, int64_t now);
    // A tint (R, G, B, A bytes from the high one) that keeps the colours.
    static constexpr uint32_t kPlain = 0xffffffffu;
    // The copy of s at w x h if one is cached; none is made.
    SDL_Texture* Find(const Sprite& s, int w, int h, int flip, int64_t now);
    bool HasImage(uint64_t imageId) const;
    void Sweep(int64_t now);
    void Clear();

    size_t size() const { return copies_.size(); }
    int64_t bytes() const { return bytes_; }

private:
    struct Key {
        uint64_t id;
        int x, y, sw, sh, w, h, flip;
        bool inMemory;
        bool operator==(const Key&) const = default;
    };
    struct Hash {
        size_t operator()(const Key& k) const {
            size_t h = std::hash<uint64_t>()(k.id);
            for (int v : {k.x, k.y, k.sw, k.sh, k.w, k.h, k.flip, int(k.inMemory)}) h = h * 1000003u ^ size_t(v);
            return h;
        }
    };
    struct Entry {
        SDL_Texture* tex;  // none for a copy in memory
        int64_t lastUsed;
        int64_t bytes;
        std::vector<PixelRect> ink;  // copies in memory
        std::vector<uint32_t> pixels;
    };
    using Map = std::unordered_map<Key, Entry, Hash>;
    // Bands of rows of pixels (w x h ARGB) and the bounds of their ink.
    static void InkBands(const uint32_t* pixels, int w, int h, std::vector<PixelRect>& bands);
    // Makes room for a copy of adding bytes of the image imageId.
    void Trim(uint64_t imageId, int64_t adding, int64_t now);
    Map::iterator Drop(Map::iterator i);

    // Together the copies stay under this many bytes.
    static constexpr int64_t kBudget = int64_t(24) << 20;
    // Sweep frees what has not been drawn for this many rendered frames.
    static constexpr int64_t kMaxAge = 60;
    SDL_Renderer* renderer_;
    TextureCache& textures_;
    Map copies_;
    int64_t bytes_ = 0;
};
