/*
 * Plays a source's sounds through one restartable main voice and a list of overlapping one-shot
 * voices, kept so that later volume changes and Stop can reach them. Both kinds of start pass
 * through CanPlay, which refuses a disabled or inactive source and brings the mixer's pause state
 * in line with the app's.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>

#include "engine/core/GameObject.h"

bool AudioSource::CanPlay() const {
    if (!isActiveAndEnabled()) return false;
    // Follow the app's state even if no source heard the last pause event.
    if (const auto& app = Audio::appState(); app.present && app.background != Audio::paused())
        Audio::SetPaused(app.background);
    return true;
}

std::string AudioSource::SourceName() const { return gameObject() ? gameObject()->name : std::string(); }

void AudioSource::SetVolume(float v) {
    volume_ = std::clamp(v, 0.0f, 1.0f);
    Audio::SetVolume(main_, volume_);
    // At volume 0.5, a shot started with scale 0.8 goes to 0.4.
    for (const Shot& s : shots_) Audio::SetVolume(s.voice, volume_ * s.scale);
}

void AudioSource::Play() {
    // Halted before the checks, so a Play that is refused still ends the previous sound.
    Audio::Halt(main_);
    main_ = {};
    if (!clip || !CanPlay()) return;
    main_ = Audio::Start(*clip, volume_, loop ? -1 : 0, SourceName(), false);
}

void AudioSource::PlayOneShot(const AudioClipPtr& oneShot, float volumeScale) {
    if (!oneShot || !CanPlay()) return;
    // Finished shots are dropped here, which keeps the list from growing with every shot.
    std::erase_if(shots_, [](const Shot& s) { return !Audio::IsPlaying(s.voice); });
    Audio::Voice v = Audio::Start(*oneShot, volume_ * volumeScale, 0, SourceName(), true);
    if (v.valid()) shots_.push_back({v, volumeScale});
}

void AudioSource::Stop() {
    Audio::Halt(main_);
    main_ = {};
    for (const Shot& s : shots_) Audio::Halt(s.voice);
    shots_.clear();
}

bool AudioSource::isPlaying() const {
    if (Audio::IsPlaying(main_)) return true;
    return std::any_of(shots_.begin(), shots_.end(), [](const Shot& s) { return Audio::IsPlaying(s.voice); });
}

void AudioSource::OnEnable() {
    if (playOnAwake) Play();
}
