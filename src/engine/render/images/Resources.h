#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/render/Sprite.h"

class AudioClip;
using AudioClipPtr = std::shared_ptr<AudioClip>;

// Art and sound by path relative to the asset root ("Sprites/UI/PlayBtn",
// "Audio/jump"); extensions are optional and found in the order .png, .wav,
// .ogg. Files are read through SDL's RWops so an Android build reads the same
// paths from its package.
//
// Lookup order, first root holding the file wins:
//   1. the source tree's assets/ folder (an artist's file overrides the
//      generated one without a rebuild),
//   2. assets/ next to the running binary (the build tree, or an install),
//   3. the build tree's assets/ folder compiled in at build time,
//   4. Android only: the package's own assets.
// Folders are listed from each root's manifest.txt (written at build time;
// RWops cannot list folders), or from the disk where a root has no manifest.
//
// A missing resource logs one error line (once per path) and returns an empty
// result; images and clips are cached by path. Both keep their file's bytes
// and decode on first use (see Image and AudioClip).
namespace Resources {
SpritePtr LoadSprite(const std::string& path);
// The folder's images in natural name order ("2" before "10"), each Sprite
// named by its file name without extension. Empty (and logged) if none.
std::vector<SpritePtr> LoadAll(const std::string& folder);
// "Audio/jump" or just "jump" (looked up under Audio/).
AudioClipPtr LoadClip(const std::string& name);

// The whole file, or nothing (not logged: callers decide whether absence is
// an error).
std::optional<std::string> ReadFile(const std::string& path);
bool Exists(const std::string& path);
// Relative paths of the files directly inside folder, merged over all roots.
std::vector<std::string> ListFolder(const std::string& folder);

// Replaces the lookup roots (highest priority first); empty restores the
// defaults. Clears the caches.
void SetRoots(std::vector<std::string> roots);
const std::vector<std::string>& Roots();
void ClearCache();
}  // namespace Resources
