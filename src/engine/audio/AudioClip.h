#pragma once
#include <memory>
#include <string>

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

// A sound, ready to mix. Loaded through Assets::LoadClip, which names the
// file; it is read and decoded on first use (the first play or length
// query), so start-up pays only for the sounds it plays. The samples are in
// the mixer's output format, so decoding needs the mixer open. A long sound
// (music) is not decoded whole: it is decoded from its file (or bytes) as it
// plays, on the mixer's one music stream.
class AudioClip {
public:
    ~AudioClip();
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    // WAV or OGG bytes decoded now (a long sound keeps them to stream from);
    // nullptr (logged) when they cannot be decoded or no mixer can be opened.
    static std::shared_ptr<AudioClip> Decode(std::string bytes, std::string name);
    // A WAV or OGG file (a path SDL opens: an Android build's package assets
    // too) read on first use; a long one streams from the file.
    static std::shared_ptr<AudioClip> FromFile(std::string path, std::string name);

    const std::string& name() const { return name_; }
    // Sounds at least this long are streamed.
    static constexpr float kStreamedFrom = 8;
    float length() const;  // seconds; 0 when the sound cannot be decoded
    // The samples, decoded if not yet; nullptr (logged once) when they
    // cannot be, or when the sound is streamed.
    Mix_Chunk* chunk() const;
    // The stream of a long sound, opened if not yet; nullptr for a short one.
    Mix_Music* music() const;
    // A long sound's samples decoded whole after all, for a play beside the
    // one the stream holds; kept from then on. nullptr when they cannot be.
    Mix_Chunk* WholeSamples() const;
    // The samples decoded so far (a short sound's, or a long one's decoded
    // whole), without decoding.
    Mix_Chunk* heldSamples() const { return chunk_; }
    bool decoded() const { return chunk_ != nullptr || music_ != nullptr; }
    bool streamed() const { return music_ != nullptr; }

private:
    AudioClip() = default;
    bool DecodeNow() const;
    Mix_Chunk* DecodeSamples() const;  // from the source, logged when it fails
    struct SDL_RWops* OpenSource() const;  // bytes_ or path_
    std::string name_;
    std::string path_;  // the file, when not read into bytes_
    mutable std::string bytes_;  // until decoded; kept by a streamed sound
    mutable bool tried_ = false;
    mutable float length_ = 0;
    mutable Mix_Chunk* chunk_ = nullptr;
    mutable Mix_Music* music_ = nullptr;  // reads its source as it plays
};
using AudioClipPtr = std::shared_ptr<AudioClip>;
