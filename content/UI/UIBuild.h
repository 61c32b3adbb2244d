#pragma once
// Small builders for the screens' UI trees: overlay canvases, images, labels
// and buttons, laid out in canvas units of the 1080 × 1920 reference screen.

#include <Engine/Core/GameObject.h>
#include <Engine/Core/Math.h>
#include <string>

namespace Engine::UI {
class Image;
class Text;
class RectTransform;
} // namespace Engine::UI
namespace Game::UI {
class ButtonBase;
}

namespace Content::UI {

// A screen-overlay canvas (scaled from 1080 × 1920, width and height matched
// half and half) with its hit tester.
Engine::GameObject& OverlayCanvas(const std::string& name, int sortOrder,
                                  Engine::Transform* parent = nullptr);

struct Placement {
    Engine::Vector2 anchor{0.5f, 0.5f}; // point of the parent, 0..1 each axis
    Engine::Vector2 size{100.f, 100.f}; // canvas units
    Engine::Vector2 position{0.f};      // offset from the anchor
};

Engine::UI::Image& Image(Engine::Transform& parent, const std::string& name, const Placement& at,
                         Engine::Color color, const std::string& sprite = {}, bool hitTestable = false);
// An image filling its parent.
Engine::UI::Image& FullScreenImage(Engine::Transform& parent, const std::string& name, Engine::Color color,
                                   bool hitTestable = false);
// A text label; it takes no touches (they reach what lies below).
Engine::UI::Text& Label(Engine::Transform& parent, const std::string& name, const Placement& at,
                        const std::string& text, float fontSize, Engine::Color color, bool bold = true);
// A rounded button with a label; the button scales its own object when pressed.
Game::UI::ButtonBase& Button(Engine::Transform& parent, const std::string& name, const Placement& at,
                             const std::string& label, Engine::Color color, float fontSize = 56.f);

} // namespace Content::UI
