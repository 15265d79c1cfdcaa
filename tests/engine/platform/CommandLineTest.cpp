#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <nlohmann/json.hpp>

#include "engine/EngineFixture.h"
#include "engine/platform/CommandLine.h"

namespace {
struct GameRun {
    int code;
    std::string out, err;
};

GameRun RunGame(const std::string& args, const TempDir& tmp) {
    std::string errFile = tmp / "stderr.txt";
    std::string cmd = std::string(WHISKBOT_BINARY) + " " + args + " 2>" + errFile;
    GameRun r{};
    FILE* p = popen(cmd.c_str(), "r");
    std::array<char, 4096> buf{};
    while (size_t n = fread(buf.data(), 1, buf.size(), p)) r.out.append(buf.data(), n);
    int status = pclose(p);
    r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::ifstream e(errFile);
    r.err.assign(std::istreambuf_iterator<char>(e), {});
    return r;
}
}  // namespace

TEST(CommandLine, ParsesTheContract) {
    AppOptions o;
    ParseResult r = ParseCommandLine({"--headless", "--frames", "120", "--fixed-dt", "0.0166667", "--seed", "9",
                                      "--data-dir", "/tmp/x", "--screen", "1080x2340", "--language", "zh-TW",
                                      "--now", "2026-12-23 08:00:00", "--dump-state"},
                                     o);
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.frames, 120);
    EXPECT_NEAR(o.fixedDt, 0.0166667, 1e-9);
    EXPECT_EQ(*o.seed, 9u);
    EXPECT_EQ(o.screenW, 1080);
    EXPECT_EQ(o.screenH, 2340);
    EXPECT_EQ(o.language, "zh-TW");
    EXPECT_TRUE(o.now.has_value());
    EXPECT_TRUE(o.dumpState);
}

TEST(CommandLine, RejectsBadArguments) {
    const std::vector<std::vector<std::string>> bad = {
        {"--frames"}, {"--frames", "-3"}, {"--frames", "ten"}, {"--fixed-dt", "0"}, {"--screen", "1080"},
        {"--screen", "0x10"}, {"--now", "yesterday"}, {"--seed", "x"}, {"--what"}, {"--data-dir"}};
    for (const auto& args : bad) {
        AppOptions o;
        EXPECT_FALSE(ParseCommandLine(args, o).ok) << args[0];
    }
}

TEST(CommandLine, HeadlessRunExitsZeroAndDumpsState) {
    TempDir tmp;
    GameRun r = RunGame("--headless --frames 120 --fixed-dt 0.0166667 --dump-state --data-dir " + tmp.path.string(), tmp);
    ASSERT_EQ(r.code, 0) << r.err;
    std::string last = r.out.substr(0, r.out.find_last_not_of('\n') + 1);
    last = last.substr(last.rfind('\n') + 1);
    auto j = nlohmann::json::parse(last);
    EXPECT_EQ(j["frame"], 120);
}

TEST(CommandLine, BadFlagPrintsUsageAndExitsTwo) {
    TempDir tmp;
    GameRun r = RunGame("--headless --bogus", tmp);
    EXPECT_EQ(r.code, 2);
    EXPECT_NE(r.err.find("usage: whiskbot"), std::string::npos);
}

TEST(CommandLine, HelpPrintsUsageToStdoutAndExitsZero) {
    TempDir tmp;
    for (const char* flag : {"--help", "-h", "--headless --help"}) {
        GameRun r = RunGame(flag, tmp);
        EXPECT_EQ(r.code, 0) << flag;
        EXPECT_EQ(r.out.rfind("usage: whiskbot", 0), 0u) << flag << ": " << r.out;
        EXPECT_EQ(r.err, "") << flag;
    }
}

TEST(CommandLine, BadScriptLineExitsTwoNamingFileAndLine) {
    TempDir tmp;
    std::string script = tmp / "bad.txt";
    std::ofstream(script) << "0 down 10 10\n1 fly away\n";
    GameRun r = RunGame("--headless --frames 5 --data-dir " + tmp.path.string() + " --script " + script, tmp);
    EXPECT_EQ(r.code, 2);
    EXPECT_NE(r.err.find(script + ":2: unknown command 'fly'"), std::string::npos) << r.err;
}

TEST(CommandLine, UnwritableDataFolderExitsTwo) {
    TempDir tmp;
    std::string locked = tmp / "locked";
    mkdir(locked.c_str(), 0500);
    std::string target = getuid() == 0 ? "/proc/whiskbot" : locked + "/data";
    GameRun r = RunGame("--headless --frames 1 --data-dir " + target, tmp);
    EXPECT_EQ(r.code, 2);
    EXPECT_NE(r.err.find("cannot write to the data folder"), std::string::npos) << r.err;
}

TEST(CommandLine, ScriptQuitEndsTheRunAfterThatFrame) {
    TempDir tmp;
    std::string script = tmp / "quit.txt";
    std::ofstream(script) << "4 dump\n9 quit\n";
    GameRun r = RunGame("--headless --frames 1000 --dump-state --data-dir " + tmp.path.string() + " --script " + script,
                    tmp);
    ASSERT_EQ(r.code, 0) << r.err;
    std::vector<nlohmann::json> lines;
    std::istringstream in(r.out);
    for (std::string line; std::getline(in, line);)
        if (!line.empty() && line[0] == '{') lines.push_back(nlohmann::json::parse(line));
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0]["frame"], 4);
    EXPECT_EQ(lines[1]["frame"], 10);
}
