/*
 * Finds the pictures folder by scanning the desktop's user-dirs.dirs file, and gives an empty
 * string whenever a step has no usable answer.
 */
#include "engine/platform/UserFolders.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace {
std::string Env(const char* name) {
    const char* v = std::getenv(name);
    return v ? v : "";
}

// The quoted value of a user-dirs.dirs line: "$HOME/Pictures" or "/abs/path".
std::string Expand(std::string value, const std::string& home) {
    if (value.size() < 2 || value.front() != '"' || value.back() != '"') return {};
    value = value.substr(1, value.size() - 2);
    // Skips the five characters of $HOME: with home "/home/u", "$HOME/Pictures" becomes
    // "/home/u/Pictures". Relative paths are refused below.
    if (value.rfind("$HOME", 0) == 0) return home.empty() ? std::string() : home + value.substr(5);
    return value.rfind('/', 0) == 0 ? value : std::string();
}
}  // namespace

std::string UserFolders::Pictures() {
    std::string home = Env("HOME");
    std::string config = Env("XDG_CONFIG_HOME");
    if (config.empty()) {
        if (home.empty()) return {};
        config = home + "/.config";
    }
    std::ifstream in(fs::path(config) / "user-dirs.dirs");
    std::string folder;
    for (std::string line; std::getline(in, line);) {
        const std::string key = "XDG_PICTURES_DIR=";
        // The key must start the line, so commented-out entries do not match. The last match wins,
        // even if its value is malformed and empties folder.
        if (line.rfind(key, 0) == 0) folder = Expand(line.substr(key.size()), home);
    }
    // With an error code the filesystem calls report failure as false instead of throwing.
    std::error_code ec;
    // A user folder set to the home folder itself means "none" (user-dirs).
    if (folder.empty() || !fs::is_directory(folder, ec)) return {};
    if (!home.empty() && fs::equivalent(folder, home, ec)) return {};
    return folder;
}
