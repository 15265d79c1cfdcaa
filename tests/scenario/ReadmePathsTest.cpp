// The README's table of object paths against the running game and against
// the paths the scenario scripts use, so neither can drift from it.
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "scenario/GameRun.h"

namespace {
// Collects two sets of object paths by scanning text, one from the README's table and one from the
// scenario sources, and checks them in two ways. One test queries each listed path in a single
// short run of the game; the other requires each collected script path to be listed. A listed path
// that no script uses is accepted. A file that can't be read gives empty text and so an empty set,
// which is why both tests check the size of their set first.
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
    const std::string head = "| `Canvas/";
    for (std::string line; std::getline(in, line);) {
        if (line.rfind(head, 0) != 0) continue;
        // The row's opening takes three characters, so the path starts at index 3. A row "|
        // `Canvas/A` |" has its closing tick at 11 and yields the eight characters of Canvas/A.
        // Rows without a closing tick are passed over.
        size_t end = line.find('`', 3);
        if (end != std::string::npos) out.insert(line.substr(3, end - 3));
    }
    return out;
}

// Every path a scenario script taps or queries.
std::set<std::string> ScriptPaths() {
    std::set<std::string> out;
    // The cast is needed because isalnum is undefined for negative values, which bytes of
    // non-English text can have.
    auto pathChar = [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '/'; };
    for (auto& e : std::filesystem::directory_iterator(std::filesystem::path(WHISKBOT_SOURCE_DIR) / "tests/scenario")) {
        if (e.path().filename() == "ReadmePathsTest.cpp") continue;
        std::string text = ReadFile(e.path());
        for (const std::string verb : {"tap Canvas/", "query Canvas/"}) {
            // The search resumes one character after each hit, rejected or not, so it always moves
            // on. The position is tested against 2 first because the look two characters back
            // would otherwise wrap.
            for (size_t at = text.find(verb); at != std::string::npos; at = text.find(verb, at + 1)) {
                // A script line: the frame number, a space, the verb.
                if (at < 2 || text[at - 1] != ' ' || !std::isdigit(static_cast<unsigned char>(text[at - 2]))) continue;
                // Steps over the verb but keeps the Canvas/ prefix: 11 - 7 = 4 characters for a
                // tap, 13 - 7 = 6 for a query.
                size_t from = at + verb.size() - std::string("Canvas/").size(), to = from;
                while (to < text.size() && pathChar(text[to])) ++to;
                out.insert(text.substr(from, to - from));
            }
        }
    }
    return out;
}
}  // namespace

TEST(ReadmePaths, EveryListedPathExistsInTheGame) {
    std::set<std::string> paths = ReadmePaths();
    // Without this, a table whose layout changed would give no paths and the loops below would
    // pass with nothing checked.
    ASSERT_GT(paths.size(), 20u) << "the README's object-path table was not found";
    std::string script;
    // All queries share frame 2, so a run of four frames is enough however long the table grows.
    for (const std::string& p : paths) script += "2 query " + p + "\n";
    TempDir dir;
    GameRun run = RunGame(dir, script, Frames(4));
    ASSERT_EQ(run.exitCode, 0);
    for (const std::string& p : paths) {
        nlohmann::json q = run.query(p);
        // Null means the game printed no answer for the path, which differs from an answer saying
        // it was not found.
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
