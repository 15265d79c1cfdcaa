/*
 * Checks rendering at reduced resolution, and the pixel downscaler. The fixture draws one mixed
 * scene, captures it at the device's current size, changes that size with FitOutput() and captures
 * again; the frames are then compared by size, mean channel difference and a few known places. The
 * other tests need no scene: they give the scale choice and the downscaler fixed or pseudo-random
 * input and expect exact results.
 */
#include <algorithm>
#include <cstdlib>

#include "engine/render/RenderFixture.h"
#include "engine/render/gfx/GfxDevice.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/gfx/Resample.h"
#include "engine/ui/Text.h"

namespace {
class ResolutionScaleTest : public RenderTest {
public:
    // Last() is dereferenced unchecked, so a device must exist; the tests call this only after a
    // first Frame().
    GfxDevice& dev() { return *GfxDevice::Last(); }
    // Renders a frame at whatever resolution the device has.
    Image Frame() {
        // Draw() cannot serve here, because it insists on 1080x1920.
        app.platform()->RenderFrame(scene(), true);
        Image img;
        EXPECT_TRUE(ScreenCapture::CaptureFrame(img));
        return img;
    }
    // A bit of everything: a picture with soft edges, a mirrored one, a rope,
    // a UI image and a label.
    void BuildScene() {
        MakeCamera({0, 0, -10}, 9.6f, {0.1f, 0.1f, 0.3f, 1});
        auto soft = SolidSprite({{1, 0, 0, 0}, {1, 0.2f, 0, 1}, {1, 0.8f, 0, 1}, {1, 0, 0, 0}}, 160, 120);
        auto* a = GameObject::Create("a")->AddComponent<SpriteRenderer>();
        a->sprite = soft;
        a->transform().localPosition = {-2, 3, 0};
        a->transform().localScale = {1.7f, 1.3f, 1};
        auto* b = GameObject::Create("b")->AddComponent<SpriteRenderer>();
        b->sprite = soft;
        b->transform().localPosition = {2, 3, 0};
        b->transform().localScale = {-1, 1, 1};
        auto* rope = GameObject::Create("rope")->AddComponent<LineRenderer>();
        rope->positions = {{-5, -1, 0}, {0, -2, 0}, {5, -1, 0}};
        rope->SetWidth(0.3f);
        rope->SetColor({0, 1, 0, 1});
        Canvas* cv = MakeCanvas();
        auto* panel = UiNode("panel", cv->gameObject(), {0.5f, 0}, {0.5f, 0}, {0, 200}, {700, 300})->AddComponent<UiImage>();
        panel->color = {1, 1, 1, 0.6f};
        auto* label = UiNode("t", cv->gameObject(), {0.5f, 0}, {0.5f, 0}, {0, 250}, {700, 200})->AddComponent<Text>();
        label->text = "Floor 23";
        label->fontSize = 90;
        label->color = {0, 0, 0, 1};
    }
};

// Mean absolute difference per channel between two frames of one size.
double MeanDifference(const Image& a, const Image& b) {
    // A size mismatch returns a value too large for the limits used below.
    if (a.width != b.width || a.height != b.height) return 1e9;
    double sum = 0;
    for (size_t i = 0; i < a.rgba.size(); ++i)
        if (i % 4 != 3) sum += std::abs(int(a.rgba[i]) - int(b.rgba[i]));
    return sum / double(a.rgba.size() / 4 * 3);
}
}  // namespace

TEST(ResolutionScale, OutputPicksTheSmallestStepThatCoversIt) {
    struct Case {
        int w, h;
        float scale;
    };
    // The tighter side decides: 400x1000 gives min(400 / 1080, 1000 / 1920) = 0.37, so the 0.5
    // step is enough although 1000 exceeds 960, while 560x1000 gives 0.519 and needs 0.75. Outputs
    // above full size stay at 1.
    const Case cases[] = {{540, 960, 0.5f},   {400, 1000, 0.5f}, {300, 500, 0.5f},  {560, 1000, 0.75f},
                          {810, 1440, 0.75f}, {1920, 1080, 0.75f}, {1080, 1920, 1},  {2160, 3840, 1}};
    for (const Case& c : cases) EXPECT_EQ(GfxDevice::ScaleForOutput(c.w, c.h), c.scale) << c.w << "x" << c.h;
}

TEST_F(ResolutionScaleTest, HalfResolutionFrameIsTheFullFrameShrunk) {
    BuildScene();
    Image full = Frame();
    ASSERT_EQ(full.width, 1080);
    int64_t fullTextures = dev().textureBytes();

    dev().FitOutput(540, 960);
    EXPECT_EQ(dev().resolutionScale(), 0.5f);
    Image half = Frame();
    ASSERT_EQ(half.width, 540);
    ASSERT_EQ(half.height, 960);
    // Pictures are kept at the target's resolution: a quarter of the bytes.
    EXPECT_NEAR(double(dev().textureBytes()), double(fullTextures) / 4, double(fullTextures) * 0.02);

    Image shrunk;
    shrunk.width = 540, shrunk.height = 960;
    shrunk.rgba.resize(size_t(540) * 960 * 4);
    DownscalePixels(full.rgba.data(), 1080, 1920, 1080 * 4, shrunk.rgba.data(), 540, 960, 540 * 4);
    EXPECT_LT(MeanDifference(half, shrunk), 1.0);
    // Everything is where it was: the rope's lowest point, the label's ink.
    auto at = [&](int x, int y) { return &half.rgba[(size_t(959 - y) * 540 + x) * 4]; };
    EXPECT_GT(at(270, (960 - 200) / 2)[1], 200);  // rope at world y -2: logical y 760
    // Over the dark background the panel alone comes out near 163 in red and 184 in blue, so
    // pixels below 60 in both belong to the black label.
    int ink = 0;
    for (int y = 150; y < 200; ++y)
        for (int x = 100; x < 440; ++x) ink += at(x, y)[0] < 60 && at(x, y)[2] < 60;
    EXPECT_GT(ink, 100);
}

TEST_F(ResolutionScaleTest, BackToFullResolutionDrawsTheSameFrameAsBefore) {
    BuildScene();
    Image first = Frame();
    dev().FitOutput(540, 960);
    // The result is dropped, but drawing it makes the device really work at half size before it
    // goes back. Zero difference afterwards means that no detail was lost on the way.
    Frame();
    dev().FitOutput(1080, 1920);
    EXPECT_EQ(dev().resolutionScale(), 1.0f);
    Image again = Frame();
    ASSERT_EQ(again.width, 1080);
    EXPECT_EQ(MeanDifference(first, again), 0.0);
}

TEST(Downscale, AveragesByCoverageAndAlpha) {
    // Alpha in the fourth byte; colours of transparent pixels must not bleed.
    struct Case {
        const char* name;
        std::vector<uint8_t> src;
        int sw, sh, dw, dh;
        std::vector<uint8_t> want;
    };
    // Colours are weighted by coverage times alpha. In the half alpha case white weighs 85 of 340,
    // so 255 * 85 / 340 = 63.75 rounds to 64, and alpha is (255 + 85) / 2 = 170. From four to
    // three, an output pixel covers 4/3 source pixels: the first is (0 + 90 / 3) / (4 / 3) = 22.5,
    // rounded to 23. With no alpha at all there is nothing to divide by, and the colour becomes 0.
    const Case cases[] = {
        {"uniform", {10, 20, 30, 255, 10, 20, 30, 255, 10, 20, 30, 255, 10, 20, 30, 255}, 2, 2, 1, 1, {10, 20, 30, 255}},
        {"one opaque of four", {200, 0, 0, 255, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, 2, 2, 1, 1, {200, 0, 0, 64}},
        {"half alpha weighs half", {0, 0, 0, 255, 255, 255, 255, 85}, 2, 1, 1, 1, {64, 64, 64, 170}},
        {"four to three", {0, 0, 0, 255, 90, 90, 90, 255, 180, 180, 180, 255, 240, 240, 240, 255}, 4, 1, 3, 1,
         {23, 23, 23, 255, 135, 135, 135, 255, 225, 225, 225, 255}},
        {"all clear", {9, 9, 9, 0, 9, 9, 9, 0}, 1, 2, 1, 1, {0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        // The filler 7 makes a byte left unwritten show up.
        std::vector<uint8_t> out(size_t(c.dw) * c.dh * 4, 7);
        DownscalePixels(c.src.data(), c.sw, c.sh, c.sw * 4, out.data(), c.dw, c.dh, c.dw * 4);
        EXPECT_EQ(out, c.want) << c.name;
    }
}

TEST(Downscale, HalvingGivesThePixelsOfTheGeneralFilter) {
    // Random colours under every kind of alpha: clear, opaque and between,
    // so the colour division meets its rounding edges.
    uint32_t seed = 7;
    auto next = [&] {
        // Unsigned arithmetic wraps by definition, so the fixed seed yields the same bytes on
        // every run.
        seed = seed * 1664525u + 1013904223u;
        return uint8_t(seed >> 24);
    };
    const int sizes[][2] = {{2, 2}, {64, 38}, {512, 512}};
    for (const auto& [sw, sh] : sizes) {
        std::vector<uint8_t> src(size_t(sw) * sh * 4);
        for (size_t i = 0; i < src.size(); ++i) {
            uint8_t v = next();
            // Only alpha bytes are changed: values under 48 become 0, 48 to 95 become 255, the
            // rest stay. Clear pixels keep their random colours.
            src[i] = i % 4 == 3 && v < 96 ? (v < 48 ? 0 : 255) : v;
        }
        int dw = sw / 2, dh = sh / 2;
        // The fillers differ, so a byte that neither shrinker writes compares unequal.
        std::vector<uint8_t> halved(size_t(dw) * dh * 4, 7), general(halved.size(), 9);
        RowShrinker a(sw, sh, dw, dh, halved.data(), dw * 4);
        // The extra true asks for the general filter, while the first shrinker is free to take the
        // halving path.
        RowShrinker b(sw, sh, dw, dh, general.data(), dw * 4, true);
        for (int r = 0; r < sh; ++r) {
            a.Push(src.data() + size_t(r) * sw * 4);
            b.Push(src.data() + size_t(r) * sw * 4);
        }
        EXPECT_EQ(halved, general) << sw << "x" << sh;
    }
}
