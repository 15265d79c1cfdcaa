/*
 * Turns kept WAV or OGG bytes into mixer samples at most once, on the first call that needs them.
 * chunk() and length() both go through DecodeNow, which caches its outcome in the mutable members,
 * and the destructor halts the clip's channels before it frees the samples they read.
 */
#include "engine/audio/AudioClip.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>

#include "engine/audio/Audio.h"
#include "engine/core/Log.h"

std::shared_ptr<AudioClip> AudioClip::Decode(const std::string& bytes, std::string name) {
    std::shared_ptr<AudioClip> clip = Deferred(bytes, std::move(name));
    return clip->DecodeNow() ? clip : nullptr;
}

std::shared_ptr<AudioClip> AudioClip::Deferred(std::string bytes, std::string name) {
    std::shared_ptr<AudioClip> clip(new AudioClip);
    clip->name_ = std::move(name);
    clip->bytes_ = std::move(bytes);
    return clip;
}

bool AudioClip::DecodeNow() const {
    if (tried_) return chunk_ != nullptr;
    if (!Audio::Open()) return false;  // logged by Open; tried again once a mixer opens
    tried_ = true;
    SDL_RWops* rw = SDL_RWFromConstMem(bytes_.data(), int(bytes_.size()));
    chunk_ = rw ? Mix_LoadWAV_RW(rw, 1) : nullptr;
    // Swapping with a temporary gives the memory back, which clear() need not do.
    std::string().swap(bytes_);
    if (!chunk_) {
        Log::Error("audio: cannot decode " + name_ + ": " + Mix_GetError());
        return false;
    }
    int freq = 0, channels = 0;
    Uint16 format = 0;
    // alen counts bytes: 176400 of them at 44100 Hz, 2 channels and 16 bits make 1 second.
    if (Mix_QuerySpec(&freq, &format, &channels) && freq > 0 && channels > 0)
        length_ = float(chunk_->alen) / float(freq * channels * (SDL_AUDIO_BITSIZE(format) / 8));
    return true;
}

Mix_Chunk* AudioClip::chunk() const {
    DecodeNow();
    return chunk_;
}

float AudioClip::length() const {
    DecodeNow();
    return length_;
}

AudioClip::~AudioClip() {
    if (!chunk_) return;
    Audio::HaltClip(*this);
    Mix_FreeChunk(chunk_);
}
