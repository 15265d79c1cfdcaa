#pragma once
#include <string>

// Reads a whole file. On failure why is "path: is a folder, not a file" or
// "path: cannot be read".
bool ReadTextFile(const std::string& path, std::string& text, std::string& why);
