#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Math.h"

// Pixels in memory (RGBA, 8 bits a channel, rows top to bottom).
// The renderer uploads each image once and keys its texture on id.
// Images loaded from files know their size at once but decode their pixels
// on first use (Pixels()), so start-up only pays for what it draws.
struct Image {
    int width = 0, height = 0;
    mutable std::vector<uint8_t> rgba;
    std::string name;
    uint64_t id = NextId();
    // Fills rgba; set by the loader of a lazily decoded image.
    mutable std::function<void(const Image&)> decode;

    const std::vector<uint8_t>& Pixels() const {
        if (decode) {
            auto run = std::move(decode);
            decode = nullptr;
            run(*this);
        }
        return rgba;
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
