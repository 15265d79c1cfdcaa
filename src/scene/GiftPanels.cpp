// The lucky wheel, the seven-day calendar and the timed gift's tip.
#include <array>

#include "engine/core/GameObject.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/BackClosable.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiGraphic.h"  // before Button.h: Selectable needs it complete
#include "engine/ui/Button.h"
#include "engine/ui/UiImage.h"
#include "rewards/WheelStore.h"
#include "scene/Decorations.h"
#include "scene/Palette.h"
#include "scene/SceneArt.h"
#include "scene/ScenePanels.h"
#include "scene/SceneTexts.h"
#include "scene/UiKit.h"

using namespace ui;

namespace {

constexpr float kCell = 300, kGap = 100;  // strip items 400 apart; the centred one grows to 1.5x
constexpr float kStripY = 170;            // the strip's height on the panel
// A tile's caption: its centre above the tile's frame (about a tenth of the
// tile at the bottom), clear of the stitching.
constexpr float kCaptionY = 72;

// One strip item: a tile with what the prize pays.
void PrizeItem(GameObject* pool, const std::string& name) {
    GameObject* item = Node(pool, name, kTopLeft, {0, 0}, {kCell, kCell});
    AddImage(item, Art("Sprites/UI/Panel/PanelSmall"), Palette::Card);
    if (name == "Skin") {
        Picture(item, "IMG", kCenter, {0, 42}, {164, 164}, Art("Sprites/Animal_Cat4Sprite/Idle1/0"));
        Label(item, "Num", kBottom, {0, kCaptionY}, {250, 56}, Tx(words::kRareSkin), 38, Palette::Purple);
        return;
    }
    const bool skin = name.find("_Skin") != std::string::npos;
    const int count = name[0] - '0';
    // One, two or three cards fanned out.
    for (int i = 0; i < count; ++i) {
        float dx = (float(i) - float(count - 1) / 2) * 40;
        Picture(item, "Card" + std::to_string(i), kCenter, {dx, 42}, {112, 150},
                Art(skin ? "Sprites/UI/Icon/SkinCard" : "Sprites/UI/Icon/AnimalCard"), skin ? Palette::Pink : Palette::Blue);
    }
    Label(item, "Num", kBottom, {0, kCaptionY}, {250, 56},
          Tx(skin ? words::kSkinCard : words::kHeroCard) + " x" + std::to_string(count), 34, Palette::Cocoa);
}

}  // namespace

namespace panels {

void BuildWheelPanel(GameObject* menu) {
    GameObject* panel = Dialog(menu, "WheelBetPanel", {980, 1260}, Tx("幸运转盘", "LUCKY WHEEL"));
    // The strip runs across the whole screen behind a dark band; the light
    // ring frames the centre slot at x 540.
    Picture(panel, "StripBG", kCenter, {0, kStripY}, {1080, 500}, nullptr, {0.20f, 0.13f, 0.34f, 0.92f});
    GameObject* pool = Node(panel, "Pool", kCenter, {0, kStripY}, {1080, kCell});
    const std::array<const char*, 7> prizes{"1_Skin", "2_Animal", "3_Skin", "Skin", "1_Animal", "2_Skin", "3_Animal"};
    for (const char* p : prizes) PrizeItem(pool, p);
    auto* grid = pool->AddComponent<GridLayoutGroup>();
    grid->cellSize = {kCell, kCell};
    grid->spacing = {kGap, 0};
    grid->columns = int(prizes.size());
    // The centre child snaps onto the mark at x 540, the others 400 apart.
    grid->paddingLeft = 540 - WheelStore::kCentreChild * (kCell + kGap) - kCell / 2;
    grid->Apply();
    Picture(panel, "LightRing", kCenter, {0, kStripY}, {490, 490}, Art("Sprites/UI/Wheel/LightRing"), Palette::Gold);
    Picture(panel, "Mark", kCenter, {0, kStripY + 275}, {90, 70}, Art("Sprites/UI/Wheel/Mark"), Palette::Orange);

    Button* spin = ImageButton(panel, "WheelBG", kCenter, {0, -300}, {220, 220}, Art("Sprites/UI/Btn/WheelFree"),
                               Palette::Green);
    GameObject* s = spin->gameObject();
    Label(s, "Text", kBottom, {0, -110}, {900, 130}, "", 44, Palette::Cocoa);
    // The free spins left, on the star of the button's art (its centre at
    // 135, 38 of 170 x 170 from the top-left).
    Label(s, "Text2", kCenter, {220 * (135.f / 170 - 0.5f), 220 * (0.5f - 38.f / 170)}, {64, 64}, "3", 38,
          Palette::Cocoa);
    // Back presses the close control, which refuses while a prize is pending.
    panel->AddComponent<BackClosable>()->closeButton =
        ImageButton(panel, "Close", kCenter, {430, 580}, {120, 120}, Art("Sprites/UI/Btn/Close"), Palette::Pink);
}

void BuildGiftPanel(GameObject* menu) {
    GameObject* panel = Dialog(menu, "7DayGiftPanel", {980, 1240}, Tx("七日礼包", "7-DAY GIFT"));
    GameObject* grid = Node(panel, "GiftGrid", kCenter, {0, 40}, {920, 820});
    for (int i = 0; i < 7; ++i) {
        // Four days on top, three below, every tile the same size and the
        // same gap apart; day seven is the big prize by its colour.
        const bool top = i < 4;
        constexpr float kPitch = 220;
        const float x = top ? (float(i) - 1.5f) * kPitch : (float(i - 4) - 1) * kPitch;
        const float y = top ? 205 : -195;
        const Vec2 size{200, 360};
        Button* day = ImageButton(grid, "Day" + std::to_string(i), kCenter, {x, y}, size,
                                  Art("Sprites/UI/Panel/PanelSmall"), i == 6 ? Palette::Gold : Palette::CardEdge);
        day->disabledColor = Color::White();
        GameObject* d = day->gameObject();
        // Title and amount inside the stitched frame (a tenth of the tile
        // at the top and at the bottom).
        Label(d, "Title", kTop, {0, -66}, {size.x - 40, 56},
              Tx("第", "Day ") + std::to_string(i + 1) + Tx("天", ""), 38, Palette::Cocoa);
        if (i < 6) {
            Picture(d, "IMG", kCenter, {0, 6}, {110, 110}, Art("Sprites/UI/Icon/Coin"), Palette::Gold);
            Label(d, "Num", kBottom, {0, 78}, {size.x - 40, 60}, std::to_string(20 + 10 * i), 46, Palette::Orange);
        } else {
            Picture(d, "IMG", kCenter, {0, 6}, {160, 160}, Art("Sprites/Animal_Cat4Sprite/Idle1/0"));
            Label(d, "Num", kBottom, {0, 78}, {size.x - 40, 60}, Tx(words::kNewSkin), 36, Palette::Purple);
        }
        // The lock takes the tile's own rounded shape.
        Picture(d, "GiftHasMask", kCenter, {0, 0}, size, Art("Sprites/UI/Panel/PanelSmall"))->color = {0.12f, 0.08f, 0.2f,
                                                                                                         0.5f};
        Picture(d, "HaveMark", kCenter, {0, 0}, {130, 130}, Art("Sprites/UI/Icon/Have"), Palette::Green)
            ->gameObject()
            ->SetActive(false);
    }
    Button* collect = CaptionButton(panel, "GetGoldBtn", kCenter, {0, -470}, {460, 160},
                                    Art("Sprites/UI/Btn/BlankGreen"), Palette::Green, Tx("领取", "Collect"), 58);
    // In the button's place once today's gift is taken.
    Text* next = Label(panel, "NextGift", kCenter, {0, -470}, {820, 130},
                       Tx("明天再来领取下一份礼物", "Come back tomorrow for the next gift"), 44, Palette::Cocoa);
    next->gameObject()->AddComponent<CanvasGroup>()->blocksRaycasts = false;
    auto* shown = next->gameObject()->AddComponent<VisibleWith>();
    shown->other = collect->gameObject();
    shown->whileOff = true;
    panel->AddComponent<BackClosable>()->closeButton =
        ImageButton(panel, "Close", kCenter, {430, 560}, {120, 120}, Art("Sprites/UI/Btn/Close"), Palette::Pink);

    // The menu's red dot on the gift button.
    if (GameObject* btn = menu->FindChild("Gift7Day"))
        Picture(btn, "CanGetGift", kTopRight, {-22, -22}, {56, 56}, Art("Sprites/UI/Icon/RedTip"), {0.95f, 0.2f, 0.2f, 1})
            ->gameObject()
            ->SetActive(false);
}

void BuildAddGoldTip(GameObject* overBg) {
    GameObject* tip = Node(overBg, "AddGoldTip", kCenter, {-220, 150}, {300, 110});
    // Opaque over the busy results; the amount reads as a gain ("+10").
    AddImage(tip, Art("Sprites/UI/Panel/TipPanel"), {0.36f, 0.22f, 0.16f, 1});
    Picture(tip, "Icon", kLeft, {55, 0}, {80, 80}, Art("Sprites/UI/Icon/Coin"), Palette::Gold);
    Label(tip, "Plus", kLeft, {112, 2}, {30, 100}, "+", 56, Palette::Gold);
    Label(tip, "Text", kRight, {-90, 0}, {170, 100}, "0", 56, Palette::Gold, TextAnchor::MiddleLeft);
    tip->SetActive(false);
}

}  // namespace panels
