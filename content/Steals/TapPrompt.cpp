/*
 * Nests the badge's parts inside one another: ring in shadow, fill in ring, label in fill. One
 * Pulse on the outermost disc therefore serves the whole badge, and a part hung straight on the
 * canvas would stay out of it.
 */
#include "Steals/TapPrompt.h"

#include "UI/GameSprites.h"
#include "UI/UIBuild.h"
#include "ui/Pulse.h"

#include <Engine/Core/GameObject.h>
#include <Engine/UI/Image.h>
#include <Engine/UI/Text.h>

namespace Content::Steals {

Engine::GameObject& BuildTapPrompt(Engine::Transform& uiRoot) {
    Engine::GameObject& canvas = Content::UI::OverlayCanvas("TapPrompt", 30, &uiRoot);
    // A soft shadow, a white ring and the warm badge, breathing together.
    auto& shadow =
        Content::UI::Image(canvas.GetTransform(), "Badge", {{0.5f, 0.2f}, {330.f, 330.f}, {0.f, -10.f}},
                           Engine::Color(0.1f, 0.05f, 0.2f, 0.35f), Content::UI::DiscSprite);
    shadow.GetGameObject().AddComponent<Game::UI::Pulse>().SetUp(1.1f, 0.55f);
    // Raised 12 from the shadow's centre, so the shadow (radius 165) shows 22 below the ring
    // (radius 155).
    auto& ring =
        Content::UI::Image(shadow.GetTransform(), "Ring", {{0.5f, 0.5f}, {310.f, 310.f}, {0.f, 12.f}},
                           Engine::Color::White(), Content::UI::DiscSprite);
    // 272 across inside 310 leaves a white rim 19 wide.
    auto& badge = Content::UI::Image(ring.GetTransform(), "Fill", {{0.5f, 0.5f}, {272.f, 272.f}},
                                     Engine::Color::Hex(0xFF7A3D), Content::UI::DiscSprite);
    Content::UI::Label(badge.GetTransform(), "Tap", {{0.5f, 0.5f}, {272.f, 140.f}, {0.f, 6.f}}, "TAP!", 92.f,
                       Engine::Color::White());
    return canvas;
}

} // namespace Content::Steals
