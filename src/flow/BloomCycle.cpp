/*
 * Moves a colour index on at score multiples of five and eases the bloom's tint towards that
 * colour. needChangeVol joins the two halves: FloorReached sets it, and arrival at the target
 * clears it.
 */
#include "flow/BloomCycle.h"

#include "engine/core/Time.h"
#include "engine/render/Bloom.h"
#include "flow/ColourCycle.h"

void BloomCycle::FloorReached(int score) {
    if (score % kFloorsPerColour != 0) return;
    needChangeVol = true;
    // The colour phases run 1..4.
    if (++colorIndex >= 5) colorIndex = 1;
}

void BloomCycle::ChangeVolColor(Bloom* bloom) {
    if (!needChangeVol) return;
    Color target;
    if (colour::BloomTarget(colorIndex, target)) changeColorVol(bloom, target);
}

void BloomCycle::changeColorVol(Bloom* bloom, Color col) {
    // Without a bloom the flag stays set, so the change remains due.
    if (!bloom) return;
    bloom->tint = colour::Toward(bloom->tint, col, Time::deltaTime());
    if (colour::Same(bloom->tint, col)) needChangeVol = false;
}
