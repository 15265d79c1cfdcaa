#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/render/Sprite.h"

struct SDL_Renderer;
struct SDL_Texture;

// The pictures' textures, keyed by Image::id: made on first draw at the
// renderer's resolution scale, decoded straight into them (several side by
// side when a frame brings many), and freed when left undrawn for a while.
// Ages count the renderer's rendered frames (now).
class TextureCache {
public:
    TextureCache(SDL_Renderer* r, bool software) : renderer_(r), software_(software) {}
    ~TextureCache() { Clear(); }
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    // Texture pixels per picture pixel (at most 1); Clear before changing it.
    void SetScale(float s) { scale_ = s; }
    // A picture's texture size at the current scale.
    int TexturePixels(int imagePixels) const;

    // The picture's texture, made and filled on first need; nullptr when it
    // cannot be made.
    SDL_Texture* Get(const Image& img, int64_t now);
    // The picture itself was drawn (not through a scaled copy of it).
    void MarkDrawn(const Image& img, int64_t now);
    // Makes the textures of these pictures that are still in their files,
    // in bounded batches, skipping those skip(index in images) says need none.
    void UploadNew(const std::vector<std::shared_ptr<const Image>>& images, const std::function<bool(size_t)>& skip,
                   int64_t now);
    // Frees a big picture's texture when it is only drawn through copies
    // (it decodes again from its file if needed).
    void DropIfOnlyCopied(const Image& img, int64_t now);
    void Sweep(int64_t now);
    void Clear();

    size_t size() const { return textures_.size(); }
    int64_t bytes() const;

    static constexpr int64_t kBigTexture = int64_t(1) << 20;  // bytes

private:
    void UploadBatch(const std::vector<const Image*>& images, int64_t now);
    // Sweep frees what has not been drawn for this many rendered frames.
    static constexpr int64_t kMaxAge = 180, kBigMaxAge = 30;
    struct Entry {
        SDL_Texture* tex;
        int64_t lastUsed;
        int64_t bytes;
        int64_t lastDrawn = -1000;  // drawn itself, not through a scaled copy
    };
    SDL_Renderer* renderer_;
    bool software_;
    float scale_ = 1;
    std::unordered_map<uint64_t, Entry> textures_;
};
