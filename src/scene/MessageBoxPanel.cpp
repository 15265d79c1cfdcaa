#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/BackClosable.h"
#include "engine/ui/UiImage.h"
#include "scene/Palette.h"
#include "scene/SceneArt.h"
#include "scene/ScenePanels.h"
#include "scene/UiKit.h"
#include "widgets/uiMessageBox.h"

using namespace ui;

namespace panels {

// The queued message box, over every other panel: a dimmed backdrop that
// swallows taps, a cream card with a ribbon title, the body text, the OK
// button with its caption and a close button at the card's corner.
void BuildMessageBox(GameObject* canvas) {
    GameObject* box = Fill(canvas, "uiMessageBox");
    GameObject* root = Fill(box, "root");
    AddImage(root, nullptr, Palette::Dim);
    root->AddComponent<Button>()->pressedColor = Color::White();
    constexpr Vec2 kCard{900, 960};
    Button* card = ImageButton(root, "Card", kCenter, {0, 0}, kCard, Art("Sprites/UI/Panel/Panel"), Palette::Card);
    card->interactable = false;
    card->disabledColor = Color::White();
    Picture(root, "Ribbon", kCenter, {0, kCard.y / 2 - 85}, {kCard.x * 0.75f, 150}, Art("Sprites/UI/Panel/Ribbon"),
            Palette::Orange);
    Label(root, "title", kCenter, {0, kCard.y / 2 - 85}, {kCard.x * 0.72f, 140}, "", 58);
    Label(root, "content", kCenter, {0, 20}, {kCard.x - 140, 520}, "", 44, Palette::Cocoa);
    CaptionButton(root, "btnOk", kCenter, {0, -kCard.y / 2 + 130}, {520, 150}, Art("Sprites/UI/Btn/BlankGreen"),
                  Palette::Green, "", 52);
    Button* close = ImageButton(root, "btnClose", kCenter, {kCard.x / 2 - 45, kCard.y / 2 - 45}, {130, 130}, Art("Sprites/UI/Btn/Close"),
                Palette::Pink);
    // The back key presses the close button while the box shows one.
    root->AddComponent<BackClosable>()->closeButton = close;
    root->SetActive(false);
    box->AddComponent<uiMessageBox>();
}

}  // namespace panels
