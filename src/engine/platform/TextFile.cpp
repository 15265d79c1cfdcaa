#include "engine/platform/TextFile.h"

#include <filesystem>
#include <fstream>
#include <iterator>

bool ReadTextFile(const std::string& path, std::string& text, std::string& why) {
    std::error_code ec;
    // A folder opens as a stream on Linux and then fails to read.
    if (std::filesystem::is_directory(path, ec)) {
        why = path + ": is a folder, not a file";
        return false;
    }
    std::ifstream f(path, std::ios::binary);
    if (f) text.assign(std::istreambuf_iterator<char>(f), {});
    if (!f || f.bad()) {
        why = path + ": cannot be read";
        return false;
    }
    return true;
}
