#pragma once
#include <cstdint>
#include <string>
#include <vector>

// Scripted input: one command a line, "#" starts a comment, frames from 0.
struct ScriptCommand {
    enum Kind { Down, Move, Up, Tap, Back, Background, Foreground, ClockJump, Query, Dump, Layout, Settle, Quit };
    int64_t frame = 0;
    int line = 0;  // in the script file, for messages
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
// The clock must stay within the years 1970..9999 through every jump. start
// is the clock at frame 0; frameSeconds what each frame adds (0 when the
// clock follows the wall clock). Returns "file:line: reason", or "" when fine.
std::string CheckClockJumps(const std::vector<ScriptCommand>& commands, const std::string& fileName, double start,
                            double frameSeconds);
