#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

// Durable key -> int or text store. Every set commits at once. A missing key
// reads as 0 or "". A store file that is damaged or cannot be opened is moved
// aside and an empty store is used instead; nothing here throws. The whole
// table is held in memory from Open on: reads never touch the file, so they
// are cheap enough for every frame.
class Settings {
public:
    Settings();
    ~Settings();
    Settings(const Settings&) = delete;
    Settings& operator=(const Settings&) = delete;

    // Opens (creating if needed) the store file. Returns false only when even a
    // fresh store could not be created; the store then lives in memory.
    bool Open(const std::string& path);
    void Close();
    bool IsOpen() const;

    bool HasKey(std::string_view key) const;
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
