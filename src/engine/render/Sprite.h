#pragma once
#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"

// How decoded pixels are laid out: RGBA bytes, or native 32-bit words
// 0xAARRGGBB (the frame's format, what textures are made of).
enum class PixelLayout { RGBA, ARGB32 };

// Pixels in memory (RGBA, 8 bits a channel, rows top to bottom).
// The renderer uploads each image once and keys its texture on id.
// Images loaded from files keep the file's bytes and know their size at
// once; their pixels are decoded on first use (Pixels()), and the renderer
// decodes them straight into its texture and drops any decoded copy once
// uploaded (DropPixels), so a drawn picture sits in memory once.
struct Image {
    int width = 0, height = 0;
    mutable std::vector<uint8_t> rgba;
    std::string name;
    uint64_t id = NextId();
    // Writes the pixels in layout into rows of pitch bytes at dst; false
    // when they cannot be decoded. Set by the loader of a file's image and
    // kept, so dropped pixels decode again on demand.
    std::function<bool(const Image&, PixelLayout, uint8_t* dst, int pitch)> decode;
    // The same pixels handed over one row at a time, top first, without a
    // whole decoded copy (set beside decode by loaders that can; the
    // renderer shrinks pictures on the way into smaller textures).
    std::function<bool(const Image&, PixelLayout, const std::function<void(int y, const uint8_t* row)>& sink)>
        decodeRows;
    // Every pixel is opaque (the file says so); false when unknown.
    bool opaque = false;

    const std::vector<uint8_t>& Pixels() const {
        if (rgba.empty() && decode && width > 0 && height > 0) {
            rgba.resize(size_t(width) * size_t(height) * 4);
            // A file that breaks only now leaves the image transparent.
            if (!decode(*this, PixelLayout::RGBA, rgba.data(), width * 4)) std::fill(rgba.begin(), rgba.end(), 0);
        }
        return rgba;
    }
    // Frees the decoded pixels of an image that can decode them again.
    void DropPixels() const {
        if (decode) std::vector<uint8_t>().swap(rgba);
    }
    static uint64_t NextId() {
        static uint64_t next = 1;
        return next++;
    }
};

// A picture to draw: an image (or a rectangle of one), its pivot and scale.
struct Sprite {
    std::shared_ptr<const Image> image;
    std::string name;          // file name without extension
    int x = 0, y = 0, w = 0, h = 0;  // pixel rectangle inside image; w = 0: whole image
    Vec2 pivot{0.5f, 0.5f};    // 0..1 from bottom-left
    float pixelsPerUnit = 100;
    int pixelWidth() const { return w > 0 ? w : (image ? image->width : 0); }
    int pixelHeight() const { return h > 0 ? h : (image ? image->height : 0); }
    Vec2 worldSize() const { return {pixelWidth() / pixelsPerUnit, pixelHeight() / pixelsPerUnit}; }
};
using SpritePtr = std::shared_ptr<const Sprite>;
