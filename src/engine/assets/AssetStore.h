#pragma once
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/assets/AssetRoots.h"
#include "engine/assets/OnceReports.h"
#include "engine/assets/SoundClips.h"

// One app's asset files: where they are found, the sounds loaded from them
// and the failures already logged. The App owns one and installs it as the
// one the Assets calls and the picture loader read (AppInstance).
class AssetStore {
public:
    AssetRoots roots;
    OnceReports reports;
    SoundClips clips;

    // Goes up whenever the roots change or the caches are cleared; caches of
    // what was made from these files (pictures) compare it to empty themselves.
    uint64_t generation() const { return generation_; }

    // Replaces the roots (highest priority first; empty: the defaults) and
    // clears the caches.
    void SetRoots(std::vector<std::string> dirs) {
        roots.Set(std::move(dirs));
        Clear();
    }
    // Frees the clips, forgets the logged failures and reads the manifests again.
    void Clear() {
        clips.Clear();
        reports.Clear();
        roots.Forget();
        ++generation_;
    }

private:
    uint64_t generation_ = 1;
};
