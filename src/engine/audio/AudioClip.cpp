/*
 * Turns a sound's bytes or file into something the mixer can play, on the first call that needs
 * it. The chunk, music and length getters go through DecodeNow, which settles whether the clip is
 * a music stream or a decoded chunk and caches the result in mutable members. The destructor halts
 * playback before freeing either form.
 */
#include "engine/audio/AudioClip.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>

#include "engine/audio/Audio.h"
#include "engine/core/Log.h"

std::shared_ptr<AudioClip> AudioClip::Decode(std::string bytes, std::string name) {
    std::shared_ptr<AudioClip> clip(new AudioClip);
    clip->name_ = std::move(name);
    clip->bytes_ = std::move(bytes);
    return clip->DecodeNow() ? clip : nullptr;
}

std::shared_ptr<AudioClip> AudioClip::FromFile(std::string path, std::string name) {
    std::shared_ptr<AudioClip> clip(new AudioClip);
    clip->name_ = std::move(name);
    clip->path_ = std::move(path);
    return clip;
}

SDL_RWops* AudioClip::OpenSource() const {
    return path_.empty() ? SDL_RWFromConstMem(bytes_.data(), int(bytes_.size())) : SDL_RWFromFile(path_.c_str(), "rb");
}

bool AudioClip::DecodeNow() const {
    if (tried_) return decoded();
    if (!Audio::Open()) return false;  // logged by Open; tried again once a mixer opens
    // From here on a failure is remembered, so later calls neither decode nor log again.
    tried_ = true;
    // A long sound stays a stream over its file or bytes.
    SDL_RWops* rw = OpenSource();
    music_ = rw ? Mix_LoadMUS_RW(rw, 1) : nullptr;
    if (music_) {
        const double seconds = Mix_MusicDuration(music_);
        if (seconds >= kStreamedFrom) {
            length_ = float(seconds);
            return true;
        }
        // Mix_MusicDuration is negative when the length is unknown, so such a sound is also
        // decoded whole.
        Mix_FreeMusic(music_);
        music_ = nullptr;
    }
    chunk_ = DecodeSamples();
    // The swap releases the memory; a streamed clip returned earlier, as its music still reads
    // these bytes.
    std::string().swap(bytes_);
    if (!chunk_) return false;
    int freq = 0, channels = 0;
    Uint16 format = 0;
    // alen counts bytes: at 44100 Hz, stereo, 16 bits, a second takes 176400, so 88200 bytes give
    // 0.5.
    if (Mix_QuerySpec(&freq, &format, &channels) && freq > 0 && channels > 0)
        length_ = float(chunk_->alen) / float(freq * channels * (SDL_AUDIO_BITSIZE(format) / 8));
    return true;
}

Mix_Chunk* AudioClip::DecodeSamples() const {
    SDL_RWops* rw = OpenSource();
    Mix_Chunk* chunk = rw ? Mix_LoadWAV_RW(rw, 1) : nullptr;
    if (!chunk) Log::Error("audio: cannot decode " + name_ + ": " + Mix_GetError());
    return chunk;
}

Mix_Chunk* AudioClip::WholeSamples() const {
    // music() decodes first if needed, so a short clip's chunk_ is already settled here.
    if (!music() || chunk_) return chunk_;
    chunk_ = DecodeSamples();
    return chunk_;
}

Mix_Chunk* AudioClip::chunk() const {
    DecodeNow();
    return music_ ? nullptr : chunk_;
}

Mix_Music* AudioClip::music() const {
    DecodeNow();
    return music_;
}

float AudioClip::length() const {
    DecodeNow();
    return length_;
}

AudioClip::~AudioClip() {
    if (!chunk_ && !music_) return;
    Audio::HaltClip(*this);
    if (chunk_) Mix_FreeChunk(chunk_);
    if (music_) Mix_FreeMusic(music_);
}
