#pragma once
#include <string>

#include "engine/core/Math.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Text.h"

class GameObject;
class UiImage;
class Button;
class Toggle;

// Small builders for UI nodes: each makes an object with a RectTransform under
// parent, anchored at a point of the parent's rect (0..1) and offset by pos.
namespace ui {

GameObject* Node(GameObject* parent, const std::string& name, Vec2 anchor, Vec2 pos, Vec2 size);
// A node covering its whole parent.
GameObject* Fill(GameObject* parent, const std::string& name);
// An image node; without a sprite it draws as a solid colour.
UiImage* Picture(GameObject* parent, const std::string& name, Vec2 anchor, Vec2 pos, Vec2 size, SpritePtr sprite,
               Color color = Color::White());
// Adds an image to an existing node.
UiImage* AddImage(GameObject* node, SpritePtr sprite, Color color = Color::White());
// A dimmed full-screen backdrop (a button, so tapping it can close the
// dialog) with a cream card of cardSize in the middle under a title ribbon;
// the card swallows taps. Starts hidden.
GameObject* Dialog(GameObject* parent, const std::string& name, Vec2 cardSize, const std::string& title);
// A centred dialog card on the game's panel art.
GameObject* Card(GameObject* parent, const std::string& name, Vec2 pos, Vec2 size);
Text* Label(GameObject* parent, const std::string& name, Vec2 anchor, Vec2 pos, Vec2 size, const std::string& text,
            int fontSize, Color color = Color::White(), TextAnchor align = TextAnchor::MiddleCenter);
// A caption that belongs to its button though it lies beside it (under a
// round one): a tap on it presses the button.
Text* ButtonCaption(Button* button, Vec2 anchor, Vec2 pos, Vec2 size, const std::string& text, int fontSize,
                    Color color = Color::White());
// An image that clicks.
Button* ImageButton(GameObject* parent, const std::string& name, Vec2 anchor, Vec2 pos, Vec2 size, SpritePtr sprite,
                    Color color = Color::White());
// A button with a caption child named "Text".
Button* CaptionButton(GameObject* parent, const std::string& name, Vec2 anchor, Vec2 pos, Vec2 size,
                      SpritePtr sprite, Color color, const std::string& caption, int fontSize);
// An on/off switch: a caption, the off picture and over it the on picture
// ("Checkmark"), shown while on.
Toggle* Switch(GameObject* parent, const std::string& name, Vec2 anchor, Vec2 pos, const std::string& caption,
               SpritePtr offIcon, SpritePtr onIcon);

// Marks a node of the top bar: it moves below the screen's safe-area inset.
GameObject* TopBar(GameObject* node);

// Handy anchors.
inline constexpr Vec2 kCenter{0.5f, 0.5f}, kTop{0.5f, 1}, kBottom{0.5f, 0}, kTopLeft{0, 1}, kTopRight{1, 1},
    kBottomLeft{0, 0}, kBottomRight{1, 0}, kLeft{0, 0.5f}, kRight{1, 0.5f};

}  // namespace ui
