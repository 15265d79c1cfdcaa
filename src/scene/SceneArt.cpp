/*
 * Loads a sprite by path, giving null when no such asset exists.
 */
#include "scene/SceneArt.h"

#include "engine/assets/Assets.h"
#include "engine/render/images/Resources.h"

SpritePtr Art(const std::string& path) {
    if (!Assets::Exists(path + ".png") && !Assets::Exists(path)) return nullptr;
    return Resources::LoadSprite(path);
}
