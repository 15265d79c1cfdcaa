#include "engine/storage/Settings.h"

#include <sqlite3.h>
#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <map>
#include <optional>
#include <set>

#include "engine/core/Log.h"
#include "engine/storage/WalCheckpointer.h"

namespace fs = std::filesystem;

namespace {
#ifdef __EMSCRIPTEN__
// A browser's file system has no shared memory for a write-ahead log and no
// threads: the journal is a file beside the store that each commit deletes.
constexpr const char* kJournalMode = "PRAGMA journal_mode=DELETE";
constexpr bool kCheckpointThread = false;
// Each commit asks the page to write the folder back to its storage (the page
// runs that after the commit, between frames).
int OnCommitInBrowser(void*) {
    EM_ASM({ if (Module.appStorageCommitted) Module.appStorageCommitted(); });
    return 0;
}
#else
constexpr const char* kJournalMode = "PRAGMA journal_mode=WAL";
constexpr bool kCheckpointThread = true;
#endif

// What opening a store file found.
enum class Opened { Ok, Damaged, Unusable };

// SQLite's own verdict on the file's content; every other failure (busy,
// locked, permission, read-only, I/O) says nothing against the file.
bool IsDamage(int code) {
    // Extended codes, which TryOpen turns on, keep the primary code in the low byte, so
    // SQLITE_CORRUPT_INDEX still matches SQLITE_CORRUPT.
    code &= 0xff;
    return code == SQLITE_CORRUPT || code == SQLITE_NOTADB;
}

// "settings.db.damaged-20261224-103325.123", with "-2", "-3" ... when taken.
std::string AsideName(const std::string& path) {
    using namespace std::chrono;
    const system_clock::time_point now = system_clock::now();
    const std::time_t t = system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&t, &local);
    char stamp[48];
    const long ms = long(duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000);
    std::snprintf(stamp, sizeof stamp, "%04d%02d%02d-%02d%02d%02d.%03ld", local.tm_year + 1900, local.tm_mon + 1,
                  local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec, ms);
    const std::string base = path + ".damaged-" + stamp;
    std::string name = base;
    std::error_code ec;
    // A name counts as taken if its -wal file exists too, because Open moves the log along under
    // the same name.
    for (int n = 2; fs::exists(name, ec) || fs::exists(name + "-wal", ec); ++n) name = base + "-" + std::to_string(n);
    return name;
}
}  // namespace

struct Settings::Impl {
    // Every row, kept in memory from the open on: reads never reach SQLite
    // (the skin store asks several times a frame), writes go to both.
    struct Value {
        int type = SQLITE_NULL;  // SQLite's storage class
        int64_t i = 0;
        double d = 0;
        std::string text;  // the value as SQLite shows it as text
    };
    std::map<std::string, Value, std::less<>> rows;
    sqlite3* db = nullptr;
    sqlite3_stmt* get = nullptr;
    sqlite3_stmt* has = nullptr;
    sqlite3_stmt* set = nullptr;
    sqlite3_stmt* del = nullptr;
    std::string path;
    std::string openError;
    // Keys already reported for a value that is no int: one line each.
    std::set<std::string, std::less<>> reported;
    WalCheckpointer checkpointer;
    // Changes the file could not take yet (locked, busy, full): the last
    // value of each key (nullopt: deleted), after a wipe of every row when
    // clearAll. They reach the file in one transaction, which leaves it as
    // if each change had been written in turn.
    std::map<std::string, std::optional<Value>, std::less<>> pending;
    bool clearAll = false;
    int retryCountdown = 0;
    bool troubleSeen = false, troubleTold = false;
    std::string lastFailure;

    void Finalize() {
        checkpointer.Stop();
        rows.clear();
        for (sqlite3_stmt** s : {&get, &has, &set, &del}) {
            sqlite3_finalize(*s);
            *s = nullptr;
        }
        if (db) sqlite3_close(db);
        db = nullptr;
    }
    // Runs sql; on failure keeps SQLite's message and returns its code.
    int Exec(const char* sql) {
        char* err = nullptr;
        int rc = sqlite3_exec(db, sql, nullptr, nullptr, &err);
        if (rc != SQLITE_OK) openError = std::string(err ? err : sqlite3_errstr(rc)) + " (" + sql + ")";
        sqlite3_free(err);
        return rc;
    }
    Opened Fail(int code) {
        Finalize();
        return IsDamage(code) ? Opened::Damaged : Opened::Unusable;
    }
    // Opens and verifies the file.
    Opened TryOpen(const std::string& file) {
        openError.clear();
        int rc = sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
        if (rc != SQLITE_OK) {
            openError = db ? sqlite3_errmsg(db) : "out of memory";
            return Fail(rc);
        }
        sqlite3_extended_result_codes(db, 1);
        sqlite3_busy_handler(db, &WalCheckpointer::OnBusy, nullptr);
        // SQLite quietly opens a file it may not write read-only.
        if (sqlite3_db_readonly(db, "main") == 1) {
            openError = "the file is read-only";
            return Fail(SQLITE_READONLY);
        }
        if ((rc = QuickCheck()) != SQLITE_OK) return Fail(rc);
        for (const char* sql : {kJournalMode, "PRAGMA synchronous=NORMAL",
                                "PRAGMA journal_size_limit=4194304",
                                "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID"})
            if ((rc = Exec(sql)) != SQLITE_OK) return Fail(rc);
        if (!Prepare() || !LoadRows()) {
            openError = sqlite3_errmsg(db);
            return Fail(sqlite3_errcode(db));
        }
        if (file != ":memory:" && (rc = ProbeWrite()) != SQLITE_OK) return Fail(rc);
        // From here on a write that finds the file busy gives up at once and
        // waits in memory (the checkpoint thread's restart included).
        sqlite3_busy_handler(db, nullptr, nullptr);
        // Commits never checkpoint on the main thread (a checkpoint copies
        // the log into the file and syncs it: a dropped frame).
        if (file != ":memory:" && kCheckpointThread) checkpointer.Start(db, file);
#ifdef __EMSCRIPTEN__
        sqlite3_commit_hook(db, OnCommitInBrowser, nullptr);
#endif
        return Opened::Ok;
    }
    bool LoadRows() {
        rows.clear();
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT key, value FROM prefs", -1, &st, nullptr) != SQLITE_OK) return false;
        int rc;
        while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
            auto text = [&](int col) {
                const unsigned char* t = sqlite3_column_text(st, col);
                return t ? std::string(reinterpret_cast<const char*>(t), size_t(sqlite3_column_bytes(st, col)))
                         : std::string();
            };
            Value v;
            v.type = sqlite3_column_type(st, 1);
            if (v.type == SQLITE_INTEGER) v.i = sqlite3_column_int64(st, 1);
            if (v.type == SQLITE_FLOAT) v.d = sqlite3_column_double(st, 1);
            v.text = text(1);
            rows[text(0)] = std::move(v);
        }
        sqlite3_finalize(st);
        return rc == SQLITE_DONE;
    }
    const Value* Find(std::string_view key) const {
        auto it = rows.find(key);
        return it == rows.end() ? nullptr : &it->second;
    }
    Value& Row(std::string_view key) {
        auto it = rows.find(key);
        if (it == rows.end()) it = rows.emplace(std::string(key), Value{}).first;
        return it->second;
    }
    int QuickCheck() {
        sqlite3_stmt* st = nullptr;
        int rc = sqlite3_prepare_v2(db, "PRAGMA quick_check", -1, &st, nullptr);
        if (rc == SQLITE_OK) rc = sqlite3_step(st);
        if (rc == SQLITE_ROW) {
            const char* verdict = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
            rc = verdict && std::string_view(verdict) == "ok" ? SQLITE_OK : SQLITE_CORRUPT;
            if (rc != SQLITE_OK) openError = std::string("failed its integrity check: ") + (verdict ? verdict : "");
        } else {
            openError = sqlite3_errmsg(db);
        }
        sqlite3_finalize(st);
        return rc;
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
    bool Step(sqlite3_stmt* st) {
        const bool done = sqlite3_step(st) == SQLITE_DONE;
        if (!done) lastFailure = sqlite3_errmsg(db);
        sqlite3_reset(st);
        return done;
    }
    // Writes one row, or deletes it when v is null.
    bool WriteRow(std::string_view key, const Value* v) {
        sqlite3_stmt* st = v ? set : del;
        BindKey(st, key);
        if (v && v->type == SQLITE_INTEGER) sqlite3_bind_int64(st, 2, v->i);
        if (v && v->type == SQLITE_TEXT) sqlite3_bind_text(st, 2, v->text.data(), int(v->text.size()), SQLITE_TRANSIENT);
        return Step(st);
    }
    // A change goes to the file at once unless earlier ones are still
    // waiting; one that cannot be written now waits with them, so a lock or
    // a full disk never holds up the frame and never loses the change.
    void Write(std::string_view key, const Value* v) {
        if (pending.empty() && !clearAll && WriteRow(key, v)) return;
        Keep(key, v);
    }
    void Keep(std::string_view key, const Value* v) {
        auto it = pending.find(key);
        if (it == pending.end()) it = pending.emplace(std::string(key), std::nullopt).first;
        it->second = v ? std::optional<Value>(*v) : std::nullopt;
        NoteTrouble();
    }
    void NoteTrouble() {
        if (!troubleSeen)
            Log::Error("settings: cannot save now (" + lastFailure +
                       "); the changes are kept in memory and saved when the file takes them");
        troubleSeen = true;
    }
    // Runs sql after the open; on failure keeps SQLite's message.
    bool Run(const char* sql) {
        const int rc = sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK) lastFailure = sqlite3_errmsg(db);
        return rc == SQLITE_OK;
    }
    // Writes every waiting change in one transaction; false (and nothing
    // written) when the file still refuses.
    bool WritePending() {
        if (pending.empty() && !clearAll) return true;
        if (!Run("BEGIN IMMEDIATE")) return false;
        bool ok = !clearAll || Run("DELETE FROM prefs");
        for (auto it = pending.begin(); ok && it != pending.end(); ++it)
            ok = WriteRow(it->first, it->second ? &*it->second : nullptr);
        if (ok && Run("COMMIT")) {
            Log::Debug("settings: saved the " + std::to_string(pending.size() + (clearAll ? 1 : 0)) +
                       " changes kept in memory");
            pending.clear();
            clearAll = troubleSeen = false;
            return true;
        }
        if (!sqlite3_get_autocommit(db)) sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
        return false;
    }
    // A start must be able to write: a file another program holds a write
    // lock on is refused (after the busy handler's wait), not found out at
    // the first change.
    int ProbeWrite() {
        int rc = Exec("BEGIN IMMEDIATE");
        if (rc == SQLITE_OK) rc = Exec("ROLLBACK");
        return rc;
    }
    // The int a row holds; a value out of the int range is clamped, text
    // holding a whole number is read as it, and either is reported once for
    // the key.
    int32_t ReadInt(std::string_view key, const Value& row, int32_t fallback) {
        constexpr int64_t lo = INT32_MIN, hi = INT32_MAX;
        int64_t raw = 0;
        bool number = true;
        if (row.type == SQLITE_INTEGER) {
            raw = row.i;
            if (raw >= lo && raw <= hi) return int32_t(raw);
        } else if (row.type == SQLITE_FLOAT) {
            number = std::isfinite(row.d);
            if (number) raw = row.d <= double(lo) ? lo : row.d >= double(hi) ? hi : int64_t(row.d);
        } else {
            const std::string& shown = row.text;
            auto [p, ec] = std::from_chars(shown.data(), shown.data() + shown.size(), raw);
            if (ec == std::errc::result_out_of_range) raw = shown[0] == '-' ? lo : hi;
            number = row.type == SQLITE_TEXT && p == shown.data() + shown.size() && !shown.empty() &&
                     (ec == std::errc() || ec == std::errc::result_out_of_range);
        }
        const int32_t v = number ? int32_t(std::clamp(raw, lo, hi)) : fallback;
        if (reported.insert(std::string(key)).second)
            Log::Error("settings: " + std::string(key) + " holds \"" + row.text + "\", not an int; read as " +
                       std::to_string(v));
        return v;
    }
};

Settings::Settings() : impl_(std::make_unique<Impl>()) {}
Settings::~Settings() { Close(); }

bool Settings::Open(const std::string& path) {
    Close();
    impl_->path = path;
    impl_->reported.clear();
    // SQLite takes an empty file for a new store; the player's progress is
    // gone all the same, so say so.
    std::error_code ec;
    if (path != ":memory:" && fs::is_regular_file(path, ec) && fs::file_size(path, ec) == 0 && !ec)
        Log::Error("settings: " + path + " is empty; starting from defaults");
    Opened result = impl_->TryOpen(path);
    if (result == Opened::Damaged) {
        // Keep the damaged file for inspection and start afresh.
        Log::Error("settings: " + path + ": " + impl_->openError);
        const std::string aside = AsideName(path);
        std::error_code ec;
        fs::rename(path, aside, ec);
        for (const char* suffix : {"-wal", "-shm"}) fs::rename(path + suffix, aside + suffix, ec);
        fs::remove(path + "-wal", ec);
        fs::remove(path + "-shm", ec);
        Log::Error("settings: the store file was damaged and was moved to " + aside + "; starting from defaults");
        result = impl_->TryOpen(path);
    }
    if (result == Opened::Ok) return true;
    const std::string why = impl_->openError;
    Log::Error("settings: cannot use " + path + ": " + why + "; settings will not be kept");
    impl_->TryOpen(":memory:");
    impl_->openError = why;
    return false;
}

const std::string& Settings::openError() const { return impl_->openError; }

void Settings::Close() {
    if (!impl_->db) return;
    impl_->checkpointer.Stop();
    // A last try for the changes still waiting, with the patient wait.
    if (!impl_->pending.empty() || impl_->clearAll) {
        sqlite3_busy_handler(impl_->db, &WalCheckpointer::OnBusy, nullptr);
        if (!impl_->WritePending())
            Log::Error("settings: " + std::to_string(pendingChanges()) +
                       " changes could not be saved: " + impl_->lastFailure);
        sqlite3_busy_handler(impl_->db, nullptr, nullptr);
        impl_->pending.clear();
        impl_->clearAll = false;
    }
    Flush();
    impl_->Finalize();
}

bool Settings::IsOpen() const { return impl_->db != nullptr; }

bool Settings::HasKey(std::string_view key) const { return impl_->db && impl_->Find(key); }

int32_t Settings::GetInt(std::string_view key, int32_t fallback) const {
    const Impl::Value* row = impl_->db ? impl_->Find(key) : nullptr;
    return row ? impl_->ReadInt(key, *row, fallback) : fallback;
}

std::string Settings::GetString(std::string_view key, std::string_view fallback) const {
    const Impl::Value* row = impl_->db ? impl_->Find(key) : nullptr;
    // Only text rows count: a key written by SetInt gives the fallback here, while GetInt does
    // read the text "42" as 42.
    return row && row->type == SQLITE_TEXT ? row->text : std::string(fallback);
}

void Settings::SetInt(std::string_view key, int32_t value) {
    if (!impl_->db) return;
    Impl::Value& row = impl_->Row(key);
    if (!(row.type == SQLITE_INTEGER && row.i == value)) row = {SQLITE_INTEGER, value, 0, std::to_string(value)};
    impl_->Write(key, &row);
}

void Settings::SetString(std::string_view key, std::string_view value) {
    if (!impl_->db) return;
    Impl::Value& row = impl_->Row(key);
    row.type = SQLITE_TEXT;
    row.i = 0;
    row.d = 0;
    row.text.assign(value);
    impl_->Write(key, &row);
}

void Settings::DeleteKey(std::string_view key) {
    if (!impl_->db) return;
    if (auto it = impl_->rows.find(key); it != impl_->rows.end()) impl_->rows.erase(it);
    impl_->Write(key, nullptr);
}

void Settings::DeleteAll() {
    if (!impl_->db) return;
    impl_->rows.clear();
    impl_->pending.clear();
    impl_->clearAll = true;
    if (!impl_->WritePending()) impl_->NoteTrouble();
}

bool Settings::RetryPending() {
    Impl& m = *impl_;
    if (!m.db || (m.pending.empty() && !m.clearAll)) return true;
    if (--m.retryCountdown > 0) return false;
    m.retryCountdown = kRetryEvery;
    return m.WritePending();
}

size_t Settings::pendingChanges() const { return impl_->pending.size() + (impl_->clearAll ? 1 : 0); }

bool Settings::TakeSaveTroubleNotice() {
    if (!impl_->troubleSeen || impl_->troubleTold) return false;
    impl_->troubleTold = true;
    return true;
}

// Returns copies, so later writes do not affect the list. An integer 42 appears as "42".
std::vector<std::pair<std::string, std::string>> Settings::All() const {
    std::vector<std::pair<std::string, std::string>> out;
    if (!impl_->db) return out;
    out.reserve(impl_->rows.size());
    for (auto& [key, row] : impl_->rows) out.emplace_back(key, row.text);
    return out;
}

void Settings::Flush() {
    if (!impl_->db || impl_->path == ":memory:") return;
    impl_->WritePending();
    // The checkpoint may wait a little for the checkpoint thread, never the
    // seconds another program's transaction can last.
    sqlite3_busy_timeout(impl_->db, 20);
    sqlite3_wal_checkpoint_v2(impl_->db, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
    sqlite3_busy_handler(impl_->db, nullptr, nullptr);
}
