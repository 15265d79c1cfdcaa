#pragma once
#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"

class AudioSource;
class GameObject;
class Settings;

// Plays the music and the sound effects through four sources and honours the
// player's two settings (music on, effects on). Reached through Instance().
class AudioManager : public Component {
public:
    // Clips (scene).
    AudioClipPtr main, bgm, click, eatCan, eatReviveCard, followEnemyRdy, followEnemyJump, getItem, rushEnemy,
        beHit, jump, wheelRound, fireWork;
    // Sources (scene).
    AudioSource* mainAudio = nullptr;    // music
    AudioSource* clickAudio = nullptr;   // button clicks
    AudioSource* shortAudio = nullptr;   // effects
    AudioSource* short2Audio = nullptr;  // second effects source; giving up stops it
    bool musicOn = true;
    bool effectOn = true;

    static AudioManager* _instance;
    static AudioManager* Instance() { return _instance; }

    void Awake() override;
    void OnDestroy() override;

    // true: the menu music (main at 0.7); false: the play music (bgm at 0.2).
    // Restarts the music source from the start.
    void ChangeMusic(bool maxVol);
    // One overlapping play on shortAudio / short2Audio, when effects are on.
    void OneShotSound(const AudioClipPtr& clip);
    void OneShot2Sound(const AudioClipPtr& clip);
    // Click handler for buttons set up in the scene.
    void OnClick();
    // Enable or disable the music source / the click source; each does
    // nothing while its setting is off.
    void MusicOnOff(bool isOn);
    void Effect(bool isOn);

    // The scene's sound set-up: an "AudioManager" object with the four source
    // objects as children and the thirteen clips loaded by name. The music
    // source loops and plays main at 0.7 whenever it is enabled.
    static AudioManager* Create(const Settings& store, GameObject* parent = nullptr);
    // Loads every clip from the assets by its field name ("Audio/jump" ...).
    void LoadClips();
};
