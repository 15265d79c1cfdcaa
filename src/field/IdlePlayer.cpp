/*
 * Steps a UI image through three idle loops. The frames come from LoadSkin for a chosen skin or
 * are copied from the player in OnEnable; Step then plays a loop to its end and picks the next,
 * returning to the first after either of the others.
 */
#include "field/IdlePlayer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/render/images/Resources.h"
#include "engine/core/Time.h"
#include "engine/ui/UiImage.h"
#include "field/PlayerCtr.h"

void IdlePlayer::Awake() { spr = gameObject()->GetComponent<UiImage>(); }

void IdlePlayer::Start() { LoadSkin(); }

void IdlePlayer::RemapRefs(RefRemap& map) { map(spr); }

void IdlePlayer::LoadSkin() {
    if (!isSkinAni || !player) return;
    auto it = player->spriteType.find(skinID);
    // An unknown skin leaves the loops already loaded in place.
    if (it == player->spriteType.end()) return;
    std::string root = "Sprites/" + it->second;
    idle1 = Resources::LoadAll(root + "/Idle1");
    idle2 = Resources::LoadAll(root + "/Idle2");
    idle3 = Resources::LoadAll(root + "/Idle3");
}

void IdlePlayer::OnEnable() {
    if (!isSkinAni && player) {
        if (!player->idleAni1.empty()) Show(player->idleAni1.front());
        idle1 = player->idleAni1;
        idle2 = player->idleAni2;
        idle3 = player->idleAni3;
    }
    // idleIndex is kept, so the loop that was playing restarts from its first frame.
    animaTime = 0;
    aniIndex = 0;
}

void IdlePlayer::Show(const SpritePtr& s) {
    if (spr) spr->sprite = s;
}

void IdlePlayer::Update() { Step(Time::deltaTime()); }

void IdlePlayer::Step(float dt) {
    if (idle1.empty()) return;
    if (!needPlay) {
        Show(idle1.front());
        return;
    }
    animaTime += dt;
    if (animaTime <= kFrameTime) return;
    animaTime = 0;
    // The store skips the second loop, and the third too for a locked look.
    if (isSkinStore && idleIndex == 1) idleIndex = 0;
    if (isSkinStore && isLock && idleIndex == 2) idleIndex = 0;
    const std::vector<SpritePtr>& loop = idleIndex == 1 ? idle2 : (idleIndex == 2 ? idle3 : idle1);
    // An empty second or third loop shows nothing new for one step, then the end check below
    // returns to the first.
    if (!loop.empty()) Show(loop[size_t(aniIndex) % loop.size()]);
    ++aniIndex;
    if (size_t(aniIndex) < loop.size()) return;
    if (idleIndex == 0) {
        // Both 0 and 3 replay the first loop, giving it two draws against one each for the others.
        int r = Random::Range(0, 4);
        idleIndex = r == 3 ? 0 : r;
    } else {
        idleIndex = 0;
    }
    aniIndex = 0;
}
