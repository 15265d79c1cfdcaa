/*
 * Builds output paths under one root folder and keeps a list of the files written. The mutex
 * covers the list but not the root, so the root must be set before jobs start running in parallel.
 */
#include "Output.h"

#include <algorithm>
#include <filesystem>
#include <mutex>

namespace fs = std::filesystem;

namespace {
std::string g_root;
std::mutex g_mutex;
std::vector<std::string> g_written;
}  // namespace

namespace Output {
void SetRoot(const std::string& dir) { g_root = dir; }

std::string PathFor(const std::string& rel) {
    fs::path p = fs::path(g_root) / rel;
    std::error_code ec;
    fs::create_directories(p.parent_path(), ec);
    return p.string();
}

void Record(const std::string& rel) {
    std::lock_guard<std::mutex> lock(g_mutex);
    g_written.push_back(rel);
}

std::vector<std::string> Written() {
    std::lock_guard<std::mutex> lock(g_mutex);
    std::vector<std::string> out = g_written;
    std::sort(out.begin(), out.end());
    return out;
}
}  // namespace Output
