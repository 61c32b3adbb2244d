/*
 * Builds a dim, a centred panel and the panel's contents, then passes the cause label and the
 * button to LevelLoadFailView. The view is added last because its SetUp takes both by reference.
 */
#include "UI/LevelLoadFailScreen.h"

#include "UI/GameSprites.h"
#include "UI/UIBuild.h"
#include "ui/LevelLoadFailView.h"

#include <Engine/UI/Image.h>
#include <Engine/UI/Text.h>

namespace Content::UI {

void BuildLevelLoadFailScreen(Engine::Transform& uiRoot) {
    const Engine::Color ink = Engine::Color::Hex(0x2B2D42);
    Engine::GameObject& canvas = OverlayCanvas("LevelLoadFailView", 25, &uiRoot);
    FullScreenImage(canvas.GetTransform(), "Dim", Engine::Color(0.05f, 0.07f, 0.15f, 0.6f), true);
    auto& panel = Image(canvas.GetTransform(), "Panel", {{0.5f, 0.5f}, {900.f, 820.f}},
                        Engine::Color::Hex(0xFFF4E0), PanelSprite, true);
    // A placement sets the rectangle's own anchor point at the offset: the title's top edge lies
    // 110 below the panel's top, the button's bottom edge 140 above its bottom.
    Label(panel.GetTransform(), "Title", {{0.5f, 1.f}, {840.f, 150.f}, {0.f, -110.f}}, "No level to play",
          84.f, ink);
    auto& cause = Label(panel.GetTransform(), "Cause", {{0.5f, 0.55f}, {800.f, 300.f}}, "", 40.f, ink, false);
    auto& button = Button(panel.GetTransform(), "PlayBuiltIn", {{0.5f, 0.f}, {640.f, 150.f}, {0.f, 140.f}},
                          "Play the built-in levels", Engine::Color::Hex(0x4CC9F0), 48.f);
    canvas.AddComponent<Game::Views::LevelLoadFailView>().SetUp(cause, button);
}

} // namespace Content::UI
