#pragma once
#include <memory>
#include <string>

struct Mix_Chunk;

// A decoded sound, ready to mix. Loaded through Resources::LoadClip; the
// samples are in the mixer's output format, so decoding needs the mixer open.
class AudioClip {
public:
    ~AudioClip();
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    // WAV or OGG bytes; nullptr (logged) when they cannot be decoded or no
    // mixer can be opened.
    static std::shared_ptr<AudioClip> Decode(const std::string& bytes, std::string name);

    const std::string& name() const { return name_; }
    float length() const { return length_; }  // seconds
    Mix_Chunk* chunk() const { return chunk_; }

private:
    AudioClip() = default;
    std::string name_;
    float length_ = 0;
    Mix_Chunk* chunk_ = nullptr;
};
using AudioClipPtr = std::shared_ptr<AudioClip>;
