#pragma once
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"

// Plays clips from an object. Play restarts the source's own clip; one-shots
// overlap it and each other. A disabled source (or one on an inactive object)
// plays nothing, and disabling it stops what it plays.
class AudioSource : public Cloneable<AudioSource> {
public:
    AudioClipPtr clip;
    bool loop = false;
    // Play the clip whenever the source becomes enabled and active.
    bool playOnAwake = false;

    float volume() const { return volume_; }
    void SetVolume(float v);  // 0..1; applies to sounds already playing

    void Play();
    void PlayOneShot(const AudioClipPtr& oneShot, float volumeScale = 1);
    // Stops the clip and every one-shot of this source.
    void Stop();
    bool isPlaying() const;

    void OnEnable() override;
    void OnDisable() override { Stop(); }
    void OnDestroy() override { Stop(); }
    void OnApplicationPause(bool paused) override { Audio::SetPaused(paused); }

private:
    struct Shot {
        Audio::Voice voice;
        float scale = 1;
    };
    bool CanPlay() const;
    std::string SourceName() const;

    float volume_ = 1;
    // Not copied into clones: a clone starts silent.
    Audio::Voice main_;
    std::vector<Shot> shots_;

public:
    AudioSource() = default;
    AudioSource(const AudioSource& o)
        : Cloneable(o), clip(o.clip), loop(o.loop), playOnAwake(o.playOnAwake), volume_(o.volume_) {}
};
