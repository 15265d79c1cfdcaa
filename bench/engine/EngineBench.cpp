#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <sys/resource.h>
#include <vector>

#include "BenchKit.h"
#include "engine/platform/App.h"
#include "engine/core/Log.h"
#include "engine/storage/Settings.h"
#include "engine/core/Time.h"

namespace {
struct Spinner : Cloneable<Spinner> {
    float angle = 0;
    void Update() override {
        angle += 90.0f * Time::deltaTime();
        transform().localRotation = Quat::EulerZ(angle);
    }
};


// 301 objects in a shallow tree; 100 of them update each frame.
void Build300(Scene& s) {
    GameObject* root = s.CreateObject("root");
    for (int i = 0; i < 30; ++i) {
        GameObject* group = s.CreateObject("group" + std::to_string(i), root);
        for (int j = 0; j < 9; ++j) {
            GameObject* g = s.CreateObject("item" + std::to_string(j), group);
            if ((i * 9 + j) % 27 < 10) g->AddComponent<Spinner>();  // 100 of 270
        }
    }
}

struct BenchApp {
    std::string dir = TempDir();
    App app;
    BenchApp() {
        Log::SetEcho(false);
        AppOptions o;
        o.headless = true;
        o.dataDir = dir;
        o.seed = 1;
        app.Configure(o);
    }
    ~BenchApp() {
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
};

// A frame's update of 300 objects in a headless app: nothing is drawn.
void BM_UndrawnFrameOf300Objects(benchmark::State& state) {
    BenchApp b;
    b.app.scene().Load(Build300);
    b.app.RunFrame(1.0 / 60);
    for (auto _ : state) b.app.RunFrame(1.0 / 60);
    state.counters["objects"] = double(b.app.scene().objectCount());
}
BENCHMARK(BM_UndrawnFrameOf300Objects)->Repetitions(5)->ReportAggregatesOnly(true);

// 10,000 writes back to back, each timed on the wall clock. A write during
// which the scheduler took the core away (an involuntary context switch, as
// on a loaded machine) is counted apart: its time is the machine's, not the
// store's. A write that blocked (a voluntary switch: waiting on a lock or a
// sync) counts as the store's. Bound: no write of the store's own stalls the
// main thread for 2 ms.
void BM_SettingsWrite(benchmark::State& state) {
    std::string dir = TempDir();
    Settings s;
    s.Open(dir + "/settings.db");
    std::vector<double> us, own;
    us.reserve(20000);
    own.reserve(20000);
    int i = 0, preempted = 0, blocked = 0;
    uintmax_t walPeak = 0;  // the log's file, sampled outside the timed writes
    for (auto _ : state) {
        rusage r0{}, r1{};
        getrusage(RUSAGE_THREAD, &r0);
        auto t0 = std::chrono::steady_clock::now();
        s.SetInt("WhiskbotGoldCoin", ++i);
        auto t1 = std::chrono::steady_clock::now();
        getrusage(RUSAGE_THREAD, &r1);
        double t = std::chrono::duration<double, std::micro>(t1 - t0).count();
        us.push_back(t);
        blocked += r1.ru_nvcsw != r0.ru_nvcsw;
        if (r1.ru_nivcsw != r0.ru_nivcsw) ++preempted;
        else own.push_back(t);
        std::error_code ec;
        if (i % 500 == 0) walPeak = std::max(walPeak, std::filesystem::file_size(dir + "/settings.db-wal", ec) * !ec);
    }
    std::sort(us.begin(), us.end());
    std::sort(own.begin(), own.end());
    if (!us.empty()) {
        auto at = [&](double q) { return us[std::min(us.size() - 1, size_t(double(us.size()) * q))]; };
        state.counters["p50_us"] = at(0.5);
        state.counters["p99_us"] = at(0.99);
        state.counters["p999_us"] = at(0.999);
        state.counters["max_us"] = us.back();
        state.counters["max_us_not_preempted"] = own.empty() ? 0 : own.back();
        state.counters["preempted_writes"] = preempted;
        state.counters["blocked_writes"] = blocked;
        state.counters["max_bound_met"] = !own.empty() && own.back() < 2000;
        state.counters["wal_peak_mb"] = double(walPeak) / (1 << 20);
    }
    s.Close();
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
}
BENCHMARK(BM_SettingsWrite)->Iterations(10000);

// The same writes while another program holds a write transaction on the
// file, each followed by the frame's retry: every one waits in memory. Bound:
// no write or retry holds the main thread for 2 ms (the file's own busy wait
// would be two seconds).
void BM_SettingsWriteWhileLocked(benchmark::State& state) {
    std::string dir = TempDir();
    Settings s;
    s.Open(dir + "/settings.db");
    sqlite3* other = nullptr;
    sqlite3_open((dir + "/settings.db").c_str(), &other);
    sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    std::vector<double> us;
    us.reserve(2000);
    int i = 0;
    for (auto _ : state) {
        auto t0 = std::chrono::steady_clock::now();
        s.SetInt("WhiskbotGoldCoin", ++i);
        s.RetryPending();
        us.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count());
    }
    std::sort(us.begin(), us.end());
    if (!us.empty()) {
        state.counters["p99_us"] = us[std::min(us.size() - 1, size_t(double(us.size()) * 0.99))];
        state.counters["max_us"] = us.back();
        state.counters["max_bound_met"] = us.back() < 2000;
        state.counters["waiting_changes"] = double(s.pendingChanges());
    }
    sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    s.Close();
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
}
BENCHMARK(BM_SettingsWriteWhileLocked)->Iterations(2000);

void BM_ReloadOf300Objects(benchmark::State& state) {
    BenchApp b;
    b.app.scene().Load(Build300);
    for (auto _ : state) b.app.scene().Load(Build300);
}
BENCHMARK(BM_ReloadOf300Objects)->Repetitions(5)->ReportAggregatesOnly(true);
}  // namespace

BENCHMARK_MAIN();
