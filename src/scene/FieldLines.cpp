#include "scene/FieldLines.h"

#include <cmath>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/platform/App.h"
#include "engine/render/Bloom.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/Camera.h"
#include "engine/physics/EdgeCollider2D.h"
#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "field/CatCanMove.h"
#include "field/Pickup.h"
#include "field/Line.h"
#include "field/LineGroup.h"
#include "field/Linectr.h"
#include "field/ScreenAnchor.h"
#include "flow/GameControll.h"
#include "flow/GameView.h"
#include "scene/SceneArt.h"
#include "scene/SceneValues.h"

namespace {

constexpr float kRopeLength = 10.8f;  // one half is drawn as long as the whole rope
constexpr int kRopeOrder = 5;
constexpr int kPickupOrder = 8;
constexpr int kIconOrder = 200;

// A twisted hemp rope, drawn in code: diagonal strands with darker edges.
SpritePtr RopeSprite(int heightPx) {
    auto img = std::make_shared<Image>();
    img->width = 1080;
    img->height = heightPx;
    img->name = "rope";
    img->rgba.resize(size_t(img->width * img->height * 4));
    for (int y = 0; y < img->height; ++y) {
        float edge = 1 - std::abs(2.0f * float(y) / float(img->height - 1) - 1);  // 0 at the rims, 1 mid
        for (int x = 0; x < img->width; ++x) {
            int phase = (x + y * 3) % 18;
            float strand = phase < 9 ? 1.0f : 0.78f;
            float shade = (0.55f + 0.45f * edge) * strand;
            uint8_t* p = &img->rgba[size_t((y * img->width + x) * 4)];
            p[0] = uint8_t(235 * shade);
            p[1] = uint8_t(178 * shade);
            p[2] = uint8_t(104 * shade);
            p[3] = 255;
        }
    }
    auto s = std::make_shared<Sprite>();
    s->image = img;
    s->name = "rope";
    s->pixelsPerUnit = 1080 / kRopeLength;
    return s;
}

// A rope half: centred on its anchor at a screen edge, so on screen it runs
// from that edge to the middle and tilts about the edge when it sags.
GameObject* RopeTemplate(GameObject* parent, const std::string& name, int heightPx, int layer) {
    GameObject* t = GameObject::Create(name, parent);
    t->tag = "Line";
    t->SetLayer(layer);
    auto* sr = t->AddComponent<SpriteRenderer>();
    sr->sprite = RopeSprite(heightPx);
    sr->sortingOrder = kRopeOrder;
    t->AddComponent<BoxCollider2D>(sr->sprite->worldSize());
    t->AddComponent<Line>();
    return t;
}

GameObject* PickupTemplate(GameObject* parent, PickupKind kind, const std::string& art, Vec2 size) {
    GameObject* t = GameObject::Create(PickupKindName(kind), parent);
    t->AddComponent<Pickup>()->kind = kind;
    auto* sr = t->AddComponent<SpriteRenderer>();
    sr->sprite = Art(art);
    sr->sortingOrder = kPickupOrder;
    t->AddComponent<BoxCollider2D>(size)->SetTrigger(true);
    t->SetActive(false);
    return t;
}

GameObject* Anchor(const std::string& name, GameObject* ui) {
    GameObject* g = GameObject::Create(name);
    g->AddComponent<ScreenAnchor>()->ui = ui;
    return g;
}

void FillLineState(nlohmann::json& j) {
    GameControll* gc = GameControll::Instance();
    if (!gc) return;
    j["colorIndex"] = gc->bloomCycle.colorIndex;
    if (Bloom* b = gc->globleBloom) j["bloomTint"] = {b->tint.r, b->tint.g, b->tint.b, b->tint.a};
    if (Camera* cam = gc->gameCamear) {
        Vec3 c = cam->transform().position();
        j["camera"] = {{"x", c.x}, {"y", c.y}};
    }
    nlohmann::json floors = nlohmann::json::array();
    auto addLine = [&floors](const Line* l) {
        floors.push_back({{"id", l->id},
                          {"y", l->transform().position().y},
                          {"half", l->isBranch()},
                          {"side", l->ropeType == l->LEFT ? "left" : "right"},
                          {"layer", l->gameObject()->layer()}});
    };
    if (LineGroup* lg = gc->lineGroupCtr)
        for (auto& [id, ref] : lg->lineDic) {
            if (Line* l = ref) addLine(l);
            if (Line* l = ref ? ref->anotherLine.get() : nullptr) addLine(l);
        }
    j["floors"] = floors;
    nlohmann::json pickups = nlohmann::json::array();
    auto addPickup = [&pickups](const char* kind, const GameObject* g) {
        Vec3 p = g->transform.position();
        pickups.push_back({{"kind", kind}, {"x", p.x}, {"y", p.y}});
    };
    for (auto& ref : gc->pickups.catCanList) {
        GameObject* g = ref;
        if (!g || !g->activeInHierarchy()) continue;
        if (auto* p = g->GetComponent<Pickup>()) addPickup(PickupKindName(p->kind), g);
    }
    if (gc->view && gc->view->reviveCard && gc->view->reviveCard->activeInHierarchy())
        addPickup(PickupKindName(PickupKind::ReviveCard), gc->view->reviveCard);
    j["pickups"] = pickups;
}

// Registers the lines' section of the state dump.
void InstallLineStateDump(App* app) {
    if (!app) return;
    app->SetStateFiller("lines", FillLineState);
}

}  // namespace

void BuildFieldLines(GameControll* ctr, Camera* camera) {
    InstallLineStateDump(ctr->app());
    const SceneValues& v = SceneValues::Get();
    // The lines find the controller by this tag.
    ctr->gameObject()->tag = "GameController";
    GameObject* templates = GameObject::Create("LineTemplates");
    templates->SetActive(false);
    // Full halves are stretched to twice their height each step; a half
    // floor keeps its scale, so it is drawn twice as thick.
    GameObject* full = RopeTemplate(templates, "Line", 12, Line::kPassableLayer);
    GameObject* half = RopeTemplate(templates, "HalfLine", 24, Line::kPassableLayer);

    auto* lines = ctr->gameObject()->AddComponent<LineGroup>();
    lines->prefab = full;
    lines->halfPrefab = half;
    lines->ctr = ctr;
    lines->player = ctr->player;

    // Floor 0: a rigid rope the player starts on.
    GameObject* start = GameObject::Create("StartLine");
    start->tag = "Line";
    start->transform.localPosition = {0, v.startLineY, 0};
    auto* sr = start->AddComponent<SpriteRenderer>();
    sr->sprite = RopeSprite(24);
    sr->sortingOrder = kRopeOrder;
    start->AddComponent<EdgeCollider2D>(std::vector<Vec2>{{-kRopeLength / 2, 0.12f}, {kRopeLength / 2, 0.12f}});
    start->AddComponent<Linectr>()->id = 0;

    // Walls at the screen edges, riding with the camera: enemies turn at
    // them and the player cannot leave the screen at any height. They reach
    // far above and below the view, because the floors ahead of the player
    // (up to a dozen, 70 units up) already have enemies walking on them.
    constexpr float kWallHeight = 400;
    for (int side : {-1, 1}) {
        GameObject* wall = GameObject::Create(side < 0 ? "WallLeft" : "WallRight", camera->gameObject());
        wall->tag = "Wall";
        wall->transform.localPosition = {float(side) * (kRopeLength / 2 + 0.25f), 0, 10};
        wall->AddComponent<BoxCollider2D>(Vec2{0.5f, kWallHeight});
    }
}

void BuildFieldPickups(GameControll* ctr) {
    GameView* view = ctr->view;
    // The view resolves its paths only once the scene is built, so look them up here.
    GameObject* root = view->gameObject();
    GameObject* cardObj = view->gamePanel ? view->gamePanel->FindChild("ReviveCard") : nullptr;
    GameObject* canRow = root->FindChild("Canvas/GameView/ReWard/Contain");
    GameObject* runGold = root->FindChild("Canvas/GameView/Gold");
    GameObject* totalGold = root->FindChild("Canvas/GlobleGold");
    GameObject* templates = GameObject::Create("PickupTemplates");
    ctr->pickups.catCan = PickupTemplate(templates, PickupKind::CatCan, "Sprites/Items/CatCan", {0.7f, 0.8f});
    ctr->pickups.goldCoin = PickupTemplate(templates, PickupKind::GoldCoin, "Sprites/Items/Coin", {0.7f, 0.7f});

    if (GameObject* card = cardObj) {
        if (!card->GetComponent<Pickup>()) card->AddComponent<Pickup>()->kind = PickupKind::ReviveCard;
        if (SpritePtr art = Art("Sprites/Items/ReviveCard"))
            if (auto* sr = card->GetComponent<SpriteRenderer>()) sr->sprite = art;
        if (auto* sr = card->GetComponent<SpriteRenderer>()) sr->sortingOrder = kPickupOrder;
        if (!card->GetComponent<BoxCollider2D>()) card->AddComponent<BoxCollider2D>(Vec2{0.9f, 0.9f})->SetTrigger(true);
    }

    // The counter row: an eaten can lights its icon; uneaten slots stay empty.
    if (GameObject* row = canRow)
        for (size_t i = 0; i < row->childCount(); ++i) {
            GameObject* icon = row->GetChild(i);
            if (auto* img = icon->GetComponent<UiImage>()) img->color = Color::White();
            icon->SetActive(false);
        }

    // The flying icons live in the world and fly to points kept under the counters.
    GameObject* canTarget = Anchor("CanTarget", canRow);
    GameObject* goldTarget = Anchor("GoldTarget", runGold);
    GameObject* totalTarget = Anchor("GoldTotalTarget", totalGold);
    for (auto& old : ctr->canMoveObj)
        if (old) GameObject::Destroy(old);
    ctr->canMoveObj.clear();

    GameObject* pool = GameObject::Create("CanMovePool");
    GameObject* icon = GameObject::Create("CanMove", pool);
    auto* mover = icon->AddComponent<CatCanMove>();
    mover->rewardCatPos = canTarget;
    mover->goldTran = goldTarget;
    mover->haveGoldTran = totalTarget;
    GameObject* face = GameObject::Create("Icon", icon);
    auto* sr = face->AddComponent<SpriteRenderer>();
    sr->sprite = view->catCanSpr;
    sr->sortingOrder = kIconOrder;
    icon->transform.localScale = {0.8f, 0.8f, 1};
    icon->SetActive(false);
    ctr->canMoveObj.push_back(icon);
}
