#pragma once
#include <cstddef>
#include <string>

// Reads a whole file of at most kMaxTextFileBytes. Only regular files are
// read (a FIFO, a device or a folder is refused without blocking), so a read
// always ends. On failure why is "path: reason", for example "path: is a
// folder, not a file", "path: cannot be read: No such file or directory",
// "path: is not a regular file" or "path: is over 4 MB".
bool ReadTextFile(const std::string& path, std::string& text, std::string& why);

inline constexpr size_t kMaxTextFileBytes = size_t(4) << 20;
