/*
 * Reads the versions file and keeps its last good content in memory. Load sets the path and does
 * the first read, and Current rereads when the modification time differs from the one remembered.
 * Both hold mutex_ over the path, time and content, and both parse into a local Latest that
 * replaces the stored one only on success.
 */
#include "Versions.h"

#include <sys/stat.h>

#include <fstream>
#include <iostream>
#include <sstream>

namespace {
// Returns 0 when the file cannot be examined, which Current treats as no change, so a deleted file
// keeps the last offer.
int64_t MTime(const std::string& path) {
    struct stat st{};
    if (stat(path.c_str(), &st) != 0) return 0;
    return int64_t(st.st_mtim.tv_sec) * 1'000'000'000 + st.st_mtim.tv_nsec;
}
}  // namespace

bool Versions::Parse(const std::string& text, Latest& out, std::string& why) {
    // The false turns exceptions off, so bad JSON comes back as a discarded value.
    nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        why = "not a JSON object";
        return false;
    }
    // Checks the type first because get throws on a mismatch.
    auto str = [&](const char* k, std::string& f) {
        if (!j.contains(k) || !j[k].is_string()) {
            why = std::string(k) + " must be a string";
            return false;
        }
        f = j[k].get<std::string>();
        return true;
    };
    if (!j.contains("ver_code") || !j["ver_code"].is_number_integer()) {
        why = "ver_code must be an integer";
        return false;
    }
    if (!j.contains("force") || !j["force"].is_boolean()) {
        why = "force must be true or false";
        return false;
    }
    // From here on out is filled step by step, so a false return can leave it partly set.
    out.ver_code = j["ver_code"].get<int64_t>();
    out.force = j["force"].get<bool>();
    return str("ver_name", out.ver_name) && str("title", out.title) && str("button_desc", out.button_desc) &&
           str("ver_desc", out.ver_desc) && str("ver_link", out.ver_link) && str("up_type", out.up_type);
}

bool Versions::Load(const std::string& path, std::string& why) {
    std::lock_guard lock(mutex_);
    path_ = path;
    if (path.empty()) return true;
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    Latest l;
    if (!in || !Parse(text.str(), l, why)) {
        if (!in) why = "cannot read " + path;
        return false;
    }
    latest_ = l;
    mtime_ = MTime(path);
    return true;
}

std::optional<Versions::Latest> Versions::Current() {
    std::lock_guard lock(mutex_);
    if (path_.empty()) return std::nullopt;
    int64_t now = MTime(path_);
    // Tests for a different time, not a later one, so a file replaced by an older copy is read
    // too.
    if (now != 0 && now != mtime_) {
        // Stored before parsing, so a bad file is reported once and not on every call.
        mtime_ = now;
        std::ifstream in(path_);
        std::stringstream text;
        text << in.rdbuf();
        Latest l;
        std::string why;
        if (in && Parse(text.str(), l, why))
            latest_ = l;
        else
            std::cerr << "versions: " << path_ << " is not usable (" << why << "); keeping the last good one\n";
    }
    return latest_;
}
