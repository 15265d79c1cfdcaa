// The play field's costs, in a Release build:
// - FieldFrame/floors:N: one simulated frame (update, physics, routines; no
//   rendering) of the real game scene in a mid-run field built up to floor N
//   (10, 36, 70, 100), thread CPU time; the enemies it holds are counted.
//   Beside it, in the same run, one raw Box2D step of a copy of the same
//   bodies and shapes. Bounds at 36 floors: median under 40 us and at most
//   1.6 x the raw step. FieldFrameGrowth: the growth per live scene object
//   between 10 and 100 floors, at most 0.3 us;
// - SoftwareWindowFrame/height:N: one frame of the 36-floor field in a
//   window N pixels high (540 x 960, the default window, and 1080 x 1920),
//   bloom on, drawn in full (frame reuse off) with SDL's software renderer
//   and presented: update, draw, glow, present, in the process's CPU time.
//   Bounds: median under 3 ms at 540 x 960, under 8 ms at 1080 x 1920.
//   OpenGLWindowFrame: the same through SDL's OpenGL renderer (llvmpipe on
//   a machine without a GPU, whose threads the process's CPU time counts),
//   side by side; the desktop's default renderer is chosen by these two.
//   Windows are under the X server of DISPLAY, else under an Xvfb started
//   here, else (software only) the dummy video driver;
// - the whole process for 36,000 headless --autoplay frames (ten minutes of
//   play): under 1 s of CPU (user + system of the child, from wait4);
// - WindowedAutoplayAgainstBaseline: the same 1,200-frame windowed autoplay
//   run (dummy video driver, seed 5, fixed frame time) of this build and of
//   the older build's binary named by WHISKBOT_BASELINE_BINARY, taking
//   turns: this one's CPU at most half the other's;
// - a restart into a running field with the software renderer and its
//   textures loaded, up to the new scene's first drawn frame (at the default
//   540 x 960 window's resolution): 99th percentile under 8 ms;
// - launch to the first presented frame: under 100 ms (wall time from the
//   fork of a child presenting through the dummy video driver to its log's
//   "window: first frame presented" line on its stderr); the time to its exit
//   after that one frame and the whole run's CPU time are counters beside it;
// - peak memory of a windowed autoplay run (start screen, menu, a run with
//   enemies, death, revive, results, the next run) against a blank window
//   with the same renderer presenting frames for as long (ru_maxrss of each
//   child), with the default (software) renderer and with OpenGL: at most
//   25 MB above. Under the X server as above, else the dummy video driver;
//   the output says which.
// The bounds are reported as counters; nothing here fails on a miss.
#include <SDL2/SDL.h>
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>
#include <signal.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include "BenchGame.h"
#include "BenchKit.h"
#include "XServer.h"
#include <vector>

#include "GameEntry.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/App.h"
#include "engine/platform/Platform.h"
#include "engine/render/gfx/GfxDevice.h"
#include "engine/ui/Button.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "field/enemies/EnemyCtr.h"
#include "field/LineGroup.h"
#include "field/PlayerCtr.h"
#include "flow/GameControll.h"
#include "flow/GameDataBase.h"
#include "flow/GameView.h"

namespace {

void Report(benchmark::State& state, const std::vector<double>& us, double boundMedian, double boundP99) {
    state.counters["median_us"] = Percentile(us, 0.5);
    state.counters["p99_us"] = Percentile(us, 0.99);
    state.counters["max_us"] = Percentile(us, 1.0);
    if (boundMedian > 0) state.counters["median_bound_met"] = Percentile(us, 0.5) < boundMedian;
    if (boundP99 > 0) state.counters["p99_bound_met"] = Percentile(us, 0.99) < boundP99;
}

// The game in a run, invulnerable so that nothing ends it.
struct Field : BenchGame {
    explicit Field(bool draws = false, bool windowed = false) : BenchGame(draws, windowed) {
        ctr->view->playBtn->onClick.Invoke();
        Frames(90);  // the start hop lands on floor 1
        ctr->BeHero();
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

// A copy of the scene's Box2D world (bodies, fixtures, velocities), stepped
// on its own as the engine steps its world.
struct RawWorld {
    b2World world{b2Vec2(0, -9.81f)};
    explicit RawWorld(const b2World& from) {
        world.SetGravity(from.GetGravity());
        world.SetAllowSleeping(from.GetAllowSleeping());
        for (const b2Body* b = from.GetBodyList(); b; b = b->GetNext()) {
            b2BodyDef def;
            def.type = b->GetType();
            def.position = b->GetPosition();
            def.angle = b->GetAngle();
            def.linearVelocity = b->GetLinearVelocity();
            def.angularVelocity = b->GetAngularVelocity();
            def.gravityScale = b->GetGravityScale();
            def.fixedRotation = b->IsFixedRotation();
            def.bullet = b->IsBullet();
            def.awake = b->IsAwake();
            def.allowSleep = b->IsSleepingAllowed();
            def.enabled = b->IsEnabled();
            b2Body* copy = world.CreateBody(&def);
            for (const b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) {
                b2FixtureDef fd;
                fd.shape = f->GetShape();
                fd.density = f->GetDensity();
                fd.friction = f->GetFriction();
                fd.restitution = f->GetRestitution();
                fd.isSensor = f->IsSensor();
                fd.filter = f->GetFilterData();
                copy->CreateFixture(&fd);
            }
        }
    }
};

struct FrameFigures {
    double medianUs = 0;
    double objects = 0;
};
std::map<int, FrameFigures>& FrameResults() {
    static std::map<int, FrameFigures> r;
    return r;
}

void BM_FieldFrame(benchmark::State& state) {
    const int floors = int(state.range(0));
    Field f;
    f.BuildFloorsTo(floors, 60);
    f.Frames(120);  // enemies settle on their floors, routines start
    std::vector<double> us;
    int enemies = 1 << 30;
    for (auto _ : state) {
        double t0 = ThreadCpuSeconds();
        f.app.RunFrame(kFrame);
        double t1 = ThreadCpuSeconds();
        state.SetIterationTime(t1 - t0);
        us.push_back((t1 - t0) * 1e6);
        if (us.size() % 100 == 0) enemies = std::min(enemies, f.LiveEnemies());
    }
    // The same bodies and shapes in Box2D alone, stepped as the engine does.
    std::vector<double> raw;
    if (const b2World* w = PhysicsWorld::Of(&f.app.scene())->box2dWorld()) {
        RawWorld copy(*w);
        for (int i = 0; i < 3000; ++i) {
            double t0 = ThreadCpuSeconds();
            copy.world.Step(float(Time::fixedDeltaTime()), 8, 3);
            raw.push_back((ThreadCpuSeconds() - t0) * 1e6);
        }
    }
    double median = Percentile(us, 0.5), rawMedian = Percentile(raw, 0.5);
    state.SetLabel("floors:" + std::to_string(floors) + " enemies:" + std::to_string(enemies));
    state.counters["floors"] = floors;
    state.counters["min_live_enemies"] = enemies;
    state.counters["objects"] = double(f.app.scene().objectCount());
    state.counters["raw_step_us"] = rawMedian;
    state.counters["frame_per_raw_step"] = rawMedian > 0 ? median / rawMedian : 0;
    Report(state, us, floors == 36 ? 40 : 0, 0);
    if (floors == 36) state.counters["ratio_bound_met"] = rawMedian > 0 && median <= 1.6 * rawMedian;
    FrameResults()[floors] = {median, double(f.app.scene().objectCount())};
}

void BM_FieldFrameGrowth(benchmark::State& state) {
    for (auto _ : state) {
    }
    auto& r = FrameResults();
    if (!r.count(10) || !r.count(100)) {
        state.SkipWithError("run with the FieldFrame series first");
        return;
    }
    double growth = (r[100].medianUs - r[10].medianUs) / std::max(1.0, r[100].objects - r[10].objects);
    state.counters["us_per_object"] = growth;
    state.counters["bound_met"] = growth <= 0.3;
}

XServer& X() {
    static XServer x;
    return x;
}

double ProcessCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

// The app's window: the only one open.
SDL_Window* OpenWindow() {
    for (Uint32 id = 1; id < 64; ++id)
        if (SDL_Window* w = SDL_GetWindowFromID(id)) return w;
    return nullptr;
}

// One frame of the 36-floor field in a window height pixels high, drawn in
// full (frame reuse off) and presented: update, draw, glow, present, in the
// process's CPU time (OpenGL's llvmpipe draws on threads of its own).
void WindowFrame(benchmark::State& state, bool opengl, double boundUs) {
    const int height = int(state.range(0)), width = height * 9 / 16;
    if (opengl && X().display.empty()) {
        state.SkipWithError("OpenGL needs an X server (Xvfb)");
        return;
    }
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    setenv("SDL_RENDER_DRIVER", opengl ? "opengl" : "software", 1);
    if (X().display.empty()) {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
    } else {
        setenv("SDL_VIDEODRIVER", "x11", 1);
        setenv("DISPLAY", X().display.c_str(), 1);
    }
    Field f(true, true);
    GfxDevice* dev = GfxDevice::Last();
    SDL_Window* window = OpenWindow();
    if (!dev || !window || dev->software() == opengl) {
        state.SkipWithError("no window with that renderer");
        return;
    }
    SDL_SetWindowSize(window, width, height);
    f.BuildFloorsTo(36, 60);
    f.Frames(120);
    GfxDevice::SetFrameReuse(false);
    f.Frames(10);  // textures and copies made at the window's resolution
    std::vector<double> us, wallUs;
    int64_t presented = f.app.platform()->framesPresented();
    for (auto _ : state) {
        double t0 = ProcessCpuSeconds();
        auto w0 = std::chrono::steady_clock::now();
        f.app.RunFrame(kFrame);
        double t1 = ProcessCpuSeconds();
        state.SetIterationTime(t1 - t0);
        us.push_back((t1 - t0) * 1e6);
        wallUs.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - w0).count());
    }
    GfxDevice::SetFrameReuse(true);
    // The child processes of later benchmarks choose their own.
    unsetenv("SDL_RENDER_DRIVER");
    unsetenv("SDL_VIDEODRIVER");
    state.SetLabel(std::string(X().display.empty() ? "video:dummy" : "video:x11") +
                   (opengl ? " renderer:opengl" : " renderer:software"));
    state.counters["target_w"] = dev->targetWidth();
    state.counters["target_h"] = dev->targetHeight();
    state.counters["presented_per_frame"] =
        double(f.app.platform()->framesPresented() - presented) / double(std::max<size_t>(1, us.size()));
    state.counters["wall_median_us"] = Percentile(wallUs, 0.5);
    Report(state, us, boundUs, 0);
}

void BM_SoftwareWindowFrame(benchmark::State& state) { WindowFrame(state, false, state.range(0) == 960 ? 3000 : 8000); }
void BM_OpenGLWindowFrame(benchmark::State& state) { WindowFrame(state, true, 0); }

void BM_RestartToFirstDrawnFrame(benchmark::State& state) {
    Field f(true);
    GfxDevice* dev = GfxDevice::Last();
    if (!dev) {
        state.SkipWithError("no renderer");
        return;
    }
    dev->FitOutput(540, 960);  // drawn as in the game's default window
    std::vector<double> us;
    int warm = 5;
    for (auto _ : state) {
        f.Frames(30);  // a running field to reload from
        DrawScene(f.app.scene(), *dev);
        double t0 = ThreadCpuSeconds();
        GameControll::Instance()->ResetGame(true);
        f.app.RunFrame(kFrame);  // the reload, at the end of this frame
        f.app.RunFrame(kFrame);  // the new scene's first frame: the run starts
        DrawScene(f.app.scene(), *dev);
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
    Report(state, us, 0, 8000);
}

struct ChildRun {
    int status = -1;     // exit code, -1 when it did not exit normally
    double cpu = 0;      // user + system seconds
    double wall = 0;     // seconds from fork to exit
    double maxRssMb = 0; // peak resident memory
};

// Starts args[0] as a child with env added, its stdout to out and its
// stderr to errFd (or nowhere when -1).
pid_t Spawn(const std::vector<std::string>& args, const std::vector<std::string>& env, const std::string& out,
            int errFd = -1) {
    pid_t pid = fork();
    if (pid == 0) {
        for (const std::string& e : env) putenv(const_cast<char*>(e.c_str()));
        std::vector<char*> argv;
        for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        if (!freopen(out.c_str(), "w", stdout)) _exit(126);
        if (errFd >= 0 ? dup2(errFd, 2) < 0 : !freopen("/dev/null", "w", stderr)) _exit(126);
        execv(argv[0], argv.data());
        _exit(127);
    }
    return pid;
}

double CpuSeconds(const rusage& ru) {
    return double(ru.ru_utime.tv_sec + ru.ru_stime.tv_sec) + double(ru.ru_utime.tv_usec + ru.ru_stime.tv_usec) * 1e-6;
}

// Runs args[0] as a child with env added; its stdout goes to out (or nowhere).
ChildRun RunChild(const std::vector<std::string>& args, const std::vector<std::string>& env,
                  const std::string& out = "/dev/null") {
    ChildRun r;
    auto t0 = std::chrono::steady_clock::now();
    pid_t pid = Spawn(args, env, out);
    int status = 0;
    rusage ru{};
    wait4(pid, &status, 0, &ru);
    r.wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    r.cpu = CpuSeconds(ru);
    r.maxRssMb = double(ru.ru_maxrss) / 1024.0;  // kilobytes on Linux
    r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

struct LaunchRun {
    double toLine = -1;  // seconds from fork to the line, -1 when it never came
    double toExit = 0;   // seconds from fork to exit
    double cpu = 0;      // user + system seconds of the whole run
    int status = -1;
};

// Runs args[0] with env added, timing the first stderr line that holds line.
LaunchRun RunChildUntilLine(const std::vector<std::string>& args, const std::vector<std::string>& env,
                            const std::string& line) {
    LaunchRun r;
    int fds[2];
    if (pipe(fds) != 0) return r;
    auto t0 = std::chrono::steady_clock::now();
    pid_t pid = Spawn(args, env, "/dev/null", fds[1]);
    close(fds[1]);
    std::string seen;
    char buf[4096];
    for (ssize_t n; (n = read(fds[0], buf, sizeof buf)) > 0 || (n < 0 && errno == EINTR);) {
        if (n < 0 || r.toLine >= 0) continue;
        seen.append(buf, size_t(n));
        if (seen.find(line) != std::string::npos)
            r.toLine = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        else if (size_t cut = seen.rfind('\n'); cut != std::string::npos)
            seen.erase(0, cut + 1);
    }
    close(fds[0]);
    int status = 0;
    rusage ru{};
    wait4(pid, &status, 0, &ru);
    r.toExit = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    r.cpu = CpuSeconds(ru);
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
    state.counters["bound_met"] = Percentile(cpus, 0.5) < 1;
}

// The same windowed autoplay run (dummy video driver, software renderer) of
// this build and of an older one (WHISKBOT_BASELINE_BINARY), taking turns.
void BM_WindowedAutoplayAgainstBaseline(benchmark::State& state) {
    const char* baseline = std::getenv("WHISKBOT_BASELINE_BINARY");
    if (!baseline || !*baseline || !std::filesystem::exists(baseline)) {
        state.SkipWithError("WHISKBOT_BASELINE_BINARY names no older build's whiskbot");
        return;
    }
    std::vector<double> cpu, baseCpu;
    for (auto _ : state) {
        for (const std::string& bin : {Binary(), std::string(baseline)}) {
            std::string dir = TempDir();
            ChildRun r = RunChild({bin, "--autoplay", "--frames", "1200", "--fixed-dt", "0.0166667", "--seed", "5",
                                   "--data-dir", dir},
                                  {"SDL_VIDEODRIVER=dummy", "SDL_AUDIODRIVER=dummy"});
            std::error_code ec;
            std::filesystem::remove_all(dir, ec);
            if (r.status != 0) state.SkipWithError("a windowed autoplay run failed");
            (bin == baseline ? baseCpu : cpu).push_back(r.cpu);
        }
        state.SetIterationTime(cpu.back());
    }
    double mine = Percentile(cpu, 0.5), theirs = Percentile(baseCpu, 0.5);
    state.counters["cpu_s"] = mine;
    state.counters["baseline_cpu_s"] = theirs;
    state.counters["ratio"] = theirs > 0 ? mine / theirs : 0;
    state.counters["bound_met"] = theirs > 0 && mine <= 0.5 * theirs;
}

void BM_LaunchToFirstFrame(benchmark::State& state) {
    std::vector<double> ms, exitMs, cpuMs;
    for (auto _ : state) {
        std::string dir = TempDir();
        LaunchRun r = RunChildUntilLine({Binary(), "--frames", "1", "--data-dir", dir},
                                        {"SDL_VIDEODRIVER=dummy", "SDL_AUDIODRIVER=dummy"},
                                        "window: first frame presented");
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
        if (r.status != 0 || r.toLine < 0) {
            state.SkipWithError("the one-frame run failed or presented nothing");
            break;
        }
        state.SetIterationTime(r.toLine);
        ms.push_back(r.toLine * 1e3);
        exitMs.push_back(r.toExit * 1e3);
        cpuMs.push_back(r.cpu * 1e3);
    }
    if (ms.empty()) return;
    state.counters["median_ms"] = Percentile(ms, 0.5);
    state.counters["max_ms"] = Percentile(ms, 1.0);
    state.counters["to_exit_median_ms"] = Percentile(exitMs, 0.5);
    state.counters["run_cpu_median_ms"] = Percentile(cpuMs, 0.5);
    state.counters["bound_met"] = Percentile(ms, 0.5) < 100;
}

// The baseline: a window of the game's size with a renderer made as the
// game makes it on the desktop (software unless SDL_RENDER_DRIVER names
// another, no OpenGL probe for the framebuffer), clearing and presenting
// frames at 60 a second.
int BlankWindow(double seconds) {
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
    SDL_Window* w = SDL_CreateWindow("blank", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 540, 960,
                                     SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    const char* asked = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
    SDL_Renderer* r = w && !(asked && *asked) ? SDL_CreateRenderer(w, -1, SDL_RENDERER_SOFTWARE) : nullptr;
    if (w && !r)
        r = SDL_CreateRenderer(w, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC | SDL_RENDERER_TARGETTEXTURE);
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

// Arg 0: the game's default renderer (software); 1: OpenGL (llvmpipe here).
void BM_PeakMemoryWindowed(benchmark::State& state) {
    XServer& x = X();
    bool software = state.range(0) == 0;
    std::vector<std::string> env = {"SDL_AUDIODRIVER=dummy"};
    if (x.display.empty()) env.push_back("SDL_VIDEODRIVER=dummy");
    else env.push_back("DISPLAY=" + x.display);
    if (!software) env.push_back("SDL_RENDER_DRIVER=opengl");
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
    const double bound = 25;
    state.SetLabel(std::string(x.display.empty() ? "video:dummy" : "video:x11 " + x.display) +
                   (software ? " renderer:software" : " renderer:opengl"));
    state.counters["x11"] = !x.display.empty();
    state.counters["game_mb"] = Percentile(game, 0.5);
    state.counters["blank_mb"] = Percentile(blank, 0.5);
    state.counters["above_mb"] = Percentile(above, 0.5);
    state.counters["bound_mb"] = bound;
    state.counters["bound_met"] = !above.empty() && Percentile(above, 0.5) <= bound;
}

}  // namespace

BENCHMARK(BM_FieldFrame)->ArgName("floors")->Arg(10)->Arg(36)->Arg(70)->Arg(100)->UseManualTime()->Iterations(3000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FieldFrameGrowth)->Iterations(1);
BENCHMARK(BM_SoftwareWindowFrame)->ArgName("height")->Arg(960)->Arg(1920)->UseManualTime()->Iterations(300)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_OpenGLWindowFrame)->ArgName("height")->Arg(960)->Arg(1920)->UseManualTime()->Iterations(300)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RestartToFirstDrawnFrame)->UseManualTime()->Iterations(205)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_AutoplayProcess36000Frames)->UseManualTime()->Iterations(3)->Unit(benchmark::kSecond);
BENCHMARK(BM_WindowedAutoplayAgainstBaseline)->UseManualTime()->Iterations(3)->Unit(benchmark::kSecond);
BENCHMARK(BM_LaunchToFirstFrame)->UseManualTime()->Iterations(20)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PeakMemoryWindowed)->ArgName("opengl")->Arg(0)->Arg(1)->UseManualTime()->Iterations(1)->Unit(benchmark::kSecond);

int main(int argc, char** argv) {
    if (argc == 3 && std::string(argv[1]) == "--blank-window") return BlankWindow(std::atof(argv[2]));
    SelfPath() = std::filesystem::canonical("/proc/self/exe").string();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
