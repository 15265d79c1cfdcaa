#pragma once
#include <cstdint>
#include <string>
#include <vector>

class AudioClip;

// The process's one mixer. It opens on first use (with --headless on SDL's
// dummy driver, which mixes in real time without a device, so what plays can
// be observed the same way) and reopens if SDL was shut down underneath it.
// Sound is paused while the app is in the background.
namespace Audio {
// Enough for the busiest moment: the end-of-run coin count-up starts a
// one-second sound every frame, over the music and the field's sounds. When
// all are busy, the oldest one-shot gives its channel to the new sound.
constexpr int kChannels = 64;

// Opens the mixer if needed; false (logged once) when no device can be opened.
bool Open();
bool isOpen();
// Seconds of output the mixer has produced since the process began: the
// audio thread's own clock, paused or not.
double MixedSeconds();
// The loudest sample mixed since the last call (0..1, after the master bus).
float TakeMixedPeak();

// One started sound, kept in order for tests and the debug log.
struct Play {
    std::string clip;
    std::string source;  // name of the source's object
    float volume = 1;    // 0..1 as mixed
    bool oneShot = false;
    bool loop = false;
    int64_t frame = -1;  // app frame, -1 without an app
};
const std::vector<Play>& Plays();
void ClearPlays();
// What the channels are playing now, paused sounds included.
struct Sounding {
    std::string clip;
    std::string source;
    float volume = 1;  // as mixed now
    bool paused = false;
};
std::vector<Sounding> Playing();

// What the app tells the mixer: headless runs open SDL's dummy driver, plays
// record the app's frame, sources follow the background state.
struct AppState {
    bool present = false;
    bool headless = false;
    bool background = false;
    int64_t frame = -1;
};
void SetAppState(const AppState& state);
const AppState& appState();

// Pauses or resumes every channel; sounds started while paused wait too.
void SetPaused(bool paused);
bool paused();

// Low level, for AudioSource. A voice is one started sound: its channel and
// the serial of that start, so a reused channel is not mistaken for it.
struct Voice {
    int channel = -1;
    uint64_t serial = 0;
    bool valid() const { return channel >= 0; }
};
// Starts clip on a free channel, or on the oldest one-shot's when none is
// free (an invalid voice only when every channel holds a loop). A streamed
// clip plays on the music stream instead while that is free, or else from
// its samples decoded whole on a channel.
// loops: 0 once, -1 forever.
Voice Start(const AudioClip& clip, float volume, int loops, const std::string& sourceName, bool oneShot);
bool IsPlaying(Voice v);
void SetVolume(Voice v, float volume);
void Halt(Voice v);
// Stops every channel playing clip (before its samples are freed).
void HaltClip(const AudioClip& clip);
}  // namespace Audio
