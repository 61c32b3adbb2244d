/*
 * Turns a component into rows of text through a table that leads from its exact runtime type to a
 * function that fills the rows. The table is made on first use with the built-in types, and
 * Register adds to it or replaces entries. Describe runs the function it finds and then appends
 * the collider rows to anything derived from Collider, registered or not. Values are read anew at
 * each call, so the rows show the component's present state.
 */
#include "debug/InspectorValues.h"

#include "gameplay/Player.h"
#include "gameplay/StealItem.h"

#include <Engine/Core/Camera.h>
#include <Engine/Core/NumberText.h>
#include <Engine/Physics/Collider.h>
#include <Engine/UI/Canvas.h>
#include <Engine/UI/Image.h>
#include <Engine/UI/RectTransform.h>
#include <Engine/UI/Text.h>
#include <map>

namespace Game::Debug {

namespace {

// Floats go through this one helper, also inside vectors and colours, so they are written alike
// across all rows.
std::string Num(float v) {
    return Engine::ShortestText(v);
}
std::string Vec(Engine::Vector2 v) {
    return "(" + Num(v.x) + ", " + Num(v.y) + ")";
}
std::string Vec(Engine::Vector3 v) {
    return "(" + Num(v.x) + ", " + Num(v.y) + ", " + Num(v.z) + ")";
}
std::string Rgba(Engine::Color c) {
    return "(" + Num(c.r) + ", " + Num(c.g) + ", " + Num(c.b) + ", " + Num(c.a) + ")";
}
std::string Flag(bool b) {
    return b ? "true" : "false";
}

// The table lives inside the function so that it exists, built-in entries included, by the time
// anyone asks for it, even a registration made during static initialisation. A plain global would
// depend on the order in which source files are initialised.
std::map<std::type_index, InspectorValues::Describer>& Describers() {
    static std::map<std::type_index, InspectorValues::Describer> describers = [] {
        std::map<std::type_index, InspectorValues::Describer> d;
        // T is deduced from the std::function argument. That is why the calls below wrap their
        // lambdas in a spelled-out std::function: a bare lambda would give the compiler nothing to
        // deduce T from.
        auto add = [&d]<class T>(std::function<void(const T&, InspectorRows&)> f) {
            d[typeid(T)] = [f](const Engine::Component& c, InspectorRows& rows) {
                // The cast needs no check because the entry is stored under typeid(T) and found by
                // the component's exact type. Storing it under another type would break that.
                f(static_cast<const T&>(c), rows);
            };
        };
        add(std::function<void(const Engine::Camera&, InspectorRows&)>(
            [](const Engine::Camera& c, InspectorRows& r) {
                r.emplace_back("FieldOfView", Num(c.FieldOfView));
                r.emplace_back("NearClip", Num(c.NearClip));
                r.emplace_back("FarClip", Num(c.FarClip));
                r.emplace_back("Depth", std::to_string(c.Depth));
                r.emplace_back("FilmGrain", Flag(c.FilmGrain));
                r.emplace_back("IsMain", Flag(c.IsMain));
            }));
        add(std::function<void(const Engine::UI::Canvas&, InspectorRows&)>(
            [](const Engine::UI::Canvas& c, InspectorRows& r) {
                r.emplace_back("SortOrder", std::to_string(c.SortOrder));
                r.emplace_back("ScaleFactor", Num(c.ScaleFactor()));
            }));
        // Position, rotation and scale are not among these rows: the inspector shows them as
        // editable fields above the component list.
        add(std::function<void(const Engine::UI::RectTransform&, InspectorRows&)>(
            [](const Engine::UI::RectTransform& t, InspectorRows& r) {
                r.emplace_back("AnchorMin", Vec(t.AnchorMin()));
                r.emplace_back("AnchorMax", Vec(t.AnchorMax()));
                r.emplace_back("Pivot", Vec(t.Pivot()));
                r.emplace_back("SizeDelta", Vec(t.SizeDelta()));
            }));
        add(std::function<void(const Engine::UI::Image&, InspectorRows&)>(
            [](const Engine::UI::Image& i, InspectorRows& r) {
                r.emplace_back("Color", Rgba(i.GetColor()));
                r.emplace_back("Sprite", i.Sprite());
                r.emplace_back("FillAmount", Num(i.FillAmount()));
            }));
        add(std::function<void(const Engine::UI::Text&, InspectorRows&)>(
            [](const Engine::UI::Text& t, InspectorRows& r) {
                r.emplace_back("Text", t.GetText());
                r.emplace_back("Color", Rgba(t.GetColor()));
            }));
        // A describer receives a const reference, so it is held to the type's const members:
        // showing the player's rows is meant for reading, not for steering.
        add(std::function<void(const Components::Player&, InspectorRows&)>(
            [](const Components::Player& p, InspectorRows& r) {
                r.emplace_back("IsActive", Flag(p.IsActive()));
                r.emplace_back("TouchActive", Flag(p.TouchActive()));
                r.emplace_back("ItemTriggerActive", Flag(p.ItemTriggerActive()));
                r.emplace_back("CurrentSpeed", Num(p.CurrentSpeed()));
                r.emplace_back("TargetSpeed", Num(p.TargetSpeed()));
                r.emplace_back("CurrentRotation", Num(p.CurrentRotation()));
                r.emplace_back("TargetY", Num(p.TargetY()));
            }));
        add(std::function<void(const Components::StealItem&, InspectorRows&)>(
            [](const Components::StealItem& s, InspectorRows& r) {
                r.emplace_back("Index", std::to_string(s.Index()));
                r.emplace_back("IsActiveInLevel", Flag(s.IsActiveInLevel()));
                r.emplace_back("IsStolen", Flag(s.IsStolen()));
                r.emplace_back("GripOnly", Flag(s.GripOnly()));
            }));
        return d;
    }();
    // Handed out by reference, so Register changes the same table that Describe reads.
    return describers;
}

} // namespace

void InspectorValues::Register(std::type_index type, Describer describer) {
    // Assignment through the index replaces an earlier describer of the same type, built-in ones
    // included: the last registration wins.
    Describers()[type] = std::move(describer);
}

InspectorRows InspectorValues::Describe(const Engine::Component& component) {
    InspectorRows rows;
    // typeid of a reference to a polymorphic object gives its runtime type, and the lookup does
    // not climb to base classes. A class derived from Player would therefore show none of Player's
    // rows until it is registered itself.
    if (const auto it = Describers().find(typeid(component)); it != Describers().end())
        it->second(component, rows);
    // Unlike the table lookup, dynamic_cast also matches derived classes, so one block serves the
    // different collider shapes. A collider with its own describer shows those rows first and
    // these two after them; a component with neither gives an empty list.
    if (const auto* collider = dynamic_cast<const Engine::Collider*>(&component)) {
        rows.emplace_back("IsTrigger", Flag(collider->IsTrigger()));
        rows.emplace_back("Center", Vec(collider->Center()));
    }
    return rows;
}

} // namespace Game::Debug
