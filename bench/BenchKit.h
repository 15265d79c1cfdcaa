#pragma once
// What the benchmark programs share: sample statistics, the thread's CPU
// clock, a scratch folder and the game's binary.
#include <stdlib.h>
#include <time.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

// The sample at quantile q (0..1) of v, by nearest rank; 0 without samples.
inline double Percentile(std::vector<double> v, double q) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    size_t i = std::min(v.size() - 1, size_t(q * double(v.size() - 1) + 0.5));
    return v[i];
}
inline double Median(std::vector<double> v) { return Percentile(std::move(v), 0.5); }

inline double ThreadCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

// A new empty folder under /tmp; the caller removes it.
inline std::string TempDir() {
    char tmpl[] = "/tmp/whiskbot-bench-XXXXXX";
    return mkdtemp(tmpl);
}

// The game binary of this build tree: it sits next to the asset folder.
inline std::string Binary() {
    return (std::filesystem::path(WHISKBOT_ASSET_DIR).parent_path() / "whiskbot").string();
}
