// The game's sound effects and its two music loops, synthesised.
#include <cmath>
#include <cstdio>
#include <string>

#include "Jobs.h"
#include "Output.h"
#include "Synth.h"

using namespace Synth;

namespace {
// Builds a tone that glides from f0 to f1 over dur seconds. The envelope's release sounds after
// dur, so the tone lasts dur + env.r, and a buffer that doesn't wrap cuts off whatever runs past
// its end. Callers who want vibrato set it on the returned tone.
Tone T(Shape shape, float f0, float f1, float dur, float amp, Env env = {}, float duty = 0.5f) {
    Tone t;
    t.shape = shape;
    t.f0 = f0;
    t.f1 = f1;
    t.dur = dur;
    t.amp = amp;
    t.env = env;
    t.duty = duty;
    return t;
}

void Save(Buffer& b, const std::string& name, float peak = 0.7f) {
    b.Normalise(peak);
    b.SoftClip();
    b.RemoveDC();
    std::string rel = "Audio/" + name + ".wav";
    if (b.WriteWav(Output::PathFor(rel)))
        Output::Record(rel);
    else
        std::fprintf(stderr, "assetgen: cannot write %s\n", rel.c_str());
}

// A struck bell: a fundamental with a soft inharmonic partial.
void Bell(Buffer& b, float t, float f, float amp, float ring) {
    // The layers start together, but the inharmonic one has the shortest release (0.3 of ring), so
    // the strike begins bright and mellows into the fundamental.
    b.Add(T(Shape::Sine, f, f, 0.01f, amp, {0.002f, 0.02f, 0.8f, ring}), t);
    b.Add(T(Shape::Triangle, f, f, 0.01f, amp * 0.35f, {0.002f, 0.02f, 0.7f, ring * 0.6f}), t);
    b.Add(T(Shape::Sine, f * 2.76f, f * 2.76f, 0.005f, amp * 0.18f, {0.001f, 0.01f, 0.5f, ring * 0.3f}), t);
}

void Click() {
    Buffer b(0.09f);
    b.Add(T(Shape::Sine, 1500, 900, 0.015f, 0.6f, {0.001f, 0.01f, 0.5f, 0.04f}), 0);
    b.Add(T(Shape::Triangle, 3000, 2200, 0.008f, 0.15f, {0.001f, 0.005f, 0.3f, 0.02f}), 0);
    Save(b, "click", 0.55f);
}

void Jump() {
    Buffer b(0.3f);
    Env e{0.004f, 0.08f, 0.6f, 0.08f};
    b.Add(T(Shape::Square, 300, 760, 0.15f, 0.28f, e, 0.25f), 0);
    // Starts and ends at half the square's pitch, so the two stay an octave apart through the
    // whole glide.
    b.Add(T(Shape::Triangle, 150, 380, 0.15f, 0.45f, e), 0);
    b.AddNoise(0, 0.03f, 0.25f, 4000, 900, {0.001f, 0.02f, 0.4f, 0.03f});
    // Two passes: a gentler top end for a sound heard on every jump.
    b.LowPass(5000);
    b.LowPass(5000);
    Save(b, "jump", 0.65f);
}

void EatCan() {
    Buffer b(0.45f);
    b.AddNoise(0, 0.02f, 0.3f, 6000, 1500, {0.001f, 0.01f, 0.5f, 0.02f});
    Bell(b, 0.01f, Note(88), 0.45f, 0.16f);
    Bell(b, 0.08f, Note(95), 0.4f, 0.28f);
    Save(b, "eatCan", 0.62f);
}

// The coin: two quick bright steps up, the classic pickup shape.
void WheelRound() {
    Buffer b(0.4f);
    b.Add(T(Shape::Square, Note(83), Note(83), 0.06f, 0.22f, {0.002f, 0.02f, 0.8f, 0.01f}, 0.25f), 0);
    // Begins at 0.065 s, just before the first step has died away at 0.07 s, so there is no gap
    // between them.
    b.Add(T(Shape::Square, Note(88), Note(88), 0.08f, 0.22f, {0.002f, 0.04f, 0.7f, 0.22f}, 0.25f), 0.065f);
    b.Add(T(Shape::Sine, Note(100), Note(100), 0.05f, 0.12f, {0.002f, 0.03f, 0.5f, 0.2f}), 0.065f);
    b.LowPass(7000);
    Save(b, "wheelRound", 0.55f);
}

void GetItem() {
    Buffer b(0.95f);
    // MIDI notes of a rising C major chord: C, E, G, C. The last one is held longer and gets
    // vibrato.
    const int notes[] = {72, 76, 79, 84};
    for (int i = 0; i < 4; ++i) {
        float t = i * 0.065f;
        bool last = i == 3;
        Tone tri = T(Shape::Triangle, Note(notes[i]), Note(notes[i]), last ? 0.25f : 0.06f, 0.4f,
                     {0.003f, 0.05f, 0.7f, last ? 0.35f : 0.06f});
        tri.vibrato = last ? 0.25f : 0;
        b.Add(tri, t);
        b.Add(T(Shape::Square, Note(notes[i] + 12), Note(notes[i] + 12), 0.04f, 0.08f,
                {0.002f, 0.03f, 0.5f, 0.08f}, 0.125f),
              t);
    }
    Bell(b, 0.26f, Note(96), 0.18f, 0.4f);
    Bell(b, 0.33f, Note(103), 0.12f, 0.35f);
    // The echo goes before the fade so that its repeats, cut off by the buffer's end, are faded
    // out as well.
    b.Echo(0.09f, 0.35f, 0.5f);
    b.FadeOut(0.1f);
    Save(b, "getItem", 0.65f);
}

void EatReviveCard() {
    Buffer b(1.2f);
    // A G major chord climbed over two octaves, one note each 0.045 s. The pad below uses its
    // first three notes and enters at 0.3 s, just after the last note starts at 0.27 s.
    const int notes[] = {67, 71, 74, 79, 83, 86, 91};
    for (int i = 0; i < 7; ++i) {
        Tone s = T(Shape::Sine, Note(notes[i]), Note(notes[i]), 0.05f, 0.35f, {0.004f, 0.04f, 0.6f, 0.25f});
        s.vibrato = 0.15f;
        s.vibratoRate = 9;
        b.Add(s, i * 0.045f);
        b.Add(T(Shape::Triangle, Note(notes[i] - 12), Note(notes[i] - 12), 0.05f, 0.15f, {0.004f, 0.04f, 0.5f, 0.2f}),
              i * 0.045f);
    }
    // A soft chord under the sparkle.
    for (int n : {67, 71, 74}) {
        Tone pad = T(Shape::Triangle, Note(n), Note(n), 0.35f, 0.12f, {0.08f, 0.1f, 0.8f, 0.4f});
        pad.vibrato = 0.1f;
        b.Add(pad, 0.3f);
    }
    b.Echo(0.11f, 0.4f, 0.55f);
    b.FadeOut(0.15f);
    Save(b, "eatReviveCard", 0.65f);
}

void FollowEnemyRdy() {
    Buffer b(0.5f);
    Tone w = T(Shape::Square, 170, 330, 0.35f, 0.3f, {0.02f, 0.1f, 0.8f, 0.08f}, 0.5f);
    // Depth is in semitones: 1.2 at 14 swings a second makes the square growl, while the triangle
    // an octave lower glides without wobble.
    w.vibrato = 1.2f;
    w.vibratoRate = 14;
    b.Add(w, 0);
    b.Add(T(Shape::Triangle, 85, 165, 0.35f, 0.3f, {0.02f, 0.1f, 0.8f, 0.08f}), 0);
    b.LowPass(1600);
    Save(b, "followEnemyRdy", 0.55f);
}

void FollowEnemyJump() {
    Buffer b(0.32f);
    b.Add(T(Shape::Triangle, 520, 170, 0.18f, 0.5f, {0.003f, 0.08f, 0.6f, 0.08f}), 0);
    b.Add(T(Shape::Square, 260, 85, 0.18f, 0.15f, {0.003f, 0.08f, 0.6f, 0.08f}, 0.125f), 0);
    b.AddNoise(0, 0.03f, 0.2f, 2500, 600, {0.001f, 0.02f, 0.4f, 0.03f});
    b.LowPass(4000);
    Save(b, "followEnemyJump", 0.6f);
}

void RushEnemy() {
    Buffer b(0.7f);
    // The cutoff opens from 300 to 3500 Hz during a slow 0.15 s attack, which makes the noise
    // swell like a rush of air.
    b.AddNoise(0, 0.45f, 0.5f, 300, 3500, {0.15f, 0.2f, 0.6f, 0.2f});
    Tone g = T(Shape::Saw, 95, 60, 0.45f, 0.25f, {0.05f, 0.2f, 0.7f, 0.15f});
    g.vibrato = 0.6f;
    g.vibratoRate = 22;
    b.Add(g, 0.02f);
    b.LowPass(2500);
    Save(b, "rushEnemy", 0.6f);
}

void BeHit() {
    Buffer b(0.6f);
    b.AddNoise(0, 0.1f, 0.6f, 6000, 300, {0.001f, 0.05f, 0.5f, 0.08f});
    b.Add(T(Shape::Sine, 160, 45, 0.14f, 0.7f, {0.001f, 0.06f, 0.6f, 0.06f}), 0);
    b.Add(T(Shape::Square, 480, 110, 0.26f, 0.22f, {0.002f, 0.1f, 0.6f, 0.12f}, 0.5f), 0.02f);
    // A little dizzy wobble after the bonk.
    Tone d = T(Shape::Triangle, 700, 520, 0.16f, 0.12f, {0.01f, 0.05f, 0.7f, 0.08f});
    d.vibrato = 1.0f;
    d.vibratoRate = 12;
    b.Add(d, 0.3f);
    b.LowPass(4500);
    b.LowPass(4500);
    Save(b, "beHit", 0.7f);
}

void FireWork() {
    Buffer b(2.0f);
    // Launch whistle.
    b.Add(T(Shape::Sine, 500, 1900, 0.45f, 0.14f, {0.05f, 0.1f, 0.9f, 0.05f}), 0);
    b.AddNoise(0, 0.45f, 0.08f, 2000, 5000, {0.05f, 0.1f, 0.8f, 0.05f});
    // One explosion at t: a noise blast, a falling thump and 26 crackles spread from 0.12 to 0.92
    // s later. Later crackles are quieter: r = 0.5 puts one at t + 0.52 s with 0.6 of the
    // strength. size scales loudness, not length.
    auto burst = [&](float t, float size) {
        b.AddNoise(t, 0.05f, 0.7f * size, 3000, 250, {0.001f, 0.1f, 0.5f, 0.35f});
        b.Add(T(Shape::Sine, 110, 40, 0.2f, 0.6f * size, {0.001f, 0.1f, 0.5f, 0.2f}), t);
        // Seeding from the start time gives the same crackles on every run but different ones for
        // the two bursts. The 17 keeps the seed from being zero at t = 0, where Noise would stick.
        uint32_t rng = uint32_t(t * 1000) * 7919u + 17u;
        for (int i = 0; i < 26; ++i) {
            float r = (Noise(rng) + 1) / 2;
            float ct = t + 0.12f + r * 0.8f;
            float fade = 1 - r * 0.8f;
            b.AddNoise(ct, 0.004f, 0.35f * size * fade, 9000, 6000, {0.0005f, 0.003f, 0.3f, 0.01f});
        }
    };
    // Starts as the launch whistle is dying away; the whistle ends at 0.5 s.
    burst(0.48f, 1.0f);
    burst(0.85f, 0.6f);
    Bell(b, 0.5f, Note(96), 0.06f, 0.6f);
    Bell(b, 0.62f, Note(100), 0.05f, 0.6f);
    b.Echo(0.13f, 0.35f, 0.5f);
    b.FadeOut(0.2f);
    Save(b, "fireWork", 0.7f);
}

// ---- Music -------------------------------------------------------------

constexpr int H = -1;  // hold the previous note
// Also ends a held note, since the length scan in Music continues only over H.
constexpr int R = 0;   // rest

// The score that Music plays. The number of roots sets the length in bars, and minor is indexed by
// the same bar, so it needs an entry for each root. The melody should have eight entries a bar to
// match the chords.
struct Song {
    float bpm;
    std::vector<int> melody;  // one entry an eighth note
    std::vector<int> roots;   // one chord root a bar (MIDI, bass octave)
    std::vector<bool> minor;
    float melodyDuty;
    float swing;  // 0..0.3: delay of the off-beat eighths
};

// Lays melody, bass, arpeggio and drums on one grid of eighths. The buffer wraps, so the releases
// of the last notes sound over the first bar and the loop closes without a cut.
void Music(const Song& s, const std::string& name) {
    // At 150 bpm an eighth is 60 / 150 / 2 = 0.2 s, so a bar lasts 1.6 s and eight bars 12.8 s.
    const float step = 60.0f / s.bpm / 2;  // an eighth
    const int bars = int(s.roots.size());
    Buffer b(bars * 8 * step, true);
    // Start time of an eighth, with odd ones delayed by the swing: at 132 bpm a step is 0.227 s,
    // and a swing of 0.12 makes them 0.027 s late.
    auto at = [&](int eighth) { return eighth * step + ((eighth % 2) ? s.swing * step : 0.0f); };

    // Melody: a soft pulse with a touch of vibrato, doubled an octave down by a triangle.
    for (size_t i = 0; i < s.melody.size(); ++i) {
        int n = s.melody[i];
        // Skips rests, and also holds, whose time was already counted into the note before them. A
        // hold that follows a rest stays silent.
        if (n <= 0) continue;
        size_t len = 1;
        while (i + len < s.melody.size() && s.melody[i + len] == H) ++len;
        // The release starts 8% early so that repeated notes are heard apart: three eighths of 0.2
        // s are held for 0.552 s.
        float dur = len * step * 0.92f;
        Tone m = T(Shape::Square, Note(n), Note(n), dur, 0.16f, {0.005f, 0.08f, 0.55f, 0.06f}, s.melodyDuty);
        m.vibrato = len > 1 ? 0.12f : 0;
        m.vibratoRate = 5.5f;
        b.Add(m, at(int(i)));
        b.Add(T(Shape::Triangle, Note(n - 12), Note(n - 12), dur, 0.12f, {0.005f, 0.08f, 0.6f, 0.06f}), at(int(i)));
    }
    for (int bar = 0; bar < bars; ++bar) {
        int root = s.roots[size_t(bar)];
        // Semitones from the root up to a minor or major third.
        int third = s.minor[size_t(bar)] ? 3 : 4;
        const int tones[] = {0, third, 7, 12};
        // Bass: root and fifth, bouncing on the quarters.
        const int bassPat[] = {0, 7, 12, 7};
        for (int q = 0; q < 4; ++q) {
            int n = root + bassPat[q];
            b.Add(T(Shape::Triangle, Note(n), Note(n), step * 1.6f, 0.32f, {0.004f, 0.1f, 0.6f, 0.05f}), at(bar * 8 + q * 2));
        }
        // Arpeggio in sixteenths, quiet, for sparkle.
        for (int k = 0; k < 16; ++k) {
            // Two octaves above the root, in the order root, third, fifth, third: a major bar on
            // 48 plays 72, 76, 79, 76.
            int n = root + 24 + tones[(k % 4 == 3) ? 1 : k % 4];
            // Timed straight from the grid rather than through at(), so swing does not move the
            // sixteenths.
            b.Add(T(Shape::Square, Note(n), Note(n), step * 0.3f, 0.045f, {0.002f, 0.04f, 0.4f, 0.03f}, 0.125f),
                  bar * 8 * step + k * step / 2);
        }
        // Drums: kick on 1 and 3, snare on 2 and 4, hats on the eighths.
        for (int q = 0; q < 4; ++q) {
            // The index is even here, so swing never shifts the kick or the snare; among the drums
            // only the off-beat hats are delayed.
            float t = at(bar * 8 + q * 2);
            if (q % 2 == 0) {
                b.Add(T(Shape::Sine, 160, 42, 0.09f, 0.55f, {0.001f, 0.05f, 0.5f, 0.05f}), t);
            } else {
                b.AddNoise(t, 0.05f, 0.28f, 3500, 1500, {0.001f, 0.04f, 0.4f, 0.08f});
                b.Add(T(Shape::Triangle, 220, 160, 0.04f, 0.15f, {0.001f, 0.03f, 0.3f, 0.04f}), t);
            }
        }
        for (int e = 0; e < 8; ++e)
            b.AddNoise(at(bar * 8 + e), 0.01f, e % 2 ? 0.05f : 0.08f, 9000, 7000, {0.001f, 0.01f, 0.3f, 0.03f});
    }
    b.LowPass(6500);
    b.LowPass(6500);
    b.HighPass(30);
    Save(b, name, 0.85f);
}

void MainTheme() {
    Song s;
    s.bpm = 132;
    // 64 eighths, eight for each of the eight roots below; change both together.
    s.melody = {76, H, 79, H, 84, H, 79, 76,  74, H, 79, H, 83, H, 81, 79,  72, H, 76, H, 81, H, 79, 76,
                77, H, 81, H, 84, H, H, R,    79, 76, 79, 84, 88, H, 86, 84, 83, H, 79, H, 86, H, 83, 79,
                81, H, 84, H, 89, H, 88, 86,  86, H, 83, H, 79, H, R, R};
    // C, G, A minor, F, C, G, F, G. Closing on G leads the ear back to C when the loop restarts.
    s.roots = {48, 43, 45, 41, 48, 43, 41, 43};
    s.minor = {false, false, true, false, false, false, false, false};
    s.melodyDuty = 0.25f;
    s.swing = 0.12f;
    Music(s, "main");
}

void PlayTheme() {
    Song s;
    s.bpm = 150;
    s.melody = {72, H, R, 72, 74, H, 77, H,  76, H, 74, H, 72, H, 67, H,  69, H, R, 69, 72, H, 74, H,
                77, H, H, H, 74, H, 72, H,   72, H, R, 72, 74, H, 77, H,  79, H, 77, H, 76, H, 72, H,
                74, H, 77, H, 81, H, 79, 77, 76, H, H, H, 79, H, R, R};
    // F, C, D minor, B flat, F, C, B flat, C; the last C leads back to F.
    s.roots = {41, 48, 50, 46, 41, 48, 46, 48};
    s.minor = {false, false, true, false, false, false, false, false};
    s.melodyDuty = 0.5f;
    s.swing = 0.0f;
    Music(s, "bgm");
}
}  // namespace

// Queues one job for each sound; a new sound function has to be listed here to be made. Each job
// fills its own Buffer and writes its own file, so their order does not matter.
void AddSoundJobs(std::vector<Job>& jobs) {
    for (auto f : {Click, Jump, EatCan, WheelRound, GetItem, EatReviveCard, FollowEnemyRdy, FollowEnemyJump,
                   RushEnemy, BeHit, FireWork, MainTheme, PlayTheme})
        jobs.push_back(f);
}
