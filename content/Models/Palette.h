#pragma once
// The colours of every model, in one place, and the shared materials made from
// them. Stealable items take the saturated swatches, furniture and the room the
// soft ones, so that at phone size the eye goes to what can be taken.
//
// The lighting multiplies a lit colour by about 0.5 (faces turned away) to 1.2
// (faces towards the sun); swatches stay at or below about 0.85 in their
// brightest channel so that sunlit tops keep their hue instead of washing out.
//
// Materials are shared for the whole run, one per colour and kind: never change
// one (make a copy, as OutlinedCopies does, for a different look).

#include <Engine/Core/Math.h>
#include <Engine/Render/Material.h>
#include <Engine/Render/Renderer.h>

namespace Content::Models::Palette {

using Engine::Color;

// Items ---------------------------------------------------------------------------
inline constexpr Color Ocean = Color::Hex(0x2A86E0);
inline constexpr Color Land = Color::Hex(0x52C23E);
inline constexpr Color Desert = Color::Hex(0xE8C25A);
inline constexpr Color Ice = Color::Hex(0xEEF4F8);
inline constexpr Color Gold = Color::Hex(0xF2B51E);
inline constexpr Color GoldLight = Color::Hex(0xFFD75A);
inline constexpr Color Brass = Color::Hex(0xD29A2A);
inline constexpr Color Silver = Color::Hex(0xC3CCD8);
inline constexpr Color Chrome = Color::Hex(0xDCE3EA);
inline constexpr Color Steel = Color::Hex(0x8E9AAB);
inline constexpr Color Graphite = Color::Hex(0x2E3440);
inline constexpr Color Charcoal = Color::Hex(0x20242C);
inline constexpr Color KeyGrey = Color::Hex(0x4A5262);
inline constexpr Color ScreenBlue = Color::Hex(0x3FA9F5);
inline constexpr Color ScreenSky = Color::Hex(0x8FDCFF);
inline constexpr Color LensGlass = Color::Hex(0x7FE0FF);
inline constexpr Color White = Color::Hex(0xF4F4F0);
inline constexpr Color Paper = Color::Hex(0xFBFAF3);
inline constexpr Color Ink = Color::Hex(0x2D3A5A);
inline constexpr Color InkLight = Color::Hex(0x8FA3C7);
inline constexpr Color Red = Color::Hex(0xE8392E);
inline constexpr Color RedDark = Color::Hex(0xB52A22);
inline constexpr Color Orange = Color::Hex(0xFF7A1A);
inline constexpr Color Yellow = Color::Hex(0xFFD23A);
inline constexpr Color Lime = Color::Hex(0xC8E62E);
inline constexpr Color Green = Color::Hex(0x3DBA4E);
inline constexpr Color Teal = Color::Hex(0x19B3A6);
inline constexpr Color Blue = Color::Hex(0x2F6FE0);
inline constexpr Color Navy = Color::Hex(0x24346B);
inline constexpr Color Purple = Color::Hex(0x8A4FE0);
inline constexpr Color Pink = Color::Hex(0xFF7FB0);
inline constexpr Color Walnut = Color::Hex(0x7A4A28);
inline constexpr Color Cherry = Color::Hex(0xC0602E);
inline constexpr Color FrameWood = Color::Hex(0xE0803C);
inline constexpr Color Clipboard = Color::Hex(0xB97A3E);
inline constexpr Color Rubber = Color::Hex(0x262A31);
inline constexpr Color Skin = Color::Hex(0xF5BE94);
inline constexpr Color SkinShade = Color::Hex(0xE8A47A);
inline constexpr Color Nail = Color::Hex(0xFBD8C8);
inline constexpr Color SkinLine = Color::Hex(0xA8603E); // the hand's thin ink line
inline constexpr Color Sleeve = Color::Hex(0x2A3558);
inline constexpr Color SleeveStripe = Color::Hex(0xF2F2EC);
inline constexpr Color ShirtRed = Color::Hex(0xE84C5A);
inline constexpr Color ShirtBlue = Color::Hex(0x3C82E8);
inline constexpr Color Hair = Color::Hex(0x5A3A22);

// Room and furniture -------------------------------------------------------------
inline constexpr Color DeskWood = Color::Hex(0xE0B079);
inline constexpr Color DeskWoodDark = Color::Hex(0xB9825A);
inline constexpr Color ShelfWood = Color::Hex(0xC99263);
inline constexpr Color DoorWood = Color::Hex(0xC98B57);
inline constexpr Color FrameMetal = Color::Hex(0x7D8797);
inline constexpr Color ChairSeat = Color::Hex(0x5FA8C8);
inline constexpr Color TrayGrey = Color::Hex(0x9AA3B0);
inline constexpr Color Board = Color::Hex(0x2F5E4E);
inline constexpr Color Chalk = Color::Hex(0xF2F2E6);
inline constexpr Color WallCream = Color::Hex(0xF3E4C3);
inline constexpr Color WallMint = Color::Hex(0xB9DDC8);
inline constexpr Color Skirting = Color::Hex(0x8A6A52);
inline constexpr Color FloorLight = Color::Hex(0xEADFC8);
inline constexpr Color FloorDark = Color::Hex(0xC8B899);
inline constexpr Color WindowFrame = Color::Hex(0xF2F4F6);
inline constexpr Color Sky = Color::Hex(0xA8DCF5);
inline constexpr Color LightPanel = Color::Hex(0xFFFBEA);
inline constexpr Color Pot = Color::Hex(0xD0693A);
inline constexpr Color Leaf = Color::Hex(0x3FA34D);
inline constexpr Color LeafLight = Color::Hex(0x6CC55A);
inline constexpr Color Soil = Color::Hex(0x5A3E2B);
inline constexpr Color BinBlue = Color::Hex(0x6C8FB8);
inline constexpr Color PosterBack = Color::Hex(0x24306A);
// Books on the shelf: softer than the items' colours, so the shelf stays scenery.
inline constexpr Color BookRed = Color::Hex(0xD46A64);
inline constexpr Color BookBlue = Color::Hex(0x6A8FD4);
inline constexpr Color BookGreen = Color::Hex(0x78B86E);
inline constexpr Color BookYellow = Color::Hex(0xE2C25E);
inline constexpr Color BookPurple = Color::Hex(0xA184CC);
inline constexpr Color BookTeal = Color::Hex(0x5DB2AA);
inline constexpr Color BookOrange = Color::Hex(0xE39A5C);

// The other rooms: toilet and showers, corridor and lockers, the office, the
// gym, the parking lot. Soft like the classroom's, one stronger colour each
// (locker doors, mats, the car) so a room reads at a glance.
inline constexpr Color Porcelain = Color::Hex(0xF4F6F8);
inline constexpr Color PorcelainShade = Color::Hex(0xD5DEE6);
inline constexpr Color StallMint = Color::Hex(0x7CCBB5);
inline constexpr Color StallMintDark = Color::Hex(0x5AA893);
inline constexpr Color CounterStone = Color::Hex(0xD9D2C5);
inline constexpr Color TileBlue = Color::Hex(0x9CCFE6);
inline constexpr Color Water = Color::Hex(0x9FD8F2);
inline constexpr Color LockerBlue = Color::Hex(0x4E8FD8);
inline constexpr Color LockerRed = Color::Hex(0xE0685A);
inline constexpr Color LockerYellow = Color::Hex(0xF0C24A);
inline constexpr Color LockerGreen = Color::Hex(0x5CB86A);
inline constexpr Color Cork = Color::Hex(0xC8965E);
inline constexpr Color BenchWood = Color::Hex(0xD9A466);
inline constexpr Color Leather = Color::Hex(0x8A3F2E);
inline constexpr Color LeatherDark = Color::Hex(0x6A2E22);
inline constexpr Color DeskMahogany = Color::Hex(0x9A5A36);
inline constexpr Color DeskInlay = Color::Hex(0x3E7A55);
inline constexpr Color CabinetGrey = Color::Hex(0xA9B3BF);
inline constexpr Color RugRed = Color::Hex(0xB8464A);
inline constexpr Color RugGold = Color::Hex(0xE0B45A);
inline constexpr Color MatBlue = Color::Hex(0x3F7FD6);
inline constexpr Color MatBlueDark = Color::Hex(0x2F63AE);
inline constexpr Color GymWood = Color::Hex(0xE3B57A);
inline constexpr Color CourtLine = Color::Hex(0xF6F3E8);
inline constexpr Color CourtPaint = Color::Hex(0xEFA877);
inline constexpr Color VaultLeather = Color::Hex(0xD98C4A);
inline constexpr Color Asphalt = Color::Hex(0x6E737C);
inline constexpr Color BayPaint = Color::Hex(0xF4F1E4);
inline constexpr Color Paving = Color::Hex(0xC9CCD2);
inline constexpr Color PavingJoint = Color::Hex(0xA9ADB5);
inline constexpr Color CarRed = Color::Hex(0xE5484D);
inline constexpr Color CarGlass = Color::Hex(0x3E5C7A);
inline constexpr Color Tyre = Color::Hex(0x2A2D33);
inline constexpr Color ShelterGreen = Color::Hex(0x3C9E72);
inline constexpr Color FenceMesh = Color::Hex(0xB9C2CC);
inline constexpr Color FencePost = Color::Hex(0x5E8F5A);
inline constexpr Color Bark = Color::Hex(0x8A5A38);
inline constexpr Color Canopy = Color::Hex(0x4FAF4A);
inline constexpr Color CanopyLight = Color::Hex(0x78C95A);
inline constexpr Color SignBlue = Color::Hex(0x2F6FD0);

// Bag ------------------------------------------------------------------------------
inline constexpr Color Sack = Color::Hex(0xC9925A);
inline constexpr Color SackDark = Color::Hex(0x9A6838);
inline constexpr Color SackInside = Color::Hex(0x3A2614);
inline constexpr Color Rope = Color::Hex(0xE8CC8A);

// The light these colours are tuned for: more sky and less sun than the
// engine's default, so that walls and faces turned to the camera keep their
// colour and sunlit tops do not wash out. The game scene sets it on its
// renderer: Renderer::Of(world)->lighting = Palette::SceneLighting().
Engine::Render::Lighting SceneLighting();

// A shared lit material of this colour.
const Engine::Render::MaterialPtr& Lit(Color color);
// A shared unlit material: the colour as it is (screens, lamps, glowing glass).
const Engine::Render::MaterialPtr& Glow(Color color);
// A shared see-through lit material; the colour's alpha is its opacity.
const Engine::Render::MaterialPtr& Glass(Color color);

} // namespace Content::Models::Palette
