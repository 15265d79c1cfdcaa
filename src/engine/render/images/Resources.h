#pragma once
#include <string>
#include <vector>

#include "engine/render/Sprite.h"

// Pictures by path relative to the asset roots ("Sprites/UI/PlayBtn"; the
// .png is optional), found and read through Assets (engine/assets/), cached
// by path in the running app's PictureCache. A missing picture logs one error
// line (once per path) and gives an empty result. An image keeps only its
// size until its pixels are needed, then decodes from its file (see Image).
namespace Resources {
SpritePtr LoadSprite(const std::string& path);
// The folder's images in natural name order ("2" before "10"), each Sprite
// named by its file name without extension. Empty (and logged) if none.
std::vector<SpritePtr> LoadAll(const std::string& folder);
}  // namespace Resources
