// The backdrop's colour-cycling decorations (stars, their fog and the glow
// clouds carrying their overlay colour) run through pure primaries; what is
// drawn stays pastel over the whole cycle.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/render/SpriteRenderer.h"
#include "field/LineFixture.h"
#include "flow/states/PlayingState.h"
#include "scene/FieldBackground.h"
#include "support/ScreenState.h"

namespace {

float Lowest(Color c) { return std::min({c.r, c.g, c.b}); }

class CyclingTintTest : public FieldTest {
protected:
    void Build(Scene& s) override {
        GameObject* st = s.CreateObject("PlayingState", ctr->gameObject());
        state = st->AddComponent<PlayingState>();
        tiles = BuildFieldBackground(ctr);
    }
    void SetUp() override {
        FieldTest::SetUp();
        state->CTR(ctr);
        EnterScreen(*ctr, GameStateEnum::MENU);  // the cycle alone, as on the menu
        PlacePlayer(0, 0);                     // near some of the fog, which then tints
    }
    PlayingState* state = nullptr;
    std::vector<GameObject*> tiles;
};

TEST_F(CyclingTintTest, DecorationsFogAndGlowStayPastelThroughTheCycle) {
    ASSERT_FALSE(state->pinkeColorList.empty());
    ASSERT_EQ(state->blendColorList.size(), state->pinkeColorList.size());
    float rawLowest = 1, drawnLowest = 1;
    bool fogTinted = false;
    for (int frame = 0; frame < 60 * 40; ++frame) {  // 40 s: each decoration round its six phases
        app.RunFrame(1.0 / 60);
        for (size_t i = 0; i < state->pinkeColorList.size(); ++i) {
            SpriteRenderer* star = state->pinkeColorList[i];
            SpriteRenderer* fog = state->fogColorList[i];
            auto* glow = state->blendColorList[i]->gameObject()->GetComponent<SpriteRenderer>();
            rawLowest = std::min(rawLowest, Lowest(star->color));
            fogTinted = fogTinted || fog->color.a > 0.1f;
            for (Color c : {star->drawnColor(), fog->drawnColor(), glow->drawnOverlay()})
                drawnLowest = std::min(drawnLowest, Lowest(c));
        }
    }
    EXPECT_LT(rawLowest, 0.05f) << "the cycle passes through pure colours";
    EXPECT_TRUE(fogTinted);
    EXPECT_GE(drawnLowest, 0.5f) << "a drawn tint left the pastel range";
}

}  // namespace
