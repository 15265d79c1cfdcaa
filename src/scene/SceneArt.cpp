#include "scene/SceneArt.h"

#include "engine/Resources.h"

SpritePtr Art(const std::string& path) {
    if (!Resources::Exists(path + ".png") && !Resources::Exists(path)) return nullptr;
    return Resources::LoadSprite(path);
}

SpritePtr GradientSprite(Color top, Color bottom, float worldWidth, float worldHeight) {
    // A narrow strip is enough: the renderer stretches it over the tile.
    auto img = std::make_shared<Image>();
    img->width = 4;
    img->height = 128;
    img->name = "gradient";
    img->rgba.resize(size_t(img->width * img->height * 4));
    for (int y = 0; y < img->height; ++y) {
        Color c = Color::Lerp(top, bottom, float(y) / float(img->height - 1));
        for (int x = 0; x < img->width; ++x) {
            uint8_t* p = &img->rgba[size_t((y * img->width + x) * 4)];
            p[0] = uint8_t(c.r * 255);
            p[1] = uint8_t(c.g * 255);
            p[2] = uint8_t(c.b * 255);
            p[3] = uint8_t(c.a * 255);
        }
    }
    auto s = std::make_shared<Sprite>();
    s->image = img;
    s->name = "gradient";
    s->pixelsPerUnit = 1;
    auto scaled = std::make_shared<Sprite>(*s);
    // Pixels per unit chosen so the strip spans the requested world size in y;
    // the object's scale stretches x.
    scaled->pixelsPerUnit = float(img->height) / worldHeight;
    (void)worldWidth;
    return scaled;
}
