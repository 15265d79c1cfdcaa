/*
 * Tests the path with ".png", then bare, but loads the bare path.
 */
#include "scene/SceneArt.h"

#include "engine/render/images/Resources.h"

SpritePtr Art(const std::string& path) {
    if (!Resources::Exists(path + ".png") && !Resources::Exists(path)) return nullptr;
    return Resources::LoadSprite(path);
}
