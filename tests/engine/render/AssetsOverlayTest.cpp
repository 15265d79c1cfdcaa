/*
 * Builds a small generated tree and a small authored one, runs the CMake overlay script on them as
 * a separate process, and checks the merged tree and its manifest.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "engine/EngineFixture.h"

namespace {
namespace fs = std::filesystem;

// A file that cannot be opened reads as an empty string, so a missing file fails the comparisons
// below instead of stopping the test.
std::string Read(const fs::path& p) {
    std::ifstream f(p);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

void Write(const fs::path& p, const std::string& text) {
    fs::create_directories(p.parent_path());
    std::ofstream(p) << text;
}

// The build step that lays the authored assets/ folder over the generated
// tree and writes the manifest.
TEST(AssetsOverlayTest, AuthoredFilesReplaceGeneratedOnesAndJoinTheManifest) {
    TempDir src, dst;
    Write(dst.path / "Audio/jump.wav", "generated");
    Write(dst.path / "Sprites/UI/Play.png", "generated");
    Write(src.path / "Audio/jump.wav", "authored");
    Write(src.path / "Sprites/New/1.png", "authored");
    Write(src.path / "README.md", "notes");
    Write(src.path / "Sprites/README.md", "notes");

    // The -D definitions must come before -P, or the script does not see them.
    std::string cmd = "cmake -DSRC=" + src.path.string() + " -DDST=" + dst.path.string() + " -P " +
                      WHISKBOT_SOURCE_DIR "/cmake/OverlayAssets.cmake";
    ASSERT_EQ(std::system(cmd.c_str()), 0);

    EXPECT_EQ(Read(dst.path / "Audio/jump.wav"), "authored");
    EXPECT_EQ(Read(dst.path / "Sprites/UI/Play.png"), "generated");
    EXPECT_EQ(Read(dst.path / "Sprites/New/1.png"), "authored");
    EXPECT_FALSE(fs::exists(dst.path / "README.md"));
    EXPECT_FALSE(fs::exists(dst.path / "Sprites/README.md"));
    // The manifest lists the merged tree in sorted order, one relative path per line, with neither
    // the README files nor itself.
    EXPECT_EQ(Read(dst.path / "manifest.txt"), "Audio/jump.wav\nSprites/New/1.png\nSprites/UI/Play.png\n");
}
}  // namespace
