#include <gtest/gtest.h>
#include <sqlite3.h>

#include "Storage.h"
#include "TempDir.h"

namespace {
bool Exec(const std::string& file, const char* sql) {
    sqlite3* db = nullptr;
    bool ok = sqlite3_open(file.c_str(), &db) == SQLITE_OK && sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
    sqlite3_close(db);
    return ok;
}
}  // namespace

// A file of the first schema (times in seconds, no version) as servers wrote it.
TEST(SqliteSchema, TheFirstSchemaIsMigratedWithEveryPlayerAndSignature) {
    TempDir dir;
    const std::string file = dir / "old.db";
    ASSERT_TRUE(Exec(file,
                     "CREATE TABLE players (open_uid TEXT PRIMARY KEY, uid TEXT NOT NULL UNIQUE, device_id TEXT NOT NULL,"
                     " channel TEXT NOT NULL, created INTEGER NOT NULL, best INTEGER, best_at INTEGER,"
                     " uploads INTEGER NOT NULL DEFAULT 0);"
                     "CREATE INDEX players_best ON players(best DESC, best_at ASC);"
                     "CREATE TABLE seen_signs (sign TEXT PRIMARY KEY, at INTEGER NOT NULL);"
                     "CREATE INDEX seen_at ON seen_signs(at);"
                     "INSERT INTO players VALUES('oa','ua','d','Android',100,30,200,4),('ob','ub','d','Android',100,30,150,1),"
                     " ('oc','uc','d','Android',100,50,300,2),('od','ud','d','Android',100,NULL,NULL,0);"
                     "INSERT INTO seen_signs VALUES('kept', 1000);"));
    std::string why;
    std::unique_ptr<store::Storage> s = store::OpenStorage(file, 1, why);
    ASSERT_TRUE(s) << why;
    const struct {
        const char* openUid;
        int64_t place, best, uploads;
    } expected[] = {{"oc", 1, 50, 2}, {"ob", 2, 30, 1}, {"oa", 3, 30, 4}, {"od", 0, 0, 0}};
    for (const auto& e : expected) {
        store::Place p = s->PlaceOf(e.openUid).value();
        EXPECT_TRUE(p.known) << e.openUid;
        EXPECT_EQ(p.place, e.place) << e.openUid;
        EXPECT_EQ(p.best, e.best) << e.openUid;
        EXPECT_EQ(p.uploads, e.uploads) << e.openUid;
    }
    EXPECT_EQ(s->See({"kept", 2'000'000'000}), store::Outcome::replayed);
    ASSERT_TRUE(s->Forget(1000 * 1'000'000LL + 1));
    EXPECT_EQ(s->See({"kept", 2'000'000'000}), store::Outcome::ok) << "times are microseconds now";
    ASSERT_EQ(s->RecordUpload({"new", 400'000'000}, "ob", 60), store::Outcome::ok);
    EXPECT_EQ(s->PlaceOf("oc")->place, 2);
    s.reset();
    ASSERT_TRUE(store::OpenStorage(file, 1, why)) << "a migrated file opens again: " << why;
}

TEST(SqliteSchema, AFileOfANewerSchemaIsRefused) {
    TempDir dir;
    const std::string file = dir / "new.db";
    ASSERT_TRUE(Exec(file, "CREATE TABLE players (x INTEGER); PRAGMA user_version = 99;"));
    std::string why;
    EXPECT_FALSE(store::OpenStorage(file, 1, why));
    EXPECT_NE(why.find("99"), std::string::npos) << why;
}
