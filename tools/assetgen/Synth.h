#pragma once
#include <cstdint>
#include <string>
#include <vector>

// A tiny synthesiser: oscillators, envelopes, noise and one-pole filters
// mixed into a mono buffer, written as 16-bit WAV at the game's mixing rate.
namespace Synth {
constexpr int kRate = 22050;  // synthesis and the written files

enum class Shape { Sine, Triangle, Square, Saw, Noise };

// Attack, decay, sustain level, release (seconds, level 0..1).
struct Env {
    float a = 0.005f, d = 0.05f, s = 0.7f, r = 0.08f;
};

struct Tone {
    Shape shape = Shape::Square;
    float f0 = 440, f1 = 440;  // pitch glides exponentially from f0 to f1
    float dur = 0.2f;          // held time before the release
    float amp = 0.5f;
    float duty = 0.5f;         // square pulse width
    float vibrato = 0, vibratoRate = 6;  // semitones, Hz
    Env env;
};

class Buffer {
public:
    explicit Buffer(float seconds, bool wrap = false);
    // Mixes a tone starting at t seconds. Wrapping buffers fold the tail of a
    // sound that passes the end onto the start, so loops join seamlessly.
    void Add(const Tone& tone, float t);
    // Noise through a low-pass whose cut-off glides from c0 to c1 (Hz).
    void AddNoise(float t, float dur, float amp, float c0, float c1, Env env = {});
    void LowPass(float cutoff);
    void HighPass(float cutoff);
    // A short feedback echo, for space.
    void Echo(float delay, float feedback, float mix);
    void Normalise(float peak);
    // Rounds accidental peaks off (a tanh curve) so they do not crack.
    void SoftClip();
    // Takes the offset out: a 20 Hz high-pass where asymmetric waves make
    // it, then the rest of the mean, spread under a window that is 0 at both
    // ends so no click is added (a loop has no ends: all of it). The mean
    // is then 0 to well within a 16-bit step.
    void RemoveDC();
    void FadeOut(float seconds);
    bool WriteWav(const std::string& path) const;
    std::vector<float>& samples() { return s_; }

private:
    void Put(long i, float v);
    std::vector<float> s_;
    bool wrap_;
};

float Note(int midi);  // frequency of a MIDI note number
// Deterministic noise in -1..1.
float Noise(uint32_t& state);
}  // namespace Synth
