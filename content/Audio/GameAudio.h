#pragma once
// The game's audio set-up: the mixer's groups ("Music" exposing "music_volume",
// "Effects" exposing "effects_volume", both under "Master"), the generated
// sounds, and the audio manager's configured entries.

namespace Engine {
class World;
}
namespace Game::Managers {
class AudioManager;
}

namespace Content::Audio {

// Resource paths of the generated clips that load when first played.
inline constexpr const char* MusicPath = "Sounds/Chinese";
inline constexpr const char* ClaimPath = "Sounds/Claim";

// Makes the "AudioManager" object with its entries (the object survives scene loads once injected).
Game::Managers::AudioManager& BuildAudioManager(Engine::World& world);

} // namespace Content::Audio
