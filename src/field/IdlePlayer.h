#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/Sprite.h"

class UiImage;
class PlayerCtr;

// Plays a look's idle loops on a screen-space image outside the play field:
// the results panel, the skin store and the new-look message. Shows the
// player's look in use unless isSkinAni asks for skinID.
class IdlePlayer : public Cloneable<IdlePlayer> {
public:
    static constexpr float kFrameTime = 0.2f;

    std::vector<SpritePtr> idle1, idle2, idle3;
    UiImage* spr = nullptr;
    PlayerCtr* player = nullptr;  // scene
    bool isSkinAni = false;
    int skinID = 0;
    bool needPlay = true;
    bool isSkinStore = false;
    bool isLock = false;
    float animaTime = 0;
    int idleIndex = 0;
    int aniIndex = 0;

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void Update() override;
    // Loads skinID's idle loops (when isSkinAni); also called to show a newly won look.
    void LoadSkin();
    void Step(float dt);
    void RemapRefs(RefRemap& map) override;

private:
    void Show(const SpritePtr& s);
};
