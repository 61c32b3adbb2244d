#pragma once
// The game's sounds, made by the game itself: oscillators, envelopes and
// filtered noise rendered into clips (48 kHz stereo). Every function returns
// the same samples on every call.

#include <Engine/Audio/AudioClip.h>

namespace Content::Audio {

// The music loop: a pentatonic tune over a plucked bass and soft percussion,
// 16 beats at 100 beats a minute (9.6 s), seamless when looped.
Engine::Audio::ClipPtr MakeMusicLoop();
// The reward: a rising four-note bell arpeggio with a shimmer (about 1.1 s).
Engine::Audio::ClipPtr MakeClaim();
// A UI tap: a short bright blip (60 ms).
Engine::Audio::ClipPtr MakeTap();
// The grab: a quick rising whoosh of band-passed noise with a click (0.3 s).
Engine::Audio::ClipPtr MakeGrab();
// The drop into the bag: a soft low thump with cloth rustle (0.35 s).
Engine::Audio::ClipPtr MakeBagDrop();
// A coin: a two-note metallic ping (0.3 s).
Engine::Audio::ClipPtr MakeCoin();

} // namespace Content::Audio
