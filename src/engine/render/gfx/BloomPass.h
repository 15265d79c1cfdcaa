#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/gfx/FrameDiff.h"

struct SDL_Renderer;
struct SDL_Texture;

// The glow post-effect on the frame's target: the frame shrunk to a glow
// buffer of 1/24 of the design size, each pixel squared (so bright parts
// dominate), then added back scaled up and tinted. Software renderers sample
// and add it in loops of our own; others shrink it twice through the renderer
// (the second time multiplied by itself).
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
    // the target when there was none). Software renderers keep the frame's
    // samples: given redrawn, only those inside its regions are read again
    // (elsewhere the frame is as it was when last sampled).
    bool Make(SDL_Texture* source, int w, int h, FrameDiff* changed, const std::vector<PixelRect>* redrawn = nullptr);
    // Whether the samples of a w x h frame are kept for such a Make.
    bool KeepsSamples(int w, int h) const { return haveTiny_ && samplesW_ == w && samplesH_ == h; }
    void Add(SDL_Texture* target, int w, int h, Color tint, float intensity, const std::vector<PixelRect>& clip);

private:
    // The glow of source made by the software renderer's own loops, from
    // its samples read again where redrawn says (all when null).
    bool SampleInSoftware(SDL_Texture* source, int w, int h, const std::vector<PixelRect>* redrawn);
    // Reads sample row j of the frame, its columns [from, to), into samples_.
    bool ReadSamples(int j, int from, int to);
    // Reports where the glow differs from the one made before, and keeps it.
    void Compare(int w, int h, FrameDiff* changed);
    bool AddInSoftware(SDL_Texture* target, int w, int h, Color tint, float intensity,
                       const std::vector<PixelRect>& clip);
    SDL_Renderer* renderer_;
    bool software_;
    SDL_Texture* small_ = nullptr;
    SDL_Texture* tiny_ = nullptr;
    std::vector<uint32_t> tinyPixels_;  // the glow read back
    std::vector<uint32_t> previous_;    // and the one before
    std::vector<uint32_t> sampleRow_;   // one frame row read back
    std::vector<int> xs_, ys_;          // the frame columns and rows sampled
    std::vector<uint32_t> samples_;     // the frame's pixels there, row by row
    int samplesW_ = 0, samplesH_ = 0;   // the frame size they were taken at
    std::vector<unsigned> sums_;        // per glow pixel of a row: B and R, G sums
    bool haveTiny_ = false;
    std::vector<uint8_t> wideRows_, band_;
    std::vector<int> litFrom_, litTo_;  // per glow row: the columns not black
    // Frame columns [x0, x1) lying between the glow pixels u0 and u1 of a
    // row; per column, its weight on u1 and on u0.
    struct ColumnRun {
        int u0, u1, x0, x1;
    };
    std::vector<ColumnRun> runs_;
    std::vector<float> weights_, rests_;
    std::vector<float> lo_, hi_;     // one channel of a glow row, per column
    std::vector<uint8_t> channels_;  // and the three widened
    std::vector<uint32_t> words_;    // as pixels
};
