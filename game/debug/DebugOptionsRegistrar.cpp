/*
 * Turns the list of marked members into console entries, choosing the entry's form by the mark's
 * kind. The number entries read and write the marked variable through its pointer or its getter
 * and setter, so the console holds no second copy of the value.
 */
#include "debug/DebugOptionsRegistrar.h"

#include "debug/DebugOptionRegistry.h"
#include "foundation/DebugOption.h"

namespace Game::Debug {

using Helpers::Debug::MarkedDebugOption;

void DebugOptionsRegistrar::InitializeOptions() {
    InitializeOptions(DebugOptionRegistry::Main());
}

void DebugOptionsRegistrar::InitializeOptions(DebugOptionRegistry& registry) {
    for (const MarkedDebugOption& mark : Helpers::Debug::MarkedDebugOptions()) {
        // Whichever entry was added first under a category and name stays: two marks that share
        // both give one entry, and a repeated call adds nothing.
        if (registry.Find(mark.category, mark.name))
            continue;
        switch (mark.kind) {
        case MarkedDebugOption::Kind::Int:
            // Both lambdas copy the pointer, not the mark, so the marked variable has to live as
            // long as the entry.
            registry.AddInt(
                mark.category, mark.name, [f = mark.intField] { return *f; },
                [f = mark.intField](std::int32_t v) { *f = v; });
            break;
        case MarkedDebugOption::Kind::Float:
            registry.AddFloat(
                mark.category, mark.name, [f = mark.floatField] { return *f; },
                [f = mark.floatField](float v) { *f = v; });
            break;
        case MarkedDebugOption::Kind::FloatProperty:
            registry.AddFloat(mark.category, mark.name, mark.getFloat, mark.setFloat);
            break;
        case MarkedDebugOption::Kind::Method:
            registry.AddButton(mark.category, mark.name, mark.method);
            break;
        }
    }
}

} // namespace Game::Debug
