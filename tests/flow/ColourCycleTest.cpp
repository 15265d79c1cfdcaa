/*
 * Checks the colour tables and the three effects that run on frames: decorations and fog
 * recoloured by PlayingState, background tiles moved by GameView, and the bloom tint. Build makes
 * the objects and SetUp then wires them to the controller, so the base set-up must come first. The
 * tests place the player or choose a screen, run frames of a fixed length and compare colours,
 * positions and sorting layers. Since each fade covers a share of the remaining gap per frame, the
 * expected values depend on the frame length.
 */
#include <string>

#include "field/LineFixture.h"
#include "engine/render/BlendOverlay.h"
#include "engine/render/Bloom.h"
#include "flow/ColourCycle.h"
#include "flow/GameView.h"
#include "flow/states/PlayingState.h"

namespace {

using namespace colour;

// The six phases form a closed ring, with cyan leading back to white. A colour outside the ring
// returns false.
TEST(ColourPhaseTable, EachPhaseLeadsToTheNextAndOthersStop) {
    struct Case { Color phase, next; };
    const Case cases[] = {{kWhite, kGreen}, {kGreen, kYellow}, {kYellow, kRed},
                          {kRed, kBlue},     {kBlue, kCyan},    {kCyan, kWhite}};
    for (const Case& c : cases) {
        Color next{};
        ASSERT_TRUE(NextPhase(c.phase, next));
        EXPECT_TRUE(Same(next, c.next));
    }
    // Starts as red, not as the default colour, so that a write by the failed lookup would show.
    Color next = kRed;
    EXPECT_FALSE(NextPhase({0.5f, 0.5f, 0.5f, 1}, next));
    EXPECT_TRUE(Same(next, kRed)) << "an unknown phase leaves the target alone";
    // Tolerance: squared differences summing below 1e-10.
    EXPECT_TRUE(Same(kRed, {1, 0, 0.000009f, 1}));
    // A blue difference of 0.00002 squares to 4e-10, over the limit, while 0.000009 gives 8.1e-11,
    // under it.
    EXPECT_FALSE(Same(kRed, {1, 0, 0.00002f, 1}));
}

TEST(ColourPhaseTable, BloomTargetsByIndex) {
    // Bloom indices run from 1 to 4, hence the i - 1 below; 0 and 5 are refused.
    const Color expected[] = {kBlue, kGreen, kRed, kWhite};
    for (int i = 1; i <= 4; ++i) {
        Color t{};
        ASSERT_TRUE(BloomTarget(i, t));
        EXPECT_TRUE(Same(t, expected[i - 1])) << i;
    }
    Color t{};
    EXPECT_FALSE(BloomTarget(0, t));
    EXPECT_FALSE(BloomTarget(5, t));
}

class ColourCycleTest : public FieldTest {
protected:
    static constexpr int kDecorations = 10;
    void Build(Scene& s) override {
        GameObject* st = s.CreateObject("PlayingState");
        state = st->AddComponent<PlayingState>();
        for (int i = 0; i < kDecorations; ++i) {
            GameObject* d = s.CreateObject("Deco" + std::to_string(i));
            // Decorations stand 20 apart, and each fog is a child at the same spot, so fog i sits
            // at y = 20 * i.
            d->transform.localPosition = {0, 20.0f * float(i), 0};
            state->pinkeColorList.push_back(d->AddComponent<SpriteRenderer>());
            GameObject* f = s.CreateObject("Fog", d);
            state->fogColorList.push_back(f->AddComponent<SpriteRenderer>());
            state->blendColorList.push_back(f->AddComponent<BlendOverlay>());
        }
        for (int t = 0; t < 2; ++t) {
            GameObject* tile = s.CreateObject("BG" + std::to_string(t));
            tile->transform.localPosition = {0, 90.0f * float(t), 0};
            for (int k = 0; k < 4; ++k) {
                GameObject* layer = s.CreateObject("L" + std::to_string(k), tile);
                layer->AddComponent<SpriteRenderer>();
                // The nested piece lets the leapfrog test see that a layer change reaches children
                // too.
                s.CreateObject("Piece", layer)->AddComponent<SpriteRenderer>();
            }
            tiles.push_back(tile);
        }
        GameObject* v = s.CreateObject("GameView");
        view = v->AddComponent<GameView>();
        bloom = s.CreateObject("Bloom")->AddComponent<Bloom>();
    }
    void SetUp() override {
        FieldTest::SetUp();
        state->CTR(ctr);
        ctr->view = view;
        // tiles keeps the build order while the view reorders its own list, so a test can still
        // name a tile after a swap.
        view->bgtran = tiles;
        ctr->globleBloom = bloom;
        PlacePlayer(0, -100);  // far from every fog
    }
    static std::string LayerOf(GameObject* g) { return g->GetComponent<SpriteRenderer>()->sortingLayerName; }

    PlayingState* state = nullptr;
    GameView* view = nullptr;
    Bloom* bloom = nullptr;
    std::vector<GameObject*> tiles;
};

TEST_F(ColourCycleTest, DecorationsStartOnTheColourListInTurn) {
    // After the first six the order is not a plain repeat: decoration 6 is green, where a repeat
    // would give white.
    const Color start[] = {kWhite, kGreen, kYellow, kRed, kBlue, kCyan, kGreen, kYellow, kWhite, kGreen};
    ASSERT_EQ(state->temp.size(), size_t(kDecorations));
    for (int i = 0; i < kDecorations; ++i) {
        EXPECT_TRUE(Same(state->pinkeColorList[size_t(i)]->color, start[i])) << "decoration " << i;
        EXPECT_TRUE(Same(state->temp[size_t(i)], start[i])) << "decoration " << i;
    }
    EXPECT_EQ(state->colorIndex, 2);
}

TEST_F(ColourCycleTest, YellowFadesTowardRedAndSwitchesOnlyWithinTolerance) {
    SpriteRenderer* deco = state->pinkeColorList[2];
    const double dt = 1.0 / 60;
    app.RunFrame(dt);
    // A frame closes 2 * dt of the gap to the target, here 1/30.
    float f = 2 * float(dt);
    EXPECT_NEAR(deco->color.g, kYellow.g + (0 - kYellow.g) * f, 1e-5);
    int frames = 1;
    // temp holds the phase and color the visible colour. With 29/30 of the gap left after each
    // frame, a gap of 1 takes about 340 frames to fall under 1e-5; the 5000 only keeps a stuck
    // fade from looping for ever.
    while (!Same(state->temp[2], kRed) && frames < 5000) {
        EXPECT_FALSE(Same(deco->color, kRed)) << "phase lags the colour";
        EXPECT_TRUE(Same(state->temp[2], kYellow));
        app.RunFrame(dt);
        ++frames;
    }
    EXPECT_TRUE(Same(deco->color, kRed));
    EXPECT_GT(frames, 60) << "the fade takes seconds";
    EXPECT_LT(frames, 5000);
}

TEST_F(ColourCycleTest, FogTintsNearThePlayerAndSnapsClearFarAway) {
    SpriteRenderer* fog = state->fogColorList[1];  // decoration 1 at y = 20, green
    fog->color = {1, 1, 1, 0};
    // 14.9 from the fog, just inside its range of 15.
    PlacePlayer(0, 20 + 14.9f);
    app.RunFrame(0.1);
    EXPECT_GT(fog->color.a, 0);
    EXPECT_LT(fog->color.r, 1) << "moving towards green";
    // The overlay takes the decoration's colour at once, while the fog sprite only moves towards
    // it.
    EXPECT_EQ(state->blendColorList[1]->overlayColor, state->pinkeColorList[1]->color);

    // A distance of exactly 15 already counts as far, and one frame restores clear white without a
    // fade.
    PlacePlayer(0, 20 + 15);
    app.RunFrame(0.1);
    EXPECT_EQ(fog->color, (Color{1, 1, 1, 0}));
}

TEST_F(ColourCycleTest, LowerTileLeapfrogsOnceThePlayerIsThirtyAbove) {
    EnterScreen(*ctr, GameStateEnum::PLAY);
    // Exactly 30 above the lower tile is not enough; the move needs more.
    PlacePlayer(0, 30);
    app.RunFrame(1.0 / 60);
    EXPECT_EQ(view->bgtran[0], tiles[0]);

    PlacePlayer(0, 30.01f);
    app.RunFrame(1.0 / 60);
    // The tile jumps two tile heights, from 0 to 180, and lands 90 above the other one. The list
    // is then swapped so that entry 0 is again the lower tile.
    EXPECT_FLOAT_EQ(tiles[0]->transform.position().y, 180);
    EXPECT_EQ(view->bgtran[0], tiles[1]);
    EXPECT_EQ(view->bgtran[1], tiles[0]);
    for (size_t k = 0; k < 4; ++k) {
        // Sorting layers go with the place in the list: the tile now on top takes 1 to 4, the
        // lower one 5 to 8.
        EXPECT_EQ(LayerOf(tiles[0]->GetChild(k)), std::to_string(k + 1));
        EXPECT_EQ(LayerOf(tiles[0]->GetChild(k)->GetChild(0)), std::to_string(k + 1));
        EXPECT_EQ(LayerOf(tiles[1]->GetChild(k)), std::to_string(k + 5));
        EXPECT_EQ(LayerOf(tiles[1]->GetChild(k)->GetChild(0)), std::to_string(k + 5));
    }
}

TEST_F(ColourCycleTest, BloomTintMovesOnlyWhilePlayingAndAChangeIsDue) {
    bloom->tint = kWhite;
    // Index 1 stands for blue in the bloom table. The change is already due here, so only the menu
    // screen holds the tint back.
    ctr->bloomCycle.colorIndex = 1;
    ctr->bloomCycle.needChangeVol = true;
    EnterScreen(*ctr, GameStateEnum::MENU);
    app.RunFrame(0.1);
    EXPECT_EQ(bloom->tint, kWhite) << "never on the menu";

    EnterScreen(*ctr, GameStateEnum::PLAY);
    ctr->bloomCycle.needChangeVol = false;
    app.RunFrame(0.1);
    EXPECT_EQ(bloom->tint, kWhite) << "no change due";

    ctr->bloomCycle.needChangeVol = true;
    app.RunFrame(0.1);
    // A step of 0.1 s closes a tenth of the gap, half the decorations' rate, so red drops from 1
    // to 0.9.
    EXPECT_NEAR(bloom->tint.r, 0.9f, 1e-5);
    EXPECT_EQ(bloom->tint.b, 1);
    // The flag clears itself when the tint arrives. A gap of 1 needs about 110 such frames, so
    // 2000 is only a guard.
    for (int i = 0; i < 2000 && ctr->bloomCycle.needChangeVol; ++i) app.RunFrame(0.1);
    EXPECT_FALSE(ctr->bloomCycle.needChangeVol);
    EXPECT_TRUE(Same(bloom->tint, kBlue));
}

}  // namespace
