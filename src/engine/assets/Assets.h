#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

class AssetStore;
class AudioClip;
using AudioClipPtr = std::shared_ptr<AudioClip>;

// Files by path relative to the asset roots ("Audio/jump", "Config/values.json";
// see AssetRoots.h for where they are found), read from the running app's
// AssetStore (AppInstance). Pictures are loaded by Resources.
namespace Assets {
// The whole file, or nothing (not logged: callers decide whether absence is
// an error).
std::optional<std::string> ReadFile(const std::string& path);
bool Exists(const std::string& path);
// Relative paths of the files directly inside folder, merged over all roots.
std::vector<std::string> ListFolder(const std::string& folder);
// "Audio/jump" or just "jump" (looked up under Audio/), .wav or .ogg, cached
// by path; a missing sound logs one error line and gives nullptr.
AudioClipPtr LoadClip(const std::string& name);

// Replaces the lookup roots (highest priority first); empty restores the
// defaults. Clears the caches, the pictures' too.
void SetRoots(std::vector<std::string> roots);
std::vector<std::string> Roots();
void ClearCache();

// The running app's store.
AssetStore& Store();
}  // namespace Assets
