#pragma once
// Script pieces and lookups shared by the whole-run field scenarios.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "scenario/GameRun.h"
#include "engine/storage/Settings.h"

namespace fieldrun {

// The start screen, then the menu's play button: the run's start hop leaves
// floor 0 on frame 25 and lands on floor 1 about a second later.
inline const char* kIntoRun = "15 tap Canvas/StartScreen\n25 tap Canvas/MenuView/Play\n";
constexpr int kPlayTapFrame = 25;

// One pull: pressed at (540, 800) on frame `frame`, dragged by (dx, dy)
// pixels over four frames and released two frames later.
struct Pull {
    int frame, dx, dy;
};
inline std::string PullScript(const Pull& p) {
    auto at = [&](int f, int x, int y) {
        return std::to_string(f) + " move " + std::to_string(540 + x) + " " + std::to_string(800 + y) + "\n";
    };
    return std::to_string(p.frame) + " down 540 800\n" + at(p.frame + 2, p.dx / 2, p.dy / 2) +
           at(p.frame + 4, p.dx, p.dy) + std::to_string(p.frame + 6) + " up\n";
}

// Seed 1 lays a half floor anchored at the left edge as floor 7. With the
// debug invulnerability on (enemies and the bottom enemy cannot end the run,
// though their bodies still block), these pulls climb floor by floor to it,
// the fourth one leaning left past floor 5's enemy. The last pull is a weak
// jump to the right, off the half floor's open end: the player falls onto
// floor 6 and dies there about frame 720; the death sequence ends at frame 800.
constexpr int kHalfFloorSeed = 1;
constexpr int kHalfFloor = 7;
inline const std::vector<Pull> kClimbToHalfFloor = {
    {150, 0, -400}, {235, 0, -400}, {320, 0, -400}, {405, 60, -400}, {485, 0, -400}, {570, 0, -400}};
constexpr Pull kOffTheHalfFloor = {660, -150, -150};
constexpr int kStandingOnHalfFloor = 650, kFirstDeathOver = 805;

// The climb and the fall, with the debug panel's invulnerability switched on.
inline std::string FallOffTheHalfFloor() {
    std::string s = std::string(kIntoRun) + "40 tap Canvas/GameView/Cheat/WuDi\n";
    for (const Pull& p : kClimbToHalfFloor) s += PullScript(p);
    return s + PullScript(kOffTheHalfFloor);
}

inline std::string DumpsEvery(int from, int to, int step) {
    std::string s;
    for (int f = from; f <= to; f += step) s += std::to_string(f) + " dump\n";
    return s;
}

// Stored settings before the game starts; the date matches the runs' --now,
// so the daily reset leaves them alone. The debug panel is enabled.
inline void SeedStore(const TempDir& dir, const std::vector<std::pair<std::string, int>>& keys) {
    Settings store;
    ASSERT_TRUE(store.Open(dir / "settings.db"));
    store.SetInt("WhisbotDate", 20260105);
    store.SetInt("WhiskbotCheat", 1);
    for (auto& [k, v] : keys) store.SetInt(k, v);
    store.Close();
}

inline const nlohmann::json& DumpAt(const GameRun& run, int frame) {
    for (auto& d : run.lines)
        if (d.contains("frame") && d["frame"] == frame) return d;
    static const nlohmann::json none = nlohmann::json::object();
    ADD_FAILURE() << "no dump at frame " << frame;
    return none;
}

// The first dumped frame at or after `from` that satisfies pred, or -1.
template <class Pred>
int FirstFrame(const GameRun& run, int from, Pred pred) {
    for (auto& d : run.lines)
        if (d.contains("frame") && d["frame"].get<int>() >= from && pred(d)) return d["frame"];
    return -1;
}

// Height of floor `id`'s line in a dump, or a huge value when it is not live.
inline double FloorY(const nlohmann::json& dump, int id) {
    if (dump.contains("floors"))
        for (auto& f : dump["floors"])
            if (f["id"] == id) return f["y"];
    return 1e9;
}

}  // namespace fieldrun
