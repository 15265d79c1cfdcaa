#pragma once
#include "engine/core/Component.h"

// Small scene-only behaviours that make the screens feel alive. They change
// only how things look, never the game's state.

// Fades a label's alpha in and out (the "tap to start" hint).
class Blink : public Cloneable<Blink> {
public:
    float period = 1.2f;
    void Update() override;

private:
    float t_ = 0;
};

// Bobs a UI node gently up and down (the title logo).
class Bob : public Cloneable<Bob> {
public:
    float amplitude = 18, period = 2.4f;
    void Start() override;
    void Update() override;
    // Bobs about y from now on (a layout moved the node).
    void Rebase(float y) {
        baseY_ = y;
        based_ = true;
    }

private:
    float t_ = 0;
    float baseY_ = 0;
    bool based_ = false;
};

// A first-run hint (what cans and coins are for): seen at the start of the
// run, while playing, for showFor seconds of game time, then it fades; never
// over the pause panel or the results. Needs a CanvasGroup on its object.
class RunStartHint : public Cloneable<RunStartHint> {
public:
    float showFor = 6, fade = 0.5f;
    void OnEnable() override { t_ = 0; }
    void Update() override;

private:
    float t_ = 0;
};

// Visible (its CanvasGroup) exactly while another object is active, or with
// whileOff while it is inactive: a frame that comes and goes with the picture
// it holds, a note in the place of a button that has gone.
class VisibleWith : public Cloneable<VisibleWith> {
public:
    GameObject* other = nullptr;
    bool whileOff = false;
    void LateUpdate() override;
    void RemapRefs(RefRemap& map) override { map(other); }
};

// A caption centred in its button on its own that moves up to withY while
// other (a line under it, the gift's countdown) is shown.
class MakesRoomFor : public Cloneable<MakesRoomFor> {
public:
    GameObject* other = nullptr;
    float aloneY = 0, withY = 0;
    void LateUpdate() override;
    void RemapRefs(RefRemap& map) override { map(other); }
};

// The start screen's exit: once the animator on the object is switched on,
// fades the object's canvas group out over the animator's one-shot state,
// then deactivates the object. Taps pass through it from the first frame.
class ExitFade : public Cloneable<ExitFade> {
public:
    void Update() override;
};
