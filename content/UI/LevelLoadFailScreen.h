#pragma once
// The screen shown when a level cannot be built: what went wrong, and a button
// that plays the level list built into the game.

namespace Engine {
class Transform;
}

namespace Content::UI {

void BuildLevelLoadFailScreen(Engine::Transform& uiRoot);

} // namespace Content::UI
