#pragma once
#include <memory>
#include <string>

struct Mix_Chunk;

// A sound, ready to mix. Loaded through Assets::LoadClip, which keeps the
// file's bytes and decodes them on first use (the first play or length
// query), so start-up pays only for the sounds it plays. The samples are in
// the mixer's output format, so decoding needs the mixer open.
class AudioClip {
public:
    ~AudioClip();
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    // WAV or OGG bytes decoded now; nullptr (logged) when they cannot be
    // decoded or no mixer can be opened.
    static std::shared_ptr<AudioClip> Decode(const std::string& bytes, std::string name);
    // WAV or OGG bytes kept for a decode on first use.
    static std::shared_ptr<AudioClip> Deferred(std::string bytes, std::string name);

    const std::string& name() const { return name_; }
    float length() const;  // seconds; 0 when the sound cannot be decoded
    // The samples, decoded if not yet; nullptr (logged once) when they
    // cannot be.
    Mix_Chunk* chunk() const;
    bool decoded() const { return chunk_ != nullptr; }

private:
    AudioClip() = default;
    bool DecodeNow() const;
    std::string name_;
    mutable std::string bytes_;  // until decoded
    mutable bool tried_ = false;
    mutable float length_ = 0;
    mutable Mix_Chunk* chunk_ = nullptr;
};
using AudioClipPtr = std::shared_ptr<AudioClip>;
