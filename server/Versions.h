#pragma once
#include <cstdint>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

// The latest version as the versions file describes it. The file is read at
// start and again whenever it changes, so an offer can be switched on while
// the server runs; a file that turns bad keeps the last good one.
class Versions {
public:
    struct Latest {
        int64_t ver_code = 0;
        std::string ver_name, title, button_desc, ver_desc, ver_link, up_type;
        bool force = false;
    };
    // Empty path: no update is ever offered.
    bool Load(const std::string& path, std::string& why);
    std::optional<Latest> Current();

    static bool Parse(const std::string& text, Latest& out, std::string& why);

private:
    std::mutex mutex_;
    std::string path_;
    int64_t mtime_ = 0;  // ns
    std::optional<Latest> latest_;
};
