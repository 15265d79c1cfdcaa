/*
 * Builds UI nodes in layers: Node makes the placed object, AddImage puts an image on one, Label
 * hangs text on a node of its own, and the buttons, the switch, the card and the dialog are put
 * together from these. The builders attach no tap handlers; the caller gets the component or
 * object back and wires it up.
 */
#include "scene/UiKit.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiGraphic.h"
#include "engine/ui/Button.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/SafeAreaTop.h"
#include "scene/Palette.h"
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
    // Art carries its own colours; the fallback colour only keeps its alpha.
    if (sprite) color = {1, 1, 1, color.a};
    // Moved only after the test above, which needs the pointer still in place. With art, a colour
    // of {0.4, 0.8, 0.36, 1} has become {1, 1, 1, 1} by now.
    img->sprite = std::move(sprite);
    img->color = color;
    return img;
}

UiImage* Picture(GameObject* parent, const std::string& name, Vec2 anchor, Vec2 pos, Vec2 size, SpritePtr sprite,
               Color color) {
    UiImage* img = AddImage(Node(parent, name, anchor, pos, size), std::move(sprite), color);
    // A picture is decoration: taps pass through it, which lets the row under Switch's icons
    // receive them.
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

Text* ButtonCaption(Button* button, Vec2 anchor, Vec2 pos, Vec2 size, const std::string& text, int fontSize,
                    Color color) {
    Text* t = Label(button->gameObject(), "Text", anchor, pos, size, text, fontSize, color);
    // The caption may lie outside the button's image, so it has to catch taps itself; as a child
    // of the button it passes them on.
    t->raycastTarget = true;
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
    // The caption's box is as large as the button and sits 4 units above its centre.
    Label(b->gameObject(), "Text", kCenter, {0, 4}, size, caption, fontSize, Color::White());
    return b;
}

Toggle* Switch(GameObject* parent, const std::string& name, Vec2 anchor, Vec2 pos, const std::string& caption,
               SpritePtr offIcon, SpritePtr onIcon) {
    GameObject* g = Node(parent, name, anchor, pos, {700, 190});
    // An invisible hit area: a tap anywhere on the row flips the switch.
    AddImage(g, nullptr, {1, 1, 1, 0});
    Label(g, "Label", kLeft, {190, 0}, {360, 120}, caption, 60, {0.36f, 0.22f, 0.16f, 1}, TextAnchor::MiddleLeft);
    // The on picture lies over the off picture while on.
    UiImage* off = Picture(g, "Background", kRight, {-100, 0}, {170, 170}, std::move(offIcon), {0.70f, 0.66f, 0.62f, 1});
    // A child of the off picture, so it shares its centre and draws after it.
    UiImage* on = Picture(off->gameObject(), "Checkmark", kCenter, {0, 0}, {170, 170}, std::move(onIcon),
                          {0.40f, 0.80f, 0.36f, 1});
    auto* t = g->AddComponent<Toggle>();
    // The toggle shows and hides graphic, the on picture; targetGraphic stays visible in both
    // states.
    t->graphic = on;
    t->targetGraphic = off;
    return t;
}

// Returns the node it was given, so the call can be wrapped around a builder.
GameObject* TopBar(GameObject* node) {
    node->AddComponent<SafeAreaTop>();
    return node;
}

GameObject* Card(GameObject* parent, const std::string& name, Vec2 pos, Vec2 size) {
    GameObject* card = Node(parent, name, kCenter, pos, size);
    // Palette::Card shows only when the panel art is absent; with art just its alpha counts.
    AddImage(card, Art("Sprites/UI/Panel/Panel"), Palette::Card);
    return card;
}

// The dialog's controls are children of the backdrop (their paths), laid over
// the card.
GameObject* Dialog(GameObject* parent, const std::string& name, Vec2 cardSize, const std::string& title) {
    GameObject* root = Fill(parent, name);
    AddImage(root, nullptr, Palette::Dim);
    // White leaves the dimming unchanged while the backdrop is pressed.
    root->AddComponent<Button>()->pressedColor = Color::White();
    // The card is a button only to stop taps: without one, a tap on it would reach the backdrop's
    // button and could close the dialog. It is never to be pressed, hence not interactable, and
    // the white disabled colour keeps it from looking greyed out.
    Button* body = ImageButton(root, "Card", kCenter, {0, 0}, cardSize, Art("Sprites/UI/Panel/Panel"), Palette::Card);
    body->interactable = false;
    body->disabledColor = Color::White();
    Picture(body->gameObject(), "Ribbon", kTop, {0, -10}, {cardSize.x * 0.7f, 150}, Art("Sprites/UI/Panel/Ribbon"),
          Palette::Orange);
    // Same anchor, offset and size as the ribbon, so the title stays centred on it: a card 900
    // wide gives both a width of 630.
    Label(body->gameObject(), "Title", kTop, {0, -10}, {cardSize.x * 0.7f, 150}, title, 64);
    // Hidden once the tree is complete; the caller adds its controls to the returned backdrop and
    // activates it to show the dialog.
    root->SetActive(false);
    return root;
}

}  // namespace ui
