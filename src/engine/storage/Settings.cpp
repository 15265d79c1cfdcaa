#include "engine/storage/Settings.h"

#include <sqlite3.h>

#include <cstdio>
#include <ctime>
#include <filesystem>

#include "engine/core/Log.h"
#include "engine/storage/WalCheckpointer.h"

namespace fs = std::filesystem;

struct Settings::Impl {
    sqlite3* db = nullptr;
    sqlite3_stmt* get = nullptr;
    sqlite3_stmt* has = nullptr;
    sqlite3_stmt* set = nullptr;
    sqlite3_stmt* del = nullptr;
    std::string path;
    WalCheckpointer checkpointer;

    void Finalize() {
        checkpointer.Stop();
        for (sqlite3_stmt** s : {&get, &has, &set, &del}) {
            sqlite3_finalize(*s);
            *s = nullptr;
        }
        if (db) sqlite3_close(db);
        db = nullptr;
    }
    bool Exec(const char* sql) {
        char* err = nullptr;
        if (sqlite3_exec(db, sql, nullptr, nullptr, &err) != SQLITE_OK) {
            Log::Error(std::string("settings: ") + (err ? err : "error") + " in: " + sql);
            sqlite3_free(err);
            return false;
        }
        return true;
    }
    // Opens and verifies the file; false when it is unusable.
    bool TryOpen(const std::string& file) {
        if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
            Log::Error("settings: cannot open " + file + ": " + (db ? sqlite3_errmsg(db) : "out of memory"));
            Finalize();
            return false;
        }
        sqlite3_busy_handler(db, &WalCheckpointer::OnBusy, nullptr);
        bool ok = QuickCheck() && Exec("PRAGMA journal_mode=WAL") && Exec("PRAGMA synchronous=NORMAL") &&
                  Exec("PRAGMA journal_size_limit=4194304") &&
                  Exec("CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID") &&
                  Prepare();
        if (!ok) Finalize();
        // Commits never checkpoint on the main thread (a checkpoint copies
        // the log into the file and syncs it: a dropped frame).
        if (ok && file != ":memory:") checkpointer.Start(db, file);
        return ok;
    }
    bool QuickCheck() {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(db, "PRAGMA quick_check", -1, &st, nullptr) != SQLITE_OK) {
            Log::Error(std::string("settings: check failed: ") + sqlite3_errmsg(db));
            return false;
        }
        bool ok = sqlite3_step(st) == SQLITE_ROW &&
                  std::string(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)) ?: "") == "ok";
        if (!ok) Log::Error("settings: the store file failed its integrity check");
        sqlite3_finalize(st);
        return ok;
    }
    bool Prepare() {
        return sqlite3_prepare_v3(db, "SELECT value FROM prefs WHERE key=?1", -1, SQLITE_PREPARE_PERSISTENT, &get,
                                  nullptr) == SQLITE_OK &&
               sqlite3_prepare_v3(db, "SELECT 1 FROM prefs WHERE key=?1", -1, SQLITE_PREPARE_PERSISTENT, &has,
                                  nullptr) == SQLITE_OK &&
               sqlite3_prepare_v3(db, "INSERT INTO prefs(key, value) VALUES(?1, ?2) ON CONFLICT(key) DO UPDATE SET value=?2",
                                  -1, SQLITE_PREPARE_PERSISTENT, &set, nullptr) == SQLITE_OK &&
               sqlite3_prepare_v3(db, "DELETE FROM prefs WHERE key=?1", -1, SQLITE_PREPARE_PERSISTENT, &del,
                                  nullptr) == SQLITE_OK;
    }
    void BindKey(sqlite3_stmt* st, std::string_view key) const {
        sqlite3_reset(st);
        sqlite3_clear_bindings(st);
        sqlite3_bind_text(st, 1, key.data(), int(key.size()), SQLITE_TRANSIENT);
    }
    void StepWrite(sqlite3_stmt* st) {
        if (sqlite3_step(st) != SQLITE_DONE) Log::Error(std::string("settings: write failed: ") + sqlite3_errmsg(db));
        sqlite3_reset(st);
    }
};

Settings::Settings() : impl_(std::make_unique<Impl>()) {}
Settings::~Settings() { Close(); }

bool Settings::Open(const std::string& path) {
    Close();
    impl_->path = path;
    if (impl_->TryOpen(path)) return true;
    // Damaged or unreadable: keep the file for inspection and start afresh.
    char stamp[32];
    std::time_t t = std::time(nullptr);
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", std::localtime(&t));
    std::string aside = path + ".damaged-" + stamp;
    std::error_code ec;
    if (fs::exists(path, ec)) {
        fs::rename(path, aside, ec);
        for (const char* suffix : {"-wal", "-shm"}) fs::rename(path + suffix, aside + suffix, ec);
        fs::remove(path + "-wal", ec);
        fs::remove(path + "-shm", ec);
        Log::Error("settings: the store file was damaged and was moved to " + aside + "; starting from defaults");
    }
    if (impl_->TryOpen(path)) return true;
    Log::Error("settings: cannot create " + path + "; settings will not be kept");
    impl_->TryOpen(":memory:");
    return false;
}

void Settings::Close() {
    if (!impl_->db) return;
    impl_->checkpointer.Stop();
    Flush();
    impl_->Finalize();
}

bool Settings::IsOpen() const { return impl_->db != nullptr; }

bool Settings::HasKey(std::string_view key) const {
    if (!impl_->db) return false;
    impl_->BindKey(impl_->has, key);
    bool found = sqlite3_step(impl_->has) == SQLITE_ROW;
    sqlite3_reset(impl_->has);
    return found;
}

int32_t Settings::GetInt(std::string_view key, int32_t fallback) const {
    if (!impl_->db) return fallback;
    impl_->BindKey(impl_->get, key);
    int32_t v = fallback;
    if (sqlite3_step(impl_->get) == SQLITE_ROW && sqlite3_column_type(impl_->get, 0) == SQLITE_INTEGER)
        v = int32_t(sqlite3_column_int64(impl_->get, 0));
    sqlite3_reset(impl_->get);
    return v;
}

std::string Settings::GetString(std::string_view key, std::string_view fallback) const {
    std::string v(fallback);
    if (!impl_->db) return v;
    impl_->BindKey(impl_->get, key);
    if (sqlite3_step(impl_->get) == SQLITE_ROW && sqlite3_column_type(impl_->get, 0) == SQLITE_TEXT) {
        const unsigned char* t = sqlite3_column_text(impl_->get, 0);
        v.assign(reinterpret_cast<const char*>(t), size_t(sqlite3_column_bytes(impl_->get, 0)));
    }
    sqlite3_reset(impl_->get);
    return v;
}

void Settings::SetInt(std::string_view key, int32_t value) {
    if (!impl_->db) return;
    impl_->BindKey(impl_->set, key);
    sqlite3_bind_int64(impl_->set, 2, value);
    impl_->StepWrite(impl_->set);
}

void Settings::SetString(std::string_view key, std::string_view value) {
    if (!impl_->db) return;
    impl_->BindKey(impl_->set, key);
    sqlite3_bind_text(impl_->set, 2, value.data(), int(value.size()), SQLITE_TRANSIENT);
    impl_->StepWrite(impl_->set);
}

void Settings::DeleteKey(std::string_view key) {
    if (!impl_->db) return;
    impl_->BindKey(impl_->del, key);
    impl_->StepWrite(impl_->del);
}

void Settings::DeleteAll() {
    if (impl_->db) impl_->Exec("DELETE FROM prefs");
}

std::vector<std::pair<std::string, std::string>> Settings::All() const {
    std::vector<std::pair<std::string, std::string>> out;
    if (!impl_->db) return out;
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(impl_->db, "SELECT key, value FROM prefs ORDER BY key", -1, &st, nullptr) != SQLITE_OK)
        return out;
    while (sqlite3_step(st) == SQLITE_ROW) {
        auto text = [&](int col) {
            const unsigned char* t = sqlite3_column_text(st, col);
            return t ? std::string(reinterpret_cast<const char*>(t), size_t(sqlite3_column_bytes(st, col)))
                     : std::string();
        };
        out.emplace_back(text(0), text(1));
    }
    sqlite3_finalize(st);
    return out;
}

void Settings::Flush() {
    if (!impl_->db || impl_->path == ":memory:") return;
    sqlite3_wal_checkpoint_v2(impl_->db, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
}
