// The README's table of object paths against the running game and against
// the paths the scenario scripts use, so neither can drift from it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include "scenario/GameRun.h"

namespace {
std::string ReadFile(const std::filesystem::path& p) {
    std::ifstream in(p);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The first column of the README's object-path table.
std::set<std::string> ReadmePaths() {
    std::set<std::string> out;
    std::istringstream in(ReadFile(std::filesystem::path(WHISKBOT_SOURCE_DIR) / "README.md"));
    const std::regex row(R"(^\| `(Canvas/[^`]+)` \|)");
    std::smatch m;
    for (std::string line; std::getline(in, line);)
        if (std::regex_search(line, m, row)) out.insert(m[1]);
    return out;
}

// Every path a scenario script taps or queries.
std::set<std::string> ScriptPaths() {
    std::set<std::string> out;
    const std::regex use(R"(\d+ (?:tap|query) (Canvas/[A-Za-z0-9_/]+))");
    for (auto& e : std::filesystem::directory_iterator(std::filesystem::path(WHISKBOT_SOURCE_DIR) / "tests/scenario")) {
        if (e.path().filename() == "ReadmePathsTest.cpp") continue;
        std::string text = ReadFile(e.path());
        for (std::sregex_iterator it(text.begin(), text.end(), use), end; it != end; ++it) out.insert((*it)[1]);
    }
    return out;
}
}  // namespace

TEST(ReadmePaths, EveryListedPathExistsInTheGame) {
    std::set<std::string> paths = ReadmePaths();
    ASSERT_GT(paths.size(), 20u) << "the README's object-path table was not found";
    std::string script;
    for (const std::string& p : paths) script += "2 query " + p + "\n";
    TempDir dir;
    GameRun run = RunGame(dir, script, Frames(4));
    ASSERT_EQ(run.exitCode, 0);
    for (const std::string& p : paths) {
        nlohmann::json q = run.query(p);
        ASSERT_FALSE(q.is_null()) << p;
        EXPECT_TRUE(q["found"].get<bool>()) << "README lists a path the game does not have: " << p;
    }
}

TEST(ReadmePaths, EveryScriptPathIsListed) {
    std::set<std::string> listed = ReadmePaths();
    std::set<std::string> used = ScriptPaths();
    ASSERT_FALSE(used.empty());
    for (const std::string& p : used) EXPECT_TRUE(listed.count(p)) << "a script uses a path the README does not list: " << p;
}
