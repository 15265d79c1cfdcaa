/*
 * Drives small visual effects from per-frame updates, each working on its own object's label,
 * canvas group or position. Blink and Bob run on unscaled time, so they keep moving when game time
 * is slowed or stopped, while RunStartHint counts game time.
 */
#include "scene/Decorations.h"

#include <cmath>

#include "engine/render/Animator.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/core/Time.h"
#include "flow/GameControll.h"

void Blink::Update() {
    t_ += Time::unscaledDeltaTime();
    if (Text* text = gameObject()->GetComponent<Text>())
        text->color.a = 0.8f + 0.2f * std::cos(t_ / period * 6.2831853f);
}

// A Rebase made before Start wins; otherwise the node's own height is the centre of the motion.
void Bob::Start() {
    if (!based_) baseY_ = transform().localPosition.y;
}

void Bob::Update() {
    t_ += Time::unscaledDeltaTime();
    transform().localPosition.y = baseY_ + amplitude * std::sin(t_ / period * 6.2831853f);
}

void RunStartHint::Update() {
    auto* group = gameObject()->GetComponent<CanvasGroup>();
    if (!group) return;
    const GameControll* ctr = GameControll::Instance();
    const bool playing = ctr && ctr->gameState == GameStateEnum::PLAY;
    if (playing) t_ += Time::deltaTime();
    // With the defaults the hint is opaque until 5.5 s, half faded at 5.75 s and gone at 6 s.
    group->alpha = playing ? Clamp((showFor - t_) / fade, 0, 1) : 0;
}

void VisibleWith::LateUpdate() {
    // Without another object the alpha is 0, whatever whileOff says.
    if (auto* group = gameObject()->GetComponent<CanvasGroup>())
        group->alpha = other && other->activeSelf() != whileOff ? 1 : 0;
}

void MakesRoomFor::LateUpdate() {
    gameObject()->transform.localPosition.y = other && other->activeSelf() ? withY : aloneY;
}

void ExitFade::Update() {
    Animator* ani = gameObject()->GetComponent<Animator>();
    if (!ani || !ani->enabled()) return;
    AnimState* state = ani->FindState(ani->currentState());
    float length = state ? state->length() : 0;
    if (auto* group = gameObject()->GetComponent<CanvasGroup>()) {
        // Leaving: taps already go to the menu underneath.
        group->blocksRaycasts = false;
        group->alpha = length > 0 ? Clamp(1 - ani->stateTime() / length, 0, 1) : 0;
    }
    if (ani->finished()) gameObject()->SetActive(false);
}
