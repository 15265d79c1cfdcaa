// The skin store and the reward popup.
#include <string>

#include "engine/core/GameObject.h"
#include "engine/render/Animator.h"
#include "engine/ui/BackClosable.h"
#include "engine/ui/UiGraphic.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "field/IdlePlayer.h"
#include "field/PlayerSkins.h"
#include "rewards/SkinCatalog.h"
#include "scene/CardCaption.h"
#include "scene/Palette.h"
#include "scene/PriceTag.h"
#include "scene/SceneArt.h"
#include "scene/ScenePanels.h"
#include "scene/SceneTexts.h"
#include "scene/UiKit.h"
#include "widgets/SkinScrollView.h"
#include "widgets/SkinScrollViewGroup.h"
#include "widgets/SkinScrollViewItem.h"
#include "widgets/uiSkinGroup.h"
#include "widgets/uiSkinItem.h"

using namespace ui;

namespace {

constexpr Vec2 kCellSize{540, 680};

// Each character's card colour.
constexpr Color kCellTint[4] = {{1.00f, 0.86f, 0.70f, 1}, {0.78f, 0.88f, 1.00f, 1}, {0.80f, 0.96f, 0.72f, 1},
                                {0.90f, 0.82f, 1.00f, 1}};

// A ring element: a node that the carousel moves, scales and fades.
GameObject* RingNode(GameObject* parent, const std::string& name, Vec2 pos, Vec2 size, float scale, float alpha) {
    GameObject* g = Node(parent, name, kCenter, pos, size);
    g->transform.localScale = {scale, scale, 1};
    g->AddComponent<CanvasGroup>()->alpha = alpha;
    return g;
}

// The slots of a ring of four: 0 centred, 1 the next entry, 2 tucked behind,
// 3 the previous entry. step is the offset of the neighbours along the axis.
struct Slot {
    Vec2 pos;
    float scale, alpha;
};
void Slots(Slot out[4], Vec2 step, float neighbourScale, float neighbourAlpha) {
    out[0] = {{0, 0}, 1, 1};
    out[1] = {step, neighbourScale, neighbourAlpha};
    out[2] = {{0, 0}, neighbourScale * 0.6f, 0};
    out[3] = {{-step.x, -step.y}, neighbourScale, neighbourAlpha};
}

// A caption on a cell's price pill, kept readable on the small cards of the
// rows above and below at the largest size that still fits the pill.
void KeepReadable(Text* caption, float minFont) {
    auto* readable = caption->gameObject()->AddComponent<CardCaption>();
    readable->caption = caption;
    readable->minFont = minFont;
    readable->inCard = readable->onPill = caption->color;
}

void Cell(GameObject* group, int id, const Slot& slot, PlayerCtr* player) {
    GameObject* item = RingNode(group, "Item" + std::to_string(id % 4), slot.pos, kCellSize, slot.scale, slot.alpha);
    item->AddComponent<SkinScrollViewItem>();
    UiImage* card = AddImage(item, Art("Sprites/UI/Store/Cell"), kCellTint[id / 4]);
    card->color = kCellTint[id / 4];
    card->raycastTarget = false;
    item->AddComponent<uiSkinItem>()->m_Image = card;

    // The name in the card's top band; on the small cards of the rows above
    // and below it grows onto a tag pinned across the card's top.
    GameObject* nameTag = Node(item, "NameTag", kTop, {0, -66}, {440, 104});
    UiImage* pill = AddImage(nameTag, Art("Sprites/UI/Panel/TipPanel"));
    pill->color.a = 0;
    pill->raycastTarget = false;
    Text* name = Label(nameTag, "Name", kCenter, {0, 0}, {440, 104},
                       Tx(SkinCatalog::kNames[id].zh, SkinCatalog::kNames[id].en), 68, Palette::Cocoa);
    name->wrap = false;
    name->gameObject()->GetComponent<RectTransform>()->Stretch();
    auto* readable = nameTag->AddComponent<CardCaption>();
    readable->caption = name;
    readable->pill = pill;
    readable->hug = true;
    readable->inCard = Palette::Cocoa;
    readable->onPill = Color::White();
    UiImage* preview = Picture(item, "IMGAnimal", kCenter, {0, 10}, {400, 400},
                               Art("Sprites/" + PlayerSkins::FolderName(id) + "/Idle1/0"));
    auto* idle = preview->gameObject()->AddComponent<IdlePlayer>();
    idle->player = player;
    idle->isSkinAni = true;
    idle->skinID = id;
    idle->isSkinStore = true;
    idle->needPlay = false;

    // Over the centred unowned look: can be bought now or not.
    UiImage* over = Picture(item, "LockIMG", kCenter, {0, 0}, kCellSize, Art("Sprites/UI/Store/CantBuy"),
                            {0.1f, 0.1f, 0.15f, 0.4f});
    over->color = Color::White();

    // Below the name tag, which grows over the top band on the small cards.
    UiImage* lock = Picture(item, "Lock", kTopRight, {-70, -215}, {120, 120}, Art("Sprites/UI/Icon/Lock"));
    auto* ani = lock->gameObject()->AddComponent<Animator>();
    AnimState wobble;
    wobble.name = "Wobble";
    wobble.scaleKeys = {{0, 1}, {0.25f, 1.22f}, {0.5f, 0.96f}, {0.7f, 1.08f}, {1.0f, 1}};
    ani->AddState(wobble);
    ani->SetEnabled(false);

    // Over the pill of the cell's art (400 x 90, its centre 76 above the
    // cell's bottom): the coin inside its left end, the text centred in the
    // rest; the glyphs' box sits low in the label, so the label sits higher.
    GameObject* price = Node(item, "Price", kBottom, {0, 76}, {400, 90});
    // The seven-day gift's look is not for sale: its pill names the gift, not a price.
    if (id == SkinCatalog::kGiftOnlySkin) {
        Picture(price, "Coin", kLeft, {58, 0}, {64, 64}, Art("Sprites/UI/Btn/Gift"), Palette::Orange);
        Text* gift =
            Label(price, "NeedMoney", kCenter, {34, 12}, {300, 80}, Tx("七日礼包", "7-day gift"), 42, Palette::Cocoa);
        KeepReadable(gift, 30);  // the longest caption on a pill
        return;
    }
    UiImage* coin = Picture(price, "Coin", kLeft, {58, 0}, {64, 64}, Art("Sprites/UI/Icon/Coin"), Palette::Gold);
    Text* amount = Label(price, "NeedMoney", kCenter, {34, 12}, {300, 80},
                         std::to_string(SkinCatalog::kPrice[size_t(id)]), 52, Palette::Cocoa);
    KeepReadable(amount, 34);
    auto* tag = price->AddComponent<PriceTag>();
    tag->skinId = id;
    tag->coin = coin->gameObject();
    tag->amount = amount;
    tag->price = amount->text;
    tag->inUse = Tx("使用中", "In use");
    tag->owned = Tx("已拥有", "Owned");
}

}  // namespace

namespace panels {

void BuildSkinPanel(GameObject* canvas, PlayerCtr* player) {
    GameObject* skin = Fill(canvas, "SkinPanel");
    AddImage(skin, Art("Sprites/UI/Store/BG"), {0.16f, 0.12f, 0.32f, 1});
    Picture(skin, "Banner", kTop, {0, -230}, {760, 150}, Art("Sprites/UI/Panel/Ribbon"), Palette::Orange);
    Label(skin, "Title", kTop, {0, -224}, {700, 120}, Tx("皮肤商店", "SKIN STORE"), 66)->shadowColor =
        Palette::TextShadow;

    // Behind the centred cell: the glow of an owned look.
    Picture(skin, "Light", kCenter, {0, 0}, {1000, 1000}, Art("Sprites/UI/Icon/Light"), {1, 0.9f, 0.5f, 0.6f});

    GameObject* view = Node(skin, "SkinView", kCenter, {0, 0}, {1080, kCellSize.y});
    Slot groupSlots[4], itemSlots[4];
    Slots(groupSlots, {0, -500}, 0.45f, 0.8f);
    Slots(itemSlots, {430, 0}, 0.62f, 0.55f);
    for (int g = 0; g < 4; ++g) {
        GameObject* group = RingNode(view, "Group" + std::to_string(g), groupSlots[g].pos, {1080, kCellSize.y},
                                     groupSlots[g].scale, groupSlots[g].alpha);
        group->AddComponent<uiSkinGroup>();
        for (int i = 0; i < 4; ++i) Cell(group, g * 4 + i, itemSlots[i], player);
        group->AddComponent<SkinScrollViewGroup>()->m_ScrollType = enumCDScrollType::enumCDScrollType_Horizontal;
    }
    view->AddComponent<SkinScrollView>()->m_ScrollType = enumCDScrollType::enumCDScrollType_Vertical;

    // Over the centred cell: the frame of a look still to buy, the in-use
    // badge and the seven-day marker.
    // The cell's own overlay draws the frame; this button only marks it.
    Button* frame = ImageButton(skin, "CanLock", kCenter, {0, 0}, kCellSize, nullptr, {1, 1, 1, 0});
    frame->normalColor = frame->pressedColor = frame->disabledColor = {1, 1, 1, 0};
    Picture(skin, "Have", kCenter, {215, 290}, {150, 150}, Art("Sprites/UI/Icon/Have"), Palette::Green);

    // Swipe hints.
    Picture(skin, "Left", kCenter, {-505, 0}, {60, 110}, Art("Sprites/UI/Store/Arrow"), {1, 1, 1, 0.7f});
    UiImage* right = Picture(skin, "Right", kCenter, {505, 0}, {60, 110}, Art("Sprites/UI/Store/Arrow"),
                             {1, 1, 1, 0.7f});
    right->gameObject()->transform.localScale = {-1, 1, 1};
    Button* back =
        ImageButton(skin, "Back", kTopRight, {-100, -110}, {130, 130}, Art("Sprites/UI/Btn/Back"), Palette::Blue);
    TopBar(back->gameObject());
    skin->AddComponent<BackClosable>()->closeButton = back;
    // One action in one place: Buy is shown (over Use) only for a look still
    // to buy, and Use can act only on an owned one.
    CaptionButton(skin, "Use", kBottom, {0, 200}, {460, 170}, Art("Sprites/UI/Btn/BlankGreen"), Palette::Green,
                  Tx("使用", "Use"), 62);
    Button* buy = CaptionButton(skin, "Buy", kBottom, {0, 200}, {460, 170}, Art("Sprites/UI/Btn/BlankOrange"),
                                Palette::Gold, Tx("购买", "Buy"), 62);
    buy->disabledColor = {0.55f, 0.53f, 0.6f, 1};  // opaque: Use lies under it
    // Over a Buy disabled for want of gold: a tap here says how much is missing.
    Button* shortTap = ImageButton(buy->gameObject(), "Short", kCenter, {0, 0}, {460, 170}, nullptr, {1, 1, 1, 0});
    shortTap->normalColor = shortTap->pressedColor = shortTap->disabledColor = {1, 1, 1, 0};
    shortTap->gameObject()->SetActive(false);
    // The seven-day gift's look, not for sale, has this in the place of Buy.
    GameObject* special = Picture(skin, "SpecialBtn", kBottom, {0, 200}, {640, 170},
                                  Art("Sprites/UI/Panel/Ribbon"), Palette::Pink)->gameObject();
    Label(special, "Text", kCenter, {0, 6}, {520, 130}, Tx("七日礼包第7天获得", "7-day gift, day 7"), 44);
    special->SetActive(false);
    skin->SetActive(false);
}

void BuildGetItemPanel(GameObject* canvas, PlayerCtr* player) {
    GameObject* get = Fill(canvas, "GetItem");
    AddImage(get, nullptr, Palette::Dim);
    // A tap on the dimmed backdrop closes the popup.
    get->AddComponent<Button>()->pressedColor = Color::White();

    GameObject* items = Card(get, "GetItems", {0, 0}, {820, 1000});
    items->AddComponent<Button>()->interactable = false;  // swallows taps on the card
    items->GetComponent<Button>()->disabledColor = Color::White();
    Picture(items, "Ribbon", kTop, {0, -10}, {600, 150}, Art("Sprites/UI/Panel/Ribbon"), Palette::Orange);
    Label(items, "Title", kTop, {0, -4}, {560, 130}, Tx(words::kWonSkinCards), 60);
    Picture(items, "Glow", kCenter, {0, 60}, {760, 760}, Art("Sprites/UI/Icon/Light"), {1, 0.9f, 0.5f, 0.7f});
    // The caption plate carries the card; the card picture sits on it and
    // the number won under it.
    UiImage* plate = AddImage(Node(items, "ItemTxtIMG", kCenter, {0, 60}, {480, 480}),
                              Art("Sprites/UI/Store/SkinCardTxt"), Palette::Pink);
    plate->raycastTarget = false;
    Picture(plate->gameObject(), "IMG", kCenter, {0, 0}, {300, 300}, Art("Sprites/UI/Icon/SkinCard"));
    // "x 1" centred under the card: the number starts just right of the
    // middle, the "x" just left of it.
    Text* num = Label(plate->gameObject(), "Num", kBottom, {98, -60}, {200, 100}, "1", 76, Palette::Cocoa,
                      TextAnchor::MiddleLeft);
    Label(num->gameObject(), "Times", kLeft, {-26, 0}, {60, 100}, "x", 64, Palette::Cocoa);
    Button* itemsClose = CaptionButton(items, "Close", kBottom, {0, 50}, {360, 130}, Art("Sprites/UI/Btn/BlankOrange"), Palette::Orange,
                  Tx("好的", "OK"), 52);
    // The back key presses the cards page's close button while it shows.
    get->AddComponent<BackClosable>()->closeButton = itemsClose;

    GameObject* skin = Card(get, "GetSkin", {0, 0}, {820, 1040});
    skin->AddComponent<Button>()->interactable = false;
    skin->GetComponent<Button>()->disabledColor = Color::White();
    Picture(skin, "Ribbon", kTop, {0, -10}, {600, 150}, Art("Sprites/UI/Panel/Ribbon"), Palette::Pink);
    Label(skin, "Title", kTop, {0, -4}, {560, 130}, Tx(words::kWonSkin), 60);
    Picture(skin, "Glow", kCenter, {0, 60}, {760, 760}, Art("Sprites/UI/Icon/Light"), {1, 0.9f, 0.5f, 0.8f});
    UiImage* shown = Picture(skin, "NewSkin", kCenter, {0, 60}, {460, 460}, nullptr, {1, 1, 1, 0});
    shown->color = Color::White();
    auto* idle = shown->gameObject()->AddComponent<IdlePlayer>();
    idle->player = player;
    idle->isSkinAni = true;
    // The name of the look shown, written when it is announced.
    Label(skin, "Name", kBottom, {0, 250}, {700, 100}, "", 64, Palette::Cocoa);
    CaptionButton(skin, "Btn", kBottom, {-170, 110}, {310, 130}, Art("Sprites/UI/Btn/BlankGreen"), Palette::Green,
                  Tx("立即使用", "Use it"), 48);
    CaptionButton(skin, "Close", kBottom, {170, 110}, {310, 130}, Art("Sprites/UI/Btn/BlankOrange"),
                  Palette::Orange, Tx("稍后", "Later"), 48);
    skin->SetActive(false);
    get->SetActive(false);
}

}  // namespace panels
