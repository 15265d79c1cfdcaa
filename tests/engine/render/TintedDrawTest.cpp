#include "engine/render/RenderFixture.h"
#include "engine/render/gfx/GfxDevice.h"
#include "engine/ui/Text.h"

// Tinted sprites and labels on the software renderer blit copies with their
// tint multiplied in: the pixels must follow the tint of each frame.
namespace {
class TintedDrawTest : public RenderTest {
public:
    GfxDevice& dev() { return *GfxDevice::Last(); }
    // The brightest value of each channel in a logical rect.
    Rgb Brightest(int x0, int y0, int x1, int y1) const {
        Rgb m{0, 0, 0};
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) {
                Rgb p = At(float(x), float(y));
                m = {std::max(m.r, p.r), std::max(m.g, p.g), std::max(m.b, p.b)};
            }
        return m;
    }
};
}  // namespace

TEST_F(TintedDrawTest, TintedSpritesFollowTheirTintFromFrameToFrame) {
    SpritePtr white = SolidSprite({Color::White()});
    struct Case {
        Color tint;
        Rgb expected;
    };
    // Over black: the tint's colour times its alpha.
    const Case cases[] = {{{1, 0.5f, 0, 0.5f}, {128, 64, 0}}, {{0, 1, 1, 1}, {0, 255, 255}}, {{0.2f, 0.6f, 1, 1}, {51, 153, 255}},
                          {{1, 1, 1, 0.25f}, {64, 64, 64}}};
    GfxDevice& d = dev();
    for (const Case& c : cases) {
        d.BeginFrame(Color::Black());
        // At its own size and scaled up: both blits take the tint.
        d.DrawSprite(*white, Affine2::Translate({100, 100}) * Affine2::Scale({100, 100}), c.tint);
        d.DrawSprite(*white, Affine2::Translate({400, 100}) * Affine2::Scale({300, 300}), c.tint);
        d.EndFrame();
        ASSERT_TRUE(d.ReadPixels(frame));
        EXPECT_TRUE(Near(At(150, 150), c.expected, 2)) << At(150, 150) << " for " << c.expected;
        EXPECT_TRUE(Near(At(550, 250), c.expected, 2)) << At(550, 250) << " for " << c.expected;
    }
}

TEST_F(TintedDrawTest, ALabelsColourChangesWithItsTint) {
    GfxDevice& d = dev();
    static const int key = 0;
    struct Case {
        Color tint;
        Rgb brightest;
    };
    const Case cases[] = {{{1, 0, 0, 1}, {255, 0, 0}}, {{0, 1, 0, 1}, {0, 255, 0}}, {{0, 0, 1, 0.5f}, {0, 0, 128}},
                          {Color::White(), {255, 255, 255}}};
    for (const Case& c : cases) {
        d.BeginFrame(Color::Black());
        d.DrawText(&key, "HHHH", {}, 80, TextAnchor::MiddleCenter, false, {600, 120}, Affine2::Translate({200, 1000}),
                   c.tint);
        d.EndFrame();
        ASSERT_TRUE(d.ReadPixels(frame));
        Rgb m = Brightest(200, 1000, 800, 1120);
        EXPECT_TRUE(Near(m, c.brightest, 3)) << m << " for " << c.brightest;
    }
}
