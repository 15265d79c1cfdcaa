#pragma once
#include <string>

#include "engine/render/Sprite.h"

// The scene's pictures by asset path. A picture not (yet) in the assets
// reads as no sprite, and its UI image draws as its solid colour instead.
SpritePtr Art(const std::string& path);
