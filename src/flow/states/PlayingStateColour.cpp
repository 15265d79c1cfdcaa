// The playing screen's background: decorations fading through the colour
// cycle with their fog and overlay, and the two leapfrogging tiles.
#include <cmath>
#include <string>
#include <utility>

#include "engine/render/BlendOverlay.h"
#include "engine/core/GameObject.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/core/Time.h"
#include "field/PlayerCtr.h"
#include "flow/ColourCycle.h"
#include "flow/GameControll.h"
#include "flow/GameView.h"
#include "flow/states/PlayingState.h"

namespace {
constexpr float kFogReach = 15;     // fog tints while the player is this close
constexpr float kFogSpeed = 2;
constexpr float kTileLead = 30;     // the lower tile moves once the player is this far above it
constexpr float kTileJump = 180;    // ... by this much, over the other tile
constexpr int kTileLayers = 4;      // layer children per tile: "1".."4" upper, "5".."8" lower

void SetLayerOf(GameObject* g, const std::string& layer) {
    for (Renderer* r : g->GetComponents<Renderer>()) r->sortingLayerName = layer;
}
}  // namespace

void PlayingState::FillColorList() {
    colorList = {colour::kWhite, colour::kGreen, colour::kYellow, colour::kRed,
                 colour::kBlue,  colour::kCyan,  colour::kGreen,  colour::kYellow};
}

void PlayingState::ApplyStartColors() {
    temp.clear();
    for (SpriteRenderer* s : pinkeColorList) {
        Color c = colorList[size_t(colorIndex)];
        if (s) s->color = c;
        temp.push_back(c);
        colorIndex += 1;
        if (colorIndex == int(colorList.size())) colorIndex = 0;
    }
}

void PlayingState::ChangeColor() {
    float dt = Time::deltaTime();
    const PlayerCtr* player = mCTR ? mCTR->player : nullptr;
    for (size_t i = 0; i < pinkeColorList.size() && i < temp.size(); ++i) {
        SpriteRenderer* deco = pinkeColorList[i];
        if (!deco) continue;
        Color next;
        if (colour::NextPhase(temp[i], next)) {
            deco->color = colour::Toward(deco->color, next, changTime * dt);
            if (colour::Same(deco->color, next)) temp[i] = next;
        }
        SpriteRenderer* fog = i < fogColorList.size() ? fogColorList[i] : nullptr;
        if (!fog || !player) continue;
        float dy = std::fabs(fog->transform().position().y - player->transform().position().y);
        if (dy < kFogReach) {
            fog->color = colour::Toward(fog->color, deco->color, kFogSpeed * dt);
            if (i < blendColorList.size() && blendColorList[i]) blendColorList[i]->overlayColor = deco->color;
        } else if (fog->color.a != 0) {
            fog->color = tran;
        }
    }
}

void PlayingState::ChangeSceneBG() {
    if (!mCTR || !mCTR->player || !mCTR->view) return;
    std::vector<GameObject*>& tiles = mCTR->view->bgtran;
    if (tiles.size() < 2 || !tiles[0] || !tiles[1]) return;
    if (mCTR->player->transform().position().y <= tiles[0]->transform.position().y + kTileLead) return;

    tiles[0]->transform.Translate({0, kTileJump, 0});
    tempBG = tiles[0];
    tiles[0] = tiles[1];
    tiles[1] = tempBG;

    // The moved tile now lies above: it draws under the lower one where they overlap.
    GameObject* moved = tiles[1];
    GameObject* other = tiles[0];
    for (size_t i = 0; i < moved->childCount(); ++i) {
        std::string up = std::to_string(i + 1), down = std::to_string(i + 1 + kTileLayers);
        GameObject* a = moved->GetChild(i);
        SetLayerOf(a, up);
        for (size_t k = 0; k < a->childCount(); ++k) SetLayerOf(a->GetChild(k), up);
        if (i < other->childCount()) {
            GameObject* b = other->GetChild(i);
            SetLayerOf(b, down);
            for (size_t k = 0; k < b->childCount(); ++k) SetLayerOf(b->GetChild(k), down);
        }
    }
}
