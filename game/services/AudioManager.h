#pragma once
// AudioManager: the game's sound policy over the engine's mixer. Music and
// effects follow the player's switches through the exposed mixer parameters
// "music_volume" and "effects_volume" (0 dB on, -80 dB off); every
// advertisement silences both until its result arrives. Configured sounds
// (AudioType) play on pooled voices, with fades on the tweening library
// (scaled time) and clips either given or loaded from a resource path (the
// load completes in a later frame).
//
// Beyond the first two kinds the game has four short effects of its own: a
// tap on the UI, the grab of an item, its drop into the bag and a coin's arrival.

#include "foundation/EnumNames.h"

#include <Engine/Audio/AudioClip.h>
#include <Engine/Audio/Mixer.h>
#include <Engine/Core/Component.h>
#include <Engine/Tween/Tween.h>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Helpers::User {
class SettingsManager;
struct SettingsData;
} // namespace Helpers::User
namespace Helpers::Ads {
class AdManager;
}

namespace Game::Managers {

enum class AudioType : std::int32_t {
    None = 0,
    Chinese = 1,
    Claim = 2,
    Tap = 3,
    Grab = 4,
    BagDrop = 5,
    Coin = 6
};

// One configured sound.
struct SerializableAudioType {
    Game::Managers::AudioType AudioType = AudioType::None;
    Engine::Audio::ClipPtr AudioClip; // the clip, when not loaded from resources
    // Makes AudioClip when it is empty, at the first play and on the spot (a synthesised
    // clip then costs nothing before it is heard). Empty: AudioClip is given.
    std::function<Engine::Audio::ClipPtr()> MakeClip;
    std::string Guid;               // bookkeeping of the content; not read at run time
    std::string ResourcesPath;      // resource path of the clip, when loaded from resources
    bool LoadFromResources = false; // load ResourcesPath when played
    float Volume = 1.f;             // 0..1
    int MixerGroup = -1;            // mixer group index; -1: the manager's Mixer
};

// One pooled voice.
struct AudioItem {
    Game::Managers::AudioType AudioType = AudioType::None; // the kind last played on it
    bool IsLoading = false;                                // a clip load is pending
    Engine::Audio::VoiceHandle Voice;
    Engine::Audio::ClipPtr Clip;
    float Volume = 1.f; // as last set, 0..1
    Engine::Tween Fade;
    std::uint32_t LoadTicket = 0; // the load whose end may start this voice
};

class AudioManager : public Engine::Component {
public:
    static AudioManager* Instance;
    // Decibels of a group that is switched off.
    static constexpr float OffVolume = -80.f;

    std::vector<SerializableAudioType> AllAudioTypes;
    int Mixer = 0;            // default output group
    int EffectsMixer = -1;    // the group that exposes "effects_volume"
    int BackgroundMixer = -1; // the group that exposes "music_volume"
    int MusicMaxVolume = 0;   // dB of music when on
    int EffectsMaxVolume = 0; // dB of effects when on

    void OnInject(Helpers::User::SettingsManager& settingsManager, Helpers::Ads::AdManager& adManager);
    // Applies the switches to the mixer.
    void Initialize(const Helpers::User::SettingsData& settingsData);

    // Plays the configured sound of `audioType`: `fade` seconds of fade-in (0 or
    // less: none), `pitch` the playback rate factor. A kind with no entry does nothing.
    void Play(AudioType audioType, bool loop = false, float fade = 0.f, float pitch = 1.f);
    // Stops every voice of the kind, fading out over `fade` seconds when above 0;
    // `callback` runs once when all are stopped. A voice still loading its clip is
    // stopped at once and never starts.
    void Stop(AudioType audioType, float fade = 0.f, std::function<void()> callback = {});
    bool IsPlaying(AudioType audioType) const;

    // Plays a short effect through the instance, when there is one (callers
    // outside the composition: buttons, the steal, the coin burst).
    static void PlayEffect(AudioType audioType);

    std::size_t PoolSize() const { return _audioPool.size(); }
    const AudioItem& PoolItem(std::size_t i) const { return *_audioPool[i]; }

protected:
    void OnDestroy() override;

private:
    bool IsActive(const AudioItem& item) const;
    void StartVoice(AudioItem& item, const SerializableAudioType& entry, bool loop, float fade, float pitch,
                    int group);
    void StopItem(AudioItem& item);
    void OnSettingsChanged(const Helpers::User::SettingsData& settings);
    void SetEffects(bool on);
    void SetMusic(bool on);
    void MuteForAd();
    void ReapplySettings();
    Engine::Audio::Mixer& GetMixer();

    std::vector<std::unique_ptr<AudioItem>> _audioPool;
    Helpers::User::SettingsManager* _settingsManager = nullptr;
    Helpers::Ads::AdManager* _adManager = nullptr;
    std::uint32_t _nextTicket = 1;
};

} // namespace Game::Managers

HALLPASS_ENUM_NAMES(Game::Managers::AudioType, {Game::Managers::AudioType::None, "None"},
                    {Game::Managers::AudioType::Chinese, "Chinese"},
                    {Game::Managers::AudioType::Claim, "Claim"}, {Game::Managers::AudioType::Tap, "Tap"},
                    {Game::Managers::AudioType::Grab, "Grab"},
                    {Game::Managers::AudioType::BagDrop, "BagDrop"},
                    {Game::Managers::AudioType::Coin, "Coin"})
