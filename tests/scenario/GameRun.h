#pragma once
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <vector>

#include "TempDir.h"

// A dump's error lines without the inert statistics SDK's, which every run
// with the online services on writes by design.
inline nlohmann::json GameErrors(const nlohmann::json& dump) {
    nlohmann::json out = nlohmann::json::array();
    for (const auto& line : dump["errors"])
        if (line != "Current platform not implemented！") out.push_back(line);
    return out;
}

// Runs the built game headless with a script in its own data folder and
// collects the JSON lines it prints (queries, dumps, the final state).
struct GameRun {
    int exitCode = -1;
    std::vector<nlohmann::json> lines;

    const nlohmann::json& last() const { return lines.back(); }
    // The dumps (state lines) in order; the last is the exit dump.
    std::vector<nlohmann::json> dumps() const {
        std::vector<nlohmann::json> out;
        for (auto& l : lines)
            if (l.contains("frame")) out.push_back(l);
        return out;
    }
    nlohmann::json query(const std::string& path) const {
        for (auto& l : lines)
            if (l.contains("path") && l["path"] == path) return l;
        return nullptr;
    }
    std::vector<nlohmann::json> queries(const std::string& path) const {
        std::vector<nlohmann::json> out;
        for (auto& l : lines)
            if (l.contains("path") && l["path"] == path) out.push_back(l);
        return out;
    }
};

struct RunOptions {
    int frames = 120;
    std::string language = "en";
    std::string now = "2026-01-05 10:00:00";
    std::string screen;
    std::string screenshot;
    std::string config;  // JSON text; written to a file when set
    std::string extraArgs;  // further flags, as they are
    int seed = 7;

    RunOptions& Frames(int n) { frames = n; return *this; }
    RunOptions& Language(std::string l) { language = std::move(l); return *this; }
    RunOptions& Screen(std::string s) { screen = std::move(s); return *this; }
    RunOptions& Screenshot(std::string s) { screenshot = std::move(s); return *this; }
    RunOptions& Config(std::string c) { config = std::move(c); return *this; }
};
inline RunOptions Frames(int n) { return RunOptions().Frames(n); }

inline GameRun RunGame(const TempDir& dir, const std::string& script, const RunOptions& o = RunOptions()) {
    std::string scriptFile = dir / "script.txt";
    std::ofstream(scriptFile) << script;
    // No user-dirs file: shared pictures go to the run's own data folder.
    std::string cmd = "SDL_AUDIODRIVER=dummy XDG_CONFIG_HOME=" + dir / "no-xdg" + " " + std::string(WHISKBOT_BINARY) + " --headless --dump-state --frames " + std::to_string(o.frames) +
                      " --seed " + std::to_string(o.seed) + " --data-dir " + dir.str() + " --script " + scriptFile +
                      " --language " + o.language;
    // An empty now runs on the machine's clock (signed requests need it).
    if (!o.now.empty()) cmd += " --now \"" + o.now + "\"";
    if (!o.extraArgs.empty()) cmd += " " + o.extraArgs;
    if (!o.screen.empty()) cmd += " --screen " + o.screen;
    if (!o.screenshot.empty()) cmd += " --screenshot " + o.screenshot;
    if (!o.config.empty()) {
        std::string configFile = dir / "config.json";
        std::ofstream(configFile) << o.config;
        cmd += " --config " + configFile;
    }
    cmd += " 2>" + dir / "stderr.txt";
    GameRun run;
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return run;
    std::string out;
    char buf[4096];
    while (size_t n = fread(buf, 1, sizeof buf, p)) out.append(buf, n);
    int status = pclose(p);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::istringstream in(out);
    for (std::string line; std::getline(in, line);) {
        if (line.empty() || line[0] != '{') continue;
        auto j = nlohmann::json::parse(line, nullptr, false);
        if (!j.is_discarded()) run.lines.push_back(j);
    }
    return run;
}

// Runs the game headless with extra arguments in dir and hands each JSON line
// it prints to onLine as it arrives: the dumps of a long run are too large to
// hold. Returns the exit code, or -1 when the game was killed by a signal.
inline int StreamGame(const TempDir& dir, const std::string& args,
                      const std::function<void(const nlohmann::json&)>& onLine) {
    std::string cmd = "SDL_AUDIODRIVER=dummy " + std::string(WHISKBOT_BINARY) + " --headless --data-dir " +
                      dir.str() + " " + args + " 2>" + dir / "stderr.txt";
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return -1;
    std::string pending;
    char buf[1 << 16];
    while (size_t n = fread(buf, 1, sizeof buf, p)) {
        pending.append(buf, n);
        for (size_t nl; (nl = pending.find('\n')) != std::string::npos;) {
            auto j = nlohmann::json::parse(pending.substr(0, nl), nullptr, false);
            pending.erase(0, nl + 1);
            if (!j.is_discarded()) onLine(j);
        }
    }
    int status = pclose(p);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

inline int Count(const nlohmann::json& events, const std::string& name) {
    int n = 0;
    for (auto& e : events)
        if (e == name) ++n;
    return n;
}
