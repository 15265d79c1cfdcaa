// Changes the store file cannot take at once (another program's lock, a full
// disk) wait in memory and reach the file later, all of them, once.
#include <sqlite3.h>
#include <sys/mount.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>

#include "engine/storage/Settings.h"
#include "engine/storage/SettingsFixture.h"

namespace fs = std::filesystem;

namespace {
// Another program's connection to the store file.
class OtherProgram {
public:
    // This connection is separate from the store's own, so it can hold a lock against the store
    // and sees only what has reached the file.
    explicit OtherProgram(const std::string& file) { sqlite3_open(file.c_str(), &db_); }
    ~OtherProgram() { sqlite3_close(db_); }
    // True only when the SQL ran without an error. Tests assert on it, because a lock that was
    // never taken would let the store's writes through.
    bool Exec(const char* sql) { return sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) == SQLITE_OK; }
    // Every row as the file holds it.
    std::map<std::string, std::string> Rows() {
        std::map<std::string, std::string> out;
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(db_, "SELECT key, value FROM prefs", -1, &st, nullptr);
        while (sqlite3_step(st) == SQLITE_ROW)
            out[reinterpret_cast<const char*>(sqlite3_column_text(st, 0))] =
                reinterpret_cast<const char*>(sqlite3_column_text(st, 1));
        // An unfinalized statement would keep sqlite3_close from closing the connection.
        sqlite3_finalize(st);
        return out;
    }

private:
    sqlite3* db_ = nullptr;
};

// Counts lines, not occurrences: each comparison adds 0 or 1. SetUp clears the captured lines, so
// a count covers the current test alone.
size_t ErrorLinesWith(const std::string& part) {
    size_t n = 0;
    for (const std::string& line : Log::ErrorLines()) n += line.find(part) != std::string::npos;
    return n;
}

// One round is kRetryEvery calls. The tests rely on a round holding at least one real attempt,
// since a single round must empty the queue once the file accepts writes.
void Retry(Settings& s, int rounds) {
    for (int i = 0; i < rounds * Settings::kRetryEvery; ++i) s.RetryPending();
}
}  // namespace

TEST_F(SettingsTest, ChangesTheLockedFileRefusesWaitAndAllArriveOnce) {
    Settings s;
    ASSERT_TRUE(s.Open(file()));
    s.SetInt("gold", 8);
    s.SetInt("gone", 1);
    OtherProgram other(file());
    // BEGIN IMMEDIATE takes the write lock at once, without waiting for a first write. Reading
    // stays possible, so Rows can look at the file while the store is refused.
    ASSERT_TRUE(other.Exec("BEGIN IMMEDIATE"));
    s.SetInt("gold", 13);
    s.SetString("name", "cat");
    s.DeleteKey("gone");
    s.SetInt("gold", 21);
    // Reads see every change; the file has none of them yet.
    EXPECT_EQ(s.GetInt("gold"), 21);
    EXPECT_EQ(s.GetString("name"), "cat");
    EXPECT_FALSE(s.HasKey("gone"));
    // Four calls leave three changes: the two writes of gold share one entry, beside name and the
    // deletion of gone.
    EXPECT_EQ(s.pendingChanges(), 3u);
    EXPECT_EQ(other.Rows(), (std::map<std::string, std::string>{{"gold", "8"}, {"gone", "1"}}));
    // Four refused calls log one line between them.
    EXPECT_EQ(ErrorLinesWith("settings: cannot save now (database is locked)"), 1u);
    // Taking the notice clears it, so the second call returns false.
    EXPECT_TRUE(s.TakeSaveTroubleNotice());
    EXPECT_FALSE(s.TakeSaveTroubleNotice());
    // Failed rounds neither drop nor duplicate a waiting change.
    Retry(s, 3);
    EXPECT_EQ(s.pendingChanges(), 3u);
    ASSERT_TRUE(other.Exec("COMMIT"));
    Retry(s, 1);
    EXPECT_EQ(s.pendingChanges(), 0u);
    EXPECT_EQ(other.Rows(), (std::map<std::string, std::string>{{"gold", "21"}, {"name", "cat"}}));
    // Writes go straight to the file again.
    s.SetInt("gold", 34);
    EXPECT_EQ(s.pendingChanges(), 0u);
    EXPECT_EQ(other.Rows().at("gold"), "34");
    // Still one line in the whole test: neither the failed retries nor the late save logged the
    // trouble again.
    EXPECT_EQ(ErrorLinesWith("cannot save now"), 1u);
}

TEST_F(SettingsTest, AWipeWaitsInOrderWithTheChangesAfterIt) {
    Settings s;
    ASSERT_TRUE(s.Open(file()));
    s.SetInt("a", 1);
    s.SetInt("b", 2);
    OtherProgram other(file());
    ASSERT_TRUE(other.Exec("BEGIN IMMEDIATE"));
    s.SetInt("a", 5);
    // Order decides the result here. A wipe replayed last would lose c, and a = 5 replayed after
    // the wipe would bring a back.
    s.DeleteAll();
    s.SetInt("c", 3);
    EXPECT_FALSE(s.HasKey("a"));
    ASSERT_TRUE(other.Exec("COMMIT"));
    Retry(s, 1);
    EXPECT_EQ(other.Rows(), (std::map<std::string, std::string>{{"c", "3"}}));
}

TEST_F(SettingsTest, ClosingGivesTheWaitingChangesALastTry) {
    {
        Settings s;
        ASSERT_TRUE(s.Open(file()));
        OtherProgram other(file());
        ASSERT_TRUE(other.Exec("BEGIN IMMEDIATE"));
        s.SetInt("gold", 13);
        // The lock is released before the block ends. Locals are destroyed in reverse order, so
        // the other connection closes first and the store last.
        ASSERT_TRUE(other.Exec("COMMIT"));
        // No retry in between: the close writes it.
    }
    {
        Settings s;
        ASSERT_TRUE(s.Open(file()));
        EXPECT_EQ(s.GetInt("gold"), 13);
        OtherProgram other(file());
        ASSERT_TRUE(other.Exec("BEGIN IMMEDIATE"));
        s.SetInt("gold", 55);
        // The lock is still held, so the last try fails as well. The loss is logged with its
        // count, and the file keeps the earlier 13.
        s.Close();
        EXPECT_EQ(ErrorLinesWith("settings: 1 changes could not be saved: database is locked"), 1u);
        EXPECT_EQ(other.Rows().at("gold"), "13");
    }
}

TEST_F(SettingsTest, AFileAnotherProgramHoldsAWriteLockOnIsRefusedAtOpen) {
    {
        Settings s;
        ASSERT_TRUE(s.Open(file()));
        s.SetInt("gold", 8);
    }
    // The block above has already created the file with a value, so the lock is what the open
    // below runs into.
    OtherProgram other(file());
    ASSERT_TRUE(other.Exec("BEGIN IMMEDIATE"));
    Settings s;
    EXPECT_FALSE(s.Open(file()));
    EXPECT_NE(s.openError().find("database is locked"), std::string::npos) << s.openError();
    ASSERT_TRUE(other.Exec("COMMIT"));
    ASSERT_TRUE(s.Open(file()));
    // Reading 8 shows that the refused open left the stored data in place and that the same object
    // can open again.
    EXPECT_EQ(s.GetInt("gold"), 8);
}

// A small file system of its own, filled up: needs the right to mount.
TEST_F(SettingsTest, AFullDiskKeepsTheChangesUntilThereIsRoomAgain) {
    const std::string disk = dir / "disk";
    fs::create_directory(disk);
    if (getuid() != 0 || mount("tmpfs", disk.c_str(), "tmpfs", 0, "size=512k") != 0)
        GTEST_SKIP() << "cannot mount a small file system here";
    // Unmounts on every way out, including a failed ASSERT, which returns early. It is declared
    // before the stores, so they close first, and MNT_DETACH works even while something still uses
    // the mount.
    struct Unmount {
        std::string path;
        ~Unmount() { umount2(path.c_str(), MNT_DETACH); }
    } unmount{disk};
    const std::string store = disk + "/settings.db";
    {
        Settings s;
        ASSERT_TRUE(s.Open(store));
        s.SetInt("gold", 8);
        // Nothing left for the write-ahead log to grow into.
        const std::string filler = disk + "/filler";
        {
            std::ofstream f(filler, std::ios::binary);
            const std::string block(4096, 'x');
            // Flushing each 4096-byte block makes a full disk show at once instead of staying
            // hidden in the stream's buffer.
            while (f.write(block.data(), block.size()) && f.flush()) {
            }
        }
        // 64 KiB cannot fit on the filled disk. The checks ask for at least one waiting change,
        // leaving open whether the small write waits too.
        const std::string big(64 * 1024, 'b');
        s.SetString("big", big);
        s.SetInt("gold", 13);
        EXPECT_EQ(s.GetString("big"), big);
        EXPECT_EQ(s.GetInt("gold"), 13);
        EXPECT_GE(s.pendingChanges(), 1u);
        EXPECT_EQ(ErrorLinesWith("settings: cannot save now"), 1u);
        EXPECT_TRUE(s.TakeSaveTroubleNotice());
        Retry(s, 2);
        EXPECT_GE(s.pendingChanges(), 1u);
        fs::remove(filler);
        Retry(s, 1);
        EXPECT_EQ(s.pendingChanges(), 0u);
    }
    {
        // A second store reads from the file, which proves that both values left the first one's
        // memory.
        Settings s;
        ASSERT_TRUE(s.Open(store));
        EXPECT_EQ(s.GetInt("gold"), 13);
        EXPECT_EQ(s.GetString("big").size(), 64u * 1024);
    }
}
