/*
 * Builds the sound set-up and plays through it. Create makes a root object with four child
 * sources, attaches the manager, hands it the sources, loads the clips and prepares the music
 * source. Awake publishes the manager through the static pointer and OnDestroy withdraws it. The
 * playing methods use the source pointers directly, so those must be set before the first call.
 */
#include "flow/AudioManager.h"

#include "engine/storage/Settings.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/assets/Assets.h"
#include "flow/GameDataBase.h"

AudioManager* AudioManager::_instance = nullptr;

namespace {
constexpr float kMenuMusicVolume = 0.7f;
constexpr float kPlayMusicVolume = 0.2f;
}  // namespace

// The latest manager to wake takes over the pointer, even if an earlier one still exists.
void AudioManager::Awake() { _instance = this; }

void AudioManager::OnDestroy() {
    // Only the current instance clears itself, never a successor.
    if (_instance == this) _instance = nullptr;
}

void AudioManager::ChangeMusic(bool maxVol) {
    // Clip and volume are set before Play so that the restart uses both. musicOn is not consulted
    // here.
    mainAudio->clip = maxVol ? main : bgm;
    mainAudio->SetVolume(maxVol ? kMenuMusicVolume : kPlayMusicVolume);
    mainAudio->Play();
}

void AudioManager::OneShotSound(const AudioClipPtr& clip) {
    if (effectOn) shortAudio->PlayOneShot(clip);
}

void AudioManager::OneShot2Sound(const AudioClipPtr& clip) {
    if (effectOn) short2Audio->PlayOneShot(clip);
}

void AudioManager::OnClick() {
    if (effectOn) clickAudio->PlayOneShot(click);
}

void AudioManager::MusicOnOff(bool isOn) {
    // The flag gates both directions. To silence the source, call this before clearing musicOn; to
    // bring it back, set musicOn first.
    if (musicOn) mainAudio->SetEnabled(isOn);
}

void AudioManager::Effect(bool isOn) {
    // Needs the same order as MusicOnOff. It switches only the click source, while the two effects
    // sources are held back by the effectOn test in their own methods.
    if (effectOn) clickAudio->SetEnabled(isOn);
}

void AudioManager::LoadClips() {
    struct Slot {
        const char* name;
        // A pointer to member lets one loop fill differently named fields, so a new clip needs its
        // field and a row in the table.
        AudioClipPtr AudioManager::*clip;
    };
    static const Slot kSlots[] = {
        {"main", &AudioManager::main},
        {"bgm", &AudioManager::bgm},
        {"click", &AudioManager::click},
        {"eatCan", &AudioManager::eatCan},
        {"eatReviveCard", &AudioManager::eatReviveCard},
        {"followEnemyRdy", &AudioManager::followEnemyRdy},
        {"followEnemyJump", &AudioManager::followEnemyJump},
        {"getItem", &AudioManager::getItem},
        {"rushEnemy", &AudioManager::rushEnemy},
        {"beHit", &AudioManager::beHit},
        {"jump", &AudioManager::jump},
        {"wheelRound", &AudioManager::wheelRound},
        {"fireWork", &AudioManager::fireWork},
    };
    // A missing clip is logged by Resources and simply stays silent.
    for (const Slot& s : kSlots) this->*s.clip = Assets::LoadClip(std::string("Audio/") + s.name);
}

AudioManager* AudioManager::Create(const Settings& store, GameObject* parent) {
    GameObject* root = GameObject::Create("AudioManager", parent);
    auto source = [root](const char* name) {
        return GameObject::Create(name, root)->AddComponent<AudioSource>();
    };
    // Sources first: the manager's Awake may already find them in place.
    AudioSource* music = source("MainAudio");
    AudioSource* clicks = source("ClickAudio");
    AudioSource* shorts = source("ShortAudio");
    AudioSource* shorts2 = source("Short2Audio");
    AudioManager* am = root->AddComponent<AudioManager>();
    am->mainAudio = music;
    am->clickAudio = clicks;
    am->shortAudio = shorts;
    am->short2Audio = shorts2;
    am->LoadClips();
    // Has to follow LoadClips, because main holds no clip until then.
    music->clip = am->main;
    music->loop = true;
    music->playOnAwake = true;
    music->SetVolume(kMenuMusicVolume);
    // The controller applies the music setting only at first activation; a
    // player who switched music off must not hear it start before that.
    music->SetEnabled(store.GetInt(SaveKey::Music, 1) == 1);
    return am;
}
