#pragma once
#include <cstdint>
#include <filesystem>
#include <set>
#include <string>

#include "engine/assets/Assets.h"
#include "engine/render/images/Resources.h"

// A saved screenshot, decoded through the engine's loader; nullptr when unreadable.
inline SpritePtr LoadShot(const std::string& png) {
    std::filesystem::path p(png);
    Assets::SetRoots({p.parent_path().string()});
    SpritePtr s = Resources::LoadSprite(p.filename().string());
    Assets::SetRoots({});
    return s;
}

// Distinct colours on an 8-pixel grid: a blank or flat frame has a handful.
inline int DistinctColours(const Image& img) {
    std::set<uint32_t> colours;
    for (int y = 0; y < img.height; y += 8)
        for (int x = 0; x < img.width; x += 8) {
            const uint8_t* px = &img.Pixels()[size_t((y * img.width + x) * 4)];
            colours.insert(uint32_t(px[0] >> 3) << 10 | uint32_t(px[1] >> 3) << 5 | uint32_t(px[2] >> 3));
        }
    return int(colours.size());
}

// The same for a saved screenshot; 0 when it cannot be read.
inline int DistinctColours(const std::string& png) {
    SpritePtr s = LoadShot(png);
    return s && s->image ? DistinctColours(*s->image) : 0;
}
