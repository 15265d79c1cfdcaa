/*
 * Tests the command line at two levels: ParseCommandLine and UsageText are called directly, while
 * start-up behaviour is checked by running the built game. RunGame starts it through a shell and
 * gathers the exit code, stdout and stderr that the tests compare. Exit code 0 is expected for a
 * good run or for help, and 2 for input the game refuses. One test forks by itself instead,
 * because it has to change user before the game starts.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <array>
#include <filesystem>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <nlohmann/json.hpp>

#include "engine/EngineFixture.h"
#include "engine/platform/CommandLine.h"
#include "engine/storage/Settings.h"

namespace {
struct GameRun {
    int code;
    std::string out, err;
};

// The arguments go into a shell command as they are, so a caller must quote values with spaces and
// write an empty one as ''. popen gives a pipe for stdout alone, so stderr is sent to a file in
// tmp, which has to exist for the whole call.
GameRun RunGame(const std::string& args, const TempDir& tmp) {
    std::string errFile = tmp / "stderr.txt";
    std::string cmd = std::string(WHISKBOT_BINARY) + " " + args + " 2>" + errFile;
    GameRun r{};
    FILE* p = popen(cmd.c_str(), "r");
    std::array<char, 4096> buf{};
    while (size_t n = fread(buf.data(), 1, buf.size(), p)) r.out.append(buf.data(), n);
    // Waits for the command to end, so the stderr file is complete when it is read below.
    int status = pclose(p);
    // An end without an exit code, as by a signal, becomes -1, which matches no code the tests
    // expect.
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
    // Most entries sit just outside a limit. A fixed step must be in (0, 1], so 0, 1.5, nan and
    // inf fail, and a space on either side of the number fails too. Years run from 1970 to 9999. A
    // screen side may be up to 8192, and the area is bounded as well: 7681x4320 has 33,181,920
    // pixels and is refused, though both sides are in range.
    const std::vector<std::vector<std::string>> bad = {
        {"--frames"}, {"--frames", "-3"}, {"--frames", "ten"}, {"--fixed-dt", "0"}, {"--screen", "1080"},
        {"--screen", "0x10"}, {"--now", "yesterday"}, {"--seed", "x"}, {"--what"}, {"--data-dir"},
        {"--fixed-dt", "nan"}, {"--fixed-dt", " 0.5"}, {"--fixed-dt", "0.5 "}, {"--fixed-dt", "inf"},
        {"--fixed-dt", "1.5"}, {"--now", "214749-01-01 00:00:00"}, {"--now", "-2147483648-01-01 00:00:00"},
        {"--now", "99999999999-01-01 00:00:00"}, {"--now", "1969-12-31 23:59:59"},
        {"--now", "10000-01-01 00:00:00"}, {"--now", " 2026-01-01 00:00:00"}, {"--screen", "20000x3"},
        {"--screen", "8193x1"}, {"--screen", "1x8193"}, {"--screen", "8192x8192"}, {"--screen", "7681x4320"},
        {"--screen", "2147483647x1"}, {"--screen", "1x2147483647"}, {"--config", ""}, {"--script", ""}};
    for (const auto& args : bad) {
        // Fresh options for each case, so nothing parsed from one can affect the next.
        AppOptions o;
        EXPECT_FALSE(ParseCommandLine(args, o).ok) << args[0];
    }
}

TEST(CommandLine, TheScreenIsOneADisplayCanHave) {
    // Both 8192x4050 and 7680x4320 come to exactly 33,177,600 pixels, the largest area accepted
    // here; one more column on the second is refused in the test above.
    const std::pair<const char*, std::pair<int, int>> good[] = {
        {"1x1", {1, 1}}, {"8192x4050", {8192, 4050}}, {"4050x8192", {4050, 8192}}, {"7680x4320", {7680, 4320}},
        {"1x8192", {1, 8192}}};
    for (const auto& [arg, size] : good) {
        AppOptions o;
        ASSERT_TRUE(ParseCommandLine({"--screen", arg}, o).ok) << arg;
        EXPECT_EQ(std::make_pair(o.screenW, o.screenH), size) << arg;
    }
}

TEST(CommandLine, HeadlessRunExitsZeroAndDumpsState) {
    TempDir tmp;
    GameRun r = RunGame("--headless --frames 120 --fixed-dt 0.0166667 --dump-state --data-dir " + tmp.path.string(), tmp);
    ASSERT_EQ(r.code, 0) << r.err;
    // Trailing newlines are cut first, or the search for the last line would find an empty one. If
    // the output is a single line, rfind gives npos, and adding 1 wraps to 0, which keeps the
    // whole text.
    std::string last = r.out.substr(0, r.out.find_last_not_of('\n') + 1);
    last = last.substr(last.rfind('\n') + 1);
    auto j = nlohmann::json::parse(last);
    EXPECT_EQ(j["frame"], 120);
}

TEST(CommandLine, BadFlagPrintsUsageAndExitsTwo) {
    TempDir tmp;
    GameRun r = RunGame("--headless --bogus", tmp);
    EXPECT_EQ(r.code, 2);
    // A mistake puts the usage on stderr; asking for help puts it on stdout and leaves stderr
    // empty.
    EXPECT_NE(r.err.find("usage: whiskbot"), std::string::npos);
}

TEST(CommandLine, HelpPrintsUsageToStdoutAndExitsZero) {
    TempDir tmp;
    for (const char* flag : {"--help", "-h", "--headless --help"}) {
        GameRun r = RunGame(flag, tmp);
        EXPECT_EQ(r.code, 0) << flag;
        // With a start position of 0, rfind can match just at the beginning, so this is a prefix
        // check.
        EXPECT_EQ(r.out.rfind("usage: whiskbot", 0), 0u) << flag << ": " << r.out;
        EXPECT_EQ(r.err, "") << flag;
    }
}

TEST(CommandLine, BadScriptLineExitsTwoNamingFileAndLine) {
    TempDir tmp;
    std::string script = tmp / "bad.txt";
    // The temporary stream closes at the end of the statement, so the script is on disk before the
    // game starts.
    std::ofstream(script) << "0 down 10 10\n1 fly away\n";
    GameRun r = RunGame("--headless --frames 5 --data-dir " + tmp.path.string() + " --script " + script, tmp);
    EXPECT_EQ(r.code, 2);
    EXPECT_NE(r.err.find(script + ":2: unknown command 'fly'"), std::string::npos) << r.err;
}

TEST(CommandLine, UnwritableDataFolderExitsTwo) {
    TempDir tmp;
    std::string locked = tmp / "locked";
    // Mode 0500 lets the owner list and enter the folder but create nothing in it. Root is not
    // bound by those bits, so under root the target is a path in /proc, where no folder can be
    // made.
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
    // Stdout may carry other lines, so just those starting with a brace are parsed as state dumps.
    for (std::string line; std::getline(in, line);)
        if (!line.empty() && line[0] == '{') lines.push_back(nlohmann::json::parse(line));
    // One dump comes from the script's dump command and one from --dump-state at the end of the
    // run. The first reports frame 4, the frame it was asked on. The quit on frame 9 lets that
    // frame finish, so frames 0 to 9 have run and the last dump says 10, far short of the 1000
    // allowed.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0]["frame"], 4);
    EXPECT_EQ(lines[1]["frame"], 10);
}

TEST(CommandLine, TheClocksYearsAreAccepted) {
    // The first and last second of the range; the seconds right outside it, in 1969 and in year
    // 10000, are among the bad arguments above.
    for (const char* now : {"1970-01-01 00:00:00", "9999-12-31 23:59:59"}) {
        AppOptions o;
        EXPECT_TRUE(ParseCommandLine({"--now", now}, o).ok) << now;
    }
}

// Start-up failures: exit 2 and a message that says where and why.
TEST(CommandLine, UnusableInputsExitTwoSayingWhy) {
    TempDir tmp;
    // Returns the path it wrote, so a case can create its file and name it in one expression while
    // the table is being built.
    auto write = [&](const std::string& name, const std::string& text) {
        std::ofstream(tmp / name) << text;
        return tmp / name;
    };
    const std::string folder = tmp / "a-folder";
    std::filesystem::create_directory(folder);
    const std::string fifo = tmp / "fifo";
    // Nobody opens the other end, so a plain blocking open for reading would hang the run instead
    // of failing.
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    struct Case {
        std::string args;
        std::string says;
    };
    // Positions count from 1 and point at where reading broke. In bad.json, column 22 is the line
    // end right after "tru"; in huge.json, column 38 is the last digit of 1e400. The NUL text
    // needs its explicit length, or the string would stop at "{}". In jump.txt the clock starts
    // 1767607200 s after 1970, gains 86400, then loses 1767693601, which ends one second too
    // early, and the few frames between add far less than that.
    const Case cases[] = {
        {"--config " + folder, folder + ": is a folder, not a file"},
        {"--config " + tmp / "missing.json", tmp / "missing.json" + ": cannot be read"},
        {"--config " + write("bad.json", "{\n  \"sceneValues\": {\n    \"ghostSpeed\": tru\n  }\n}\n"),
         tmp / "bad.json" + ":3:22: syntax error while parsing value - invalid literal"},
        {"--config " + write("huge.json", "{ \"sceneValues\": { \"ghostSpeed\": 1e400 } }"),
         tmp / "huge.json" + ":1:38: number overflow\n"},
        {"--config " + write("nul.json", std::string("{}\0{", 4)), tmp / "nul.json" + ":1:3: a NUL byte"},
        {"--config /dev/zero", "/dev/zero: is not a regular file"},
        {"--config " + fifo, fifo + ": is not a regular file"},
        {"--config ''", "--config needs a file"},
        {"--script ''", "--script needs a file"},
        {"--script /proc/self/mem", "/proc/self/mem: cannot be read: Input/output error"},
        {"--script " + write("last-frame.txt", "9223372036854775807 clock +1\n"),
         tmp / "last-frame.txt" + ":1: clock jump to after 9999"},
        {"--config " + write("array.json", "[1, 2]"), "the config file " + tmp / "array.json" + " is not a JSON object"},
        {"--config " + write("empty.json", ""), tmp / "empty.json" + ":1:1: syntax error while parsing value"},
        {"--script " + folder, folder + ": is a folder, not a file"},
        {"--script " + write("jump.txt", "3 clock +86400\n5 clock -1767693601\n"),
         tmp / "jump.txt" + ":2: clock jump to before 1970, outside the clock's years"},
        {"--script " + write("nan.txt", "3 clock +nan\n"), tmp / "nan.txt" + ":1: clock needs a finite number"},
        {"--fixed-dt nan", "--fixed-dt needs seconds in (0, 1]"},
        {"--now '99999999999-01-01 00:00:00'", "--now needs"},
    };
    for (const Case& c : cases) {
        // The fixed start time makes the clock jump cases give the same result on any day.
        GameRun r = RunGame("--headless --frames 3 --now '2026-01-05 10:00:00' --data-dir " + tmp.path.string() + " " +
                                c.args,
                            tmp);
        EXPECT_EQ(r.code, 2) << c.args << "\n" << r.err;
        EXPECT_NE(r.err.find(c.says), std::string::npos) << c.args << "\n" << r.err;
    }
}

TEST(CommandLine, ASettingsFileTheGameMayNotWriteStopsItAtStart) {
    TempDir tmp;
    const std::string data = tmp / "data";
    const std::string store = data + "/settings.db";
    std::filesystem::create_directory(data);
    {
        // The scope ends this Settings object before the file modes change and the game opens the
        // same store.
        Settings s;
        ASSERT_TRUE(s.Open(store));
        s.SetInt("WhiskbotGoldCoin", 500);
    }
    // The game runs as a user who may write the folder but not the file.
    chmod(tmp.path.c_str(), 0755);
    chmod(data.c_str(), 0777);
    // Under root the game runs as another user, for whom 0644 means read only; otherwise it runs
    // as the owner, whose own write bit has to go.
    chmod(store.c_str(), getuid() == 0 ? 0644 : 0444);
    const std::string errFile = data + "/stderr.txt";
    // The child changes user between fork and exec, which RunGame has no place for.
    pid_t child = fork();
    if (child == 0) {
        // The group goes first, since after setuid the process no longer has the right to change
        // it. The codes 97 to 99 tell a failed set-up from the game's own 2, and _exit leaves
        // without running the test program's exit handlers in the child.
        if (getuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(99);
        // Written in the data folder, the one place here the changed user may create a file.
        if (!freopen(errFile.c_str(), "w", stderr)) _exit(98);
        execl(WHISKBOT_BINARY, WHISKBOT_BINARY, "--headless", "--frames", "2", "--data-dir", data.c_str(), nullptr);
        _exit(97);
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 2);
    std::ifstream e(errFile);
    std::string err((std::istreambuf_iterator<char>(e)), {});
    EXPECT_NE(err.find("cannot use the settings file " + store + ": the file is read-only"), std::string::npos) << err;
    // The test itself needs to write the store again to open it.
    chmod(store.c_str(), 0644);
    Settings s;
    ASSERT_TRUE(s.Open(store));
    // The refusal must leave the saved value as it was and must not set the store aside under a
    // ".damaged-" name.
    EXPECT_EQ(s.GetInt("WhiskbotGoldCoin"), 500);
    for (auto& f : std::filesystem::directory_iterator(data))
        EXPECT_EQ(f.path().string().find(".damaged-"), std::string::npos) << f.path();
}

// The third argument lists the extra switches the app accepts. One that is listed but not given
// parses without error and reads as absent.
TEST(CommandLine, AppSwitchesAreTakenAndListedBeforeHelp) {
    AppOptions o;
    ASSERT_TRUE(ParseCommandLine({"--fly", "--headless"}, o, {"--fly", "--swim"}).ok);
    EXPECT_TRUE(o.Has("--fly"));
    EXPECT_FALSE(o.Has("--swim"));
    std::string usage = UsageText("demo", {"--fly", "--swim"});
    EXPECT_EQ(usage.rfind("usage: demo [--headless]", 0), 0u) << usage;
    EXPECT_NE(usage.find("\n            [--fly] [--swim] [--help]\n"), std::string::npos) << usage;
}

TEST(CommandLine, ABrokenConfigNeverShowsTheSecret) {
    const std::string secret = "5ec7e75ec7e75ec7e75ec7e75ec7e7ab";
    // Three ways to break the text near the value: the string is cut off before its closing quote,
    // holds a control byte, or is followed by a bad token.
    const std::string cases[] = {
        "{\"appKey\": \"20240601\", \"appSecret\": \"" + secret,
        "{\"appSecret\": \"" + secret + "\x02\"}",
        "{\"appSecret\": \"" + secret + "\", oops}",
    };
    for (const std::string& text : cases) {
        TempDir tmp;
        const std::string config = tmp / "config.json";
        std::ofstream(config) << text;
        GameRun r = RunGame("--headless --frames 3 --data-dir " + tmp.path.string() + " --config " + config, tmp);
        EXPECT_EQ(r.code, 2) << text;
        EXPECT_NE(r.err.find(config + ":1:"), std::string::npos) << r.err;
        std::ifstream logFile(tmp / "whiskbot.log");
        const std::string log((std::istreambuf_iterator<char>(logFile)), {});
        // The first and last 10 characters are searched for as well, so a message quoting just
        // part of the value fails too.
        for (const std::string& part : {secret, secret.substr(0, 10), secret.substr(22)}) {
            EXPECT_EQ(r.err.find(part), std::string::npos) << text << "\n" << r.err;
            EXPECT_EQ(r.out.find(part), std::string::npos) << text;
            EXPECT_EQ(log.find(part), std::string::npos) << text << "\n" << log;
        }
    }
}

// Another program in the middle of a write transaction on the store: the
// game does not start on a file it could not save to.
TEST(CommandLine, ASettingsFileAnotherProgramIsWritingStopsItAtStart) {
    TempDir tmp;
    const std::string store = tmp / "settings.db";
    {
        Settings s;
        ASSERT_TRUE(s.Open(store));
        s.SetInt("WhiskbotGoldCoin", 8);
    }
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(store.c_str(), &other), SQLITE_OK);
    // IMMEDIATE takes the write lock at once, where a plain BEGIN would wait for the first write.
    // RunGame returns after the game has ended, so the lock is held for the game's whole run and
    // released by the COMMIT below.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    GameRun r = RunGame("--headless --frames 3 --data-dir " + tmp.path.string(), tmp);
    sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    EXPECT_EQ(r.code, 2) << r.err;
    EXPECT_NE(r.err.find("cannot use the settings file " + store + ": database is locked"), std::string::npos)
        << r.err;
}
