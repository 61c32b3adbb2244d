/*
 * Puts off an optional update by tapping the button named "LaterButton": one call presses it, the
 * next lifts the finger. _pressed and _at carry the tap between the two calls.
 */
#include "BotUpdate.h"

#include "ui/ButtonBase.h"
#include "ui/UpdatePopup.h"

#include <Engine/Core/GameObject.h>
#include <Engine/Core/Log.h>
#include <Engine/Core/Transform.h>
#include <Engine/Core/World.h>
#include <Engine/UI/RectTransform.h>
#include <array>
#include <cmath>

namespace HallPass {

bool BotUpdateAnswer::Run(Engine::World& world, TouchDriver& touch) {
    // Comes before the popup is looked up, so the finger is lifted even if the panel has gone in
    // the meantime.
    if (_pressed) {
        touch.Up(0, _at);
        _pressed = false;
        return true;
    }
    auto* popup = world.FindObjectOfType<Game::UI::UpdatePopup>();
    if (!popup || !popup->IsShown() || popup->IsRequired())
        return false;
    auto* later = world.FindObjectOfType<Game::UI::ButtonBase>();
    for (auto* b : world.FindObjectsOfType<Game::UI::ButtonBase>())
        if (b->GetGameObject().Name() == "LaterButton")
            later = b;
    // The search starts from whichever button was found first, so the name is checked again before
    // anything is pressed.
    if (!later || later->GetGameObject().Name() != "LaterButton")
        return false;
    // Wait until the panel and the button have finished scaling in.
    const float panel = popup->GetTransform().LocalScale().x;
    const float button = later->GetTransform().LocalScale().x;
    // A scale of 0.995 still waits, 0.9995 passes. Waiting returns true, which keeps the bot from
    // playing on meanwhile.
    if (std::fabs(panel - 1.f) > 1e-3f || std::fabs(button - 1.f) > 1e-3f)
        return true;
    auto* rect = later->GetGameObject().GetComponent<Engine::UI::RectTransform>();
    if (!rect)
        return false;
    std::array<Engine::Vector3, 4> corners;
    rect->GetWorldCorners(corners);
    _at = {(corners[0].x + corners[2].x) * 0.5f, (corners[0].y + corners[2].y) * 0.5f};
    Engine::Log::Info("Autoplay: the optional update is put off (later)");
    touch.Down(0, _at);
    _pressed = true;
    return true;
}

} // namespace HallPass
