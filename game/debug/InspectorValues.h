#pragma once
// What the runtime inspector shows of a component beyond its type name and
// enabled flag: a list of label / value rows, from a describer registered for
// its type (C++ has no reflection, so each type says what it makes public).
// Describers of the engine's and the game's main components are built in.

#include <Engine/Core/Component.h>
#include <functional>
#include <string>
#include <typeindex>
#include <utility>
#include <vector>

namespace Game::Debug {

using InspectorRows = std::vector<std::pair<std::string, std::string>>;

class InspectorValues {
public:
    using Describer = std::function<void(const Engine::Component&, InspectorRows&)>;
    static void Register(std::type_index type, Describer describer);
    template <class T> static void Register(std::function<void(const T&, InspectorRows&)> describe) {
        Register(typeid(T), [describe](const Engine::Component& c, InspectorRows& rows) {
            describe(static_cast<const T&>(c), rows);
        });
    }
    // The rows of `component` (its exact type's describer); empty when none is registered.
    static InspectorRows Describe(const Engine::Component& component);
};

} // namespace Game::Debug
