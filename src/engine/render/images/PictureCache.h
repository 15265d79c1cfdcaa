#pragma once
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/render/Sprite.h"

// The pictures one app has loaded, by path, and the folders' frame lists.
// The App owns one and installs it as the one Resources reads (AppInstance);
// it empties itself when the asset roots change or their caches are cleared.
struct PictureCache {
    std::unordered_map<std::string, SpritePtr> sprites;
    std::unordered_map<std::string, std::vector<SpritePtr>> folders;
    uint64_t assetsGeneration = 0;  // the AssetStore's generation they were loaded in

    void Clear() {
        sprites.clear();
        folders.clear();
    }
};
