#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/Sprite.h"

// One named state of an Animator: frames shown at fps, optionally looping,
// with optional scale and alpha keys over the state's length.
struct AnimState {
    std::string name;
    std::vector<SpritePtr> frames;
    float fps = 10;
    bool loop = true;
    // Keyed local scale and colour alpha (time in seconds, linear between keys).
    struct Key {
        float time;
        float value;
    };
    std::vector<Key> scaleKeys, alphaKeys;
    float length() const;
};

// Frame-animation player with named states. It drives the SpriteRenderer or
// else the AnimatedPicture (a UI image) on its object. Disabled, it stands still on its current frame.
// The first state added is the default, played when the player first runs.
class Animator : public Cloneable<Animator> {
public:
    float speed = 1;
    bool useUnscaledTime = false;

    AnimState& AddState(AnimState state);
    AnimState* FindState(const std::string& name);
    // Plays the named state from its start; unknown names log an error.
    void Play(const std::string& stateName);
    const std::string& currentState() const { return current_; }
    float stateTime() const { return time_; }
    bool finished() const;  // a non-looping state reached its end
    int frameIndex() const;

    void Start() override;
    void Update() override;
    // Advances by dt seconds and applies the pose.
    void Step(float dt);

private:
    void Apply();
    std::vector<AnimState> states_;
    std::string current_;
    float time_ = 0;
    float baseScale_ = 0;  // 0: not captured yet
};
