#pragma once
#include <initializer_list>
#include <optional>
#include <set>
#include <string>
#include <vector>

// "Sprites\\UI/" -> "Sprites/UI": forward slashes, no slash at either end.
std::string NormaliseAssetPath(std::string path);

// The folders asset paths are relative to, highest priority first; the first
// root holding a file wins. The defaults:
//   1. the source tree's assets/ folder (an artist's file overrides the
//      generated one without a rebuild),
//   2. assets/ next to the running binary (the build tree, or an install),
//   3. the build tree's assets/ folder compiled in at build time,
//   4. Android only: the package's own assets, by relative path ("").
// Each root's files are listed by its manifest.txt (written at build time;
// RWops cannot list a package's folders), or from the disk where it has none.
// Roots and manifests are read on first use and again after Set or Forget.
class AssetRoots {
public:
    // Replaces the roots; empty restores the defaults.
    void Set(std::vector<std::string> dirs);
    // Reads the roots and manifests again on next use.
    void Forget() { ready_ = false; }
    std::vector<std::string> Dirs();

    // A file found under a root: its path there and its path relative to it.
    struct Found {
        std::string file;
        std::string rel;
    };
    // The file for a normalised relative path; when it ends in none of exts,
    // each of exts is tried in order after it.
    std::optional<Found> Find(const std::string& rel, std::initializer_list<const char*> exts = {});
    // Relative paths of the files directly inside folder, merged over all roots.
    std::vector<std::string> List(const std::string& folder);

private:
    struct Root {
        std::string dir;  // "" = relative paths (the Android package)
        std::set<std::string> manifest;  // relative file paths
    };
    const std::vector<Root>& Ready();
    static bool Has(const Root& r, const std::string& rel);

    bool custom_ = false;
    std::vector<std::string> customDirs_;
    std::vector<Root> roots_;
    bool ready_ = false;
};
