// The bloom tint, moved to a new colour every five floors.
#include "engine/render/Bloom.h"
#include "engine/core/Time.h"
#include "flow/ColourCycle.h"
#include "flow/GameControll.h"

void GameControll::ChangeVolColor() {
    if (!needChangeVol) return;
    Color target;
    if (colour::BloomTarget(colorIndex, target)) changeColorVol(target);
}

void GameControll::changeColorVol(Color col) {
    if (!globleBloom) return;
    globleBloom->tint = colour::Toward(globleBloom->tint, col, Time::deltaTime());
    if (colour::Same(globleBloom->tint, col)) needChangeVol = false;
}
