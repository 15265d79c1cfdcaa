#pragma once
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/render/gfx/FrameDiff.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;
struct _TTF_Font;
enum class TextAnchor;

// Text rasterised by SDL_ttf into one texture per label (keyed by the
// label), made again only when what it shows changes, and the fonts opened
// per file and size.
class LabelRasters {
public:
    LabelRasters(SDL_Renderer* r, bool software);
    ~LabelRasters();
    LabelRasters(const LabelRasters&) = delete;
    LabelRasters& operator=(const LabelRasters&) = delete;

    struct Raster {
        SDL_Texture* tex = nullptr;
        int w = 0, h = 0;  // pixels
        uint64_t gen = 0;  // changes whenever the label is rasterised again
        PixelRect ink;     // the pixels not wholly transparent (their bounds)
    };
    // The label's raster of text at fontSize logical pixels, scale target
    // pixels each, wrapped at wrapWidth target pixels (0: no wrapping).
    // tex is nullptr when it cannot be made.
    Raster Get(const void* label, const std::string& text, const std::string& fontPath, int fontSize, TextAnchor align,
               int wrapWidth, float scale);
    // Software renderers: the label's raster tex multiplied by tint (R, G,
    // B, A bytes from the high one), kept until either changes; SDL blends a
    // colour-modulated texture one pixel at a time. nullptr when tex is no
    // longer the label's raster or the copy cannot be made.
    SDL_Texture* Tinted(const void* label, SDL_Texture* tex, uint32_t tint);
    // A recorded draw of the label's raster tex ran.
    void Touch(const void* label, SDL_Texture* tex, int64_t now);
    struct Size {
        int w = 0, h = 0;
    };
    // The size of text rasterised at fontSize pixels (zero when it cannot be).
    Size Measure(const std::string& text, const std::string& fontPath, int fontSize, int wrapWidth);
    // Frees the rasters replaced during the frame (its draws have run).
    void EndFrame();
    void Sweep(int64_t now);
    void Clear();
    size_t size() const { return labels_.size(); }

    static int HAlign(TextAnchor a) { return int(a) % 3; }  // 0 left, 1 centre, 2 right
    static int VAlign(TextAnchor a) { return int(a) / 3; }  // 0 upper, 1 middle, 2 lower

private:
    _TTF_Font* Font(const std::string& path, int size);
    SDL_Texture* MakeTexture(SDL_Surface* surf);
    // The bounds of surf's pixels that are not wholly transparent.
    static PixelRect Ink(SDL_Surface* surf);
    struct Entry {
        std::string key;
        SDL_Texture* tex = nullptr;
        SDL_Texture* tinted = nullptr;  // tex multiplied by tint
        uint32_t tint = 0;
        int w = 0, h = 0;
        PixelRect ink;
        int64_t lastUsed = 0;
        uint64_t gen = 0;
    };
    // Sweep frees what has not been drawn for this many rendered frames.
    static constexpr int64_t kMaxAge = 120;
    SDL_Renderer* renderer_;
    bool software_;
    std::unordered_map<const void*, Entry> labels_;
    std::unordered_map<std::string, _TTF_Font*> fonts_;
    std::unordered_map<std::string, int> sizes_;  // each face's size now
    std::vector<SDL_Texture*> retired_;  // rasters replaced while recorded
    uint64_t gen_ = 0;
    std::vector<uint32_t> pixels_;  // a raster being tinted
};
