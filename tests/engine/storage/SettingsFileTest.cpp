// What the store does with files it finds: only a file SQLite reports as
// damaged is set aside; one that is busy or may not be written stays as it is.
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "engine/storage/SettingsFixture.h"
#include "engine/storage/FolderLock.h"
#include "engine/storage/WalCheckpointer.h"
#include "engine/storage/Settings.h"

namespace fs = std::filesystem;

namespace {
// Stores are opened on files that were first locked, made unwritable, overwritten, emptied or
// filled with odd values, and the tests check what Open returns, which error text it leaves and
// how many files were set aside. The helpers prepare the file through a short-lived store or a
// direct SQLite connection and count the results in the folder. Work that needs another user or
// process runs in a forked child, which reports by exit code. The FolderLock tests use folders of
// their own, and pipes where two processes must take turns.
class SettingsFileTest : public SettingsTest {
protected:
    // A healthy store holding one key.
    void MakeStore(int gold) {
        Settings s;
        // A failed ASSERT leaves only this helper, so the calling test would still go on.
        ASSERT_TRUE(s.Open(file()));
        s.SetInt("WhiskbotGoldCoin", gold);
    }
    int AsideCount() const {
        int n = 0;
        for (auto& e : fs::directory_iterator(dir.path)) {
            const std::string name = e.path().filename().string();
            // Names of four characters or fewer get an empty tail, because size() - 4 would wrap
            // below zero. Skipping -wal and -shm makes a damaged store count once even when its
            // side files moved with it.
            const std::string tail = name.size() > 4 ? name.substr(name.size() - 4) : "";
            if (name.rfind("settings.db.damaged-", 0) == 0 && tail != "-wal" && tail != "-shm") ++n;
        }
        return n;
    }
    // SQL run on the store file behind the store's back.
    void Sql(const std::string& sql) {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(file().c_str(), &db), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
        sqlite3_close(db);
    }
};

// Runs fn in a child process without root's right to ignore file modes;
// returns its exit code.
int AsOrdinaryUser(const std::function<int()>& fn) {
    pid_t child = fork();
    if (child == 0) {
        // The group goes first, since a process that has given up root can no longer change it.
        // Code 99 keeps a failed switch apart from the results of fn.
        if (getuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(99);
        // _exit skips static destructors and exit handlers, so the child cannot run on into the
        // parent's test run.
        _exit(fn());
    }
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}
}  // namespace

TEST_F(SettingsFileTest, ALockedStoreIsLeftAloneAndOpenFails) {
    MakeStore(640);
    sqlite3* holder = nullptr;
    ASSERT_EQ(sqlite3_open(file().c_str(), &holder), SQLITE_OK);
    // In WAL mode BEGIN EXCLUSIVE alone still admits readers; the exclusive locking mode shuts
    // them out too.
    ASSERT_EQ(sqlite3_exec(holder, "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE; SELECT * FROM prefs;", nullptr,
                           nullptr, nullptr),
              SQLITE_OK);
    {
        // The refusal, not the length of the wait before it, is what counts here.
        WalCheckpointer::SetBusySteps(20);
        Settings s;
        EXPECT_FALSE(s.Open(file()));
        WalCheckpointer::SetBusySteps(0);
        EXPECT_NE(s.openError().find("locked"), std::string::npos) << s.openError();
    }
    sqlite3_exec(holder, "COMMIT", nullptr, nullptr, nullptr);
    // In exclusive locking mode COMMIT keeps the file locks; closing the connection is what frees
    // the store for the Open below.
    sqlite3_close(holder);
    EXPECT_EQ(AsideCount(), 0);
    Settings s;
    ASSERT_TRUE(s.Open(file()));
    EXPECT_EQ(s.GetInt("WhiskbotGoldCoin"), 640);
}

TEST_F(SettingsFileTest, AStoreThatMayNotBeWrittenIsLeftAloneAndOpenFails) {
    MakeStore(77);
    // The ordinary user may enter the folder but owns neither it nor the file.
    chmod(dir.path.c_str(), 0755);
    struct Case {
        mode_t mode;
        const char* why;
    };
    // To a user outside the file's owner and group, 0644 grants reading but not writing and 0600
    // grants neither, hence the two different messages.
    const Case cases[] = {{0644, "read-only"}, {0600, "unable to open"}};
    for (const Case& c : cases) {
        chmod(file().c_str(), c.mode);
        if (getuid() != 0) chmod(file().c_str(), c.mode & 0500);
        int code = AsOrdinaryUser([&] {
            Log::SetEcho(false);
            Settings s;
            // Exit code 1 means the store opened after all, 2 that it failed for some other
            // reason.
            if (s.Open(file())) return 1;
            return s.openError().find(c.why) != std::string::npos ? 0 : 2;
        });
        EXPECT_EQ(code, 0) << "mode " << std::oct << c.mode;
        EXPECT_EQ(AsideCount(), 0);
    }
    chmod(file().c_str(), 0644);
    Settings s;
    ASSERT_TRUE(s.Open(file()));
    EXPECT_EQ(s.GetInt("WhiskbotGoldCoin"), 77);
}

TEST_F(SettingsFileTest, DamagedFilesSetAsideAtOnceKeepDistinctNames) {
    for (int i = 0; i < 3; ++i) {
        // Each round overwrites the healthy store that the round before left under the same name,
        // so a count of three also proves that no set-aside file replaced another.
        std::ofstream(file(), std::ios::binary) << std::string(4096, char('a' + i));
        Settings s;
        EXPECT_TRUE(s.Open(file()));
    }
    EXPECT_EQ(AsideCount(), 3);
}

TEST_F(SettingsFileTest, NumbersThatAreNoIntClampAndAreReportedOnceByKey) {
    MakeStore(0);
    struct Case {
        const char* key;
        const char* sqlValue;
        int32_t read;
        bool reported;
    };
    // The value is pasted in as an SQL literal, so its quotes decide the stored type: '42' is
    // text. Out-of-range numbers must clamp, not wrap: 99999999999 reads as 2147483647, where
    // keeping its low 32 bits would give 1215752191.
    const Case cases[] = {
        {"plain", "12", 12, false},
        {"max", "2147483647", INT32_MAX, false},
        {"min", "-2147483648", INT32_MIN, false},
        {"gold", "99999999999", INT32_MAX, true},
        {"debt", "-99999999999", INT32_MIN, true},
        {"real", "12.75", 12, true},
        {"bigReal", "1e300", INT32_MAX, true},
        {"textNumber", "'42'", 42, true},
        {"textHuge", "'123456789012345678901234567890'", INT32_MAX, true},
        {"textWord", "'best'", 0, true},
        {"textSpaced", "' 42'", 0, true},
        {"blob", "x'0102'", 0, true},
        {"null", "NULL", 0, true},
    };
    for (const Case& c : cases)
        Sql(std::string("INSERT INTO prefs(key, value) VALUES('") + c.key + "', " + c.sqlValue + ")");
    Settings s;
    ASSERT_TRUE(s.Open(file()));
    for (const Case& c : cases) {
        Log::ClearCaptured();
        EXPECT_EQ(s.GetInt(c.key), c.read) << c.key;
        // The second read must return the same value without adding another error line.
        EXPECT_EQ(s.GetInt(c.key), c.read) << c.key;
        ASSERT_EQ(Log::ErrorLines().size(), c.reported ? 1u : 0u) << c.key;
        if (c.reported) {
            EXPECT_NE(Log::ErrorLines()[0].find(c.key), std::string::npos) << Log::ErrorLines()[0];
        }
    }
}

TEST_F(SettingsFileTest, AnEmptyFileStartsFromDefaultsAndSaysSo) {
    std::ofstream(file()).close();
    Settings s;
    ASSERT_TRUE(s.Open(file()));
    EXPECT_EQ(s.GetInt("WhiskbotGoldCoin"), 0);
    ASSERT_EQ(Log::ErrorLines().size(), 1u);
    EXPECT_EQ(Log::ErrorLines()[0], "settings: " + file() + " is empty; starting from defaults");
    s.SetInt("WhiskbotGoldCoin", 5);
    ASSERT_TRUE(s.Open(file()));
    // The captured lines were not cleared, so a count still at one shows that reopening the store
    // reported nothing new.
    EXPECT_EQ(Log::ErrorLines().size(), 1u);
}

TEST(FolderLock, OneHolderAtATime) {
    TempDir dir;
    FolderLock first, second;
    std::string why;
    ASSERT_TRUE(first.Acquire(dir.path.string(), why)) << why;
    // Refusal within one process matters: POSIX record locks belong to the process and would let
    // this second object through.
    EXPECT_FALSE(second.Acquire(dir.path.string(), why));
    EXPECT_NE(why.find("another copy of the game is using the data folder"), std::string::npos) << why;
    // Another process is refused too, and gets the folder once it is free.
    pid_t child = fork();
    if (child == 0) {
        FolderLock l;
        std::string w;
        _exit(l.Acquire(dir.path.string(), w) ? 1 : 0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_EQ(WEXITSTATUS(status), 0);
    first.Release();
    EXPECT_TRUE(second.Acquire(dir.path.string(), why)) << why;
}

// Whatever is deleted from the folder while a copy runs, a second copy stays
// refused.
TEST(FolderLock, DeletingTheFolderContentsLiftsNothing) {
    TempDir dir;
    const std::string folder = dir / "data";
    std::filesystem::create_directory(folder);
    // The holder reports over ready whether it has the lock, then blocks on done, which keeps its
    // lock alive while the parent works.
    int ready[2], done[2];
    ASSERT_EQ(pipe(ready), 0);
    ASSERT_EQ(pipe(done), 0);
    pid_t holder = fork();
    if (holder == 0) {
        FolderLock l;
        std::string w;
        char c = l.Acquire(folder, w) ? 'y' : 'n';
        if (write(ready[1], &c, 1) != 1) _exit(3);
        if (read(done[0], &c, 1) != 1) _exit(4);
        _exit(0);
    }
    char c = 0;
    // Waiting for this byte ensures that the deletion happens after the lock was taken.
    ASSERT_EQ(read(ready[0], &c, 1), 1);
    ASSERT_EQ(c, 'y');
    for (const auto& f : std::filesystem::directory_iterator(folder)) std::filesystem::remove_all(f.path());
    pid_t second = fork();
    if (second == 0) {
        FolderLock l;
        std::string w;
        _exit(l.Acquire(folder, w) ? 1 : w.find("another copy") != std::string::npos ? 0 : 2);
    }
    int status = 0;
    waitpid(second, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    // The holder may end only after the second process has been reaped; released sooner, the
    // folder could be free when that process tries it.
    ASSERT_EQ(write(done[1], "x", 1), 1);
    waitpid(holder, &status, 0);
    for (int fd : {ready[0], ready[1], done[0], done[1]}) close(fd);
}
