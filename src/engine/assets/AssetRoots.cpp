/*
 * Finds asset files by relative path across a prioritised list of root folders. Ready() builds the
 * roots with their manifests once and keeps them until Set or Forget clears ready_; Find, List and
 * Dirs all go through it, so a change of roots shows on their next call. Lookups compare paths as
 * plain strings, so callers pass them through NormaliseAssetPath first, as manifest lines are
 * here.
 */
#include "engine/assets/AssetRoots.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <filesystem>
#include <sstream>

#include "engine/assets/AssetFile.h"

namespace fs = std::filesystem;

namespace {
const char* const kManifest = "manifest.txt";

std::vector<std::string> DefaultDirs() {
    std::vector<std::string> dirs;
#ifdef __ANDROID__
    dirs.push_back("");
#else
#ifdef WHISKBOT_SOURCE_ASSETS
    dirs.push_back(WHISKBOT_SOURCE_ASSETS);
#endif
    if (char* base = SDL_GetBasePath()) {
        dirs.push_back((fs::path(base) / "assets").string());
        SDL_free(base);
    }
#ifdef WHISKBOT_BUILD_ASSETS
    dirs.push_back(WHISKBOT_BUILD_ASSETS);
#endif
#endif
    // The same folder reached twice (binary inside the build tree) is one root.
    std::vector<std::string> unique;
    for (auto& d : dirs) {
        std::error_code ec;
        std::string key = d.empty() ? d : fs::weakly_canonical(d, ec).string();
        // The first occurrence stays, so a repeated folder keeps its highest priority.
        if (std::find(unique.begin(), unique.end(), key) == unique.end()) unique.push_back(key);
    }
    return unique;
}

std::string Join(const std::string& dir, const std::string& rel) {
    return dir.empty() ? rel : (fs::path(dir) / rel).string();
}
}  // namespace

std::string NormaliseAssetPath(std::string p) {
    std::replace(p.begin(), p.end(), '\\', '/');
    while (!p.empty() && p.front() == '/') p.erase(0, 1);
    while (!p.empty() && p.back() == '/') p.pop_back();
    return p;
}

void AssetRoots::Set(std::vector<std::string> dirs) {
    custom_ = !dirs.empty();
    customDirs_ = std::move(dirs);
    ready_ = false;
}

std::vector<std::string> AssetRoots::Dirs() {
    std::vector<std::string> dirs;
    for (const Root& r : Ready()) dirs.push_back(r.dir);
    return dirs;
}

const std::vector<AssetRoots::Root>& AssetRoots::Ready() {
    if (ready_) return roots_;
    roots_.clear();
    for (const std::string& dir : custom_ ? customDirs_ : DefaultDirs()) {
        Root r;
        r.dir = dir;
        if (auto text = AssetFile::Read(Join(dir, kManifest))) {
            std::istringstream in(*text);
            std::string line;
            while (std::getline(in, line)) {
                // Manifests with Windows line endings leave a '\r' that would make every lookup
                // miss.
                if (!line.empty() && line.back() == '\r') line.pop_back();
                if (!line.empty() && line[0] != '#') r.manifest.insert(NormaliseAssetPath(line));
            }
        } else if (dir.empty() || !fs::is_directory(dir)) {
            // The package root is usable only through its manifest, as its files cannot be listed;
            // a folder without one still counts if it exists.
            continue;
        }
        roots_.push_back(std::move(r));
    }
    ready_ = true;
    return roots_;
}

bool AssetRoots::Has(const Root& r, const std::string& rel) {
    if (r.manifest.count(rel)) return true;
    // Files on disk count too: an override added since the manifest was written.
    if (r.dir.empty()) return false;
    std::error_code ec;
    return fs::is_regular_file(fs::path(r.dir) / rel, ec);
}

std::optional<AssetRoots::Found> AssetRoots::Find(const std::string& rel, std::initializer_list<const char*> exts) {
    std::vector<std::string> candidates;
    const std::string ext = fs::path(rel).extension().string();
    // With {".wav", ".ogg"}, "Audio/jump.ogg" is tried as it is, while "Audio/jump" becomes
    // "Audio/jump.wav", then "Audio/jump.ogg".
    if (exts.size() == 0 || std::find(exts.begin(), exts.end(), ext) != exts.end())
        candidates.push_back(rel);
    else
        for (const char* e : exts) candidates.push_back(rel + e);
    // Roots are the outer loop, so priority beats extension order: a higher root's jump.ogg wins
    // over a lower root's jump.wav.
    for (const Root& r : Ready())
        for (const std::string& c : candidates)
            if (Has(r, c)) return Found{Join(r.dir, c), c};
    return std::nullopt;
}

std::vector<std::string> AssetRoots::List(const std::string& folder) {
    const std::string& dir = folder;
    std::string prefix = dir.empty() ? "" : dir + "/";
    std::set<std::string> files;
    for (const Root& r : Ready()) {
        // The set is sorted, so entries sharing the prefix are adjacent and the scan stops at the
        // first without it. For "Audio/", "Audio/jump.wav" is kept and "Audio/ui/tap.wav" skipped
        // for its further slash.
        for (auto it = r.manifest.lower_bound(prefix); it != r.manifest.end() && it->compare(0, prefix.size(), prefix) == 0;
             ++it)
            if (it->find('/', prefix.size()) == std::string::npos) files.insert(*it);
        if (r.dir.empty()) continue;
        std::error_code ec;
        for (fs::directory_iterator d(fs::path(r.dir) / dir, ec), end; !ec && d != end; d.increment(ec))
            if (d->is_regular_file()) files.insert(prefix + d->path().filename().string());
    }
    // Matters when listing the root folder itself, where the disk scan meets the manifest.
    files.erase(kManifest);
    return {files.begin(), files.end()};
}
