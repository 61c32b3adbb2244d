/*
 * Plays configured sounds on a growing pool of voices and drives two mixer parameters from the
 * player's switches. OnInject hooks the events: settings reach the mixer through
 * OnSettingsChanged, advertisements through MuteForAd and ReapplySettings. Play picks an entry and
 * an idle voice, and StartVoice sounds it at once or when its load ends; Stop leads matching
 * voices to StopItem, directly or after a fade. Loads and fades hold raw pointers to pooled items,
 * which stay valid because each item has its own allocation and the pool is not shrunk while the
 * manager lives.
 */
#include "services/AudioManager.h"

#include "data/SettingsManager.h"
#include "foundation/LogManager.h"
#include "services/AdManager.h"

#include <Engine/Audio/AudioSystem.h>
#include <Engine/Core/World.h>
#include <memory>
#include <string>

namespace Game::Managers {

AudioManager* AudioManager::Instance = nullptr;

namespace {
constexpr const char* MusicParameter = "music_volume";
constexpr const char* EffectsParameter = "effects_volume";
} // namespace

Engine::Audio::Mixer& AudioManager::GetMixer() {
    return Engine::Audio::AudioSystem::Of(GetWorld()).GetMixer();
}

void AudioManager::OnInject(Helpers::User::SettingsManager& settingsManager,
                            Helpers::Ads::AdManager& adManager) {
    Instance = this;
    GetWorld().DontDestroyOnLoad(GetGameObject());
    // Both switched-on levels become 0 dB here, so values assigned before the injection are
    // overwritten.
    MusicMaxVolume = 0;
    EffectsMaxVolume = 0;
    _settingsManager = &settingsManager;
    settingsManager.OnSettingsChanged += {this, &AudioManager::OnSettingsChanged};
    _adManager = &adManager;
    // Muting acts on the mixer parameters and stops no voice, so sounds under an advertisement run
    // on silently and are heard again afterwards.
    adManager.OnInterstitialStarted += {this, [this](Helpers::Ads::InterstitialRequest) { MuteForAd(); }};
    adManager.OnRewardedStarted += {this, [this](Helpers::Ads::RewardedRequest) { MuteForAd(); }};
    // Any result brings the sound back, a refused interstitial (TimerFail) included.
    adManager.OnRewardedResult +=
        {this, [this](Helpers::Ads::AdResult, Helpers::Ads::RewardedRequest) { ReapplySettings(); }};
    adManager.OnInterstitialResult +=
        {this, [this](Helpers::Ads::AdResult, Helpers::Ads::InterstitialRequest) { ReapplySettings(); }};
}

void AudioManager::OnDestroy() {
    // A later manager may have taken Instance over; only the current one may clear it.
    if (Instance == this)
        Instance = nullptr;
    if (_settingsManager)
        _settingsManager->OnSettingsChanged -= {this, &AudioManager::OnSettingsChanged};
    // The fades call back into this manager and its pooled items, so they must end before the pool
    // is freed.
    for (auto& item : _audioPool)
        item->Fade.Kill();
}

void AudioManager::Initialize(const Helpers::User::SettingsData& settingsData) {
    OnSettingsChanged(settingsData);
}

void AudioManager::OnSettingsChanged(const Helpers::User::SettingsData& settings) {
    SetEffects(settings.Effects);
    SetMusic(settings.Music);
    // Testers and the disk-audio check read when a switch reached the mixer.
    LogSystem::LogManager::Log(this, std::string("sound settings: music ") + (settings.Music ? "on" : "off") +
                                         ", effects " + (settings.Effects ? "on" : "off"));
}

// On with a maximum of 0 sends 0 dB, the unchanged level; off sends -80 dB, an amplitude factor of
// 10^(-80/20) = 0.0001.
void AudioManager::SetEffects(bool on) {
    GetMixer().SetFloat(EffectsParameter, on ? static_cast<float>(EffectsMaxVolume) : OffVolume);
}
void AudioManager::SetMusic(bool on) {
    GetMixer().SetFloat(MusicParameter, on ? static_cast<float>(MusicMaxVolume) : OffVolume);
}

void AudioManager::MuteForAd() {
    SetEffects(false);
    SetMusic(false);
}

// Reads the current switches instead of levels saved at the mute, so a switch changed during the
// advertisement counts. Without settings the mixer stays as it is.
void AudioManager::ReapplySettings() {
    if (!_settingsManager || !_settingsManager->Settings())
        return;
    const Helpers::User::SettingsData& settings = *_settingsManager->Settings();
    SetEffects(settings.Effects);
    SetMusic(settings.Music);
}

// A loading item counts as active although it has no sound yet; otherwise a second Play could take
// the same item while its clip is on the way. The const_cast is there because GetMixer is not
// const.
bool AudioManager::IsActive(const AudioItem& item) const {
    return item.IsLoading ||
           (item.Voice.Valid() && const_cast<AudioManager*>(this)->GetMixer().IsPlaying(item.Voice));
}

void AudioManager::Play(AudioType audioType, bool loop, float fade, float pitch) {
    SerializableAudioType* entry = nullptr;
    for (auto& e : AllAudioTypes)
        if (e.AudioType == audioType) {
            // With duplicate entries of one kind the first wins.
            entry = &e;
            break;
        }
    if (!entry)
        return;
    // A voice that ran to its end becomes idle without any notice, because IsActive asks the
    // mixer. With two items sounding, a third Play adds an item; once the first has ended, the
    // next Play reuses it.
    AudioItem* item = nullptr;
    for (auto& pooled : _audioPool)
        if (!IsActive(*pooled)) {
            item = pooled.get();
            break;
        }
    if (!item) {
        _audioPool.push_back(std::make_unique<AudioItem>());
        item = _audioPool.back().get();
    }
    // Group 0 is a valid index, so only negative values fall back to Mixer.
    const int group = entry->MixerGroup >= 0 ? entry->MixerGroup : Mixer;
    item->AudioType = audioType;
    // A fade left from the item's previous sound looks up the voice at each step, so it would
    // change the volume of the new one.
    item->Fade.Kill();
    item->Volume = entry->Volume;
    if (!entry->LoadFromResources) {
        // The made clip is stored in the entry, so MakeClip is not called again once it has given
        // a clip.
        if (!entry->AudioClip && entry->MakeClip)
            entry->AudioClip = entry->MakeClip();
        item->Clip = entry->AudioClip;
        StartVoice(*item, *entry, loop, fade, pitch, group);
        return;
    }
    item->IsLoading = true;
    // The ticket and the loading flag are set before the load begins, so the callback finds them
    // in place. If ticket 7 is waiting and StopItem raises LoadTicket to 8, the callback that
    // holds 7 gives up.
    const std::uint32_t ticket = item->LoadTicket = _nextTicket++;
    // Copied because AllAudioTypes is a public vector: it may be changed or reallocated before the
    // load ends, which would leave the entry pointer dangling.
    const SerializableAudioType settings = *entry;
    Engine::Audio::AudioSystem::Of(GetWorld())
        .LoadAsync(entry->ResourcesPath,
                   [this, item, ticket, settings, loop, fade, pitch, group](Engine::Audio::ClipPtr clip) {
                       // A Stop while the load ran (or a newer Play on the voice) has the last word.
                       if (item->LoadTicket != ticket || !item->IsLoading)
                           return;
                       // Cleared before the clip is tested, so a failed load returns the item to
                       // the pool.
                       item->IsLoading = false;
                       if (!clip)
                           return;
                       item->Clip = std::move(clip);
                       LogSystem::LogManager::Log(this, "audio loaded " + item->Clip->name);
                       StartVoice(*item, settings, loop, fade, pitch, group);
                   });
}

void AudioManager::StartVoice(AudioItem& item, const SerializableAudioType& entry, bool loop, float fade,
                              float pitch, int group) {
    if (!item.Clip)
        return;
    Engine::Audio::Mixer& mixer = GetMixer();
    // A fade-in starts silent: with entry volume 0.8 and fade 2, the voice begins at 0 and the
    // tween raises it to 0.8 over two seconds.
    const float volume = fade > 0.f ? 0.f : entry.Volume;
    // The mixer gets a raw pointer; item.Clip holds the reference that goes with it while the
    // voice sounds.
    item.Voice = mixer.Play(item.Clip.get(), {volume, pitch, loop, group});
    item.Volume = volume;
    if (fade > 0.f) {
        AudioItem* target = &item;
        item.Fade = Engine::Tweens::Float([target] { return target->Volume; },
                                          [this, target](float v) {
                                              target->Volume = v;
                                              GetMixer().SetVolume(target->Voice, v);
                                          },
                                          entry.Volume, fade)
                        .SetTarget(this);
    }
}

void AudioManager::StopItem(AudioItem& item) {
    item.Fade.Kill();
    item.IsLoading = false;
    ++item.LoadTicket; // a load still under way must not start the voice
    // The voice stops before the clip reference is dropped, since the mixer was handed only the
    // raw pointer.
    GetMixer().Stop(item.Voice);
    item.Voice = {};
    item.Clip.reset();
}

void AudioManager::Stop(AudioType audioType, float fade, std::function<void()> callback) {
    std::vector<AudioItem*> active;
    for (auto& item : _audioPool)
        if (item->AudioType == audioType && IsActive(*item))
            active.push_back(item.get());
    Engine::Tween sequence = Engine::Tweens::Sequence().SetTarget(this);
    for (AudioItem* item : active) {
        if (fade <= 0.f || item->IsLoading) {
            StopItem(*item); // nothing sounds yet: nothing to fade
            continue;
        }
        // Two fades must not write one volume. The new one starts from the present value, so a
        // fade-in caught at 0.4 goes from 0.4 down to 0.
        item->Fade.Kill();
        item->Fade = Engine::Tweens::Float([item] { return item->Volume; },
                                           [this, item](float v) {
                                               item->Volume = v;
                                               GetMixer().SetVolume(item->Voice, v);
                                           },
                                           0.f, fade)
                         .OnComplete([this, item] { StopItem(*item); });
        // Only fading voices join, so the callback waits for them; those stopped above are already
        // done.
        sequence.Join(item->Fade);
    }
    if (callback)
        sequence.OnComplete([callback = std::move(callback)] { callback(); });
}

bool AudioManager::IsPlaying(AudioType audioType) const {
    for (const auto& item : _audioPool)
        if (item->AudioType == audioType && IsActive(*item))
            return true;
    return false;
}

// Uses Play's defaults: no loop, no fade, pitch 1. Without an instance the call does nothing.
void AudioManager::PlayEffect(AudioType audioType) {
    if (Instance)
        Instance->Play(audioType);
}

} // namespace Game::Managers
