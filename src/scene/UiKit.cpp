#include "scene/UiKit.h"

#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/UiGraphic.h"
#include "engine/Button.h"
#include "engine/Toggle.h"
#include "engine/UiImage.h"
#include "scene/SceneArt.h"

namespace ui {

GameObject* Node(GameObject* parent, const std::string& name, Vec2 anchor, Vec2 pos, Vec2 size) {
    GameObject* g = GameObject::Create(name, parent);
    auto* rt = g->AddComponent<RectTransform>();
    rt->SetAnchor(anchor);
    rt->sizeDelta = size;
    rt->SetAnchoredPosition(pos);
    return g;
}

GameObject* Fill(GameObject* parent, const std::string& name) {
    GameObject* g = GameObject::Create(name, parent);
    g->AddComponent<RectTransform>()->Stretch();
    return g;
}

UiImage* AddImage(GameObject* node, SpritePtr sprite, Color color) {
    auto* img = node->AddComponent<UiImage>();
    img->sprite = std::move(sprite);
    img->color = color;
    return img;
}

UiImage* Picture(GameObject* parent, const std::string& name, Vec2 anchor, Vec2 pos, Vec2 size, SpritePtr sprite,
               Color color) {
    UiImage* img = AddImage(Node(parent, name, anchor, pos, size), std::move(sprite), color);
    img->raycastTarget = false;
    return img;
}

Text* Label(GameObject* parent, const std::string& name, Vec2 anchor, Vec2 pos, Vec2 size, const std::string& text,
            int fontSize, Color color, TextAnchor align) {
    auto* t = Node(parent, name, anchor, pos, size)->AddComponent<Text>();
    t->text = text;
    t->fontSize = fontSize;
    t->color = color;
    t->alignment = align;
    return t;
}

Button* ImageButton(GameObject* parent, const std::string& name, Vec2 anchor, Vec2 pos, Vec2 size, SpritePtr sprite,
                    Color color) {
    GameObject* g = Node(parent, name, anchor, pos, size);
    AddImage(g, std::move(sprite), color);
    return g->AddComponent<Button>();
}

Button* CaptionButton(GameObject* parent, const std::string& name, Vec2 anchor, Vec2 pos, Vec2 size,
                      SpritePtr sprite, Color color, const std::string& caption, int fontSize) {
    Button* b = ImageButton(parent, name, anchor, pos, size, std::move(sprite), color);
    Label(b->gameObject(), "Text", kCenter, {0, 4}, size, caption, fontSize, Color::White());
    return b;
}

Toggle* Switch(GameObject* parent, const std::string& name, Vec2 anchor, Vec2 pos, const std::string& caption,
               SpritePtr icon) {
    GameObject* g = Node(parent, name, anchor, pos, {760, 150});
    Picture(g, "Icon", kLeft, {75, 0}, {110, 110}, std::move(icon));
    Label(g, "Label", kLeft, {300, 0}, {300, 100}, caption, 54, {0.36f, 0.22f, 0.16f, 1}, TextAnchor::MiddleLeft);
    // The track catches the pointer for the whole row.
    UiImage* track = Picture(g, "Background", kRight, {-120, 0}, {220, 110}, Art("Sprites/UI/ToggleOff"),
                           {0.78f, 0.74f, 0.70f, 1});
    track->raycastTarget = true;
    UiImage* on = Picture(track->gameObject(), "Checkmark", kCenter, {0, 0}, {220, 110}, Art("Sprites/UI/ToggleOn"),
                        {0.40f, 0.80f, 0.36f, 1});
    auto* t = g->AddComponent<Toggle>();
    t->graphic = on;
    t->targetGraphic = track;
    return t;
}

}  // namespace ui
