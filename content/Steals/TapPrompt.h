#pragma once
// The on-screen tap prompt of scripted steals: a pulsing round badge low on
// the screen (the close-up keeps the item in the middle), "TAP!" on it. The
// camera controller shows it while a tap phase waits for touches.

namespace Engine {
class GameObject;
class Transform;
} // namespace Engine

namespace Content::Steals {

// Its overlay canvas under `uiRoot`; shown and hidden by its caller.
Engine::GameObject& BuildTapPrompt(Engine::Transform& uiRoot);

} // namespace Content::Steals
