#include "scene/SceneArt.h"

#include "engine/render/Resources.h"

SpritePtr Art(const std::string& path) {
    if (!Resources::Exists(path + ".png") && !Resources::Exists(path)) return nullptr;
    return Resources::LoadSprite(path);
}
