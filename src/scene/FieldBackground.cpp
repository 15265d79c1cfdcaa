#include "scene/FieldBackground.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <string>

#include "engine/render/BlendOverlay.h"
#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "flow/GameControll.h"
#include "flow/states/PlayingState.h"
#include "scene/Palette.h"
#include "scene/SceneArt.h"

namespace {

// The two tiles sit 90 apart and the lower one leapfrogs 180 up once the
// player is 30 above its centre, while the screen still shows some 6 below
// the player (more while the camera lags a fast climb). So each tile's sky
// reaches 90 below its centre, and only one piece above it: the pair leaves
// no gap, and the tile that leaps is already off the bottom of the screen.
constexpr float kTileSpacing = 90;  // the leapfrog moves a tile by two spacings
constexpr float kSkyBelow = 90;
constexpr int kStarsPerTile = 4;

SpriteRenderer* Picture(GameObject* parent, const std::string& name, const std::string& art, Vec3 at, float scale,
                        const std::string& layer, Color color = Color::White()) {
    GameObject* g = GameObject::Create(name, parent);
    g->transform.localPosition = at;
    g->transform.localScale = {scale, scale, 1};
    auto* sr = g->AddComponent<SpriteRenderer>();
    sr->sprite = Art(art);
    sr->color = color;
    sr->sortingLayerName = layer;
    return sr;
}

// Deterministic scatter so every load lays out the same backdrop.
float Scatter(int tile, int i, int salt, float lo, float hi) {
    unsigned h = unsigned(tile * 7919 + i * 104729 + salt * 1299709);
    h = (h ^ (h >> 13)) * 0x5bd1e995u;
    h ^= h >> 15;
    return lo + (hi - lo) * float(h % 10000) / 9999.0f;
}

// A scale from a few steps: a software renderer keeps one scaled copy of a
// picture per drawn size, so repeated decorations share theirs.
float ScaleStep(int tile, int i, int salt, std::initializer_list<float> steps) {
    int n = int(steps.size());
    int k = std::min(n - 1, int(Scatter(tile, i, salt, 0, float(n))));
    return *(steps.begin() + k);
}

GameObject* BuildTile(int index, PlayingState* colours) {
    // The upper tile draws on "1".."4", the lower one on "5".."8".
    int base = index == 0 ? 5 : 1;
    auto layer = [base](int k) { return std::to_string(base + k); };
    GameObject* tile = GameObject::Create("BG" + std::to_string(index));
    tile->transform.localPosition = {0, kTileSpacing * float(index), 5};

    // Sky pieces on a grid that divides the spacing, the two pictures taking
    // turns by grid index: every tile shows the same sky at the same height,
    // and the pictures' matching top and bottom edges join without a seam.
    GameObject* sky = GameObject::Create("Sky", tile);
    SpritePtr sky1 = Art("Sprites/BG/Sky1");
    float natural = sky1 ? sky1->worldSize().y : 9;
    int perSpacing = std::max(1, int(std::lround(kTileSpacing / natural)));
    float piece = kTileSpacing / float(perSpacing);
    int below = int(std::lround(kSkyBelow / piece));
    for (int j = -below; j <= 0; ++j) {
        int slot = ((j % perSpacing) + perSpacing) % perSpacing;
        const char* art = slot % 2 ? "Sprites/BG/Sky2" : "Sprites/BG/Sky1";
        SpriteRenderer* sr =
            Picture(sky, "Sky" + std::to_string(j + below), art, {0, (float(j) + 0.5f) * piece, 0}, 1, layer(0));
        sr->transform().localScale = {1, piece / natural, 1};
    }

    // Decorations stay well inside the tile's own sky, clear of the bands
    // where the other tile's sky lies over it (its bottom piece from the
    // tile's centre up, its top piece near the tile's bottom): a cloud or fog
    // crossing one would be cut by a hard horizontal edge.
    GameObject* clouds = GameObject::Create("Clouds", tile);
    for (int k = 0; k < 6; ++k)
        Picture(clouds, "Cloud" + std::to_string(k), "Sprites/BG/Cloud",
                {Scatter(index, k, 1, -4, 4), Scatter(index, k, 2, -80, -4), 0}, ScaleStep(index, k, 3, {0.75f, 1, 1.25f}),
                layer(2), {1, 1, 1, 0.55f});

    GameObject* stars = GameObject::Create("Stars", tile);
    GameObject* glow = GameObject::Create("Glow", tile);
    for (int k = 0; k < kStarsPerTile; ++k) {
        float side = k % 2 ? 1.0f : -1.0f;
        // Spaced up the tile, jittered a little, the fog's reach inside the
        // safe band. Behind the clouds and soft, so they read as sky, not pickups.
        Vec3 at{side * Scatter(index, k, 4, 2.2f, 4.2f), -72 + 20.0f * float(k) + Scatter(index, k, 5, -3, 3), 0};
        SpriteRenderer* star = Picture(stars, "Star" + std::to_string(k), "Sprites/BG/Deco", at,
                                       ScaleStep(index, k, 6, {0.35f, 0.45f}), layer(1));
        // The fog sits under its star and takes the star's colour while the player is near.
        SpriteRenderer* fog = Picture(star->gameObject(), "Fog", "Sprites/BG/Fog", {0, 0, 0.1f}, 2.4f, layer(1),
                                      {1, 1, 1, 0});
        fog->sortingOrder = -1;
        SpriteRenderer* halo = Picture(glow, "Glow" + std::to_string(k), "Sprites/BG/Cloud",
                                       {at.x * 0.6f, at.y - 1.5f, 0}, 0.9f, layer(3), {1, 1, 1, 0.5f});
        // The colour cycle runs through pure primaries; drawn half-way to
        // white they stay in the pastel sky's palette.
        star->softTint = fog->softTint = halo->softTint = Palette::kSoftTint;
        auto* overlay = halo->gameObject()->AddComponent<BlendOverlay>();
        overlay->strength = 0.6f;
        if (colours) {
            colours->pinkeColorList.push_back(star);
            colours->fogColorList.push_back(fog);
            colours->blendColorList.push_back(overlay);
        }
    }
    return tile;
}

}  // namespace

std::vector<GameObject*> BuildFieldBackground(GameControll* ctr) {
    GameObject* states = ctr ? ctr->gameObject()->FindChild("PlayingState") : nullptr;
    PlayingState* colours = states ? states->GetComponent<PlayingState>() : nullptr;
    return {BuildTile(0, colours), BuildTile(1, colours)};
}
