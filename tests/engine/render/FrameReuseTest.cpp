/*
 * Checks when a frame is drawn again and when the last one is reused, by comparing the device's
 * count of rendered frames before and after a Draw(). Most tests start from the same still scene,
 * draw it until it has settled, and then change something or nothing. Pixel checks at the screen's
 * centre confirm that the kept or redrawn picture is the right one. The cache and reuse switches
 * are static, so each test that turns one off turns it on again.
 */
#include <functional>

#include "engine/render/RenderFixture.h"
#include "engine/render/Bloom.h"
#include "engine/render/gfx/GfxDevice.h"
#include "engine/ui/Text.h"

namespace {
const Rgb kRed{255, 0, 0}, kBlack{0, 0, 0};

class FrameReuseTest : public RenderTest {
public:
    // These forwarders are public so that the change functions in the case table, which get the
    // fixture by reference, can call them.
    GfxDevice& dev() { return *GfxDevice::Last(); }
    void Redraw() { Draw(); }
    void EndSceneFrame() { scene().EndFrame(); }
    // A still scene: a red sprite at the centre, a label, a bloom-less camera.
    void BuildStill() {
        cam = MakeCamera();
        sprite = MakeSprite("s", {1, 0, 0, 1}, {0, 0, 0});
        Canvas* cv = MakeCanvas();
        // The label sits near the bottom edge, away from the centre pixel that the tests read.
        label = UiNode("t", cv->gameObject(), {0.5f, 0}, {0.5f, 0}, {0, 100}, {600, 100})->AddComponent<Text>();
        label->text = "Score 42";
    }
    Camera* cam = nullptr;
    SpriteRenderer* sprite = nullptr;
    Text* label = nullptr;
};
}  // namespace

TEST_F(FrameReuseTest, StillFrameIsNotDrawnAgainAndKeepsItsPixels) {
    BuildStill();
    Draw();
    // A copy, because later draws write to frame again.
    Image first = frame;
    int64_t rendered = dev().framesRendered();
    Draw();
    Draw();
    EXPECT_EQ(dev().framesRendered(), rendered);
    EXPECT_EQ(frame.rgba, first.rgba);
    EXPECT_TRUE(Near(At(540, 960), kRed));
}

TEST_F(FrameReuseTest, AnyVisibleChangeDrawsTheFrameAgain) {
    struct Case {
        const char* name;
        std::function<void(FrameReuseTest&)> change;
        Rgb centre;  // what the screen's centre shows afterwards
    };
    // Each change must cause exactly one new render, even where the centre stays red. For the
    // sprite colour, red 1 times 0.5 gives about 128, and green and blue stay 0.
    const Case cases[] = {
        {"sprite colour", [](FrameReuseTest& t) { t.sprite->color = {0.5f, 0.5f, 0.5f, 1}; }, {128, 0, 0}},
        {"sprite moved", [](FrameReuseTest& t) { t.sprite->transform().localPosition = {3, 0, 0}; }, kBlack},
        {"sprite destroyed", [](FrameReuseTest& t) { 
             GameObject::Destroy(t.sprite->gameObject());
             // Ends the scene's frame so that the destroyed object is gone before the next draw.
             t.EndSceneFrame();
         }, kBlack},
        {"sprite hidden", [](FrameReuseTest& t) { t.sprite->gameObject()->SetActive(false); }, kBlack},
        {"background", [](FrameReuseTest& t) {
             t.sprite->transform().localPosition = {3, 0, 0};
             // Draws once with the sprite out of the way, so that the counted render comes from
             // the background colour alone.
             t.Redraw();
             t.cam->backgroundColor = {0, 1, 0, 1};
         }, {0, 255, 0}},
        {"new picture of the same size", [](FrameReuseTest& t) { t.sprite->sprite = SolidSprite({{0, 1, 0, 1}}); },
         {0, 255, 0}},
        {"label text", [](FrameReuseTest& t) { t.label->text = "Score 43"; }, kRed},
        {"label cache off", [](FrameReuseTest&) { Text::SetCacheEnabled(false); }, kRed},
        {"bloom added", [](FrameReuseTest& t) { t.cam->gameObject()->AddComponent<Bloom>()->intensity = 1; }, kRed},
        {"target invalidated", [](FrameReuseTest& t) { t.dev().InvalidateFrame(); }, kRed},
    };
    for (const Case& c : cases) {
        // A fresh scene for each case keeps one change from leaking into the next. BuildStill()
        // also replaces the pointers, which DestroyAll() leaves dangling.
        scene().DestroyAll();
        BuildStill();
        Draw();
        Draw();
        c.change(*this);
        // Read after the change, since the background case renders a frame of its own inside it.
        int64_t rendered = dev().framesRendered();
        Draw();
        // Back on before the checks, as one case turns it off and the next needs a still scene.
        Text::SetCacheEnabled(true);
        EXPECT_EQ(dev().framesRendered(), rendered + 1) << c.name;
        EXPECT_TRUE(Near(At(540, 960), c.centre, 40)) << c.name << ": " << At(540, 960);
    }
}

TEST_F(FrameReuseTest, UncachedLabelsRedrawEveryFrame) {
    BuildStill();
    Text::SetCacheEnabled(false);
    Draw();
    int64_t rendered = dev().framesRendered();
    Draw();
    Draw();
    Text::SetCacheEnabled(true);
    EXPECT_EQ(dev().framesRendered(), rendered + 2);
}

TEST_F(FrameReuseTest, ReuseOffDrawsEveryFrame) {
    BuildStill();
    GfxDevice::SetFrameReuse(false);
    Draw();
    int64_t rendered = dev().framesRendered();
    Draw();
    GfxDevice::SetFrameReuse(true);
    EXPECT_EQ(dev().framesRendered(), rendered + 1);
    EXPECT_TRUE(Near(At(540, 960), kRed));
}

TEST_F(FrameReuseTest, LabelRasterisedTwiceInOneFrameDrawsBothTimes) {
    // The first draw's raster is replaced before the frame runs; it must
    // stay alive until then (the sanitizer build catches a use after free).
    Text::SetCacheEnabled(false);
    GfxDevice& d = dev();
    d.BeginFrame(Color::Black());
    // Its address identifies the label. Both calls below pass the same one with different text, so
    // the second raster takes the place of the first.
    static const int key = 0;
    d.DrawText(&key, "AAAA", {}, 60, TextAnchor::MiddleCenter, false, {400, 100}, Affine2::Translate({100, 1000}),
               Color::White());
    d.DrawText(&key, "BBBB", {}, 60, TextAnchor::MiddleCenter, false, {400, 100}, Affine2::Translate({500, 1000}),
               Color::White());
    d.EndFrame();
    Text::SetCacheEnabled(true);
    ASSERT_TRUE(d.ReadPixels(frame));
    // Counts bright pixels in a range of columns. The two text boxes are 400 wide and start at 100
    // and 500, so each range covers one of them.
    auto lit = [&](int x0, int x1) {
        int n = 0;
        for (int y = 1000; y < 1100; ++y)
            for (int x = x0; x < x1; ++x) n += At(float(x), float(y)).r > 128;
        return n;
    };
    EXPECT_GT(lit(100, 500), 100);
    EXPECT_GT(lit(500, 900), 100);
}
