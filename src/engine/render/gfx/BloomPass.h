#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/gfx/FrameDiff.h"

struct SDL_Renderer;
struct SDL_Texture;

// The glow post-effect on the frame's target: the frame shrunk twice (the
// second time multiplied by itself, so bright parts dominate), then added
// back scaled up and tinted. Software renderers add it in loops of our own.
class BloomPass {
public:
    BloomPass(SDL_Renderer* r, bool software);
    ~BloomPass();
    BloomPass(const BloomPass&) = delete;
    BloomPass& operator=(const BloomPass&) = delete;

    bool ok() const { return small_ && tiny_; }
    // Makes the glow of source (the frame so far) and adds it to target (w x
    // h pixels, the same frame or a copy of it) where it meets clip (all of
    // it when empty); leaves target as the render target.
    void Run(SDL_Texture* source, SDL_Texture* target, int w, int h, Color tint, float intensity,
             const std::vector<PixelRect>& clip = {});
    // Makes the glow of source and keeps it for Add; changed gets the
    // target's regions whose glow differs from the one made before (all of
    // the target when there was none).
    bool Make(SDL_Texture* source, int w, int h, FrameDiff* changed);
    void Add(SDL_Texture* target, int w, int h, Color tint, float intensity, const std::vector<PixelRect>& clip);
    // The glow made before is gone (the next Make reports all as changed).
    void Forget() { previous_.clear(); }

private:
    bool AddInSoftware(SDL_Texture* target, int w, int h, Color tint, float intensity,
                       const std::vector<PixelRect>& clip);
    SDL_Renderer* renderer_;
    bool software_;
    SDL_Texture* small_ = nullptr;
    SDL_Texture* tiny_ = nullptr;
    std::vector<uint32_t> tinyPixels_;  // the glow read back
    std::vector<uint32_t> previous_;    // and the one before
    bool haveTiny_ = false;
    std::vector<uint8_t> wideRows_, band_;
    std::vector<int> litFrom_, litTo_;  // per glow row: the columns not black
    struct Column {
        int u0, u1;  // the glow pixels a frame column lies between
        float f;     // and its weight on u1
    };
    std::vector<Column> columns_;
};
