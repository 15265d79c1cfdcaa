/*
 * Sends each line to up to three places: a bounded memory list per channel, stderr when echo is
 * on, and the file when one is open.
 */
#include "engine/core/Log.h"

#include <cstdio>

namespace {
std::vector<std::string> g_debug, g_error;
FILE* g_file = nullptr;
bool g_echo = true;
// Memory capture is bounded so a long session cannot grow without end.
constexpr size_t kMaxCaptured = 5000;

void Write(std::vector<std::string>& into, const char* tag, std::string_view line) {
    // Once full, the list keeps its oldest lines; later ones still reach stderr and the file.
    if (into.size() < kMaxCaptured) into.emplace_back(line);
    if (g_echo) std::fprintf(stderr, "[%s] %.*s\n", tag, int(line.size()), line.data());
    if (g_file) {
        std::fprintf(g_file, "[%s] %.*s\n", tag, int(line.size()), line.data());
        // Flushed per line so that a crash does not lose buffered text.
        std::fflush(g_file);
    }
}
}  // namespace

namespace Log {
void Debug(std::string_view line) { Write(g_debug, "debug", line); }
void Error(std::string_view line) { Write(g_error, "error", line); }

bool OpenFile(const std::string& path) {
    // Closing first means a failed open leaves no file at all.
    CloseFile();
    g_file = std::fopen(path.c_str(), "a");
    return g_file != nullptr;
}
void CloseFile() {
    if (g_file) std::fclose(g_file);
    g_file = nullptr;
}
void SetEcho(bool echo) { g_echo = echo; }
const std::vector<std::string>& DebugLines() { return g_debug; }
const std::vector<std::string>& ErrorLines() { return g_error; }
void ClearCaptured() {
    g_debug.clear();
    g_error.clear();
}
}  // namespace Log
