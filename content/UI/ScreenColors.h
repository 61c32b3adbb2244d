#pragma once
// The few colours the screens share: the game's violet and night blue, its
// gold, the cream of panels and the ink of text on them.

#include <Engine/Core/Math.h>

namespace Content::UI::Colors {

inline const Engine::Color Violet = Engine::Color::Hex(0x5B4BDB);
inline const Engine::Color Night = Engine::Color::Hex(0x2A1F6E);
inline const Engine::Color Gold = Engine::Color::Hex(0xFFD23F);
inline const Engine::Color Cream = Engine::Color::Hex(0xFFF4E0);
inline const Engine::Color Ink = Engine::Color::Hex(0x2B2D42);
inline const Engine::Color Go = Engine::Color::Hex(0x2EC27E);    // the button that goes ahead
inline const Engine::Color Later = Engine::Color::Hex(0x9A8FB8); // the button that puts off

} // namespace Content::UI::Colors
