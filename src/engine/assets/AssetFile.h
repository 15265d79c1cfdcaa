#pragma once
#include <cstddef>
#include <optional>
#include <string>

// A file's bytes, read through SDL's RWops so that an Android build reads its
// package's assets by the same relative paths as a desktop reads its folders.
namespace AssetFile {
// The whole file, or nothing when it cannot be opened.
std::optional<std::string> Read(const std::string& file);
// Its first max bytes (a picture's header), or nothing.
std::optional<std::string> ReadHead(const std::string& file, size_t max);
}  // namespace AssetFile
