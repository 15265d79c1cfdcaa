#pragma once
#include <mutex>
#include <string>
#include <unordered_set>

// Which failures have been logged already, so each is logged once. Picture
// decoders on several threads ask it.
class OnceReports {
public:
    // True the first time key is seen.
    bool First(const std::string& key) {
        std::lock_guard<std::mutex> lock(mutex_);
        return seen_.insert(key).second;
    }
    // Logs "resources: no <what> "<path>"" the first time it is missing.
    void Missing(const std::string& what, const std::string& path);
    void Clear() {
        std::lock_guard<std::mutex> lock(mutex_);
        seen_.clear();
    }

private:
    std::mutex mutex_;
    std::unordered_set<std::string> seen_;
};
