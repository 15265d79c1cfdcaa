#pragma once
#include <memory>
#include <string>
#include <unordered_map>

class AssetRoots;
class AudioClip;
class OnceReports;
using AudioClipPtr = std::shared_ptr<AudioClip>;

// The sounds loaded so far, by path ("Audio/jump"); each file is read once
// and decoded on its first play.
class SoundClips {
public:
    // "Audio/jump" or just "jump" (looked up under Audio/), as .wav or .ogg.
    // nullptr, logged once, when there is no such readable file.
    AudioClipPtr Load(const std::string& name, AssetRoots& roots, OnceReports& reports);
    // Frees every clip nobody else holds (halting its voices).
    void Clear() { clips_.clear(); }
    size_t size() const { return clips_.size(); }

private:
    std::unordered_map<std::string, AudioClipPtr> clips_;
};
