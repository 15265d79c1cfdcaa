/*
 * Decodes sound bytes into a mixer chunk that the clip owns and frees at its end.
 */
#include "engine/AudioClip.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>

#include "engine/Audio.h"
#include "engine/Log.h"

std::shared_ptr<AudioClip> AudioClip::Decode(const std::string& bytes, std::string name) {
    if (!Audio::Open()) return nullptr;
    // The stream reads bytes in place without a copy; the 1 below makes the mixer close it.
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), int(bytes.size()));
    Mix_Chunk* chunk = rw ? Mix_LoadWAV_RW(rw, 1) : nullptr;
    if (!chunk) {
        Log::Error("audio: cannot decode " + name + ": " + Mix_GetError());
        return nullptr;
    }
    std::shared_ptr<AudioClip> clip(new AudioClip);
    clip->name_ = std::move(name);
    clip->chunk_ = chunk;
    int freq = 0, channels = 0;
    Uint16 format = 0;
    if (Mix_QuerySpec(&freq, &format, &channels) && freq > 0 && channels > 0)
        clip->length_ = float(chunk->alen) / float(freq * channels * (SDL_AUDIO_BITSIZE(format) / 8));
    return clip;
}

AudioClip::~AudioClip() {
    if (!chunk_) return;
    // Channels must let go of the chunk before it is freed.
    Audio::HaltClip(*this);
    Mix_FreeChunk(chunk_);
}
