#pragma once
#include <string>
#include <string_view>
#include <vector>

// Two plain-text channels. Lines go to stderr, to the log file (once a data
// folder is known) and into memory so tests and the state dump can read them.
namespace Log {
void Debug(std::string_view line);
void Error(std::string_view line);

// Opens (appends to) the log file; returns false if it cannot be written.
bool OpenFile(const std::string& path);
void CloseFile();
// Silences stderr echo (tests that provoke errors on purpose).
void SetEcho(bool echo);

const std::vector<std::string>& DebugLines();
const std::vector<std::string>& ErrorLines();
void ClearCaptured();
}  // namespace Log
