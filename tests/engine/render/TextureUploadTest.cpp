// Pictures from files on their way into textures: decoded straight into the
// texture, several at once, their pixels dropped after upload and decoded
// again on demand; opaque files drawn unblended; pre-scaled copies kept few.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <array>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>

#include "engine/render/gfx/GfxDevice.h"
#include "engine/render/gfx/TextureCache.h"
#include "engine/render/images/PngRows.h"
#include "engine/assets/Assets.h"
#include "engine/render/images/Resources.h"
#include "engine/render/AssetsTestFiles.h"
#include "engine/render/RenderFixture.h"

namespace {
using Px = std::array<uint8_t, 4>;

// A PNG of w x h pixels of columns (left to right) in grey (1 channel), RGB
// (3) or RGBA (4), optionally with a transparency chunk; stored deflate.
void WriteColumnsPng(const std::filesystem::path& file, int w, int h, const std::vector<Px>& columns, int channels,
                     bool trns = false) {
    std::string raw;
    for (int y = 0; y < h; ++y) {
        raw.push_back(0);
        for (int x = 0; x < w; ++x) {
            const Px& c = columns[size_t(x) * columns.size() / size_t(w)];
            for (int k = 0; k < channels; ++k) raw.push_back(char(c[size_t(k)]));
        }
    }
    std::string z = "\x78\x01";
    for (size_t pos = 0;;) {
        size_t n = std::min<size_t>(65535, raw.size() - pos);
        bool last = pos + n >= raw.size();
        z += {char(last ? 1 : 0), char(n & 255), char(n >> 8), char(~n & 255), char((~n >> 8) & 255)};
        z += raw.substr(pos, n);
        pos += n;
        if (last) break;
    }
    uint32_t s1 = 1, s2 = 0;
    for (unsigned char c : raw) s1 = (s1 + c) % 65521, s2 = (s2 + s1) % 65521;
    testfiles::Put32(z, (s2 << 16) | s1);
    std::string ihdr;
    testfiles::Put32(ihdr, uint32_t(w));
    testfiles::Put32(ihdr, uint32_t(h));
    ihdr += {8, char(channels == 1 ? 0 : channels == 3 ? 2 : 6), 0, 0, 0};
    std::string png = "\x89PNG\r\n\x1a\n";
    testfiles::Chunk(png, "IHDR", ihdr);
    if (trns) testfiles::Chunk(png, "tRNS", channels == 1 ? std::string("\0\0", 2) : std::string(6, '\0'));
    testfiles::Chunk(png, "IDAT", z);
    testfiles::Chunk(png, "IEND", "");
    testfiles::MakeDirs(file);
    std::ofstream(file, std::ios::binary) << png;
}

const std::vector<Px> kColumns = {{200, 30, 40, 255}, {20, 180, 60, 255}, {30, 60, 220, 255}, {240, 220, 20, 255}};

class TextureUploadTest : public RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        Assets::SetRoots({assets.path.string()});
        MakeCamera();
    }
    void TearDown() override {
        Assets::SetRoots({});
        RenderTest::TearDown();
    }
    // A sprite object drawing the file's picture at pos (world units, 100
    // pixels each) scaled by scale.
    SpriteRenderer* Show(const std::string& path, Vec3 pos, float scale = 1) {
        SpriteRenderer* sr = MakeSprite(path.c_str(), Color::White(), pos);
        sr->sprite = Resources::LoadSprite(path);
        sr->transform().localScale = {scale, scale, 1};
        return sr;
    }
    GfxDevice& Dev() { return *GfxDevice::Last(); }
    TempDir assets;
};

TEST_F(TextureUploadTest, UploadedPictureDropsItsPixelsAndDecodesThemAgain) {
    WriteColumnsPng(assets.path / "Sprites/Cols.png", 80, 40, kColumns, 4);
    SpriteRenderer* sr = Show("Sprites/Cols", {0, 0, 0});
    Draw();
    const Image& img = *sr->sprite->image;
    EXPECT_TRUE(img.rgba.empty());
    // Drawn from the texture at 1:1: each column where the file has it.
    for (size_t i = 0; i < kColumns.size(); ++i) {
        float x = 540 - 40 + 10 + 20 * float(i);
        EXPECT_TRUE(Near(At(x, 960), {kColumns[i][0], kColumns[i][1], kColumns[i][2]}, 0)) << i << At(x, 960);
    }
    const std::vector<uint8_t>& px = img.Pixels();
    ASSERT_EQ(px.size(), 80u * 40 * 4);
    EXPECT_EQ((Px{px[4 * 79], px[4 * 79 + 1], px[4 * 79 + 2], px[4 * 79 + 3]}), kColumns[3]);
}

TEST_F(TextureUploadTest, FileHeaderTellsWhetherAPictureIsOpaque) {
    struct Case {
        const char* name;
        int channels;
        bool trns, opaque;
    } cases[] = {
        {"Grey", 1, false, true}, {"Rgb", 3, false, true}, {"RgbKeyed", 3, true, false}, {"Rgba", 4, false, false},
    };
    for (const Case& c : cases) {
        WriteColumnsPng(assets.path / "Sprites" / (std::string(c.name) + ".png"), 4, 4, kColumns, c.channels, c.trns);
        SpritePtr s = Resources::LoadSprite(std::string("Sprites/") + c.name);
        ASSERT_TRUE(s) << c.name;
        EXPECT_EQ(s->image->opaque, c.opaque) << c.name;
    }
}

// The unblended path (opaque file) must draw exactly what the blended one
// (the same pixels with an alpha channel) draws, scaled or not, inside the
// frame or across its edge.
TEST_F(TextureUploadTest, OpaquePictureDrawsTheSamePixelsAsItsAlphaTwin) {
    WriteColumnsPng(assets.path / "Sprites/Opaque.png", 120, 90, kColumns, 3);
    WriteColumnsPng(assets.path / "Sprites/Alpha.png", 120, 90, kColumns, 4);
    SpriteRenderer* opaque = Show("Sprites/Opaque", {0, 0, 0});
    SpriteRenderer* alpha = Show("Sprites/Alpha", {0, 0, 0});
    ASSERT_TRUE(opaque->sprite->image->opaque);
    ASSERT_FALSE(alpha->sprite->image->opaque);
    struct Case {
        const char* name;
        Vec3 pos;
        float scale;
    } cases[] = {
        {"1:1 inside", {1, 2, 0}, 1},
        {"scaled up inside", {-1, -3, 0}, 2.37f},
        {"scaled down inside", {2, 1, 0}, 0.61f},
        {"scaled across the left edge", {-5.2f, 0, 0}, 1.9f},
        {"1:1 across the top edge", {0, 9.3f, 0}, 1},
    };
    for (const Case& c : cases) {
        Image frames[2];
        for (int k = 0; k < 2; ++k) {
            SpriteRenderer* shown = k == 0 ? opaque : alpha;
            opaque->gameObject()->SetActive(k == 0);
            alpha->gameObject()->SetActive(k == 1);
            shown->transform().localPosition = c.pos;
            shown->transform().localScale = {c.scale, c.scale, 1};
            Draw();
            frames[k] = frame;
        }
        EXPECT_EQ(frames[0].rgba, frames[1].rgba) << c.name;
    }
}

TEST_F(TextureUploadTest, ManyNewPicturesInOneFrameAllDrawAndABrokenOneStaysClear) {
    const Px colours[] = {{250, 0, 0, 255}, {0, 250, 0, 255}, {0, 0, 250, 255},
                          {250, 250, 0, 255}, {0, 250, 250, 255}, {250, 0, 250, 255}};
    for (int i = 0; i < 6; ++i) {
        std::string name = "Sprites/Many/" + std::to_string(i);
        WriteColumnsPng(assets.path / (name + ".png"), 60, 60, {colours[i]}, 4);
        Show(name, {-4.5f + 1.5f * float(i), 0, 0});
    }
    // A header that promises pixels the body cannot inflate.
    std::string png = "\x89PNG\r\n\x1a\n";
    std::string ihdr;
    testfiles::Put32(ihdr, 60);
    testfiles::Put32(ihdr, 60);
    ihdr += {8, 6, 0, 0, 0};
    testfiles::Chunk(png, "IHDR", ihdr);
    testfiles::Chunk(png, "IDAT", "not deflate data");
    testfiles::Chunk(png, "IEND", "");
    std::ofstream(assets.path / "Sprites/Many/broken.png", std::ios::binary) << png;
    Show("Sprites/Many/broken", {0, 5, 0});
    Draw();
    for (int i = 0; i < 6; ++i) {
        Rgb want{colours[i][0], colours[i][1], colours[i][2]};
        EXPECT_TRUE(Near(At(540 - 450 + 150 * float(i), 960), want, 0)) << i;
    }
    EXPECT_TRUE(Near(At(540, 1460), {0, 0, 0}, 0));
    ASSERT_EQ(Log::ErrorLines().size(), 1u);
    EXPECT_NE(Log::ErrorLines()[0].find("broken"), std::string::npos);
}

TEST_F(TextureUploadTest, PictureGrowingFrameByFrameKeepsOnlyItsLatestScaledCopies) {
    WriteColumnsPng(assets.path / "Sprites/Pop.png", 200, 100, kColumns, 4);
    SpriteRenderer* sr = Show("Sprites/Pop", {0, 0, 0});
    for (int i = 1; i <= 20; ++i) {
        sr->transform().localScale = {1 + 0.05f * float(i), 1 + 0.05f * float(i), 1};
        Draw();
    }
    EXPECT_LE(Dev().cachedScaled(), 2u);
    // The last size is drawn: 400 x 200 pixels around the centre.
    EXPECT_TRUE(Near(At(540 - 195, 960), {kColumns[0][0], kColumns[0][1], kColumns[0][2]}, 0));
    EXPECT_TRUE(Near(At(540 + 195, 960), {kColumns[3][0], kColumns[3][1], kColumns[3][2]}, 0));
    EXPECT_TRUE(Near(At(540 + 205, 960), {0, 0, 0}, 0));
}

TEST_F(TextureUploadTest, BigPicturesDrawnOnlyScaledKeepJustTheirCopiesAndDecodeOnce) {
    // Two panels of over a megabyte stretched to their cards, beside a
    // small picture that moves, so every frame is drawn anew.
    WriteColumnsPng(assets.path / "Sprites/Panel.png", 640, 480, kColumns, 4);
    WriteColumnsPng(assets.path / "Sprites/Panel2.png", 640, 480, kColumns, 4);
    WriteColumnsPng(assets.path / "Sprites/Dot.png", 20, 20, kColumns, 4);
    SpriteRenderer* panel = Show("Sprites/Panel", {0, 0, 0}, 1.5f);
    SpriteRenderer* panel2 = Show("Sprites/Panel2", {0, -7, 0}, 1.2f);
    SpriteRenderer* dot = Show("Sprites/Dot", {0, 6, 0});
    int decodes = 0;
    for (SpriteRenderer* sr : {panel, panel2}) {
        Image& img = const_cast<Image&>(*sr->sprite->image);
        auto decode = img.decodeRows;
        img.decodeRows = [&decodes, decode](const Image& i, PixelLayout l, const RowSink& sink) {
            ++decodes;
            return decode(i, l, sink);
        };
    }
    for (int i = 0; i < 40; ++i) {
        dot->transform().localPosition = {-4 + 0.2f * float(i), 6, 0};
        Draw();
    }
    EXPECT_EQ(decodes, 2);
    EXPECT_EQ(Dev().cachedScaled(), 2u);
    EXPECT_EQ(Dev().cachedTextures(), 1u);  // the dot's; the panels live on as their copies
    // Drawn at 960 x 720 around the centre.
    EXPECT_TRUE(Near(At(540 - 470, 960), {kColumns[0][0], kColumns[0][1], kColumns[0][2]}, 0));
    EXPECT_TRUE(Near(At(540 + 470, 960), {kColumns[3][0], kColumns[3][1], kColumns[3][2]}, 0));
}

TEST_F(TextureUploadTest, PictureReadsItsFileWhenFirstDrawnAndAGoneFileIsLoggedOnce) {
    // Loading reads only the header; a file gone by the first draw leaves
    // the picture clear and one error line, however often it is drawn.
    WriteColumnsPng(assets.path / "Sprites/Gone.png", 80, 40, kColumns, 4);
    SpriteRenderer* sr = Show("Sprites/Gone", {0, 0, 0});
    EXPECT_EQ(sr->sprite->image->width, 80);
    std::filesystem::remove(assets.path / "Sprites/Gone.png");
    Log::ClearCaptured();
    for (int i = 0; i < 3; ++i) {
        sr->color = {1, 1, 1, 1 - 0.1f * float(i)};  // a new frame each time
        Draw();
    }
    EXPECT_TRUE(Near(At(540, 960), {0, 0, 0}, 0));
    int lines = 0;
    for (const std::string& l : Log::ErrorLines()) lines += l.find("cannot read \"Sprites/Gone.png\"") != std::string::npos;
    EXPECT_EQ(lines, 1);
}
}  // namespace

TEST(TextureBatch, BiggestPictureStartsDecodingFirst) {
    // Many small pictures listed before a big one: decoded in list order,
    // the big one would start last and run alone after all the others.
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = target ? SDL_CreateSoftwareRenderer(target) : nullptr;
    ASSERT_NE(renderer, nullptr) << SDL_GetError();
    std::atomic<int> started{0};
    std::mutex m;
    std::condition_variable begun;
    bool bigBegun = false;
    int bigStarted = -1;
    constexpr int kSmall = 64;
    std::vector<std::shared_ptr<const Image>> images;
    for (int i = 0; i <= kSmall; ++i) {
        auto img = std::make_shared<Image>();
        bool big = i == kSmall;
        img->width = img->height = big ? 256 : 8;
        img->decode = [](const Image&, PixelLayout, uint8_t*, int) { return false; };
        img->decodeRows = [&, big](const Image& im, PixelLayout, const RowSink& sink) {
            int order = started++;
            {
                std::unique_lock<std::mutex> lock(m);
                if (big) {
                    bigStarted = order;
                    bigBegun = true;
                    begun.notify_all();
                } else {
                    // A small one waits for the big one to begin (a while at
                    // most), so a thread that is slow to start cannot let the
                    // others run ahead of it.
                    begun.wait_for(lock, std::chrono::seconds(1), [&] { return bigBegun; });
                }
            }
            std::vector<uint8_t> row(size_t(im.width) * 4, 200);
            for (int y = 0; y < im.height; ++y) sink(y, row.data());
            return true;
        };
        images.push_back(img);
    }
    {
        TextureCache cache(renderer, true);
        cache.UploadNew(images, [](size_t) { return false; }, 0);
        EXPECT_EQ(cache.size(), images.size());
    }
    // Each of the other (at most seven) decoding threads may begin one first.
    EXPECT_GE(bigStarted, 0);
    EXPECT_LT(bigStarted, 8);
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(target);
}
