/*
 * Points HOME at a temporary folder, writes one user-dirs.dirs after another there and checks
 * which pictures folder is reported. An empty string means that no usable folder is named.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/EngineFixture.h"
#include "engine/platform/UserFolders.h"

namespace {
TEST(UserFolders, PicturesComesFromUserDirsWhenItNamesAFolder) {
    TempDir home;
    std::filesystem::create_directories(home.path / ".config");
    std::filesystem::create_directories(home.path / "Bilder");
    // Copied into a string because setenv may invalidate the pointer that getenv returned.
    const std::string saved = std::getenv("HOME") ? std::getenv("HOME") : "";
    setenv("HOME", home.path.c_str(), 1);
    // An inherited XDG_CONFIG_HOME would send the lookup away from the .config folder made here.
    unsetenv("XDG_CONFIG_HOME");
    struct Case {
        std::string line;
        std::string expected;
    };
    const Case cases[] = {
        {"XDG_PICTURES_DIR=\"$HOME/Bilder\"", (home.path / "Bilder").string()},
        {"XDG_PICTURES_DIR=\"" + (home.path / "Bilder").string() + "\"", (home.path / "Bilder").string()},
        {"XDG_PICTURES_DIR=\"$HOME/Missing\"", ""},  // not there
        {"XDG_PICTURES_DIR=\"$HOME/\"", ""},         // the home folder: switched off
        {"XDG_PICTURES_DIR=\"relative/Bilder\"", ""},
        {"# XDG_PICTURES_DIR=\"$HOME/Bilder\"", ""},
        {"", ""},
    };
    for (const Case& c : cases) {
        // Each pass truncates the file, and the temporary stream closes before Pictures() runs, so
        // the lookup sees just this case's line after the music entry.
        std::ofstream(home.path / ".config/user-dirs.dirs") << "XDG_MUSIC_DIR=\"$HOME/Music\"\n" << c.line << "\n";
        EXPECT_EQ(UserFolders::Pictures(), c.expected) << c.line;
    }
    std::filesystem::remove(home.path / ".config/user-dirs.dirs");
    EXPECT_EQ(UserFolders::Pictures(), "");
    setenv("HOME", saved.c_str(), 1);
}
}  // namespace
