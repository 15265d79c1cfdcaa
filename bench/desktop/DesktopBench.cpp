// The game as a desktop program, the real binary in a window, Release build:
// - in the background for 10 s (the script sends the app there, as a
//   minimised window does): the whole process under 2 % of a core, no frame
//   presented; with the default renderer (software) and with OpenGL;
// - still screens for 10 s with the default (software) renderer, the main
//   thread's share of a core: the menu at most 5 %, the skin store and the
//   results (after a run ended by a fall) untouched at most 10 %;
// - the mix of a minute of --autoplay, recorded through SDL's disk audio driver:
//   no sample at full scale, peak at most -1 dBFS, mean within +-0.005; the
//   RMS is reported beside them.
// CPU is read from /proc for the window between two state dumps of the
// script (they carry framesPresented). Under the X server of DISPLAY, else
// under an Xvfb started here, else through SDL's dummy video driver. The
// bounds are reported as counters; nothing here fails on a miss.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <csignal>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

#include "BenchKit.h"
#include "XServer.h"
#include "engine/storage/Settings.h"
#include "flow/GameDataBase.h"

namespace {
XServer& X() {
    static XServer x;
    return x;
}

bool UnderX() { return !X().display.empty(); }

// The video side of a child's environment: the X server, else SDL's dummy driver.
void AddVideo(std::vector<std::string>& env) {
    env.push_back(UnderX() ? "DISPLAY=" + X().display : "SDL_VIDEODRIVER=dummy");
}

// utime + stime in seconds of a process (tid == pid) or of one of its threads.
double CpuSeconds(pid_t pid, pid_t tid) {
    std::string path = "/proc/" + std::to_string(pid) + (tid ? "/task/" + std::to_string(tid) : "") + "/stat";
    std::ifstream f(path);
    std::string text((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    size_t close = text.rfind(')');
    if (close == std::string::npos) return -1;
    // Fields after the command: state is the 3rd; utime and stime the 14th and 15th.
    std::vector<std::string> fields;
    size_t at = close + 2;
    while (at < text.size() && fields.size() < 13) {
        size_t sp = text.find(' ', at);
        fields.push_back(text.substr(at, sp - at));
        at = sp == std::string::npos ? text.size() : sp + 1;
    }
    if (fields.size() < 13) return -1;
    return (std::stod(fields[11]) + std::stod(fields[12])) / double(sysconf(_SC_CLK_TCK));
}

long JsonInt(const std::string& text, const std::string& key) {
    size_t at = text.rfind("\"" + key + "\":");
    if (at == std::string::npos) return -1;
    return std::strtol(text.c_str() + at + key.size() + 3, nullptr, 10);
}

// What the child did between its first two state dumps.
struct Window {
    bool ok = false;
    double wall = 0, process = 0, mainThread = 0;  // seconds
    long presented = -1;                            // frames presented in between
    std::string last;                               // the last dump
};

// Runs the game windowed with script and env; samples its CPU at each
// "dump" line it prints.
Window RunScripted(const std::string& script, const std::vector<std::string>& env, bool cheat = false,
                   const char* fixedDt = nullptr) {
    std::string dir = TempDir();
    std::ofstream(dir + "/script.txt") << script;
    if (cheat) {
        // The debug panel on (its invulnerability), as the field scenarios have it.
        Settings store;
        if (!store.Open(dir + "/settings.db")) return {};
        store.SetInt(std::string(SaveKey::Cheat), 1);
        store.Close();
    }
    int fds[2];
    if (pipe(fds) != 0) return {};
    pid_t pid = fork();
    if (pid == 0) {
        for (const std::string& e : env) putenv(const_cast<char*>(e.c_str()));
        dup2(fds[1], 1);
        close(fds[0]);
        if (!freopen("/dev/null", "w", stderr)) _exit(126);
        std::string bin = Binary(), s = dir + "/script.txt";
        if (fixedDt)
            execl(bin.c_str(), bin.c_str(), "--seed", "1", "--fixed-dt",
                  fixedDt, "--data-dir", dir.c_str(), "--script", s.c_str(), nullptr);
        else
            execl(bin.c_str(), bin.c_str(), "--seed", "3", "--data-dir", dir.c_str(), "--script", s.c_str(), nullptr);
        _exit(127);
    }
    close(fds[1]);
    FILE* out = fdopen(fds[0], "r");
    struct Sample {
        double t, process, main;
        long presented;
    };
    std::vector<Sample> samples;
    std::string last;
    char line[1 << 16];
    while (out && std::fgets(line, sizeof line, out)) {
        std::string text = line;
        if (text.find("\"framesPresented\"") == std::string::npos) continue;
        double t = std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
        samples.push_back({t, CpuSeconds(pid, 0), CpuSeconds(pid, pid), JsonInt(text, "framesPresented")});
        last = text;
    }
    if (out) std::fclose(out);
    int status = 0;
    waitpid(pid, &status, 0);
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
    Window w;
    if (samples.size() < 2 || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return w;
    w.ok = true;
    w.wall = samples[1].t - samples[0].t;
    w.process = samples[1].process - samples[0].process;
    w.mainThread = samples[1].main - samples[0].main;
    w.presented = samples[1].presented - samples[0].presented;
    w.last = last;
    return w;
}

// The game's default renderer (software on the desktop), or OpenGL.
std::vector<std::string> Env(bool opengl = false) {
    std::vector<std::string> env = {"SDL_AUDIODRIVER=dummy"};
    AddVideo(env);
    if (opengl) env.push_back("SDL_RENDER_DRIVER=opengl");
    return env;
}

void Report(benchmark::State& state, const Window& w) {
    state.counters["x11"] = UnderX();
    state.counters["wall_s"] = w.wall;
    state.counters["process_core_pct"] = w.wall > 0 ? 100 * w.process / w.wall : 0;
    state.counters["main_thread_core_pct"] = w.wall > 0 ? 100 * w.mainThread / w.wall : 0;
    state.counters["presented"] = double(w.presented);
}

// arg 0: the default renderer (software), 1: OpenGL.
void BM_BackgroundTenSeconds(benchmark::State& state) {
    Window w;
    for (auto _ : state) {
        // Background frames come ten a second: 100 of them are 10 s.
        w = RunScripted("15 tap Canvas/StartScreen\n60 background\n70 dump\n170 dump\n171 quit\n", Env(state.range(0)));
        if (!w.ok) {
            state.SkipWithError("the windowed run failed");
            break;
        }
        state.SetIterationTime(w.wall);
    }
    Report(state, w);
    state.counters["bound_met"] = w.ok && 100 * w.process / w.wall < 2 && w.presented == 0;
}

// A still screen for 10 s (300 frames at the ambient 30 fps) once the script
// has stopped touching it, the default (software) renderer: the main thread's
// share of a core, and the frames presented, under bound percent.
void StillScreen(benchmark::State& state, const std::string& script, int from, double bound, const char* fsm,
                 bool cheat = false, const char* fixedDt = nullptr) {
    Window w;
    for (auto _ : state) {
        std::string s = script + std::to_string(from) + " dump\n" + std::to_string(from + 300) + " dump\n" +
                        std::to_string(from + 301) + " quit\n";
        w = RunScripted(s, Env(), cheat, fixedDt);
        if (!w.ok) {
            state.SkipWithError("the windowed run failed");
            break;
        }
        if (w.last.find(std::string("\"fsmState\":\"") + fsm + "\"") == std::string::npos) {
            state.SkipWithError("the run was not on the screen measured");
            break;
        }
        state.SetIterationTime(w.wall);
    }
    Report(state, w);
    state.counters["bound_pct"] = bound;
    state.counters["bound_met"] = w.ok && 100 * w.mainThread / w.wall <= bound;
}

void BM_StillMenuTenSeconds(benchmark::State& state) { StillScreen(state, "15 tap Canvas/StartScreen\n", 90, 5, "Menu"); }

void BM_StoreUntouchedTenSeconds(benchmark::State& state) {
    StillScreen(state, "15 tap Canvas/StartScreen\n40 tap Canvas/MenuView/Skin\n", 120, 10, "Menu");
}

// A run that ends by a fall, frame for frame (a fixed frame time, seed 1):
// invulnerable, the player climbs to floor 7, a half floor, and jumps off its
// open end; the death sequence is over by frame 805 and the results show.
std::string FallToResults() {
    std::string s = "15 tap Canvas/StartScreen\n25 tap Canvas/MenuView/Play\n40 tap Canvas/GameView/Cheat/WuDi\n";
    const int pulls[][3] = {{150, 0, -400}, {235, 0, -400}, {320, 0, -400}, {405, 60, -400},
                            {485, 0, -400}, {570, 0, -400}, {660, -150, -150}};
    for (const auto& [f, dx, dy] : pulls) {
        s += std::to_string(f) + " down 540 800\n";
        for (int k : {1, 2})
            s += std::to_string(f + 2 * k) + " move " + std::to_string(540 + dx * k / 2) + " " +
                 std::to_string(800 + dy * k / 2) + "\n";
        s += std::to_string(f + 6) + " up\n";
    }
    return s;
}

void BM_ResultsUntouchedTenSeconds(benchmark::State& state) {
    StillScreen(state, FallToResults(), 835, 10, "Over", true, "0.0166667");
}

void BM_AutoplayMixSixtySeconds(benchmark::State& state) {
    for (auto _ : state) {
        std::string dir = TempDir();
        std::string raw = dir + "/mix.raw";
        pid_t pid = fork();
        if (pid == 0) {
            std::vector<std::string> env = {"SDL_AUDIODRIVER=disk", "SDL_DISKAUDIOFILE=" + raw};
            AddVideo(env);
            for (const std::string& e : env) putenv(const_cast<char*>(e.c_str()));
            if (!freopen("/dev/null", "w", stdout) || !freopen("/dev/null", "w", stderr)) _exit(126);
            std::string bin = Binary();
            execl(bin.c_str(), bin.c_str(), "--autoplay", "--seed", "7", "--data-dir", dir.c_str(), nullptr);
            _exit(127);
        }
        // A minute of wall time whatever the frame rate; SIGINT reaches the
        // game as a quit request.
        std::this_thread::sleep_for(std::chrono::seconds(60));
        kill(pid, SIGINT);
        int status = 0;
        waitpid(pid, &status, 0);
        // The mixer's own format, which the disk driver writes as it is:
        // mono float samples at 22.05 kHz.
        std::ifstream f(raw, std::ios::binary);
        std::vector<float> s;
        float x;
        while (f.read(reinterpret_cast<char*>(&x), sizeof x)) s.push_back(x);
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || s.empty()) {
            state.SkipWithError("the recorded autoplay run failed");
            break;
        }
        double sum = 0, squares = 0;
        float peak = 0;
        long full = 0;
        for (float v : s) {
            sum += v;
            squares += double(v) * v;
            peak = std::max(peak, std::fabs(v));
            if (std::fabs(v) >= 32767.0f / 32768.0f) ++full;
        }
        double mean = sum / double(s.size()), rms = std::sqrt(squares / double(s.size()));
        double peakDb = 20 * std::log10(std::max(peak, 1e-9f));
        state.SetIterationTime(double(s.size()) / 22050);
        state.counters["seconds"] = double(s.size()) / 22050;
        state.counters["full_scale_samples"] = double(full);
        state.counters["peak_dbfs"] = peakDb;
        state.counters["mean"] = mean;
        state.counters["rms_dbfs"] = 20 * std::log10(std::max(rms, 1e-9));
        state.counters["bound_met"] = full == 0 && peakDb <= -1.0 + 1e-3 && std::fabs(mean) <= 0.005;
    }
}
}  // namespace

BENCHMARK(BM_BackgroundTenSeconds)->Arg(0)->Arg(1)->UseManualTime()->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(BM_StillMenuTenSeconds)->UseManualTime()->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(BM_StoreUntouchedTenSeconds)->UseManualTime()->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(BM_ResultsUntouchedTenSeconds)->UseManualTime()->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(BM_AutoplayMixSixtySeconds)->UseManualTime()->Iterations(1)->Unit(benchmark::kSecond);

BENCHMARK_MAIN();
