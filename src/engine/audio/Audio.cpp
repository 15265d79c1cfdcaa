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
    const Mix_Music* music = nullptr;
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
    Channel music;  // the one stream of a long sound, as channel kMusic
    std::vector<Audio::Play> plays;
    uint64_t lastStealLog = 0;  // ms ticks
    int stolenSinceLog = 0;
    Limiter limiter{kRate};
    std::atomic<uint64_t> mixedSamples{0};  // output mixed so far
    std::atomic<float> mixedPeak{0};
};

// Never destroyed: clips cached in statics may be freed after it otherwise.
State& S() {
    static State* s = new State;
    return *s;
}

// The voice of the music stream.
constexpr int kMusic = kChannels;

int ToMixVolume(float v) { return int(std::lround(std::clamp(v, 0.0f, 1.0f) * MIX_MAX_VOLUME)); }

bool Live(Audio::Voice v) {
    State& s = S();
    if (!s.open || v.channel < 0 || v.channel > kMusic) return false;
    return (v.channel == kMusic ? s.music : s.channels[v.channel]).serial == v.serial;
}

bool Sounds(int channel) { return channel == kMusic ? Mix_PlayingMusic() != 0 : Mix_Playing(channel) != 0; }

// Plays beyond this are dropped from the record, not from the speakers.
constexpr size_t kMaxPlays = 4096;

// Runs on the audio thread after the channels are summed.
void MasterBus(void*, Uint8* stream, int len) {
    int samples = len / int(sizeof(float));
    float* out = reinterpret_cast<float*>(stream);
    S().limiter.Process(out, samples);
    S().mixedSamples += uint64_t(samples);
    float peak = 0;
    for (int i = 0; i < samples; ++i) peak = std::max(peak, std::fabs(out[i]));
    if (peak > S().mixedPeak.load(std::memory_order_relaxed)) S().mixedPeak.store(peak, std::memory_order_relaxed);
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
        s.music = Channel{};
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
    if (s.paused) Mix_Pause(-1), Mix_PauseMusic();
    return true;
}

bool isOpen() { return S().open; }

float TakeMixedPeak() { return S().mixedPeak.exchange(0); }

double MixedSeconds() { return double(S().mixedSamples.load()) / (kRate * kOutChannels); }

const std::vector<Play>& Plays() { return S().plays; }
void ClearPlays() { S().plays.clear(); }

std::vector<Sounding> Playing() {
    std::vector<Sounding> out;
    State& s = S();
    if (!s.open) return out;
    if (s.music.serial && Mix_PlayingMusic())
        out.push_back({s.music.clip, s.music.source, float(Mix_VolumeMusic(-1)) / MIX_MAX_VOLUME, Mix_PausedMusic() != 0});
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
        Mix_Pause(-1), Mix_PauseMusic();
    else
        Mix_Resume(-1), Mix_ResumeMusic();
}

bool paused() { return S().paused; }

namespace {
void Record(Channel& c, const AudioClip& clip, float volume, int loops, const std::string& sourceName, bool oneShot) {
    State& s = S();
    c.serial = s.nextSerial++;
    c.clip = clip.name();
    c.source = sourceName;
    c.loop = loops != 0;
    if (s.plays.size() < kMaxPlays) {
        s.plays.push_back({clip.name(), sourceName, std::clamp(volume, 0.0f, 1.0f), oneShot, loops != 0,
                           appState().present ? appState().frame : -1});
    }
}

// A long sound on the music stream (free: the last one has ended or was halted).
Voice StartStream(const AudioClip& clip, float volume, int loops, const std::string& sourceName, bool oneShot) {
    State& s = S();
    Mix_VolumeMusic(s.paused ? 0 : ToMixVolume(volume));
    if (Mix_PlayMusic(clip.music(), loops) < 0) {
        Log::Debug(std::string("audio: cannot play ") + clip.name() + ": " + Mix_GetError());
        s.music = Channel{};
        return {};
    }
    if (s.paused) {
        Mix_PauseMusic();
        Mix_VolumeMusic(ToMixVolume(volume));
    }
    s.music = Channel{};
    s.music.music = clip.music();
    Record(s.music, clip, volume, loops, sourceName, oneShot);
    return {kMusic, s.music.serial};
}
}  // namespace

Voice Start(const AudioClip& clip, float volume, int loops, const std::string& sourceName, bool oneShot) {
    if ((!clip.chunk() && !clip.streamed()) || !Open()) return {};
    State& s = S();
    // A long sound beside the one on the stream is mixed from its samples.
    const bool streamBusy = s.music.serial && Mix_PlayingMusic();
    if (clip.streamed() && !streamBusy) return StartStream(clip, volume, loops, sourceName, oneShot);
    Mix_Chunk* samples = clip.streamed() ? clip.WholeSamples() : clip.chunk();
    if (!samples) return {};
    int free = ChannelFor(clip.name());
    if (free < 0) {
        Log::Debug("audio: every channel holds a loop, dropped " + clip.name());
        return {};
    }
    // Silent until paused, so a start during the background leaks no sound.
    Mix_Volume(free, s.paused ? 0 : ToMixVolume(volume));
    if (Mix_PlayChannel(free, samples, loops) < 0) {
        Log::Debug(std::string("audio: cannot play ") + clip.name() + ": " + Mix_GetError());
        return {};
    }
    if (s.paused) {
        Mix_Pause(free);
        Mix_Volume(free, ToMixVolume(volume));
    }
    Channel& c = s.channels[free];
    c = Channel{};
    c.chunk = samples;
    Record(c, clip, volume, loops, sourceName, oneShot);
    return {free, c.serial};
}

bool IsPlaying(Voice v) { return Live(v) && Sounds(v.channel); }

void SetVolume(Voice v, float volume) {
    if (!Live(v)) return;
    if (v.channel == kMusic)
        Mix_VolumeMusic(ToMixVolume(volume));
    else
        Mix_Volume(v.channel, ToMixVolume(volume));
}

void Halt(Voice v) {
    if (!Live(v)) return;
    State& s = S();
    if (v.channel == kMusic) {
        if (SDL_WasInit(SDL_INIT_AUDIO)) Mix_HaltMusic();
        s.music = Channel{};
        return;
    }
    if (SDL_WasInit(SDL_INIT_AUDIO)) Mix_HaltChannel(v.channel);
    s.channels[v.channel] = Channel{};
}

void HaltClip(const AudioClip& clip) {
    State& s = S();
    const bool running = s.open && SDL_WasInit(SDL_INIT_AUDIO);
    if (clip.streamed() && s.music.music == clip.music()) {
        if (running) Mix_HaltMusic();
        s.music = Channel{};
    }
    const Mix_Chunk* samples = clip.heldSamples();
    if (!samples) return;
    for (int i = 0; i < kChannels; ++i)
        if (s.channels[i].chunk == samples) {
            if (running) Mix_HaltChannel(i);
            s.channels[i] = Channel{};
        }
}
}  // namespace Audio
