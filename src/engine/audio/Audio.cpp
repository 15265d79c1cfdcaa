#include "engine/audio/Audio.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>

#include <algorithm>
#include <atomic>
#include <cmath>

#include "engine/audio/AudioClip.h"
#include "engine/audio/Limiter.h"
#include "engine/core/Log.h"

namespace {
constexpr int kChannels = Audio::kChannels;
// A fixed output format that SDL converts to whatever the device wants, so
// decoded clips stay valid if the mixer has to be reopened. The game's
// sounds are mono at 22.05 kHz: decoded clips keep that rate and channel
// count (a quarter of 44.1 kHz stereo). Samples are floats: SDL sums float
// channels without clamping, so the master bus sees the true sum and can
// turn it down instead of the sum saturating before it.
constexpr int kRate = 22050;
constexpr int kOutChannels = 1;

struct Channel {
    uint64_t serial = 0;
    const Mix_Chunk* chunk = nullptr;
    std::string clip;
    std::string source;
    bool loop = false;
};

struct State {
    bool open = false;
    bool failed = false;
    bool paused = false;
    uint64_t nextSerial = 1;
    Channel channels[kChannels];
    std::vector<Audio::Play> plays;
    uint64_t lastStealLog = 0;  // ms ticks
    int stolenSinceLog = 0;
    Limiter limiter{kRate};
    std::atomic<uint64_t> mixedSamples{0};  // output mixed so far
};

// Never destroyed: clips cached in statics may be freed after it otherwise.
State& S() {
    static State* s = new State;
    return *s;
}

int ToMixVolume(float v) { return int(std::lround(std::clamp(v, 0.0f, 1.0f) * MIX_MAX_VOLUME)); }

bool Live(Audio::Voice v) {
    State& s = S();
    return s.open && v.channel >= 0 && v.channel < kChannels && s.channels[v.channel].serial == v.serial;
}

// Plays beyond this are dropped from the record, not from the speakers.
constexpr size_t kMaxPlays = 4096;

// Runs on the audio thread after the channels are summed.
void MasterBus(void*, Uint8* stream, int len) {
    int samples = len / int(sizeof(float));
    S().limiter.Process(reinterpret_cast<float*>(stream), samples);
    S().mixedSamples += uint64_t(samples);
}

// A free channel, or else the oldest one-shot's (halted for the new sound);
// -1 when every channel holds a loop.
int ChannelFor(const std::string& clipName) {
    State& s = S();
    int oldest = -1;
    for (int i = 0; i < kChannels; ++i) {
        if (!Mix_Playing(i)) return i;
        const Channel& c = s.channels[i];
        if (!c.loop && (oldest < 0 || c.serial < s.channels[oldest].serial)) oldest = i;
    }
    if (oldest < 0) return -1;
    // A moment that fills the mixer repeats for a while: one line a second.
    ++s.stolenSinceLog;
    uint64_t now = SDL_GetTicks64();
    if (s.lastStealLog == 0 || now - s.lastStealLog >= 1000) {
        Log::Debug("audio: all channels busy, " + clipName + " replaces " + s.channels[oldest].clip +
                   (s.stolenSinceLog > 1 ? " (" + std::to_string(s.stolenSinceLog) + " replaced)" : ""));
        s.lastStealLog = now;
        s.stolenSinceLog = 0;
    }
    Mix_HaltChannel(oldest);
    s.channels[oldest] = Channel{};
    return oldest;
}
}  // namespace

namespace Audio {
namespace {
AppState g_appState;
}
void SetAppState(const AppState& state) { g_appState = state; }
const AppState& appState() { return g_appState; }

bool Open() {
    State& s = S();
    if (s.open && SDL_WasInit(SDL_INIT_AUDIO)) return true;
    if (s.open) {
        // SDL was shut down (SDL_Quit) under the mixer: start it again.
        Mix_CloseAudio();
        s.open = false;
        for (Channel& c : s.channels) c = Channel{};
    }
    if (s.failed) return false;
    if (appState().headless) SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
    s.limiter = Limiter(kRate);  // no device runs now: no callback reads it
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0 ||
        Mix_OpenAudioDevice(kRate, AUDIO_F32SYS, kOutChannels, 1024, nullptr, 0) != 0) {
        Log::Error(std::string("audio: cannot open the mixer: ") + Mix_GetError());
        s.failed = true;
        return false;
    }
    Mix_Init(MIX_INIT_OGG);
    Mix_AllocateChannels(kChannels);
    Mix_SetPostMix(MasterBus, nullptr);
    s.open = true;
    if (s.paused) Mix_Pause(-1);
    return true;
}

bool isOpen() { return S().open; }

double MixedSeconds() { return double(S().mixedSamples.load()) / (kRate * kOutChannels); }

const std::vector<Play>& Plays() { return S().plays; }
void ClearPlays() { S().plays.clear(); }

std::vector<Sounding> Playing() {
    std::vector<Sounding> out;
    State& s = S();
    if (!s.open) return out;
    for (int i = 0; i < kChannels; ++i)
        if (s.channels[i].serial && Mix_Playing(i))
            out.push_back({s.channels[i].clip, s.channels[i].source, float(Mix_Volume(i, -1)) / MIX_MAX_VOLUME,
                           Mix_Paused(i) != 0});
    return out;
}

void SetPaused(bool p) {
    State& s = S();
    if (s.paused == p) return;
    s.paused = p;
    if (!s.open) return;
    if (p)
        Mix_Pause(-1);
    else
        Mix_Resume(-1);
}

bool paused() { return S().paused; }

Voice Start(const AudioClip& clip, float volume, int loops, const std::string& sourceName, bool oneShot) {
    if (!clip.chunk() || !Open()) return {};
    State& s = S();
    int free = ChannelFor(clip.name());
    if (free < 0) {
        Log::Debug("audio: every channel holds a loop, dropped " + clip.name());
        return {};
    }
    // Silent until paused, so a start during the background leaks no sound.
    Mix_Volume(free, s.paused ? 0 : ToMixVolume(volume));
    if (Mix_PlayChannel(free, clip.chunk(), loops) < 0) {
        Log::Debug(std::string("audio: cannot play ") + clip.name() + ": " + Mix_GetError());
        return {};
    }
    if (s.paused) {
        Mix_Pause(free);
        Mix_Volume(free, ToMixVolume(volume));
    }
    Channel& c = s.channels[free];
    c.serial = s.nextSerial++;
    c.chunk = clip.chunk();
    c.clip = clip.name();
    c.source = sourceName;
    c.loop = loops != 0;
    if (s.plays.size() < kMaxPlays) {
        s.plays.push_back({clip.name(), sourceName, std::clamp(volume, 0.0f, 1.0f), oneShot, loops != 0,
                           appState().present ? appState().frame : -1});
    }
    return {free, c.serial};
}

bool IsPlaying(Voice v) { return Live(v) && Mix_Playing(v.channel); }

void SetVolume(Voice v, float volume) {
    if (Live(v)) Mix_Volume(v.channel, ToMixVolume(volume));
}

void Halt(Voice v) {
    if (!Live(v)) return;
    if (SDL_WasInit(SDL_INIT_AUDIO)) Mix_HaltChannel(v.channel);
    S().channels[v.channel] = Channel{};
}

void HaltClip(const AudioClip& clip) {
    State& s = S();
    for (int i = 0; i < kChannels; ++i)
        if (s.channels[i].chunk == clip.chunk()) {
            if (s.open && SDL_WasInit(SDL_INIT_AUDIO)) Mix_HaltChannel(i);
            s.channels[i] = Channel{};
        }
}
}  // namespace Audio
