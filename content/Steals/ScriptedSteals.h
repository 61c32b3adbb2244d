#pragma once
// The scripted steals, per item kind: which kinds are taken through a
// sequence of hold, tap and pick phases instead of a grab, and how each one
// moves. Set up in the item's own build, so a kind plays its sequence in
// whatever room places it.
//
//   Laptop            tap, tap, tap on the keys, then the lid slams shut and it is lifted
//   WallClock         held and worked loose, then ripped off the wall
//   FireExtinguisher  held and rocked, then picked up
//   Mirror            knocked loose with two taps, then ripped off the wall
//
// The item's animator sits on the item's root and animates its model and its
// animated hand (a hand rig with no meshes, placed in the model's grip). Its
// states "hold", "tap" and "pick" are reached from any state by the triggers
// of the same names; events call HeavyHaptic, ContinuousHaptic and ShakeCam.

#include "Models/Models.h"
#include "gameplay/StealAnimState.h"
#include "gameplay/StealItem.h"

#include <optional>
#include <vector>

namespace Content::Steals {

// How one kind's sequence goes.
struct ScriptedSteal {
    Game::Level::ItemType type = Game::Level::ItemType::None;
    std::vector<Game::Components::StealAnimState> phases;
    int tapCount = 3;
    bool closeUp = true;             // its own close-up camera; false keeps the current view
    bool shakeOnHeavyImpact = false; // every heavy impact (taps included) also shakes the camera
    float holdSeconds = 1.1f;        // length of the hold animation
    float wiggleDegrees = 6.f;       // how far a hold works the item to and fro
    // Where the pick carries the model, in the item's space: the lift and a tilt (Euler degrees).
    Engine::Vector3 pickLift{0.f, 0.24f, 0.1f};
    Engine::Vector3 pickTilt{-12.f, 0.f, 0.f};
};

// The kind's sequence, or none for kinds that are simply grabbed.
std::optional<ScriptedSteal> ScriptedStealFor(Game::Level::ItemType type);
// Kinds with a sequence.
std::vector<Game::Level::ItemType> ScriptedKinds();

// Adds the item's StealItem to `itemObject` (the parent of `model.root`) and
// sets it up with `data`: a scripted one (a Laptop for laptops) when the kind
// has a sequence, a plain one otherwise. A scripted item is checked here; a
// sequence that could not end logs an error naming the item, which is then
// grabbed like any other.
Game::Components::StealItem& AddStealItem(Engine::GameObject& itemObject,
                                          const Content::Models::ItemModel& model,
                                          const Game::Components::StealItem::SetUpData& data);
// The same with a given sequence (tests give faulty ones).
Game::Components::StealItem& AddScriptedStealItem(Engine::GameObject& itemObject,
                                                  const Content::Models::ItemModel& model,
                                                  const Game::Components::StealItem::SetUpData& data,
                                                  const ScriptedSteal& steal);

} // namespace Content::Steals
