#include "Audio/GameAudio.h"

#include "Audio/SoundSynth.h"
#include "services/AudioManager.h"

#include <Engine/Audio/AudioSystem.h>
#include <Engine/Core/GameObject.h>

namespace Content::Audio {

using Game::Managers::AudioType;
using Game::Managers::SerializableAudioType;

Game::Managers::AudioManager& BuildAudioManager(Engine::World& world) {
    Engine::Audio::AudioSystem& audio = Engine::Audio::AudioSystem::Of(world);
    Engine::Audio::Mixer& mixer = audio.GetMixer();
    int music = mixer.FindGroup("Music");
    if (music < 0) {
        music = mixer.AddGroup("Music");
        mixer.ExposeParameter("music_volume", music);
    }
    int effects = mixer.FindGroup("Effects");
    if (effects < 0) {
        effects = mixer.AddGroup("Effects");
        mixer.ExposeParameter("effects_volume", effects);
    }
    // The long clips are made when first played (a frame after the boot asks),
    // so that they cost nothing before the loading screen is up.
    audio.RegisterGenerator(MusicPath, &MakeMusicLoop);
    audio.RegisterGenerator(ClaimPath, &MakeClaim);

    auto& manager = Engine::GameObject::Create("AudioManager").AddComponent<Game::Managers::AudioManager>();
    manager.Mixer = 0;
    manager.BackgroundMixer = music;
    manager.EffectsMixer = effects;
    auto fromResources = [](AudioType type, const char* path, float volume, int group) {
        SerializableAudioType e;
        e.AudioType = type;
        e.ResourcesPath = path;
        e.LoadFromResources = true;
        e.Volume = volume;
        e.MixerGroup = group;
        return e;
    };
    // The short effects are synthesised when first played, on the spot: none is heard on the
    // loading screen, which is drawn before any of them is made.
    auto synthesised = [](AudioType type, Engine::Audio::ClipPtr (*make)(), float volume, int group) {
        SerializableAudioType e;
        e.AudioType = type;
        e.MakeClip = make;
        e.Volume = volume;
        e.MixerGroup = group;
        return e;
    };
    manager.AllAudioTypes = {
        fromResources(AudioType::Chinese, MusicPath, 0.55f, music),
        fromResources(AudioType::Claim, ClaimPath, 0.9f, effects),
        synthesised(AudioType::Tap, &MakeTap, 0.5f, effects),
        synthesised(AudioType::Grab, &MakeGrab, 0.7f, effects),
        synthesised(AudioType::BagDrop, &MakeBagDrop, 0.8f, effects),
        synthesised(AudioType::Coin, &MakeCoin, 0.45f, effects),
    };
    return manager;
}

} // namespace Content::Audio
