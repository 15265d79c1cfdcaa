#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"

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
    // Adds the glow to target (w x h pixels); leaves target as the render target.
    void Run(SDL_Texture* target, int w, int h, Color tint, float intensity);

private:
    bool AddInSoftware(SDL_Texture* target, int w, int h, Color tint, float intensity);
    SDL_Renderer* renderer_;
    bool software_;
    SDL_Texture* small_ = nullptr;
    SDL_Texture* tiny_ = nullptr;
    std::vector<uint32_t> tinyPixels_;  // the glow read back
    std::vector<uint8_t> wideRows_, band_;
    std::vector<uint8_t> litRows_;  // per glow row: any channel above zero
};
