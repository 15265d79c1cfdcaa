#include <SDL2/SDL.h>

#include <random>

#include "engine/render/RenderFixture.h"
#include "engine/render/gfx/GfxDevice.h"
#include "engine/render/gfx/TintPixels.h"
#include "engine/render/gfx/TintedBlend.h"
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

// A tinted sprite is blended from its copy in memory as bands of its ink,
// leaving out its transparent pixels: the frame must be what SDL's blit of
// the whole tinted picture gives.
TEST_F(TintedDrawTest, ATintedSpriteBlitAsItsInkEqualsTheWholeBlit) {
    // Transparent rows and columns at the edges and holes inside.
    constexpr int kW = 61, kH = 47;
    auto img = std::make_shared<Image>();
    img->width = kW, img->height = kH;
    img->rgba.resize(size_t(kW) * kH * 4);
    std::mt19937 rng(3);
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
            uint8_t* p = &img->rgba[(size_t(y) * kW + x) * 4];
            const bool clear = y < 5 || y >= kH - 9 || x < 7 || x > kW - 4 || (x + y) % 5 == 0 || (y > 20 && x < 30);
            for (int c = 0; c < 3; ++c) p[c] = uint8_t(rng());
            p[3] = clear ? 0 : uint8_t(rng() | 1);
        }
    Sprite sprite;
    sprite.image = img;
    SpritePtr stripes = SolidSprite({{1, 0, 0, 1}, {0.2f, 0.9f, 0.4f, 1}, {0.1f, 0.1f, 0.8f, 1}, {1, 1, 0.5f, 1}}, 40, 40);
    const Affine2 back = Affine2::Translate({150, 250}) * Affine2::Scale({200, 150});
    const Affine2 at = Affine2::Translate({200, 300}) * Affine2::Scale({float(kW), float(kH)});
    const Color tint{0.8f, 0.5f, 1, 0.7f};
    const uint32_t tintBytes = 0xcc80ffb3u;  // the tint in whole levels
    GfxDevice& d = dev();
    for (GfxBlend blend : {GfxBlend::Alpha, GfxBlend::Add, GfxBlend::Multiply}) {
        // The background alone, then with the sprite over it.
        d.BeginFrame(Color::Black());
        d.DrawSprite(*stripes, back, Color::White());
        d.EndFrame();
        Image before;
        ASSERT_TRUE(d.ReadPixels(before));
        d.BeginFrame(Color::Black());
        d.DrawSprite(*stripes, back, Color::White());
        d.DrawSprite(sprite, at, tint, false, false, blend);
        d.EndFrame();
        ASSERT_TRUE(d.ReadPixels(frame));
        // The same by SDL alone: the tinted picture blitted whole.
        const int w = before.width, h = before.height;
        std::vector<uint32_t> argb(size_t(w) * h), src(size_t(kW) * kH);
        auto word = [](const uint8_t* p) { return uint32_t(p[3]) << 24 | uint32_t(p[0]) << 16 | uint32_t(p[1]) << 8 | p[2]; };
        for (size_t i = 0; i < argb.size(); ++i) argb[i] = word(&before.rgba[i * 4]);
        for (size_t i = 0; i < src.size(); ++i) src[i] = word(&img->rgba[i * 4]);
        SDL_Surface* dst = SDL_CreateRGBSurfaceWithFormatFrom(argb.data(), w, h, 32, w * 4, SDL_PIXELFORMAT_ARGB8888);
        SDL_Surface* pic = SDL_CreateRGBSurfaceWithFormatFrom(src.data(), kW, kH, 32, kW * 4, SDL_PIXELFORMAT_ARGB8888);
        SDL_Surface* tinted = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_ARGB8888);
        ASSERT_TRUE(dst && pic && tinted);
        SDL_SetSurfaceBlendMode(pic, SDL_BLENDMODE_NONE);
        SDL_SetSurfaceColorMod(pic, Uint8(tintBytes >> 24), Uint8(tintBytes >> 16), Uint8(tintBytes >> 8));
        SDL_SetSurfaceAlphaMod(pic, Uint8(tintBytes));
        SDL_BlitSurface(pic, nullptr, tinted, nullptr);
        SDL_SetSurfaceBlendMode(tinted, blend == GfxBlend::Add        ? SDL_BLENDMODE_ADD
                                        : blend == GfxBlend::Multiply ? SDL_BLENDMODE_MUL
                                                                      : SDL_BLENDMODE_BLEND);
        SDL_Rect to{200, h - 300 - kH, kW, kH};
        SDL_BlitSurface(tinted, nullptr, dst, &to);
        long differing = 0;
        for (int y = to.y - 3; y < to.y + kH + 3; ++y)
            for (int x = to.x - 3; x < to.x + kW + 3; ++x) {
                const uint8_t* p = &frame.rgba[(size_t(y) * w + x) * 4];
                differing += (word(p) & 0xffffffu) != (argb[size_t(y) * w + x] & 0xffffffu);
            }
        EXPECT_EQ(differing, 0) << "blend " << int(blend);
        for (SDL_Surface* s : {dst, pic, tinted}) SDL_FreeSurface(s);
    }
}

// Tinted sprites are blended in our own loop: its bytes, alpha included, must
// be those of SDL's blit of the tinted picture in each mode, for opaque,
// clear and translucent pixels over any frame.
TEST(TintedBlendTest, MatchesSdlsBlitOfTheTintedPicture) {
    constexpr int kW = 256, kH = 64;
    std::mt19937 rng(11);
    std::vector<uint32_t> src(size_t(kW) * kH), frame(size_t(kW) * kH);
    for (size_t i = 0; i < src.size(); ++i) {
        src[i] = uint32_t(rng());
        if (i % 7 == 0) src[i] |= 0xff000000u;
        if (i % 11 == 0) src[i] &= 0x00ffffffu;
        frame[i] = uint32_t(rng());
    }
    const uint32_t tints[] = {0xffffffffu, 0xcc80ffb3u, 0x80808080u, 0xff00ff01u, 0x12345678u, 0xffffff80u};
    const std::pair<gfx::BlendOp, SDL_BlendMode> modes[] = {{gfx::BlendOp::Blend, SDL_BLENDMODE_BLEND},
                                                            {gfx::BlendOp::Add, SDL_BLENDMODE_ADD},
                                                            {gfx::BlendOp::Mul, SDL_BLENDMODE_MUL}};
    for (uint32_t tint : tints)
        for (auto [op, mode] : modes) {
            std::vector<uint32_t> tinted = src, theirs = frame, ours = frame;
            gfx::MultiplyByTint(tinted.data(), tinted.size(), tint);
            SDL_Surface* from = SDL_CreateRGBSurfaceWithFormatFrom(tinted.data(), kW, kH, 32, kW * 4, SDL_PIXELFORMAT_ARGB8888);
            SDL_Surface* onto = SDL_CreateRGBSurfaceWithFormatFrom(theirs.data(), kW, kH, 32, kW * 4, SDL_PIXELFORMAT_ARGB8888);
            ASSERT_TRUE(from && onto);
            SDL_SetSurfaceBlendMode(from, mode);
            ASSERT_EQ(SDL_BlitSurface(from, nullptr, onto, nullptr), 0);
            for (int y = 0; y < kH; ++y) gfx::BlendTinted(&ours[size_t(y) * kW], &src[size_t(y) * kW], kW, tint, op);
            for (size_t i = 0; i < ours.size(); ++i)
                ASSERT_EQ(ours[i], theirs[i]) << std::hex << "tint " << tint << ", mode " << mode << ", pixel " << src[i]
                                              << " over " << frame[i];
            SDL_FreeSurface(from);
            SDL_FreeSurface(onto);
        }
}
