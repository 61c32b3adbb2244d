#pragma once
// The few pictures the screens use, drawn procedurally at start-up: a soft
// disc and a ring (timers, badges, round buttons) and a rounded panel.

namespace Content::UI {

inline constexpr const char* DiscSprite = "ui/disc";
inline constexpr const char* RingSprite = "ui/ring";
inline constexpr const char* PanelSprite = "ui/panel";

// Registers the sprites (once per process; later calls do nothing).
void RegisterGameSprites();

} // namespace Content::UI
