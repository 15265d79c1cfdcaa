#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/storage/SettingsFixture.h"
#include "engine/storage/Settings.h"

namespace fs = std::filesystem;

TEST_F(SettingsTest, MissingKeysReadAsZeroOrEmpty) {
    Settings s;
    ASSERT_TRUE(s.Open(file()));
    EXPECT_FALSE(s.HasKey("WhiskbotGoldCoin"));
    EXPECT_EQ(s.GetInt("WhiskbotGoldCoin"), 0);
    EXPECT_EQ(s.GetString("open_uid"), "");
    s.SetString("name", "text");
    EXPECT_EQ(s.GetInt("name"), 0);  // a text value is no int
    s.SetInt("n", -7);
    EXPECT_EQ(s.GetString("n"), "");
}

TEST_F(SettingsTest, ValuesSurviveReopening) {
    {
        Settings s;
        ASSERT_TRUE(s.Open(file()));
        s.SetInt("WhiskbotBestScore", 42);
        s.SetInt("max", INT32_MAX);
        s.SetInt("min", INT32_MIN);
        s.SetString("WhiskbotSecond", "1766476800");
        s.SetString("中文", "值");
        s.SetInt("gone", 1);
        s.DeleteKey("gone");
    }
    Settings s;
    ASSERT_TRUE(s.Open(file()));
    EXPECT_EQ(s.GetInt("WhiskbotBestScore"), 42);
    EXPECT_EQ(s.GetInt("max"), INT32_MAX);
    EXPECT_EQ(s.GetInt("min"), INT32_MIN);
    EXPECT_EQ(s.GetString("WhiskbotSecond"), "1766476800");
    EXPECT_EQ(s.GetString("中文"), "值");
    EXPECT_FALSE(s.HasKey("gone"));
    s.DeleteAll();
    EXPECT_TRUE(s.All().empty());
}

TEST_F(SettingsTest, KeysWithQuotesAndSqlAreJustKeys) {
    Settings s;
    ASSERT_TRUE(s.Open(file()));
    const std::string keys[] = {"a'b", "\"q\"", "x'); DROP TABLE prefs; --", "%_*", "", "semi;colon", "back\\slash"};
    int i = 0;
    for (const auto& k : keys) s.SetInt(k, ++i);
    s.SetString("v", "'); DELETE FROM prefs; --");
    i = 0;
    for (const auto& k : keys) EXPECT_EQ(s.GetInt(k), ++i) << k;
    EXPECT_EQ(s.GetString("v"), "'); DELETE FROM prefs; --");
    EXPECT_EQ(s.All().size(), std::size(keys) + 1);
    EXPECT_FALSE(s.HasKey("a"));  // no pattern matching
}

TEST_F(SettingsTest, DamagedFileIsSetAsideAndStoreStartsEmpty) {
    {
        std::ofstream f(file(), std::ios::binary);
        f << "this is not a database file, just some bytes of garbage that fill a page";
        for (int i = 0; i < 200; ++i) f << "garbage";
    }
    Settings s;
    s.Open(file());
    EXPECT_TRUE(s.IsOpen());
    EXPECT_FALSE(s.HasKey("anything"));
    s.SetInt("fresh", 1);
    EXPECT_EQ(s.GetInt("fresh"), 1);
    bool asideFound = false;
    for (auto& e : fs::directory_iterator(dir.path))
        if (e.path().filename().string().rfind("settings.db.damaged-", 0) == 0) asideFound = true;
    EXPECT_TRUE(asideFound);
    ASSERT_FALSE(Log::ErrorLines().empty());
}

TEST_F(SettingsTest, CorruptedPagesAreDetectedAtOpen) {
    {
        Settings s;
        ASSERT_TRUE(s.Open(file()));
        for (int i = 0; i < 500; ++i) s.SetString("key" + std::to_string(i), std::string(100, 'x'));
    }
    {
        // Scribble over the middle of the file, past the header page.
        std::fstream f(file(), std::ios::binary | std::ios::in | std::ios::out);
        f.seekp(8192);
        for (int i = 0; i < 4096; ++i) f.put(char(0xA5));
    }
    Settings s;
    s.Open(file());
    EXPECT_TRUE(s.IsOpen());
    s.SetInt("after", 3);
    EXPECT_EQ(s.GetInt("after"), 3);
    EXPECT_FALSE(Log::ErrorLines().empty());
}

// Killed at several points of bursts of writes (a hundred keys written over
// and over, so the log is checkpointed behind the writer many times): every
// value reported committed is there, the file is intact, and the log, copied
// back between bursts, never grew past a few bursts' worth.
TEST_F(SettingsTest, KilledProcessLosesNothingItCommitted) {
    for (int killAfter : {300, 1500, 3000}) {
        SCOPED_TRACE(killAfter);
        fs::remove_all(dir.path);
        fs::create_directories(dir.path);
        int pipefd[2];
        ASSERT_EQ(pipe(pipefd), 0);
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(pipefd[0]);
            Settings s;
            s.Open(file());
            for (int i = 0;; ++i) {
                s.SetInt("k" + std::to_string(i % 100), i);
                // Report only after the set has returned, that is, committed.
                if (write(pipefd[1], &i, sizeof i) != sizeof i) _exit(1);
                if (i % 200 == 199) usleep(100000);  // between bursts
            }
        }
        close(pipefd[1]);
        int last = -1, got = 0;
        uintmax_t maxWal = 0;
        while (last < killAfter && read(pipefd[0], &got, sizeof got) == sizeof got) {
            last = got;
            std::error_code ec;
            if (last % 50 == 0) maxWal = std::max(maxWal, fs::file_size(file() + "-wal", ec) * !ec);
        }
        kill(child, SIGKILL);
        // Drain what was reported before the kill landed.
        while (read(pipefd[0], &got, sizeof got) == sizeof got) last = got;
        close(pipefd[0]);
        int status = 0;
        waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status));
        // Never copied back, 3,000 writes make a 12 MB log; a busy machine may
        // delay a copy past the next burst or two.
        EXPECT_LT(maxWal, uintmax_t(8) << 20) << "the log grew unbounded";

        Settings s;
        ASSERT_TRUE(s.Open(file()));
        ASSERT_GE(last, killAfter);
        // Each key holds its last reported write, or one made just after it
        // (committed, then killed before it was reported).
        for (int i = std::max(0, last - 99); i <= last; ++i) {
            int v = s.GetInt("k" + std::to_string(i % 100), -1);
            ASSERT_TRUE(v >= i && v % 100 == i % 100) << "lost write " << i << ", found " << v;
        }
        for (const auto& e : fs::directory_iterator(dir.path))
            EXPECT_EQ(e.path().filename().string().find("damaged"), std::string::npos) << "the file was damaged";
        EXPECT_TRUE(Log::ErrorLines().empty());
    }
}

TEST_F(SettingsTest, UnwritableFolderFallsBackToMemory) {
    Settings s;
    EXPECT_FALSE(s.Open("/proc/whiskbot-no/settings.db"));
    s.SetInt("k", 5);
    EXPECT_EQ(s.GetInt("k"), 5);
}

// Reads come from memory: after any mix of writes the open store reads what
// the file holds, value for value and type for type.
TEST_F(SettingsTest, ReadsFromMemoryMatchTheFileAfterEveryKindOfWrite) {
    Settings s;
    ASSERT_TRUE(s.Open(file()));
    s.SetInt("a", 1);
    s.SetInt("a", 1);  // same value again
    s.SetString("b", "x");
    s.SetInt("b", 5);      // text becomes int
    s.SetString("c", "7");  // digits as text stay text
    s.SetInt("d", 3);
    s.DeleteKey("d");
    s.DeleteKey("never");
    auto check = [&](const Settings& t) {
        EXPECT_EQ(t.GetInt("a"), 1);
        EXPECT_EQ(t.GetInt("b"), 5);
        EXPECT_EQ(t.GetString("b"), "");
        EXPECT_EQ(t.GetInt("c", -1), 7);  // whole-number text reads as its number
        EXPECT_EQ(t.GetString("c"), "7");
        EXPECT_FALSE(t.HasKey("d"));
        EXPECT_FALSE(t.HasKey("never"));
    };
    check(s);
    s.Flush();
    Settings other;
    ASSERT_TRUE(other.Open(file()));
    check(other);
    EXPECT_EQ(s.All(), other.All());
    other.Close();
    s.DeleteAll();
    EXPECT_TRUE(s.All().empty());
    EXPECT_FALSE(s.HasKey("a"));
}
