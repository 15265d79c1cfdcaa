/*
 * Fills one table of mixer function pointers, from the linked library on Android and by name from
 * a library opened at run time elsewhere. OpenAhead only starts the opening; the first Get binds
 * the functions and keeps the outcome for the rest of the process.
 */
#include "engine/audio/MixerLibrary.h"

#include <optional>

#include "engine/core/Log.h"
#ifndef __ANDROID__
#include "engine/core/LateLibrary.h"
#endif

namespace MixerLibrary {
namespace {
#ifdef __ANDROID__
void Start() {}
std::optional<Api> Load() {
    // Filled by position, so the order must match Api's fields: Mix_Pause and Mix_Resume share a
    // type and would compile swapped.
    return Api{&Mix_OpenAudioDevice, &Mix_CloseAudio, &Mix_Init, &Mix_AllocateChannels, &Mix_SetPostMix,
               &Mix_QuerySpec, &Mix_LoadWAV_RW, &Mix_FreeChunk, &Mix_PlayChannelTimed, &Mix_HaltChannel,
               &Mix_Playing, &Mix_Paused, &Mix_Pause, &Mix_Resume, &Mix_Volume};
}
#else
LateLibrary& Library() {
    static LateLibrary* lib = new LateLibrary("libSDL2_mixer-2.0.so.0");  // outlives every clip
    return *lib;
}
void Start() { Library().OpenAhead(); }
std::optional<Api> Load() {
    LateLibrary& lib = Library();
    Api a{};
    // One failed Bind makes ok false, so a partly filled table is not returned.
    bool ok = lib.Bind("Mix_OpenAudioDevice", a.OpenAudioDevice) && lib.Bind("Mix_CloseAudio", a.CloseAudio) &&
              lib.Bind("Mix_Init", a.Init) && lib.Bind("Mix_AllocateChannels", a.AllocateChannels) &&
              lib.Bind("Mix_SetPostMix", a.SetPostMix) && lib.Bind("Mix_QuerySpec", a.QuerySpec) &&
              lib.Bind("Mix_LoadWAV_RW", a.LoadWAV_RW) && lib.Bind("Mix_FreeChunk", a.FreeChunk) &&
              lib.Bind("Mix_PlayChannelTimed", a.PlayChannelTimed) && lib.Bind("Mix_HaltChannel", a.HaltChannel) &&
              lib.Bind("Mix_Playing", a.Playing) && lib.Bind("Mix_Paused", a.Paused) &&
              lib.Bind("Mix_Pause", a.Pause) && lib.Bind("Mix_Resume", a.Resume) && lib.Bind("Mix_Volume", a.Volume);
    if (!ok) {
        Log::Error("audio: " + lib.error());
        return std::nullopt;
    }
    return a;
}
#endif
}  // namespace

void OpenAhead() { Start(); }

const Api* Get() {
    // Load runs once, even with several threads calling, and a failure is not retried.
    static const std::optional<Api> api = Load();
    return api ? &*api : nullptr;
}
}  // namespace MixerLibrary
