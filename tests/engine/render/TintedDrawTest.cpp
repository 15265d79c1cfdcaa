#include <SDL2/SDL.h>

#include <random>

#include "engine/render/RenderFixture.h"
#include "engine/render/gfx/GfxDevice.h"
#include "engine/render/gfx/TintPixels.h"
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

// Tinted copies are multiplied in our own loop: its bytes must be those of
// SDL's colour- and alpha-modulated copy, which drew them before (and draws
// them on other paths), for every channel value and factor.
TEST(TintPixelsTest, MatchesSdlsModulatedCopy) {
    constexpr int kW = 256, kH = 256;
    std::vector<uint32_t> pixels(size_t(kW) * kH);
    // Every value in every channel, each row a different mix.
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x)
            pixels[size_t(y) * kW + x] = uint32_t(x) << 24 | uint32_t((x + y) & 255) << 16 |
                                         uint32_t((x * 7 + y) & 255) << 8 | uint32_t((255 - x + y) & 255);
    std::mt19937 rng(7);
    std::vector<uint32_t> tints = {0xffffffffu, 0x00000000u, 0xff800040u, 0x0180fffeu, 0x33669980u};
    for (int i = 0; i < 20; ++i) tints.push_back(uint32_t(rng()));
    for (uint32_t tint : tints) {
        SDL_Surface* src = SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), kW, kH, 32, kW * 4, SDL_PIXELFORMAT_ARGB8888);
        SDL_Surface* dst = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_ARGB8888);
        ASSERT_TRUE(src && dst);
        SDL_SetSurfaceBlendMode(src, SDL_BLENDMODE_NONE);
        SDL_SetSurfaceColorMod(src, Uint8(tint >> 24), Uint8(tint >> 16), Uint8(tint >> 8));
        SDL_SetSurfaceAlphaMod(src, Uint8(tint));
        ASSERT_EQ(SDL_BlitSurface(src, nullptr, dst, nullptr), 0);
        // An odd count: the tail past the vectorised blocks too.
        std::vector<uint32_t> ours(pixels.begin(), pixels.end() - 3);
        gfx::MultiplyByTint(ours.data(), ours.size(), tint);
        const auto* theirs = static_cast<const uint32_t*>(dst->pixels);
        for (size_t i = 0; i < ours.size(); ++i)
            ASSERT_EQ(ours[i], theirs[i]) << std::hex << "tint " << tint << ", pixel " << pixels[i];
        SDL_FreeSurface(src);
        SDL_FreeSurface(dst);
    }
}
