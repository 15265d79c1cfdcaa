#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

// Durable key -> int or text store. Every set commits at once, or, when the
// file cannot take it now (another program holds a lock on it, the disk is
// full), waits in memory with the other waiting changes until RetryPending
// (or Flush, or Close) gets them all into the file in one transaction; reads
// see every change at once either way, and a write never waits for the file.
// A missing key
// reads as 0 or "". A store file that SQLite finds damaged (corrupt, or not a
// database) is moved aside and an empty store is used instead. A file that is
// only busy, locked (also by another program's write transaction) or not
// writable is left alone; Open then fails. Nothing
// here throws. The whole table is held in memory from Open on: reads never
// touch the file, so they are cheap enough for every frame.
class Settings {
public:
    Settings();
    ~Settings();
    Settings(const Settings&) = delete;
    Settings& operator=(const Settings&) = delete;

    // Opens (creating if needed) the store file. Returns false when the file
    // cannot be used (openError says why); the store then lives in memory.
    bool Open(const std::string& path);
    const std::string& openError() const;
    void Close();
    bool IsOpen() const;

    bool HasKey(std::string_view key) const;
    // A stored value that is no int in range (a bigger number, text) is
    // clamped to the int range, or fallback when not a number at all, and
    // reported once per key in the error log.
    int32_t GetInt(std::string_view key, int32_t fallback = 0) const;
    std::string GetString(std::string_view key, std::string_view fallback = "") const;
    void SetInt(std::string_view key, int32_t value);
    void SetString(std::string_view key, std::string_view value);
    void DeleteKey(std::string_view key);
    void DeleteAll();
    // Every key with its value as text, sorted by key (the state dump uses it).
    std::vector<std::pair<std::string, std::string>> All() const;
    // Checkpoints the journal and syncs the file (on background and on quit).
    void Flush();

    // Tries the waiting changes again on every kRetryEvery-th call (the app
    // calls it once a frame); true when none are left waiting.
    bool RetryPending();
    static constexpr int kRetryEvery = 10;
    // Changes (keys, and a DeleteAll) not yet in the file.
    size_t pendingChanges() const;
    // True once, the first time a change could not be saved: the game tells
    // the player then.
    bool TakeSaveTroubleNotice();

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};
