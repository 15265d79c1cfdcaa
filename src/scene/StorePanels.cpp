// The skin store and the reward popup.
#include "engine/core/GameObject.h"
#include "engine/ui/BackClosable.h"
#include "engine/ui/UiGraphic.h"  // before Button.h: Selectable needs it complete
#include "engine/ui/Button.h"
#include "engine/ui/UiImage.h"
#include "scene/Palette.h"
#include "scene/SceneArt.h"
#include "scene/ScenePanels.h"
#include "scene/SceneTexts.h"
#include "scene/UiKit.h"

using namespace ui;

namespace panels {

void BuildSkinPanel(GameObject* canvas) {
    GameObject* skin = Fill(canvas, "SkinPanel");
    AddImage(skin, nullptr, {0.16f, 0.12f, 0.32f, 0.96f});
    Label(skin, "Title", kTop, {0, -150}, {800, 120}, Tx("皮肤商店", "SKIN STORE"), 72);
    Button* back = ImageButton(skin, "Back", kTopLeft, {100, -110}, {130, 130}, Art("Sprites/UI/Btn/Back"), Palette::Blue);
    TopBar(back->gameObject());
    skin->AddComponent<BackClosable>()->closeButton = back;
    CaptionButton(skin, "Use", kBottom, {-220, 220}, {380, 150}, Art("Sprites/UI/Btn/BlankGreen"), Palette::Green,
                  Tx("使用", "Use"), 54);
    CaptionButton(skin, "Buy", kBottom, {220, 220}, {380, 150}, Art("Sprites/UI/Btn/BlankOrange"), Palette::Gold,
                  Tx("购买", "Buy"), 54);
    skin->SetActive(false);
}

void BuildGetItemPanel(GameObject* canvas) {
    GameObject* get = Fill(canvas, "GetItem");
    AddImage(get, nullptr, Palette::Dim);
    GameObject* items = Card(get, "GetItems", {0, 0}, {760, 700});
    GameObject* txt = AddImage(Node(items, "ItemTxtIMG", kCenter, {0, 0}, {600, 500}), Art("Sprites/UI/Panel/Ribbon"),
                               Palette::Orange)
                          ->gameObject();
    Picture(txt, "IMG", kCenter, {0, 40}, {260, 260}, Art("Sprites/UI/Icon/SkinCard"));
    Label(txt, "Num", kBottom, {0, 60}, {400, 90}, "x1", 64);
    GameObject* skin = Card(get, "GetSkin", {0, 0}, {760, 900});
    Picture(skin, "NewSkin", kCenter, {0, 80}, {400, 400}, nullptr);
    CaptionButton(skin, "Btn", kBottom, {0, 120}, {460, 150}, Art("Sprites/UI/Btn/BlankGreen"), Palette::Green,
                  Tx("立即使用", "Use it"), 54);
    skin->SetActive(false);
    get->SetActive(false);
}

}  // namespace panels
