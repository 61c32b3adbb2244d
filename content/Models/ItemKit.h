#pragma once
// Shared by the item builders (Items*.cpp): the start of a model, its parts,
// and the builders themselves, one per kind. Items.cpp maps kinds to builders
// and measures each finished model.

#include "Kit.h"
#include "Models.h"
#include "Palette.h"

namespace Content::Models::Builders {

// A model's root under `parent`, drawing with `materials` (every item-proper mesh uses its slots).
ItemModel NewItem(Engine::Transform& parent, std::string name, const Kit::MaterialSet& materials);
// A renderer of the item proper on `object`, with the model's materials.
Engine::Render::MeshRenderer& AddBody(ItemModel& model, Engine::GameObject& object, Kit::MeshPtr mesh);
// A remaining part, a child of the root that stays in the room (see ItemModel).
void AddRemaining(ItemModel& model, Engine::GameObject& part, bool leavesOnRipOff);

using ItemBuilder = ItemModel (*)(Engine::Transform& parent);

// Classroom (ItemsClassroom.cpp).
ItemModel EarthGlobe(Engine::Transform& parent);
ItemModel Laptop(Engine::Transform& parent);
ItemModel Projector(Engine::Transform& parent);
ItemModel WallClock(Engine::Transform& parent);
ItemModel Trophy(Engine::Transform& parent);
ItemModel NamePlate(Engine::Transform& parent);
ItemModel FamilyPhoto(Engine::Transform& parent);
ItemModel PermissionForm(Engine::Transform& parent);

// Toilet, corridor and locker room (ItemsHalls.cpp).
ItemModel FireExtinguisher(Engine::Transform& parent);
ItemModel Fountain(Engine::Transform& parent);
ItemModel Mirror(Engine::Transform& parent);
ItemModel WallSoap(Engine::Transform& parent);
ItemModel WallTissue(Engine::Transform& parent);
ItemModel TowelDispenser(Engine::Transform& parent);
ItemModel ShowerHead(Engine::Transform& parent);
ItemModel Shoes(Engine::Transform& parent);
ItemModel LetterG(Engine::Transform& parent);

// Gym and principal's office (ItemsGymOffice.cpp).
ItemModel Basketball(Engine::Transform& parent);
ItemModel Cushion(Engine::Transform& parent);
ItemModel Megaphone(Engine::Transform& parent);
ItemModel TennisBall(Engine::Transform& parent);
ItemModel TennisRacket(Engine::Transform& parent);
ItemModel SecretaryKeys(Engine::Transform& parent);
ItemModel StapleSecretary(Engine::Transform& parent);
ItemModel TelephoneSecretary(Engine::Transform& parent);

// Parking lot (ItemsOutdoor.cpp).
ItemModel TrafficSignTri(Engine::Transform& parent);
ItemModel TrafficCone(Engine::Transform& parent);
ItemModel FireHydrant(Engine::Transform& parent);
ItemModel Parkometer(Engine::Transform& parent);
ItemModel GroundSpotLight(Engine::Transform& parent);

} // namespace Content::Models::Builders
