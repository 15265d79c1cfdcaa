/*
 * Tests how sprites are found, cached and decoded. Most tests write tiny pictures under two
 * temporary roots, gen and art, load them by path and recognise each file by its first pixel or
 * its width. Loading reads the size, while the pixels are decoded on the first call to Pixels, so
 * the order of checks matters in the tests near the end. One test instead walks the build's
 * generated tree and checks the player's frame folders.
 */
#include <gtest/gtest.h>

#include <array>
#include <fstream>
#include <functional>

#include "engine/EngineFixture.h"
#include "engine/assets/Assets.h"
#include "engine/assets/TwoRootsFixture.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"
#include "engine/render/AssetsTestFiles.h"
#include "engine/render/GeneratedAssetsFixture.h"
#include "engine/render/images/Resources.h"

namespace {
using testfiles::WritePng;

// Pictures under two roots (TwoRootsTest).
class ResourcesTest : public TwoRootsTest {
protected:
    // Returns the top left pixel. It goes through Pixels, so calling it makes the image decode if
    // it has not yet.
    static std::array<uint8_t, 4> Pixel(const SpritePtr& s) {
        const auto& p = s->image->Pixels();
        return {p[0], p[1], p[2], p[3]};
    }
};

TEST_F(ResourcesTest, FolderFramesComeInNaturalOrderNamedByFile) {
    const char* folder = "Sprites/Animal_Cat1Sprite/Idle2";
    // Written out of order, with n stored in both the width and the red channel, so each frame can
    // be traced to its file. A plain text sort would put 10 before 2.
    for (int n : {10, 2, 1, 0}) WritePng(gen.path / folder / (std::to_string(n) + ".png"), 4 + n, 3, uint8_t(n), 0, 0);
    std::ofstream(gen.path / folder / "notes.txt") << "not an image";

    std::vector<SpritePtr> frames = Resources::LoadAll(folder);
    ASSERT_EQ(frames.size(), 4u);
    const char* names[] = {"0", "1", "2", "10"};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(names[i]);
        EXPECT_EQ(frames[i]->name, names[i]);
        int n = std::stoi(names[i]);
        EXPECT_EQ(frames[i]->pixelWidth(), 4 + n);
        EXPECT_EQ(frames[i]->pixelHeight(), 3);
        EXPECT_EQ(Pixel(frames[i])[0], n);
    }
    EXPECT_TRUE(Log::ErrorLines().empty());
}

TEST_F(ResourcesTest, DecodesRgbaChannelsInOrder) {
    // Four different values reveal any swapped channels, and the half alpha reveals premultiplied
    // colour, which would come out near 5, 60, 115.
    WritePng(gen.path / "Sprites/UI/Dot.png", 2, 2, 10, 120, 230, 128);
    SpritePtr s = Resources::LoadSprite("Sprites/UI/Dot");
    ASSERT_TRUE(s);
    EXPECT_EQ(s->name, "Dot");
    EXPECT_EQ((Pixel(s)), (std::array<uint8_t, 4>{10, 120, 230, 128}));
    EXPECT_EQ(s->image->Pixels().size(), 2u * 2 * 4);
}

TEST_F(ResourcesTest, FileUnderTheOverrideRootReplacesTheGeneratedOne) {
    WritePng(gen.path / "Sprites/Set/1.png", 2, 2, 1, 0, 0);
    WritePng(gen.path / "Sprites/Set/2.png", 2, 2, 2, 0, 0);
    WritePng(art.path / "Sprites/Set/2.png", 8, 8, 200, 0, 0);  // the artist's version
    WritePng(art.path / "Sprites/Set/3.png", 2, 2, 3, 0, 0);    // only the artist has it

    std::vector<SpritePtr> frames = Resources::LoadAll("Sprites/Set");
    ASSERT_EQ(frames.size(), 3u);
    EXPECT_EQ(Pixel(frames[0])[0], 1);
    EXPECT_EQ(Pixel(frames[1])[0], 200);
    EXPECT_EQ(frames[1]->pixelWidth(), 8);
    EXPECT_EQ(Pixel(frames[2])[0], 3);
    // The path may also carry its extension, and the override still wins.
    EXPECT_EQ(Pixel(Resources::LoadSprite("Sprites/Set/2.png"))[0], 200);
}

TEST_F(ResourcesTest, PathDecodesOnceUntilTheCacheIsCleared) {
    WritePng(gen.path / "Sprites/A.png", 2, 2, 5, 0, 0);
    SpritePtr first = Resources::LoadSprite("Sprites/A");
    // The file changes on disk, but both lookups below must return the very same sprite object.
    // The new red value of 99 is seen only after ClearCache.
    WritePng(gen.path / "Sprites/A.png", 2, 2, 99, 0, 0);
    EXPECT_EQ(Resources::LoadSprite("Sprites/A"), first);
    EXPECT_EQ(Resources::LoadAll("Sprites")[0], first);
    Assets::ClearCache();
    EXPECT_EQ(Pixel(Resources::LoadSprite("Sprites/A"))[0], 99);
}

TEST_F(ResourcesTest, MissingResourceLogsOneLineAndReturnsNothing) {
    std::filesystem::create_directories(gen.path / "Sprites/Broken");
    // These bytes lack even a PNG header, so the load itself fails and gives no sprite, unlike a
    // file whose header is sound and whose pixel data is broken.
    std::ofstream(gen.path / "Sprites/Broken/1.png") << "not a png";
    struct Case {
        const char* what;
        std::function<bool()> load;  // true when the result is empty
    } cases[] = {
        {"sprite", [] { return Resources::LoadSprite("Sprites/Nope") == nullptr; }},
        {"folder", [] { return Resources::LoadAll("Sprites/NoSuchFolder").empty(); }},
        {"clip", [] { return Assets::LoadClip("Audio/nothing") == nullptr; }},
        {"undecodable", [] { return Resources::LoadSprite("Sprites/Broken/1") == nullptr; }},
        {"file", [] { return !Assets::ReadFile("nothing.json").has_value(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Cleared for each case, so the count below covers just its own two calls.
        Log::ClearCaptured();
        EXPECT_TRUE(c.load());
        EXPECT_TRUE(c.load());  // asked again: still empty, no second line
        size_t expected = std::string(c.what) == "file" ? 0u : 1u;  // ReadFile leaves logging to its caller
        EXPECT_EQ(Log::ErrorLines().size(), expected);
    }
}

}  // namespace

namespace {
// Every look the player can wear has the seven frame sets it animates with.
TEST_F(GeneratedAssetsTest, EveryLookHasItsFrameSets) {
    const char* animals[] = {"Cat", "Dog", "Frog", "Mouse"};
    const struct {
        const char* set;
        size_t minFrames;
    } sets[] = {{"Idle1", 2}, {"Idle2", 2}, {"Idle3", 2}, {"Jump2", 4}, {"RdyToJump", 5}, {"Dead", 2}, {"Down", 1}};
    for (const char* animal : animals)
        for (int look = 1; look <= 4; ++look)
            for (const auto& s : sets) {
                std::string folder = std::string("Sprites/Animal_") + animal + std::to_string(look) + "Sprite/" + s.set;
                SCOPED_TRACE(folder);
                std::vector<SpritePtr> frames = Resources::LoadAll(folder);
                // Stops the test on a short folder. Each minimum is at least 1, so frames[0]
                // exists in the loop below.
                ASSERT_GE(frames.size(), s.minFrames);
                for (size_t i = 0; i < frames.size(); ++i) {
                    // Frame names are their decimal index, which the idle loop sorts by.
                    EXPECT_EQ(frames[i]->name, std::to_string(i));
                    EXPECT_EQ(frames[i]->pixelWidth(), frames[0]->pixelWidth());
                }
            }
    EXPECT_TRUE(Log::ErrorLines().empty());
}
}  // namespace

namespace {
// A PNG's signature and header chunk followed by a body that does not inflate.
void WriteBrokenPng(const std::filesystem::path& file, int w, int h) {
    testfiles::MakeDirs(file);
    std::string png("\x89PNG\r\n\x1a\n", 8);
    std::string ihdr;
    testfiles::Put32(ihdr, uint32_t(w));
    testfiles::Put32(ihdr, uint32_t(h));
    // The explicit length keeps the zero bytes, at which a plain C string would end. With the two
    // four-byte sizes this makes the 13 bytes that a PNG header chunk must hold.
    ihdr += std::string("\x08\x06\x00\x00\x00", 5);
    testfiles::Chunk(png, "IHDR", ihdr);
    testfiles::Chunk(png, "IDAT", "not deflate data");
    testfiles::Chunk(png, "IEND", "");
    std::ofstream(file, std::ios::binary) << png;
}
}  // namespace

TEST_F(ResourcesTest, SizeIsKnownBeforeThePixelsAreDecoded) {
    WritePng(gen.path / "Sprites/Big.png", 6, 5, 9, 8, 7);
    SpritePtr s = Resources::LoadSprite("Sprites/Big");
    ASSERT_TRUE(s);
    EXPECT_EQ(s->pixelWidth(), 6);
    EXPECT_EQ(s->pixelHeight(), 5);
    // This reads rgba directly, before the first call to Pixel, because that call fills it with 6
    // * 5 * 4 = 120 bytes.
    EXPECT_TRUE(s->image->rgba.empty());  // nothing decoded yet
    EXPECT_EQ((Pixel(s)), (std::array<uint8_t, 4>{9, 8, 7, 255}));
    EXPECT_EQ(s->image->rgba.size(), 6u * 5 * 4);
}

TEST_F(ResourcesTest, PngThatBreaksOnDecodeDrawsTransparentAndIsLoggedOnce) {
    WriteBrokenPng(gen.path / "Sprites/Broken.png", 3, 2);
    SpritePtr s = Resources::LoadSprite("Sprites/Broken");
    // The header is readable, so the load succeeds with the right size and the damage appears only
    // when pixels are asked for.
    ASSERT_TRUE(s);
    EXPECT_EQ(s->pixelWidth(), 3);
    EXPECT_EQ((Pixel(s)), (std::array<uint8_t, 4>{0, 0, 0, 0}));
    // A second request must not log the failure again, so the count below stays at one.
    s->image->Pixels();
    EXPECT_EQ(Log::ErrorLines().size(), 1u);
}
