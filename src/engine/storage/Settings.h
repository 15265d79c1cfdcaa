#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

// Durable key -> int or text store. Every set commits at once. A missing key
// reads as 0 or "". A store file that SQLite finds damaged (corrupt, or not a
// database) is moved aside and an empty store is used instead. A file that is
// only busy, locked or not writable is left alone; Open then fails. Nothing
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

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};
