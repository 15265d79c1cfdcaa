// The play field's costs, in a Release build:
// - one simulated frame (update, physics, routines; no rendering) of the real
//   game scene in a mid-run field of at least 40 live lines and 15 enemies:
//   median under 200 us, 99th percentile under 500 us (thread CPU time);
// - the whole process for 36,000 headless --autoplay frames (ten minutes of
//   play): under 12 s of CPU (user + system of the child, from wait4);
// - a restart (scene reload into a running field, then the new scene's first
//   frame): 99th percentile under 4 ms once textures are loaded;
// - launch to the first presented frame: under 250 ms (wall time of a child
//   that presents one frame through the dummy video driver and exits);
// - peak memory of a windowed autoplay run (start screen, menu, a run with
//   enemies, death, revive, results, the next run): at most 40 MB above a
//   blank window with a renderer presenting frames for as long (ru_maxrss of
//   each child). Under X when DISPLAY is set (e.g. Xvfb), else through the
//   dummy video driver; SDL_RENDER_DRIVER picks the renderer for both.
// The bounds are reported as counters; nothing here fails on a miss.
#include <SDL2/SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>
#include <vector>

#include "GameEntry.h"
#include "engine/platform/App.h"
#include "engine/ui/Button.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "field/enemies/EnemyCtr.h"
#include "field/LineGroup.h"
#include "field/PlayerCtr.h"
#include "flow/GameControll.h"
#include "flow/GameDataBase.h"
#include "flow/GameView.h"

namespace {

constexpr double kFrame = 1.0 / 60;

double ThreadCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

double Percentile(std::vector<double> v, double q) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    size_t i = std::min(v.size() - 1, size_t(q * double(v.size() - 1) + 0.5));
    return v[i];
}

void Report(benchmark::State& state, const std::vector<double>& us, double boundMedian, double boundP99) {
    state.counters["median_us"] = Percentile(us, 0.5);
    state.counters["p99_us"] = Percentile(us, 0.99);
    state.counters["max_us"] = Percentile(us, 1.0);
    if (boundMedian > 0) state.counters["median_bound_met"] = Percentile(us, 0.5) < boundMedian;
    if (boundP99 > 0) state.counters["p99_bound_met"] = Percentile(us, 0.99) < boundP99;
}

std::string Binary() {
    // The game sits next to the build tree's asset folder.
    return (std::filesystem::path(WHISKBOT_ASSET_DIR).parent_path() / "whiskbot").string();
}

std::string TempDir() {
    char tmpl[] = "/tmp/whiskbot-bench-XXXXXX";
    return mkdtemp(tmpl);
}

// The real game scene in a headless app without a platform (nothing is
// drawn), in a run, invulnerable so that nothing ends it.
struct Field {
    std::string dir = TempDir();
    App app;
    GameControll* ctr = nullptr;

    Field() {
        Log::SetEcho(false);
        AppOptions o;
        o.headless = true;
        o.dataDir = dir;
        o.seed = 7;
        app.Configure(o);
        GameControll::already1stLoad = true;
        GameControll::needRestartStatic = false;
        app.scene().Load(SetUpGame(app));
        Frames(2);
        ctr = GameControll::Instance();
        ctr->view->playBtn->onClick.Invoke();
        Frames(90);  // the start hop lands on floor 1
        ctr->BeHero();
    }
    ~Field() {
        app.scene().DestroyAll();
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
        Log::SetEcho(true);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) app.RunFrame(kFrame);
    }
    // Floors are built only while the last is under 50 units above the
    // player: lift the player's reference point while building, then put it
    // back before any frame runs. Mid-run scores pick the busier spawn bands.
    void BuildFloorsTo(int lastFloor, int score) {
        ctr->data->currentScore = score;
        Transform& t = ctr->player->transform();
        Vec3 keep = t.localPosition;
        while (ctr->lineGroupCtr->lastLineID < lastFloor) {
            t.localPosition.y = ctr->lineGroupCtr->theLastLineY;
            ctr->lineGroupCtr->SpawnLine();
        }
        t.localPosition = keep;
    }
    int LiveLines() const { return int(GameObject::FindGameObjectsWithTag("Line").size()); }
    int LiveEnemies() const {
        int n = 0;
        for (const Ref<EnemyCtr>& e : ctr->enemyList) n += e.get() != nullptr;
        return n;
    }
};

void BM_MidRunFrame(benchmark::State& state) {
    Field f;
    f.BuildFloorsTo(36, 60);
    f.Frames(120);  // enemies settle on their floors, routines start
    std::vector<double> us;
    int minLines = 1 << 30, minEnemies = 1 << 30;
    for (auto _ : state) {
        double t0 = ThreadCpuSeconds();
        f.app.RunFrame(kFrame);
        double t1 = ThreadCpuSeconds();
        state.SetIterationTime(t1 - t0);
        us.push_back((t1 - t0) * 1e6);
        if (us.size() % 100 == 0) {
            minLines = std::min(minLines, f.LiveLines());
            minEnemies = std::min(minEnemies, f.LiveEnemies());
        }
    }
    if (minLines < 40 || minEnemies < 15)
        state.SkipWithError("the field thinned out below 40 lines or 15 enemies");
    state.counters["min_live_lines"] = minLines;
    state.counters["min_live_enemies"] = minEnemies;
    Report(state, us, 200, 500);
}

void BM_Restart(benchmark::State& state) {
    Field f;
    std::vector<double> us;
    int warm = 5;
    for (auto _ : state) {
        f.Frames(30);  // a running field to reload from
        double t0 = ThreadCpuSeconds();
        GameControll::Instance()->ResetGame(true);
        f.app.RunFrame(kFrame);  // the reload, at the end of this frame
        f.app.RunFrame(kFrame);  // the new scene's first frame: the run starts
        double t1 = ThreadCpuSeconds();
        state.SetIterationTime(t1 - t0);
        if (warm > 0) {
            --warm;
            continue;
        }
        us.push_back((t1 - t0) * 1e6);
    }
    GameControll* ctr = GameControll::Instance();
    if (!ctr || ctr->gameState != GameStateEnum::PLAY) state.SkipWithError("restart did not start a run");
    Report(state, us, 0, 4000);
}

struct ChildRun {
    int status = -1;     // exit code, -1 when it did not exit normally
    double cpu = 0;      // user + system seconds
    double wall = 0;     // seconds from fork to exit
    double maxRssMb = 0; // peak resident memory
};

// Runs args[0] as a child with env added; its stdout goes to out (or nowhere).
ChildRun RunChild(const std::vector<std::string>& args, const std::vector<std::string>& env,
                  const std::string& out = "/dev/null") {
    ChildRun r;
    auto t0 = std::chrono::steady_clock::now();
    pid_t pid = fork();
    if (pid == 0) {
        for (const std::string& e : env) putenv(const_cast<char*>(e.c_str()));
        std::vector<char*> argv;
        for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        if (!freopen(out.c_str(), "w", stdout) || !freopen("/dev/null", "w", stderr)) _exit(126);
        execv(argv[0], argv.data());
        _exit(127);
    }
    int status = 0;
    rusage ru{};
    wait4(pid, &status, 0, &ru);
    r.wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    r.cpu = double(ru.ru_utime.tv_sec + ru.ru_stime.tv_sec) + double(ru.ru_utime.tv_usec + ru.ru_stime.tv_usec) * 1e-6;
    r.maxRssMb = double(ru.ru_maxrss) / 1024.0;  // kilobytes on Linux
    r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

void BM_AutoplayProcess36000Frames(benchmark::State& state) {
    std::vector<double> cpus;
    for (auto _ : state) {
        std::string dir = TempDir();
        ChildRun r = RunChild(
            {Binary(), "--headless", "--autoplay", "--frames", "36000", "--seed", "5", "--data-dir", dir},
            {"SDL_AUDIODRIVER=dummy"});
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
        if (r.status != 0) state.SkipWithError("the autoplay run failed");
        state.SetIterationTime(r.cpu);
        cpus.push_back(r.cpu);
        state.counters["wall_s"] = r.wall;
    }
    state.counters["cpu_s"] = Percentile(cpus, 0.5);
    state.counters["bound_met"] = Percentile(cpus, 0.5) < 12;
}

void BM_LaunchToFirstFrame(benchmark::State& state) {
    std::vector<double> ms;
    for (auto _ : state) {
        std::string dir = TempDir();
        // Windowed, one frame presented, then exit: an upper bound of launch
        // to the first presented frame (it includes the teardown).
        ChildRun r = RunChild({Binary(), "--frames", "1", "--data-dir", dir},
                              {"SDL_VIDEODRIVER=dummy", "SDL_AUDIODRIVER=dummy"});
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
        if (r.status != 0) state.SkipWithError("the one-frame run failed");
        state.SetIterationTime(r.wall);
        ms.push_back(r.wall * 1e3);
    }
    state.counters["median_ms"] = Percentile(ms, 0.5);
    state.counters["max_ms"] = Percentile(ms, 1.0);
    state.counters["bound_met"] = Percentile(ms, 0.5) < 250;
}

// The baseline: a window of the game's size with a renderer made as the
// game makes it, clearing and presenting frames at 60 a second.
int BlankWindow(double seconds) {
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
    SDL_Window* w = SDL_CreateWindow("blank", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 540, 960,
                                     SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    SDL_Renderer* r =
        w ? SDL_CreateRenderer(w, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC | SDL_RENDERER_TARGETTEXTURE)
          : nullptr;
    if (w && !r) r = SDL_CreateRenderer(w, -1, SDL_RENDERER_SOFTWARE);
    if (!r) return 1;
    Uint64 end = SDL_GetTicks64() + Uint64(seconds * 1000);
    for (int frame = 0; SDL_GetTicks64() < end; ++frame) {
        Uint64 t = SDL_GetTicks64();
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
        }
        SDL_SetRenderDrawColor(r, Uint8(frame), 0, 0, 255);
        SDL_RenderClear(r);
        SDL_RenderPresent(r);
        Uint64 spent = SDL_GetTicks64() - t;
        if (spent < 16) SDL_Delay(Uint32(16 - spent));
    }
    SDL_DestroyRenderer(r);
    SDL_DestroyWindow(w);
    SDL_Quit();
    return 0;
}

std::string& SelfPath() {
    static std::string p;
    return p;
}

// A number after "key": in a JSON line, or -1.
long JsonInt(const std::string& text, const std::string& key) {
    size_t at = text.rfind("\"" + key + "\":");
    if (at == std::string::npos) return -1;
    return std::strtol(text.c_str() + at + key.size() + 3, nullptr, 10);
}

void BM_PeakMemoryWindowed(benchmark::State& state) {
    const char* display = std::getenv("DISPLAY");
    bool x11 = display && *display;
    std::vector<std::string> env = {"SDL_AUDIODRIVER=dummy"};
    if (!x11) env.push_back("SDL_VIDEODRIVER=dummy");
    // The autoplayer rarely dies on its own: a quicker bottom enemy ends a
    // run within about ten seconds, so 2,400 frames of 1/60 s see the start
    // screen, the menu, runs among enemies, deaths with the revive offer, the
    // results and the next runs.
    const std::string frames = "2400";
    std::vector<double> game, blank, above;
    for (auto _ : state) {
        std::string dir = TempDir();
        std::string out = dir + "/state.json", config = dir + "/config.json";
        std::ofstream(config) << R"({"sceneValues": {"bottomKillSpeed": 4}})";
        ChildRun g = RunChild({Binary(), "--autoplay", "--frames", frames, "--fixed-dt", "0.0166667", "--seed", "5",
                               "--config", config, "--data-dir", dir, "--dump-state"},
                              env, out);
        std::ifstream in(out);
        std::stringstream text;
        text << in.rdbuf();
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
        if (g.status != 0) {
            state.SkipWithError("the windowed autoplay run failed");
            break;
        }
        if (JsonInt(text.str(), "bestScore") <= 0) {
            state.SkipWithError("the autoplay run never reached the results");
            break;
        }
        ChildRun b = RunChild({SelfPath(), "--blank-window", std::to_string(g.wall)}, env);
        if (b.status != 0) {
            state.SkipWithError("the blank window could not be opened");
            break;
        }
        state.SetIterationTime(g.wall);
        game.push_back(g.maxRssMb);
        blank.push_back(b.maxRssMb);
        above.push_back(g.maxRssMb - b.maxRssMb);
    }
    state.counters["x11"] = x11;
    state.counters["game_mb"] = Percentile(game, 0.5);
    state.counters["blank_mb"] = Percentile(blank, 0.5);
    state.counters["above_mb"] = Percentile(above, 0.5);
    state.counters["bound_met"] = !above.empty() && Percentile(above, 0.5) <= 40;
}

}  // namespace

BENCHMARK(BM_MidRunFrame)->UseManualTime()->Iterations(3000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Restart)->UseManualTime()->Iterations(205)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_AutoplayProcess36000Frames)->UseManualTime()->Iterations(3)->Unit(benchmark::kSecond);
BENCHMARK(BM_LaunchToFirstFrame)->UseManualTime()->Iterations(10)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PeakMemoryWindowed)->UseManualTime()->Iterations(1)->Unit(benchmark::kSecond);

int main(int argc, char** argv) {
    if (argc == 3 && std::string(argv[1]) == "--blank-window") return BlankWindow(std::atof(argv[2]));
    SelfPath() = std::filesystem::canonical("/proc/self/exe").string();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
