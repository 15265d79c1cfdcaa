#pragma once
// The player's calls into the floor builder, the enemies and the controller's
// pickup and camera operations. NOTE: those parts are written alongside the
// player; each call here compiles to the real call once its header and
// declaration exist, and to nothing before, so the player builds either way.
#include <map>

#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "field/Line.h"
#include "flow/GameControll.h"

#if __has_include("field/LineGroup.h")
#include "field/LineGroup.h"
#define WHISKBOT_HAVE_LINEGROUP 1
#endif
#if __has_include("field/EnemyCtr.h")
#include "field/EnemyCtr.h"
#define WHISKBOT_HAVE_ENEMY 1
#endif
#if __has_include("field/EnemyBottomKill.h")
#include "field/EnemyBottomKill.h"
#define WHISKBOT_HAVE_BOTTOMKILL 1
#endif

namespace field {

template <class C>
void CameraMove(C& c, Vec3 pos) {
    if constexpr (requires { c.CameraMove(pos); }) c.CameraMove(pos);
}
template <class C>
void AddCatCan(C& c) {
    if constexpr (requires { c.AddCatCan(); }) c.AddCatCan();
}
template <class C>
void AddGoldCoin(C& c) {
    if constexpr (requires { c.AddGoldCoin(); }) c.AddGoldCoin();
}
template <class C>
void AddReviveCard(C& c) {
    if constexpr (requires { c.AddReviveCard(); }) c.AddReviveCard();
}
template <class C>
void NewReviveCard(C& c) {
    if constexpr (requires { c.NewReviveCard(); }) c.NewReviveCard();
}
template <class C>
void OpenCanMove(C& c, Vec2 pos, bool isGold, bool isLeftTopGold) {
    if constexpr (requires { c.OpenCanMove(pos, isGold, isLeftTopGold); }) c.OpenCanMove(pos, isGold, isLeftTopGold);
}
template <class C>
void WhenToLiveTopEnemy(C& c) {
    if constexpr (requires { c.WhenToLiveTopEnemy(); }) c.WhenToLiveTopEnemy();
}

// The floor's left (or only) line, or nullptr.
inline Line* FloorLine([[maybe_unused]] GameControll& c, [[maybe_unused]] int id) {
#ifdef WHISKBOT_HAVE_LINEGROUP
    if (!c.lineGroupCtr) return nullptr;
    auto it = c.lineGroupCtr->lineDic.find(id);
    if (it == c.lineGroupCtr->lineDic.end()) return nullptr;
    Line* l = it->second;
    return l && l->IsAlive() ? l : nullptr;
#else
    return nullptr;
#endif
}

inline void SpawnLine([[maybe_unused]] GameControll& c) {
#ifdef WHISKBOT_HAVE_LINEGROUP
    if (c.lineGroupCtr) c.lineGroupCtr->SpawnLine();
#endif
}

inline bool BottomKillRising([[maybe_unused]] GameControll& c) {
#ifdef WHISKBOT_HAVE_BOTTOMKILL
    return c.bottomKill && c.bottomKill->needMoveUp;
#else
    return false;
#endif
}

inline void SetBottomKillRising([[maybe_unused]] GameControll& c, [[maybe_unused]] bool on) {
#ifdef WHISKBOT_HAVE_BOTTOMKILL
    if (c.bottomKill) c.bottomKill->needMoveUp = on;
#endif
}

inline void HideTopEnemy([[maybe_unused]] GameControll& c) {
#ifdef WHISKBOT_HAVE_ENEMY
    if (EnemyCtr* top = c.topEnemy.get()) top->gameObject()->SetActive(false);
#endif
}

}  // namespace field
