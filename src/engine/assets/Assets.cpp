/*
 * Forwards each call to the running app's AssetStore, fetched anew every time so nothing is kept
 * here. Paths are normalised before they reach the roots.
 */
#include "engine/assets/Assets.h"

#include "engine/assets/AssetFile.h"
#include "engine/assets/AssetStore.h"
#include "engine/core/AppInstance.h"

namespace Assets {
AssetStore& Store() { return AppInstance<AssetStore>::Get(); }

std::optional<std::string> ReadFile(const std::string& path) {
    // No extensions are passed, so "Config/values" does not stand for "Config/values.json".
    if (auto found = Store().roots.Find(NormaliseAssetPath(path))) return AssetFile::Read(found->file);
    return std::nullopt;
}

bool Exists(const std::string& path) { return Store().roots.Find(NormaliseAssetPath(path)).has_value(); }

std::vector<std::string> ListFolder(const std::string& folder) {
    return Store().roots.List(NormaliseAssetPath(folder));
}

AudioClipPtr LoadClip(const std::string& name) {
    AssetStore& store = Store();
    // The name goes in as given; SoundClips::Load normalises it.
    return store.clips.Load(name, store.roots, store.reports);
}

void SetRoots(std::vector<std::string> roots) { Store().SetRoots(std::move(roots)); }
std::vector<std::string> Roots() { return Store().roots.Dirs(); }
void ClearCache() { Store().Clear(); }
}  // namespace Assets
