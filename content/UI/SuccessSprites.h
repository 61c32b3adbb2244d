#pragma once
// Pictures of the success screen, painted by the game itself (the system font
// has no colour glyphs): the coin, sparkles, a sunburst, a soft glow, a heart,
// a play mark, rounded panels of the screen's own proportions, and the emoji
// faces of the celebration. Registered as generators: painted the first time
// a frame draws them, never in headless runs.

#include <string>
#include <vector>

namespace Content::UI {

inline constexpr const char* BackdropSprite = "success/backdrop"; // see-through purple, darker at both ends
inline constexpr const char* GoldCoinSprite = "success/coin";
inline constexpr const char* SparkleSprite = "success/sparkle";
inline constexpr const char* RaysSprite = "success/rays";
inline constexpr const char* GlowSprite = "success/glow";
inline constexpr const char* HeartSprite = "success/heart";
inline constexpr const char* PlayTriangleSprite = "success/play";
inline constexpr const char* PillSprite = "success/pill";     // 3.5 : 1, fully rounded ends
inline constexpr const char* ButtonSprite = "success/button"; // 3 : 1
inline constexpr const char* BubbleSprite = "success/bubble"; // 5.7 : 1

// The emoji faces, in the order the scene hands them to the celebration.
const std::vector<std::string>& EmojiSprites();

void RegisterSuccessSprites();

} // namespace Content::UI
