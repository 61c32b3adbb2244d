#pragma once
// The few pictures the screens use, drawn procedurally at start-up: a soft
// disc and a ring (timers, badges, round buttons), a rounded panel, and the
// shop's marks (a video's play mark, a padlock, a coin).

namespace Content::UI {

inline constexpr const char* DiscSprite = "ui/disc";
inline constexpr const char* RingSprite = "ui/ring";
inline constexpr const char* PanelSprite = "ui/panel";
inline constexpr const char* PlaySprite = "ui/play"; // a video's play mark: a triangle in a disc
inline constexpr const char* LockSprite = "ui/lock"; // a padlock
inline constexpr const char* CoinSprite = "ui/coin"; // a coin: a disc with a raised rim

// Registers the sprites (once per process; later calls do nothing).
void RegisterGameSprites();

} // namespace Content::UI
