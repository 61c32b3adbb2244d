/*
 * Gives each item kind a fixed number and a matching text name. The enum is what the level code
 * stores and compares, while the table at the end ties each value to its name for the helpers in
 * EnumNames.h. The two lists have to be kept in step by hand.
 */
#pragma once
// The kinds of stealable item. 29 is not used.

#include "foundation/EnumNames.h"

#include <cstdint>

namespace Game::Level {

// The values are written out, so reordering the lines changes nothing, but renumbering would
// change the meaning of any number already stored. A new kind needs a free number here and an
// entry in the name table below.
enum class ItemType : std::int32_t {
    // Also the default of LevelItemData. LevelDataManager drops a level whose items are all of
    // this kind.
    None = 0, // no kind: what a name this build does not know reads as
    EarthGlobe = 1,
    FireExtinguisher = 2,
    Fountain = 3,
    Laptop = 4,
    Mirror = 5,
    Projector = 6,
    WallSoap = 7,
    WallTissue = 8,
    FamilyPhoto = 9,
    NamePlate = 10,
    Trophy = 11,
    Shoes = 12,
    ShowerHead = 13,
    WallClock = 14,
    Basketball = 15,
    Cushion = 16,
    Megaphone = 17,
    TennisBall = 18,
    TennisRacket = 19,
    TowelDispenser = 20,
    TrafficSignTri = 21,
    TrafficCone = 22,
    LetterG = 23,
    FireHydrant = 24,
    PermissionForm = 25,
    SecretaryKeys = 26,
    StapleSecretary = 27,
    TelephoneSecretary = 28,
    // Continues at 30, so the values are not contiguous: a loop from 0 to 31 would meet one number
    // without a kind.
    Parkometer = 30,
    GroundSpotLight = 31,
};

} // namespace Game::Level

// Stands after the enum, whose values it uses, and outside the namespace, hence the fully
// qualified names. Each string repeats its enumerator's spelling exactly, so renaming a kind means
// changing both, and any configuration text that uses the old name.
HALLPASS_ENUM_NAMES(
    Game::Level::ItemType, {Game::Level::ItemType::None, "None"},
    {Game::Level::ItemType::EarthGlobe, "EarthGlobe"},
    {Game::Level::ItemType::FireExtinguisher, "FireExtinguisher"},
    {Game::Level::ItemType::Fountain, "Fountain"}, {Game::Level::ItemType::Laptop, "Laptop"},
    {Game::Level::ItemType::Mirror, "Mirror"}, {Game::Level::ItemType::Projector, "Projector"},
    {Game::Level::ItemType::WallSoap, "WallSoap"}, {Game::Level::ItemType::WallTissue, "WallTissue"},
    {Game::Level::ItemType::FamilyPhoto, "FamilyPhoto"}, {Game::Level::ItemType::NamePlate, "NamePlate"},
    {Game::Level::ItemType::Trophy, "Trophy"}, {Game::Level::ItemType::Shoes, "Shoes"},
    {Game::Level::ItemType::ShowerHead, "ShowerHead"}, {Game::Level::ItemType::WallClock, "WallClock"},
    {Game::Level::ItemType::Basketball, "Basketball"}, {Game::Level::ItemType::Cushion, "Cushion"},
    {Game::Level::ItemType::Megaphone, "Megaphone"}, {Game::Level::ItemType::TennisBall, "TennisBall"},
    {Game::Level::ItemType::TennisRacket, "TennisRacket"},
    {Game::Level::ItemType::TowelDispenser, "TowelDispenser"},
    {Game::Level::ItemType::TrafficSignTri, "TrafficSignTri"},
    {Game::Level::ItemType::TrafficCone, "TrafficCone"}, {Game::Level::ItemType::LetterG, "LetterG"},
    {Game::Level::ItemType::FireHydrant, "FireHydrant"},
    {Game::Level::ItemType::PermissionForm, "PermissionForm"},
    {Game::Level::ItemType::SecretaryKeys, "SecretaryKeys"},
    {Game::Level::ItemType::StapleSecretary, "StapleSecretary"},
    {Game::Level::ItemType::TelephoneSecretary, "TelephoneSecretary"},
    {Game::Level::ItemType::Parkometer, "Parkometer"},
    {Game::Level::ItemType::GroundSpotLight, "GroundSpotLight"})
