/*
 * Checks how asset paths are resolved and whether the built asset tree is complete. The first
 * tests write small files into two temporary roots and look them up again, through a manifest or
 * through the order of the roots. The others run against the real generated tree: its sounds must
 * decode, and its manifest and the committed path list must agree with the files. Their lower
 * bounds on counts keep an empty list from passing.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "engine/assets/Assets.h"
#include "engine/assets/TwoRootsFixture.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"
#include "engine/render/GeneratedAssetsFixture.h"

namespace {
using AssetsTest = TwoRootsTest;

TEST_F(AssetsTest, ManifestListsFilesTheDiskCannotShow) {
    // An Android package has no folders to list: its manifest is the listing.
    std::ofstream(gen.path / "manifest.txt") << "Sprites/Packed/1.png\nSprites/Packed/2.png\nSprites/Other/1.png\n";
    // The roots were set before the manifest was written, so whatever was remembered by then is
    // dropped first.
    Assets::ClearCache();
    EXPECT_EQ(Assets::ListFolder("Sprites/Packed"),
              (std::vector<std::string>{"Sprites/Packed/1.png", "Sprites/Packed/2.png"}));
    // None of these pictures was created on disk; only the manifest's lines can make the answer
    // differ between the two.
    EXPECT_TRUE(Assets::Exists("Sprites/Other/1.png"));
    EXPECT_FALSE(Assets::Exists("Sprites/Other/2.png"));
}

TEST_F(AssetsTest, ReadsTextFilesThroughTheSameRoots) {
    std::filesystem::create_directories(gen.path / "Config");
    std::ofstream(gen.path / "Config/values.json") << "{\"a\":1}";
    std::filesystem::create_directories(art.path / "Config");
    std::ofstream(art.path / "Config/values.json") << "{\"a\":2}";
    // Both roots hold the path, and the one listed first wins. A missing file would turn into an
    // empty string and fail here too.
    EXPECT_EQ(Assets::ReadFile("Config/values.json").value_or(""), "{\"a\":2}");
}

// The build's own tree: every sound the game names is there and decodes.

TEST_F(GeneratedAssetsTest, EveryGameClipDecodes) {
    for (const char* name : {"main", "bgm", "click", "eatCan", "eatReviveCard", "followEnemyRdy", "followEnemyJump",
                             "getItem", "rushEnemy", "beHit", "jump", "wheelRound", "fireWork"}) {
        SCOPED_TRACE(name);
        AudioClipPtr clip = Assets::LoadClip(name);
        ASSERT_TRUE(clip);
        EXPECT_EQ(clip->name(), name);
        EXPECT_GT(clip->length(), 0.05f);
    }
    // Lengths are in seconds. The bounds tell music from a short effect.
    EXPECT_GE(Assets::LoadClip("main")->length(), 8.0f);
    EXPECT_LE(Assets::LoadClip("click")->length(), 0.5f);
    EXPECT_TRUE(Log::ErrorLines().empty());
}

TEST_F(GeneratedAssetsTest, ManifestListsExactlyTheFilesOfTheTree) {
    namespace fs = std::filesystem;
    std::set<std::string> onDisk, listed;
    for (const auto& e : fs::recursive_directory_iterator(WHISKBOT_ASSET_DIR))
        if (e.is_regular_file()) onDisk.insert(fs::relative(e.path(), WHISKBOT_ASSET_DIR).generic_string());
    // The manifest does not list itself.
    onDisk.erase("manifest.txt");
    std::istringstream in(Assets::ReadFile("manifest.txt").value_or(""));
    for (std::string line; std::getline(in, line);)
        if (!line.empty()) listed.insert(line);
    // Comparing sets ignores order and repeated lines, but fails on a file missing from either
    // side.
    EXPECT_EQ(listed, onDisk);
    EXPECT_GT(listed.size(), 13u);
}
}  // namespace

namespace {
// The committed list of generated paths (what the game's scene code refers
// to) stays true to what the generator writes.
TEST_F(GeneratedAssetsTest, PublishedAssetListMatchesTheBuild) {
    std::ifstream list(WHISKBOT_SOURCE_DIR "/tools/assetgen/generated.txt");
    ASSERT_TRUE(list);
    size_t n = 0;
    for (std::string line; std::getline(list, line);) {
        if (line.empty()) continue;
        ++n;
        EXPECT_TRUE(Assets::Exists(line)) << line;
    }
    // Without a floor, a list with no paths would pass the loop untested.
    EXPECT_GT(n, 700u);
}
}  // namespace

