// The player's looks: the skin's frame sets, loaded by resource path, the
// animal's trail, and the frame that fits the state each frame.
#include <algorithm>
#include <cstdlib>

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Random.h"
#include "engine/render/images/Resources.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/core/Time.h"
#include "field/PlayerCtr.h"
#include "field/PlayerSkins.h"
#include "field/FieldHost.h"

namespace {
constexpr float kDeadFrameTime = 0.05f;
// Aiming poses by angle band.
constexpr float kSteepAim = 140, kFlatAim = 100;

int SkinInUse(const FieldHost* ctr) { return ctr ? ctr->SkinInUse() : 0; }

// Frames whose index has run past the set (a jump that began falling) start over.
const SpritePtr* FrameAt(const std::vector<SpritePtr>& set, int i) {
    // An empty set gives nullptr, so callers keep the image already shown; otherwise index 7 in a
    // set of 5 wraps to 2. The pointer looks into the set and holds only until that set is loaded
    // again.
    if (set.empty()) return nullptr;
    return &set[size_t(i) % set.size()];
}
}  // namespace

// Must run before GetPlayerSprite, which reads the trail and folder maps filled here. The still
// from animaSkin is shown until CalculateAni puts up a first frame.
void PlayerCtr::InitPlayerAni() {
    for (int animal = 0; animal < PlayerSkins::kAnimalCount; ++animal)
        trailDic[animal] = gameObject()->FindChild(PlayerSkins::TrailName(animal));
    spr = gameObject()->GetComponent<SpriteRenderer>();
    spriteType.clear();
    for (int id = 0; id < PlayerSkins::kSkinCount; ++id) spriteType[id] = PlayerSkins::FolderName(id);
    int skin = SkinInUse(ctr);
    if (spr && skin >= 0 && size_t(skin) < animaSkin.size()) spr->sprite = animaSkin[size_t(skin)];
}

void PlayerCtr::GetPlayerSprite() {
    int skin = SkinInUse(ctr);
    for (auto& [animal, trail] : trailDic)
        if (trail) trail->SetActive(false);
    // Integer division finds the animal: skin 6 gives 6 / 4 = 1.
    if (skin >= 0 && skin < PlayerSkins::kSkinCount)
        if (GameObject* trail = trailDic[skin / PlayerSkins::kSkinsPerAnimal]) trail->SetActive(true);
    auto it = spriteType.find(skin);
    if (it == spriteType.end()) return;
    std::string root = "Sprites/" + it->second;
    idleAni1 = Resources::LoadAll(root + "/Idle1");
    idleAni2 = Resources::LoadAll(root + "/Idle2");
    idleAni3 = Resources::LoadAll(root + "/Idle3");
    jumpAni = Resources::LoadAll(root + "/Jump2");
    rdyToJump = Resources::LoadAll(root + "/RdyToJump");
    deadAni = Resources::LoadAll(root + "/Dead");
    downAni = Resources::LoadAll(root + "/Down");
    // Names are compared as numbers so that "10" comes after "2"; a text sort would play it
    // earlier. Names that give equal numbers keep their loaded order.
    std::stable_sort(idleAni2.begin(), idleAni2.end(), [](const SpritePtr& a, const SpritePtr& b) {
        return std::atoi(a->name.c_str()) < std::atoi(b->name.c_str());
    });
}

void PlayerCtr::ShowFrame(const SpritePtr& s) {
    if (spr) spr->sprite = s;
}

float PlayerCtr::BodyVelocityY() const { return rig ? rig->velocity().y : 0; }

void PlayerCtr::CalculateAni() {
    PointerSample p;
    p.pos = Input::mousePosition().xy();
    CalculateAni(Time::deltaTime(), p);
}

void PlayerCtr::CalculateAni(float dt, const PointerSample& p) {
    // A change of state restarts the frame count and timer, so the new state's animation begins at
    // frame 0. tempState starts as jump, which makes a player starting in idle count as changed
    // and draw its first loop at random.
    if (state != tempState) {
        aniIndex = 0;
        animaTime = 0;
        tempState = state;
        if (state == PlayerState::idle) idleIndex = Random::Range(0, 3);
    }
    switch (state) {
        case PlayerState::idle: {
            isJumping = false;
            animaTime += dt;
            // At most one frame is shown per call, and time beyond the limit is dropped: a long dt
            // slows the loop instead of skipping frames.
            if (animaTime <= idleDeltaTime) break;
            animaTime = 0;
            const std::vector<SpritePtr>& loop = idleIndex == 1 ? idleAni2 : (idleIndex == 2 ? idleAni3 : idleAni1);
            if (const SpritePtr* f = FrameAt(loop, aniIndex)) ShowFrame(*f);
            ++aniIndex;
            if (size_t(aniIndex) >= loop.size()) {
                // After the plain loop: again with 1/2, each variation with 1/4.
                if (idleIndex == 0) {
                    // Draws 0 and 3 both lead to the plain loop, 1 and 2 to the variations.
                    int r = Random::Range(0, 4);
                    idleIndex = r == 3 ? 0 : r;
                } else {
                    idleIndex = 0;
                }
                aniIndex = 0;
            }
            break;
        }
        case PlayerState::jump: {
            if (!isJumping) {
                isfallDown = false;
                isJumping = true;
            }
            animaTime += dt;
            if (animaTime <= aniDeltaTime) break;
            animaTime = 0;
            // During a rush the body is out of the simulation, so its velocity says nothing about
            // the flight and isRush must pick the rising frames.
            if (BodyVelocityY() > 0 || isRush) {
                if (const SpritePtr* f = FrameAt(jumpAni, aniIndex)) ShowFrame(*f);
                ++aniIndex;
                // Rushing repeats the flight frames, not the take-off (0-2).
                if (size_t(aniIndex) >= jumpAni.size()) aniIndex = isRush && jumpAni.size() > 3 ? 3 : 0;
            } else {
                // The first falling frame resets the index once, so the fall starts at the front
                // of downAni wherever the rise had got to.
                if (!isfallDown) {
                    aniIndex = 0;
                    isfallDown = true;
                }
                if (const SpritePtr* f = FrameAt(downAni, aniIndex)) ShowFrame(*f);
                ++aniIndex;
                if (size_t(aniIndex) >= downAni.size()) aniIndex = 0;
            }
            break;
        }
        case PlayerState::rdyToJump: {
            int frame = 1;
            // angel is measured from the player's up, so 180 is a pull straight down. Above 140
            // frame 1 stays; at 120, with the pointer right of the press point and an unmirrored
            // player, sameSide is true and frame 2 shows.
            if (angel <= kSteepAim) {
                bool sameSide = (p.pos.x > downPos.x) == (transform().localScale.x == 1);
                if (angel < kFlatAim)
                    frame = sameSide ? 4 : 3;
                else
                    frame = sameSide ? 2 : 0;
            }
            if (size_t(frame) < rdyToJump.size()) ShowFrame(rdyToJump[size_t(frame)]);
            isJumping = false;
            break;
        }
        case PlayerState::dead: {
            // Clearing the press here means a drag under way at death cannot go on after a revive;
            // a new press is needed.
            isCtrForce = false;
            isJumping = false;
            downPos = {};
            if (size_t(aniIndex) >= deadAni.size()) break;  // holds the last frame
            animaTime += dt;
            if (animaTime > kDeadFrameTime) {
                animaTime = 0;
                ShowFrame(deadAni[size_t(aniIndex)]);
                ++aniIndex;
            }
            break;
        }
        case PlayerState::rush:
            break;
    }
}
