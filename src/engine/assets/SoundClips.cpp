#include "engine/assets/SoundClips.h"

#include <filesystem>

#include "engine/assets/AssetFile.h"
#include "engine/assets/AssetRoots.h"
#include "engine/assets/OnceReports.h"
#include "engine/audio/AudioClip.h"

AudioClipPtr SoundClips::Load(const std::string& name, AssetRoots& roots, OnceReports& reports) {
    std::string rel = NormaliseAssetPath(name);
    if (rel.rfind("Audio/", 0) != 0) rel = "Audio/" + rel;
    if (auto it = clips_.find(rel); it != clips_.end()) return it->second;
    AudioClipPtr clip;
    if (auto found = roots.Find(rel, {".wav", ".ogg"})) {
        // Read and decoded on its first play (most sounds wait for their
        // moment); music streams from the file as it plays.
        if (AssetFile::ReadHead(found->file, 12))
            clip = AudioClip::FromFile(found->file, std::filesystem::path(found->rel).stem().string());
        if (!clip) reports.Missing("readable sound", found->rel);
    } else {
        reports.Missing("sound", rel);
    }
    if (clip) clips_[rel] = clip;
    return clip;
}
