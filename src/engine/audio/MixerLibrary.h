#pragma once
#include <SDL2/SDL_mixer.h>

// SDL_mixer's functions the engine calls. On the desktop the library is
// opened at run time (see LateLibrary): linked, it and the codec libraries
// it needs (a dozen of the program's shared libraries) would be loaded before
// main, on the way to the first frame. On Android it is linked as usual.
namespace MixerLibrary {
struct Api {
    decltype(&Mix_OpenAudioDevice) OpenAudioDevice;
    decltype(&Mix_CloseAudio) CloseAudio;
    decltype(&Mix_Init) Init;
    decltype(&Mix_AllocateChannels) AllocateChannels;
    decltype(&Mix_SetPostMix) SetPostMix;
    decltype(&Mix_QuerySpec) QuerySpec;
    decltype(&Mix_LoadWAV_RW) LoadWAV_RW;
    decltype(&Mix_FreeChunk) FreeChunk;
    decltype(&Mix_PlayChannelTimed) PlayChannelTimed;
    decltype(&Mix_HaltChannel) HaltChannel;
    decltype(&Mix_Playing) Playing;
    decltype(&Mix_Paused) Paused;
    decltype(&Mix_Pause) Pause;
    decltype(&Mix_Resume) Resume;
    decltype(&Mix_Volume) Volume;
};

// Starts opening the library on a thread (the app does this first thing).
void OpenAhead();
// The functions; nullptr (logged once) when the library cannot be opened.
const Api* Get();
// Get() where a mixer is open, so the library surely is.
inline const Api& Calls() { return *Get(); }
}  // namespace MixerLibrary
