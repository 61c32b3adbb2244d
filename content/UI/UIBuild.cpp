/*
 * Helpers from which the screens build their interface in code: a canvas at the root, then images,
 * labels and buttons beneath it. Each one creates a game object under the given parent, gives it a
 * RectTransform, adds the visible component and returns a reference for further set-up. Button is
 * put together from Image and Label.
 */
#include "UI/UIBuild.h"

#include "UI/GameSprites.h"
#include "ui/ButtonBase.h"

#include <Engine/UI/Canvas.h>
#include <Engine/UI/GraphicRaycaster.h>
#include <Engine/UI/Image.h>
#include <Engine/UI/RectTransform.h>
#include <Engine/UI/Text.h>

namespace Content::UI {

Engine::GameObject& OverlayCanvas(const std::string& name, int sortOrder, Engine::Transform* parent) {
    // Registers the shared sprites before any widget exists, so whatever is built under this
    // canvas can refer to them by name.
    RegisterGameSprites();
    Engine::GameObject& go = Engine::GameObject::Create(name, parent);
    go.AddComponent<Engine::UI::RectTransform>();
    auto& canvas = go.AddComponent<Engine::UI::Canvas>();
    canvas.Mode = Engine::UI::RenderMode::ScreenSpaceOverlay;
    canvas.SortOrder = sortOrder;
    go.AddComponent<Engine::UI::CanvasScaler>();
    go.AddComponent<Engine::UI::GraphicRaycaster>();
    return go;
}

// Adds the RectTransform itself, so it is meant for objects just created that have none yet.
static Engine::UI::RectTransform& Rect(Engine::GameObject& go, const Placement& at) {
    auto& rect = go.AddComponent<Engine::UI::RectTransform>();
    rect.Place(at.anchor, at.size, at.position);
    return rect;
}

Engine::UI::Image& Image(Engine::Transform& parent, const std::string& name, const Placement& at,
                         Engine::Color color, const std::string& sprite, bool hitTestable) {
    Engine::GameObject& go = Engine::GameObject::Create(name, &parent);
    Rect(go, at);
    auto& image = go.AddComponent<Engine::UI::Image>();
    image.SetColor(color);
    // With an empty name no sprite is set, and the image keeps its initial state with just the
    // colour.
    if (!sprite.empty())
        image.SetSprite(sprite);
    image.SetRaycastTarget(hitTestable);
    return image;
}

Engine::UI::Image& FullScreenImage(Engine::Transform& parent, const std::string& name, Engine::Color color,
                                   bool hitTestable) {
    Engine::GameObject& go = Engine::GameObject::Create(name, &parent);
    // Stretches over the parent instead of taking a Placement, so it follows the parent's size.
    go.AddComponent<Engine::UI::RectTransform>().Stretch();
    auto& image = go.AddComponent<Engine::UI::Image>();
    image.SetColor(color);
    image.SetRaycastTarget(hitTestable);
    return image;
}

Engine::UI::Text& Label(Engine::Transform& parent, const std::string& name, const Placement& at,
                        const std::string& text, float fontSize, Engine::Color color, bool bold) {
    Engine::GameObject& go = Engine::GameObject::Create(name, &parent);
    Rect(go, at);
    auto& label = go.AddComponent<Engine::UI::Text>();
    label.SetText(text);
    label.FontSize = fontSize;
    label.Bold = bold;
    label.SetColor(color);
    // Texts never take touches: a touch on a caption reaches what lies below it.
    label.SetRaycastTarget(false);
    return label;
}

Game::UI::ButtonBase& Button(Engine::Transform& parent, const std::string& name, const Placement& at,
                             const std::string& label, Engine::Color color, float fontSize) {
    // The face has to take the touches, because the caption on top of it ignores them. Inside this
    // namespace Image means the helper function, so the component type is written out in full.
    Engine::UI::Image& face = Image(parent, name, at, color, PanelSprite, true);
    // The label has the button's own size and is anchored at its middle. As a child of the face it
    // follows the face's transform, which is also the one handed over for animation.
    Label(face.GetTransform(), "Label", {{0.5f, 0.5f}, at.size, {0.f, 0.f}}, label, fontSize,
          Engine::Color::White());
    auto& button = face.GetGameObject().AddComponent<Game::UI::ButtonBase>();
    button.AnimationObject = &face.GetTransform();
    return button;
}

} // namespace Content::UI
