// Items: the table of item builders by kind, BuildItem (which measures every
// model it builds, so reported sizes cannot drift from the meshes), the grey
// crate for kinds with no model, and OutlinedCopies.

#include "ItemKit.h"
#include "foundation/EnumNames.h"

#include <Engine/Core/Log.h>
#include <array>
#include <utility>

namespace Content::Models {

using Game::Level::ItemType;

namespace {

// A row pairs a kind with the function that builds it. Find, HasItemModel and ItemKindsWithModels
// all read the same rows, so one new row makes a kind buildable, reported and listed together.
struct Entry {
    ItemType type;
    Builders::ItemBuilder build;
};

// In the order of the kinds' numbers.
constexpr std::array Table{
    Entry{ItemType::EarthGlobe, &Builders::EarthGlobe},
    Entry{ItemType::FireExtinguisher, &Builders::FireExtinguisher},
    Entry{ItemType::Fountain, &Builders::Fountain},
    Entry{ItemType::Laptop, &Builders::Laptop},
    Entry{ItemType::Mirror, &Builders::Mirror},
    Entry{ItemType::Projector, &Builders::Projector},
    Entry{ItemType::WallSoap, &Builders::WallSoap},
    Entry{ItemType::WallTissue, &Builders::WallTissue},
    Entry{ItemType::FamilyPhoto, &Builders::FamilyPhoto},
    Entry{ItemType::NamePlate, &Builders::NamePlate},
    Entry{ItemType::Trophy, &Builders::Trophy},
    Entry{ItemType::Shoes, &Builders::Shoes},
    Entry{ItemType::ShowerHead, &Builders::ShowerHead},
    Entry{ItemType::WallClock, &Builders::WallClock},
    Entry{ItemType::Basketball, &Builders::Basketball},
    Entry{ItemType::Cushion, &Builders::Cushion},
    Entry{ItemType::Megaphone, &Builders::Megaphone},
    Entry{ItemType::TennisBall, &Builders::TennisBall},
    Entry{ItemType::TennisRacket, &Builders::TennisRacket},
    Entry{ItemType::TowelDispenser, &Builders::TowelDispenser},
    Entry{ItemType::TrafficSignTri, &Builders::TrafficSignTri},
    Entry{ItemType::TrafficCone, &Builders::TrafficCone},
    Entry{ItemType::LetterG, &Builders::LetterG},
    Entry{ItemType::FireHydrant, &Builders::FireHydrant},
    Entry{ItemType::PermissionForm, &Builders::PermissionForm},
    Entry{ItemType::SecretaryKeys, &Builders::SecretaryKeys},
    Entry{ItemType::StapleSecretary, &Builders::StapleSecretary},
    Entry{ItemType::TelephoneSecretary, &Builders::TelephoneSecretary},
    Entry{ItemType::Parkometer, &Builders::Parkometer},
    Entry{ItemType::GroundSpotLight, &Builders::GroundSpotLight},
};

// Scans by the stored kind, not by index, so gaps in the numbering do no harm; if a kind were
// listed twice, the first row would win. Null means the kind has no row, which sends BuildItem to
// the crate.
Builders::ItemBuilder Find(ItemType type) {
    for (const Entry& e : Table)
        if (e.type == type)
            return e.build;
    return nullptr;
}

// Goes through NewItem and AddBody like a real builder, so BuildItem can measure it and fit a grip
// the same way.
ItemModel Crate(Engine::Transform& parent) {
    using namespace Palette;
    // Static storage lets the captureless lambda below use the set, and every crate shares it.
    static const Kit::MaterialSet materials{Lit(Steel), Lit(Graphite)};
    ItemModel model = Builders::NewItem(parent, "MissingItem", materials);
    auto mesh = Kit::Cached("Item/Crate", [] {
        Kit::MeshBuilder b(materials);
        // Raised by half its height so it stands on y = 0; the band below is 0.02 wider and so
        // stands out 0.01 on each side.
        b.Rounded({0.3f, 0.3f, 0.3f}, 0.03f, {0, 0.15f, 0}, Lit(Steel));
        b.Box({0.32f, 0.04f, 0.32f}, {0, 0.15f, 0}, Lit(Graphite));
        return b.Build("Item.Crate");
    });
    Builders::AddBody(model, *model.root, mesh);
    return model;
}

// The palm's centre in the hand's space, and the half thickness of the palm.
constexpr Engine::Vector3 PalmCentre{0.f, 0.f, 0.06f};
// Added along the face's normal so the palm's surface, not its centre, meets the item.
constexpr float PalmHalf = 0.018f;

// Reads the model's size and center, so both must be set first; `hi` is the upper corner of the
// same bounds.
ItemModel::GripPlacement GripFor(ItemType type, const ItemModel& model, Engine::Vector3 hi) {
    namespace Math = Engine::Math;
    ItemModel::GripPlacement grip;
    Engine::Vector3 palm;
    // Tested before wallMounted, so the racket gets its handle pose whatever that flag says.
    if (type == ItemType::TennisRacket) {
        // Round the handle (the −Z end), the fingers across it.
        grip.rotation = Math::LookRotation(-Math::Right, Math::Up);
        // center.z minus half of size.z is the −Z end, and the grip sits 0.12 in from it.
        palm = {0.f, hi.y + PalmHalf, model.center.z - model.size.z * 0.5f + 0.12f};
    } else if (model.wallMounted) {
        // Fingers up, the palm towards the wall, on the item's face.
        grip.rotation = Math::LookRotation(Math::Up, Math::Forward);
        palm = {model.center.x, model.center.y, hi.z + PalmHalf};
    } else {
        // Fingers away from the viewer (−Z), the palm down on the item's top.
        grip.rotation = Math::LookRotation(-Math::Forward, Math::Up);
        palm = {model.center.x, hi.y + PalmHalf, model.center.z};
    }
    // Solves position + rotation * PalmCentre = palm. For the crate, the palm is at (0, 0.318, 0)
    // and the turned offset is (0, 0, −0.06), so the hand goes to (0, 0.318, 0.06).
    grip.position = palm - grip.rotation * PalmCentre;
    return grip;
}

} // namespace

namespace Builders {

// The first call of a builder: AddBody needs the material list filled here. Materials and
// outlineSlots run in parallel, and OutlinedCopies matches them by index.
ItemModel NewItem(Engine::Transform& parent, std::string name, const Kit::MaterialSet& materials) {
    ItemModel model;
    model.root = &Kit::Child(parent, std::move(name));
    model.materials = materials.All();
    model.outlineSlots = materials.ShellSlots();
    return model;
}

// Registers the renderer so that BuildItem measures it. Parts joined with Kit::Attach instead,
// such as the globe's stand, stay out of the reported size.
Engine::Render::MeshRenderer& AddBody(ItemModel& model, Engine::GameObject& object, Kit::MeshPtr mesh) {
    auto& renderer = object.AddComponent<Engine::Render::MeshRenderer>();
    renderer.SetMesh(std::move(mesh));
    renderer.SetSharedMaterials(model.materials);
    model.renderers.push_back(&renderer);
    return renderer;
}

// The two lists are parallel, so both must grow together.
void AddRemaining(ItemModel& model, Engine::GameObject& part, bool leavesOnRipOff) {
    model.remainingParts.push_back(&part);
    model.remainingPartLeavesOnRipOff.push_back(leavesOnRipOff);
}

} // namespace Builders

bool HasItemModel(ItemType type) {
    return Find(type) != nullptr;
}

std::vector<ItemType> ItemKindsWithModels() {
    std::vector<ItemType> kinds;
    for (const Entry& e : Table)
        kinds.push_back(e.type);
    return kinds;
}

// An unlisted kind logs an error and still yields a usable model.
ItemModel BuildItem(ItemType type, Engine::Transform& parent) {
    ItemModel model;
    if (const Builders::ItemBuilder build = Find(type)) {
        model = build(parent);
    } else {
        Engine::Log::Error("[Content.Models] => no item model for kind " +
                           Helpers::Utils::EnumToString(type) +
                           "; building a grey crate in its place (add a builder to the table in Items.cpp)");
        model = Crate(parent);
    }
    const auto [lo, hi] = Kit::BoundsOf(model.root->GetTransform(), model.renderers);
    // Size and center must be stored before GripFor runs, since it reads them from the model.
    model.size = hi - lo;
    model.center = (lo + hi) * 0.5f;
    model.grip = GripFor(type, model, hi);
    return model;
}

// The result keeps the length and order of model.materials, so it can replace that list slot for
// slot.
std::vector<Engine::Render::MaterialPtr> OutlinedCopies(const ItemModel& model, Engine::Color outline,
                                                        float width) {
    std::vector<Engine::Render::MaterialPtr> copies;
    copies.reserve(model.materials.size());
    for (std::size_t i = 0; i < model.materials.size(); ++i) {
        const auto& m = model.materials[i];
        // A slot marked false shares the original material; an index past the end of outlineSlots
        // counts as outlined. With slots {true, false} and three materials, the first and third
        // are copied.
        if (i < model.outlineSlots.size() && !model.outlineSlots[i]) {
            copies.push_back(m);
            continue;
        }
        // Copied because builders keep their materials in static sets: changing the original would
        // outline other items of the kind too.
        auto copy = std::make_shared<Engine::Render::Material>(*m);
        copy->name = m->name + " (outlined)";
        copy->outlineColor = outline;
        copy->outlineWidth = width;
        copies.push_back(std::move(copy));
    }
    return copies;
}

} // namespace Content::Models
