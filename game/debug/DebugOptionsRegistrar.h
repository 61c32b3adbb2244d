#pragma once
// Adds the members marked in the game's classes (foundation/DebugOption.h) to
// the debug console: a marked int or float becomes a number field named after
// the member in a category named after its class, a marked value with a getter
// and a setter likewise, a marked method a button that calls it.

namespace Game::Debug {

class DebugOptionRegistry;

class DebugOptionsRegistrar {
public:
    // Called once by the opening scene's composition when the console is enabled.
    // Marks already added to `registry` are not added twice.
    static void InitializeOptions();
    static void InitializeOptions(DebugOptionRegistry& registry);
};

} // namespace Game::Debug
