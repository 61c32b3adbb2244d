#pragma once
// The game's icon, drawn by code: a yellow hand reaching for a gold coin on the game's purple,
// in a rounded square. Used for the window and, written as a PNG at build time, for the
// desktop entry.

#include <cstdint>
#include <vector>

namespace HallPass {

// `size` × `size` pixels, RGBA, 8 bits each, rows from the top, straight (not premultiplied) alpha.
std::vector<std::uint8_t> DrawIcon(int size);

} // namespace HallPass
