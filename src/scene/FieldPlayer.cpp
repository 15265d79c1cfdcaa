/*
 * Builds the player's object with its collider, body, aiming arrow and effects, wires it to the
 * controller, and later dresses the parts of the view that depend on it. BuildPlayer runs first
 * and stores the player in the controller, where the floor builder and the view's panels read it;
 * FinishPlayerView needs both that player and a finished view. Pictures are loaded as art or drawn
 * in code, and the arrow, hint and effects start inactive. The state-dump callback registered on
 * the way finds the player through the controller each time it runs.
 */
#include "scene/FieldPlayer.h"

#include <cmath>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/render/Animator.h"
#include "engine/platform/App.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/core/GameObject.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/assets/Assets.h"
#include "engine/render/images/Resources.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "field/AuraSpin.h"
#include "autoplay/AutoPlayer.h"
#include "field/IdlePlayer.h"
#include "field/PlayerCtr.h"
#include "field/PlayerSkins.h"
#include "flow/GameControll.h"
#include "flow/GameDataBase.h"
#include "flow/FPSController.h"
#include "flow/GameView.h"
#include "scene/Palette.h"
#include "scene/SceneArt.h"
#include "scene/SceneValues.h"

namespace {
// Arrow dots: enough for the strongest pull (maxPower / 186.4) plus the head.
constexpr int kArrowDots = 11;
// Local units between neighbouring arrow pieces. The head sits at 0.8, so the last of the 11
// pieces lies at 0.8 + 0.42 * 10 = 5.0.
constexpr float kDotSpacing = 0.42f;
// Coin children of the results pile: a run's gold / 5 rarely passes this.
constexpr int kPileCoins = 12;
constexpr const char* kPlayerSorting = "Default";
// The other orders are relative to this one: the aura draws at 18, the particles at 19, the player
// and the Shake image at 20, the arrow at 21 and the hint at 22.
constexpr int kPlayerOrder = 20;

// A null sprite is accepted: the Shake child starts without a picture and keeps only the returned
// renderer.
SpriteRenderer* AddSprite(GameObject* obj, SpritePtr s, Color c, int order) {
    auto* sr = obj->AddComponent<SpriteRenderer>();
    sr->sprite = std::move(s);
    sr->color = c;
    sr->sortingLayerName = kPlayerSorting;
    sr->sortingOrder = order;
    return sr;
}

// A soft round dot, or a chevron pointing up, drawn in code: size px square,
// shown unitSize world units wide.
SpritePtr ShapeSprite(bool chevron, int size, float unitSize) {
    auto img = std::make_shared<Image>();
    img->width = img->height = size;
    img->name = chevron ? "arrowHead" : "arrowDot";
    // Starts fully transparent. The loop writes white everywhere and puts the shape in alpha
    // alone, so the renderer's colour decides the tint.
    img->rgba.assign(size_t(size * size * 4), 0);
    // The centre falls between pixels, at 15.5 for a size of 32. The loop divides by it, so size
    // must be at least 2.
    float c = (float(size) - 1) / 2;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            float fx = (float(x) - c) / c, fy = (c - float(y)) / c;  // -1..1, y up
            float a = 0;
            if (chevron) {
                // Two strokes meeting at the top: |x| + (1 - y) band.
                float d = std::fabs(std::fabs(fx) * 1.1f - (0.55f - fy * 0.55f));
                // The strokes' middle lies where |x| * 1.1 equals 0.55 - 0.55 * y: x is 0 at the
                // top edge, 0.5 to either side at y = 0 and 0.8 at y = -0.6, where the arms are
                // cut off. Alpha is full up to d = 0.12 and reaches 0 at d = 0.245, which softens
                // the edges.
                a = Clamp(1 - (d - 0.12f) * 8, 0, 1) * (fy > -0.6f ? 1.f : 0.f);
            } else {
                float r = std::sqrt(fx * fx + fy * fy);
                // Solid out to r = 0.75, then fading to 0 at r = 1; the corners, where r is about
                // 1.41, clamp to 0.
                a = Clamp((1 - r) * 4, 0, 1);
            }
            uint8_t* px = &img->rgba[size_t((y * size + x) * 4)];
            px[0] = px[1] = px[2] = 255;
            px[3] = uint8_t(a * 255);
        }
    auto sp = std::make_shared<Sprite>();
    sp->image = img;
    sp->name = img->name;
    // Keeps the world width at unitSize whatever the pixel size: the dot gets 32 / 0.24, about 133
    // pixels per unit, the head 64 / 0.6, about 107.
    sp->pixelsPerUnit = float(size) / unitSize;
    return sp;
}

// The still of each look, when the art is there.
std::vector<SpritePtr> SkinStills() {
    // One entry per look id, null where the art is absent, so the index equals the id. Skipping a
    // missing still would shift the later ones.
    std::vector<SpritePtr> stills;
    for (int id = 0; id < PlayerSkins::kSkinCount; ++id) {
        std::string path = "Sprites/Skins/" + std::to_string(id);
        stills.push_back(Assets::Exists(path) ? Resources::LoadSprite(path) : nullptr);
    }
    return stills;
}

// Returns the arrow's root and appends the renderers to p->arrowList in order of distance from the
// player, with the head at index 0.
GameObject* BuildArrow(PlayerCtr* p, GameObject* player) {
    GameObject* arrow = GameObject::Create("Arrow", player);
    SpritePtr dot = ShapeSprite(false, 32, 0.24f), head = ShapeSprite(true, 64, 0.6f);
    for (int i = 0; i < kArrowDots; ++i) {
        GameObject* d = GameObject::Create(i == 0 ? "Head" : "Dot" + std::to_string(i), arrow);
        // The head next to the player, the dots beyond it, shrinking and fading.
        d->transform.localPosition = {0, 0.8f + kDotSpacing * float(i), 0};
        // Dots go from scale 1.05 and alpha 0.91 at i = 1 down to 0.6 and 0.55 at i = 10.
        float size = i == 0 ? 1.f : 1.1f - 0.05f * float(i);
        d->transform.localScale = {size, size, 1};
        Color c = i == 0 ? Palette::Orange : Color{1, 1, 1, 0.95f - 0.04f * float(i)};
        p->arrowList.push_back(AddSprite(d, i == 0 ? head : dot, c, kPlayerOrder + 1));
    }
    arrow->SetActive(false);
    return arrow;
}

// Shared base of the trails and the WuDi effect. The object comes back inactive, and callers
// override settings through the returned component, as BuildTrails does with the spread.
ParticleSystem* Effect(GameObject* parent, const char* name, Color start, float rate, float speed) {
    GameObject* obj = GameObject::Create(name, parent);
    auto* ps = obj->AddComponent<ParticleSystem>();
    ps->emissionRate = rate;
    ps->startSpeed = speed;
    ps->startLifetime = 0.6f;
    ps->startSize = 0.25f;
    ps->endSize = 0.02f;
    ps->startColor = start;
    // The same colour with zero alpha, so particles fade out without changing hue.
    ps->endColor = {start.r, start.g, start.b, 0};
    ps->sortingOrder = kPlayerOrder - 1;
    obj->SetActive(false);
    return ps;
}

// The table is indexed by animal and has four rows written out. A larger kAnimalCount would still
// compile but leave the extra animals without a chosen colour or spread, so add a row with each
// animal.
void BuildTrails(GameObject* player) {
    struct Trail {
        Color color;
        float spread;
    };
    // Cat sparkles, dog dust, frog bubbles, mouse stars: one colour each.
    const Trail trails[PlayerSkins::kAnimalCount] = {
        {Palette::Orange, 60}, {{0.85f, 0.7f, 0.5f, 1}, 90}, {Palette::Green, 120}, {Palette::Blue, 40}};
    for (int a = 0; a < PlayerSkins::kAnimalCount; ++a) {
        ParticleSystem* ps = Effect(player, PlayerSkins::TrailName(a), trails[a].color, 30, 1.2f);
        // Drops the first five characters of the trail's name to get the picture's name, so every
        // name from TrailName must be at least that long.
        std::string art = std::string("Sprites/Trail/") + (PlayerSkins::TrailName(a) + 5);
        if (Assets::Exists(art)) ps->sprite = Resources::LoadSprite(art);
        ps->direction = 270;
        ps->spread = trails[a].spread;
        ps->seed = uint64_t(a + 11);
    }
}
// The player's and the run's counters in the state dump.
void FillPlayerState(nlohmann::json& j) {
    // Looked up afresh on each dump, as the filler holds no state of its own. Without a controller
    // or a living player nothing is written, so readers must expect the keys to be absent.
    GameControll* gc = GameControll::Instance();
    if (!gc || !gc->player || !gc->player->IsAlive()) return;
    PlayerCtr* p = gc->player;
    Vec3 pos = p->transform().position();
    Vec2 vel = p->rig ? p->rig->velocity() : Vec2{};
    j["player"] = {{"x", pos.x},
                   {"y", pos.y},
                   {"vx", vel.x},
                   {"vy", vel.y},
                   {"state", PlayerStateName(p->state)},
                   {"isRush", p->isRush},
                   {"isJumping", p->isJumping},
                   {"currentLineID", p->currentLineID},
                   {"deadScore", p->deadScore}};
    j["isHero"] = gc->isHero;
    j["needReviveMoney"] = gc->needReviveMoney;
    j["checkOutDone"] = gc->checkOutDone;
    if (GameDataBase* d = gc->data) {
        j["runGold"] = {{"goldCoin", d->goldCoin}};
        j["catCanNum"] = d->catCanNum;
        j["playerReviveCard"] = d->playerReviveCard;
        j["canUseAdsCount"] = d->canUseAdsCount;
    }
}

// Registers the player's section of the state dump.
void InstallPlayerStateDump(App* app) {
    if (app) app->SetStateFiller("player", FillPlayerState);
}
}  // namespace

PlayerCtr* BuildPlayer(GameControll* ctr, const SceneValues& v) {
    GameObject* player = GameObject::Create("Player");
    player->tag = "Player";
    player->SetLayer(PlayerCtr::kLayer);
    player->transform.localPosition = {0, v.startLineY + v.playerFeet, 0};

    SpriteRenderer* spr = AddSprite(player, Art("Sprites/" + PlayerSkins::FolderName(0) + "/Idle1/0"), Color::White(),
                                 kPlayerOrder);
    // The offset puts the box's bottom exactly playerFeet below the pivot. With example values of
    // 1 for the feet and 0.8 for the half height, the centre is at -0.2 and the bottom at -1. The
    // start position adds the same playerFeet, so the bottom begins at startLineY.
    player->AddComponent<BoxCollider2D>(Vec2{v.playerWidth, v.playerHalfHeight * 2},
                                        Vec2{0, v.playerHalfHeight - v.playerFeet});
    auto* body = player->AddComponent<Rigidbody2D>();
    body->SetGravityScale(v.playerGravityScale);
    // Collisions must not tip the body over: the arrow, trails and hint are its children and would
    // turn with it.
    body->SetConstraints(RigidbodyConstraints2D::FreezeRotation);

    auto* p = player->AddComponent<PlayerCtr>();
    p->ctr = ctr;
    p->spr = spr;
    p->maxPower = v.maxPower;
    p->aniDeltaTime = v.aniDeltaTime;
    p->idleDeltaTime = v.idleDeltaTime;
    p->maxNormalPower = v.maxNormalPower;
    p->jumpSensitiviy = v.jumpSensitiviy;
    p->animaSkin = SkinStills();

    // The PlayerCtr must already exist here, since BuildArrow fills its arrowList.
    p->arrowSprite = BuildArrow(p, player);
    GameObject* shake = GameObject::Create("Shake", player);
    p->shake = AddSprite(shake, nullptr, {1, 0.85f, 0.85f, 1}, kPlayerOrder);
    shake->SetActive(false);
    BuildTrails(player);

    GameObject* learn = GameObject::Create("learn", player);
    learn->transform.localPosition = {0, -1.6f, 0};
    AddSprite(learn, Art("Sprites/UI/Icon/DownHoldPos"), Color::White(), kPlayerOrder + 2);
    learn->SetActive(false);
    p->learn = learn;

    ParticleSystem* wudi = Effect(player, "WuDi", Palette::Gold, 40, 2.5f);
    wudi->startSize = 0.35f;
    // A turning burst of light behind the invulnerable player.
    GameObject* aura = GameObject::Create("Aura", wudi->gameObject());
    // As a child of the inactive effect, the aura shows and hides with it.
    AddSprite(aura, Art("Sprites/UI/Icon/Light"), {1, 0.86f, 0.35f, 0.9f}, kPlayerOrder - 2);
    auto* spin = aura->AddComponent<AuraSpin>();
    spin->baseScale = 0.7f;

    // BuildFieldLines and some of the view's panels take ctr->player while they are built, so it
    // must be set before those steps.
    ctr->player = p;
    ctr->playerObject = player;
    InstallPlayerStateDump(ctr->app());
    return p;
}

void FinishPlayerView(GameControll* ctr) {
    GameView* view = ctr->view;
    if (GameObject* marks = view->gamePanel ? view->gamePanel->FindChild("ScoreCanvas") : nullptr)
        for (const char* name : {"BestScore", "TodayBest", "LastScore"})
            if (GameObject* mark = marks->FindChild(name))
                if (auto* ani = mark->GetComponent<Animator>()) ani->SetEnabled(false);

    // The results panel's character plays the look in use.
    if (GameObject* idle = view->overPanel ? view->overPanel->FindChild("IMG/PlayerAni") : nullptr)
        idle->AddComponent<IdlePlayer>()->player = ctr->player;

    GameObject* pile = view->deadGold;
    if (!pile) return;
    GameObject* first = pile->childCount() > 0 ? pile->GetChild(0) : nullptr;
    // Counts on from the coins already there, so a pile of 12 or more gets none. A pile without
    // children has nothing to copy and stays empty.
    for (size_t i = pile->childCount(); first && i < size_t(kPileCoins); ++i) {
        GameObject* c = GameObject::Instantiate(first, pile);
        c->name = "Coin" + std::to_string(i);
        // Rows of five stacked above the first, each shifted half a coin.
        size_t row = i / 5, col = i % 5;
        // Coin 7 is row 1, column 2: x = -60 + 60 + 15 = 15 and y = 24.
        if (auto* rt = c->GetComponent<RectTransform>())
            rt->SetAnchoredPosition({-60 + 30.f * float(col) + 15.f * float(row), 24.f * float(row)});
    }
    auto* ani = pile->GetComponent<Animator>();
    if (!ani) ani = pile->AddComponent<Animator>();
    // Three ways to land the pile: a bounce, a pop and a slow swell.
    const std::vector<AnimState::Key> scales[3] = {
        {{0, 0.6f}, {0.2f, 1.15f}, {0.35f, 0.95f}, {0.5f, 1}},
        {{0, 0.2f}, {0.15f, 1.25f}, {0.3f, 1}},
        {{0, 0.8f}, {0.6f, 1.05f}, {0.9f, 1}},
    };
    // The keys pair a time with a scale. Each state ends at scale 1 and does not loop, so the pile
    // is left at its normal size.
    for (int i = 0; i < 3; ++i) {
        AnimState s;
        s.name = std::to_string(i + 1);
        s.loop = false;
        s.scaleKeys = scales[i];
        ani->AddState(s);
    }
}

void BuildFrameRate() { GameObject::Create("FPS")->AddComponent<FPSController>()->bShowFPS = false; }

void BuildAutoPlayer(GameControll* ctr) {
    App* app = ctr->app();
    // Without the switch, or without an app to ask, no object is made.
    if (!app || !app->options().Has(AutoPlayer::kSwitch)) return;
    GameObject* obj = GameObject::Create("AutoPlayer");
    obj->AddComponent<AutoPlayer>()->ctr = ctr;
}
