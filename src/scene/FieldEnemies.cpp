/*
 * Builds the enemy objects of a run in code and hands them to the GameControll. BuildFieldEnemies
 * walks a table of specs; for each row BuildTemplate makes an inactive object and picks the
 * component class by type, and AddEnemy fits the parts the pooled enemies share. The bottom and
 * top killers are single objects built apart from the pool. The last step registers a function
 * that writes the current enemies into the state dump, reading them from GameControll::Instance()
 * whenever it is called.
 */
#include "scene/FieldEnemies.h"

#include <string>

#include "engine/platform/App.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/core/GameObject.h"
#include "engine/assets/Assets.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "field/enemies/EnemyBigOne.h"
#include "field/enemies/EnemyBottomKill.h"
#include "field/enemies/EnemyBtmChildAni.h"
#include "field/enemies/EnemyFlyPartrol.h"
#include "field/enemies/EnemyFollow.h"
#include "field/enemies/EnemyGhost.h"
#include "field/enemies/EnemyNormal.h"
#include "field/enemies/EnemyPartrol.h"
#include "field/enemies/EnemyRush.h"
#include "field/enemies/EnemyTop.h"
#include "field/Line.h"
#include "flow/GameControll.h"
#include "scene/FieldEnemyArt.h"
#include "scene/SceneValues.h"

namespace {


// One row of the pool table. The type picks both the component class in BuildTemplate and the
// layer in AddEnemy, so a new type without a case of its own there becomes an EnemyNormal.
struct EnemySpec {
    const char* name;
    const char* art;
    EnemyType type;
    EnemyState state;  // the template's initial state: movers start in fol
    Vec2 box;          // collider, world units
    bool flying;
};

// Adds the shared parts in one place and returns the concrete component, so that the caller can
// set fields of its subclass, such as rushAni or moveSpd. A null clip leaves the AudioSource
// without a sound.
template <class T>
T* AddEnemy(GameObject* go, const EnemySpec& s, const EnemyFrames& f, const char* clip) {
    go->tag = "Enemy";
    go->SetLayer(s.type == EnemyType::Follow ? kFollowEnemyLayer : kEnemyLayer);
    auto* sr = go->AddComponent<SpriteRenderer>();
    sr->sprite = f.idle.empty() ? nullptr : f.idle.front();
    sr->sortingOrder = 5;
    go->AddComponent<BoxCollider2D>(s.box);
    auto* body = go->AddComponent<Rigidbody2D>();
    if (s.flying) {
        body->SetGravityScale(0);
        // With gravity off and Y frozen, physics neither drops a flyer nor knocks it off its
        // height. Walkers keep gravity and give up just their rotation, so they do not tip over.
        body->SetConstraints(RigidbodyConstraints2D::FreezePositionY | RigidbodyConstraints2D::FreezeRotation);
    } else {
        body->SetConstraints(RigidbodyConstraints2D::FreezeRotation);
    }
    auto* sound = go->AddComponent<AudioSource>();
    if (clip) sound->clip = Assets::LoadClip(clip);
    T* e = go->AddComponent<T>();
    e->enemyType = s.type;
    e->state = s.state;
    e->idle = f.idle;
    // An enemy without move frames animates with its idle frames instead. If both lists are empty,
    // moveList is empty too.
    e->moveList = f.move.empty() ? f.idle : f.move;
    return e;
}

GameObject* PoolTemplate(GameObject* pool, const EnemySpec& s) {
    GameObject* go = GameObject::Create(s.name, pool);
    // Switched off before AddEnemy adds the components, so a half-built template is never active.
    go->SetActive(false);
    return go;
}

EnemyCtr* BuildTemplate(GameObject* pool, const EnemySpec& s) {
    EnemyFrames f = LoadEnemyFrames(s.art);
    GameObject* go = PoolTemplate(pool, s);
    switch (s.type) {
        case EnemyType::BigStandUp:
            return AddEnemy<EnemyBigOne>(go, s, f, nullptr);
        case EnemyType::Partrol:
            return AddEnemy<EnemyPartrol>(go, s, f, nullptr);
        case EnemyType::FlyPartrol:
            return AddEnemy<EnemyFlyPartrol>(go, s, f, nullptr);
        case EnemyType::RushOut: {
            auto* e = AddEnemy<EnemyRush>(go, s, f, "rushEnemy");
            GameObject* wind = GameObject::Create("RushAni", go);
            auto* sr = wind->AddComponent<SpriteRenderer>();
            sr->sprite = f.extra.empty() ? nullptr : f.extra.front();
            sr->sortingOrder = 6;
            wind->AddComponent<EnemyBtmChildAni>()->moveList = f.extra;
            wind->SetActive(false);
            // The wind starts hidden, and the enemy keeps this pointer to it as its handle for
            // showing it.
            e->rushAni = wind;
            return e;
        }
        case EnemyType::Follow: {
            auto* e = AddEnemy<EnemyFollow>(go, s, f, nullptr);
            e->wait = f.wait;
            e->jumpSpr = f.jump;
            e->downSpr = f.down;
            e->targetPos = GameObject::Create("FollowTarget", go);
            return e;
        }
        case EnemyType::Ghost: {
            auto* e = AddEnemy<EnemyGhost>(go, s, f, nullptr);
            e->moveSpd = SceneValues::Get().ghostSpeed;
            return e;
        }
        default:
            return AddEnemy<EnemyNormal>(go, s, f, nullptr);
    }
}

// Builds the rising hazard as a kinematic trigger: gravity does not pull it and it overlaps bodies
// without pushing them. Its picture is also off at the start, apart from its low position.
EnemyBottomKill* BuildBottomKill() {
    EnemyFrames f = LoadEnemyFrames("BottomKill");
    GameObject* go = GameObject::Create("BottomKill");
    // Out of sight below the start floor until the player reaches floor 2.
    go->transform.localPosition = {0, -21, 0};
    go->tag = "Enemy";
    go->SetLayer(kEnemyLayer);
    auto* sr = go->AddComponent<SpriteRenderer>();
    sr->sprite = f.idle.empty() ? nullptr : f.idle.front();
    sr->sortingOrder = 7;
    sr->SetEnabled(false);
    auto* zone = go->AddComponent<BoxCollider2D>(Vec2{12, 2.6f});
    zone->SetTrigger(true);
    go->AddComponent<Rigidbody2D>(RigidbodyType2D::Kinematic);
    auto* sound = go->AddComponent<AudioSource>();
    sound->clip = Assets::LoadClip("rushEnemy");
    sound->loop = true;
    auto* e = go->AddComponent<EnemyBottomKill>();
    e->enemyType = EnemyType::BottomKill;
    e->moveSpd = SceneValues::Get().bottomKillSpeed;
    e->idle = f.idle;
    // Flames along the band's upper edge.
    for (int i = 0; i < 4; ++i) {
        GameObject* flame = GameObject::Create("Flame" + std::to_string(i), go);
        // The four flames stand at x -4.05, -1.35, 1.35 and 4.05, even about the centre. Their y
        // of 1.3 is half the collider's height of 2.6, which is its top edge.
        flame->transform.localPosition = {-4.05f + 2.7f * float(i), 1.3f, 0};
        auto* fr = flame->AddComponent<SpriteRenderer>();
        // The empty check also guards the remainder, which would otherwise divide by zero.
        fr->sprite = f.extra.empty() ? nullptr : f.extra[size_t(i) % f.extra.size()];
        fr->sortingOrder = 8;
        auto* ani = flame->AddComponent<EnemyBtmChildAni>();
        ani->moveList = f.extra;
        // Start frames 0, 1, 2, 0 keep neighbouring flames out of step.
        ani->aniIndex = i % 3;
    }
    return e;
}

// Builds the falling hazard: a trigger on a body with its own gravity scale, so it falls without
// being stopped by what it touches. Its sprite comes from the move frames, as it gets no idle
// list.
EnemyTop* BuildTopKill() {
    EnemyFrames f = LoadEnemyFrames("TopKill");
    GameObject* go = GameObject::Create("TopKill");
    go->tag = "Enemy";
    go->SetLayer(kEnemyLayer);
    auto* sr = go->AddComponent<SpriteRenderer>();
    sr->sprite = f.move.empty() ? nullptr : f.move.front();
    sr->sortingOrder = 7;
    go->AddComponent<BoxCollider2D>(Vec2{1.0f, 1.0f})->SetTrigger(true);
    auto* body = go->AddComponent<Rigidbody2D>();
    body->SetGravityScale(SceneValues::Get().topKillGravity);
    body->SetConstraints(RigidbodyConstraints2D::FreezeRotation);
    auto* sound = go->AddComponent<AudioSource>();
    sound->clip = Assets::LoadClip("followEnemyJump");
    sound->playOnAwake = true;
    auto* e = go->AddComponent<EnemyTop>();
    e->enemyType = EnemyType::TopKill;
    e->moveList = f.move;
    go->SetActive(false);
    return e;
}

// The enemies' part of the state dump.
void FillEnemyState(nlohmann::json& j) {
    GameControll* gc = GameControll::Instance();
    if (!gc) return;
    nlohmann::json list = nlohmann::json::array();
    for (const Ref<EnemyCtr>& r : gc->enemyList) {
        EnemyCtr* e = r.get();
        // The list holds references that can be empty, and those are skipped.
        if (!e) continue;
        Vec3 p = e->transform().position();
        Line* l = e->currentLine.get();
        // A line of -1 means that the enemy has no current line.
        list.push_back({{"type", int(e->enemyType)}, {"x", p.x}, {"y", p.y}, {"line", l ? l->id : -1}});
    }
    j["enemies"] = list;
    EnemyCtr* top = gc->topEnemy.get();
    j["topEnemy"] = {{"active", top && top->gameObject()->activeSelf()}, {"armed", gc->enemySpawner.topEnemyIsRdy}};
    // The bottomKill key is written just while that enemy is alive, so a reader of the dump has to
    // allow for its absence; topEnemy is written either way, with active false when there is none.
    EnemyBottomKill* bottom = gc->bottomKill;
    if (bottom && bottom->IsAlive())
        j["bottomKill"] = {{"y", bottom->transform().position().y}, {"needMoveUp", bottom->needMoveUp}};
}

// Registers the enemies' section of the state dump.
void InstallEnemyStateDump(App* app) {
    if (!app) return;
    app->SetStateFiller("enemies", FillEnemyState);
}

}  // namespace

// ctr must not be null, as it is used unchecked. The table's order is part of the contract,
// because a template's index in enemyPools is its row number.
void BuildFieldEnemies(GameControll* ctr) {
    // Pool order follows EnemyType for entries 0-5; entry 6 is the wisp.
    static const EnemySpec kPool[] = {
        {"EnemyStandup", "Standup", EnemyType::Standup, EnemyState::idle, {0.8f, 0.8f}, false},
        {"EnemyPartrol", "Partrol", EnemyType::Partrol, EnemyState::fol, {0.95f, 0.6f}, false},
        {"EnemyBigStandUp", "BigStandUp", EnemyType::BigStandUp, EnemyState::idle, {1.4f, 1.45f}, false},
        {"EnemyRushOut", "RushOut", EnemyType::RushOut, EnemyState::fol, {1.1f, 0.8f}, false},
        {"EnemyFlyPartrol", "FlyPartrol", EnemyType::FlyPartrol, EnemyState::fol, {0.9f, 0.5f}, true},
        {"EnemyFollow", "Follow", EnemyType::Follow, EnemyState::idle, {0.8f, 0.75f}, false},
        {"EnemyGhost", "Ghost", EnemyType::Ghost, EnemyState::fol, {0.7f, 0.7f}, true},
    };
    GameObject* pool = GameObject::Create("EnemyPool");
    // Cleared first so that a second call replaces the templates; appending would leave the old
    // ones at indices 0 to 6.
    ctr->enemyPools.clear();
    for (const EnemySpec& s : kPool) ctr->enemyPools.push_back(BuildTemplate(pool, s));

    EnemyBottomKill* bottom = BuildBottomKill();
    // Both fields refer to the same enemy, one as component and one as object, so they have to be
    // changed together.
    ctr->bottomKill = bottom;
    ctr->bottomKillObject = bottom->gameObject();
    ctr->topEnemy = BuildTopKill();
    InstallEnemyStateDump(ctr->app());
}
