#pragma once
#include <cstdint>
#include <string>
#include <vector>

// Scripted input: one command a line, "#" starts a comment, frames from 0.
struct ScriptCommand {
    enum Kind { Down, Move, Up, Tap, Back, Background, Foreground, ClockJump, Query, Dump, Layout, Quit };
    int64_t frame = 0;
    Kind kind = Down;
    float x = 0, y = 0;
    double seconds = 0;
    std::string path;
};

struct ScriptParse {
    bool ok = true;
    std::string error;  // "file:line: reason"
    std::vector<ScriptCommand> commands;  // sorted by frame, stable
};

ScriptParse ParseScript(const std::string& text, const std::string& fileName);
ScriptParse LoadScript(const std::string& path);
