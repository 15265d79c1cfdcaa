/*
 * Turns the skyline's height on the scaled picture into anchored positions for the tagline, the
 * hint and the logo, once per screen generation.
 */
#include "scene/TitleLayout.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/ui/RectTransform.h"
#include "scene/Decorations.h"

void TitleLayout::Update() {
    // A missing reference returns before fitted_ is set, so the fit is tried again on the next
    // update.
    if (fitted_ == Screen::generation() || !hint || !tagline || !logo) return;
    fitted_ = Screen::generation();
    const float w = Screen::width(), h = Screen::height();
    const float scale = std::max(w / 1080.0f, h / 1920.0f);  // the picture's cover scale
    const float taglineY = kSkyline * scale + kTaglineAbove;
    const float hintY = taglineY + kHintAbove;
    // Heights count from the screen's bottom, a centre anchor from its middle: at 1080 x 1920 the
    // tagline stands at 795 and gets -165.
    tagline->SetAnchoredPosition({tagline->anchoredPosition().x, taglineY - h * 0.5f});
    hint->SetAnchoredPosition({hint->anchoredPosition().x, hintY - h * 0.5f});
    // The logo keeps its place unless the hint would reach it.
    const float logoHalf = logo->sizeDelta.y * 0.5f;
    const float lowest = hintY + hint->sizeDelta.y * 0.5f + 20 + logoHalf;
    const float logoY = std::max(h - kLogoBelowTop, lowest);
    logo->SetAnchoredPosition({logo->anchoredPosition().x, logoY - h});
    if (Bob* bob = logo->gameObject()->GetComponent<Bob>()) bob->Rebase(logoY - h);
}
