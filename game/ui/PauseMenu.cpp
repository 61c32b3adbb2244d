/*
 * Decides what the back key does and runs the pause itself. Back handlers and the settings opener
 * live in one registry shared by all instances, while the paused flag, the panel id and the saved
 * time scale belong to the component. Update sends Esc to Back, which resumes, lets a handler
 * close something, or pauses. Pause and Resume are a pair: what the first changes, the second puts
 * back.
 */
#include "ui/PauseMenu.h"

#include "foundation/LogManager.h"

#include <Engine/Core/Time.h>
#include <Engine/Input/Input.h>
#include <Engine/Platform/Platform.h>
#include <Engine/UI/ImGuiLayer.h>
#include <map>

namespace Game::Views {
namespace {

struct BackRegistry {
    std::map<int, std::function<bool()>> handlers; // by id: newer ids are newer handlers
    int nextId = 1;
    std::function<void()> openSettings;
};

// Built on first use, so popups can register their handlers before a PauseMenu exists. Ids start
// at 1 and are not reused, which keeps the map in order of registration.
BackRegistry& Registry() {
    static BackRegistry registry;
    return registry;
}

} // namespace

int PauseMenu::AddBackHandler(std::function<bool()> handler) {
    const int id = Registry().nextId++;
    Registry().handlers.emplace(id, std::move(handler));
    return id;
}

void PauseMenu::RemoveBackHandler(int id) {
    Registry().handlers.erase(id);
}

void PauseMenu::SetSettingsOpener(std::function<void()> open) {
    Registry().openSettings = std::move(open);
}

void PauseMenu::OnDestroy() {
    // The time scale is global and the panel's callback holds this object, so both must be undone
    // before the component goes; otherwise the game would stay frozen.
    if (_paused)
        Resume();
}

void PauseMenu::Update() {
    if (Engine::InputSystem::Of(GetWorld()).KeyDownThisFrame(Engine::Key::Escape))
        Back();
}

void PauseMenu::Back() {
    // While paused the handlers are not asked: Esc belongs to the panel first.
    if (_paused) {
        Resume();
        return;
    }
    // A copy, newest first: a handler may remove itself while closing.
    const auto handlers = Registry().handlers;
    for (auto it = handlers.rbegin(); it != handlers.rend(); ++it)
        if (it->second && it->second())
            return;
    Pause();
}

void PauseMenu::Pause() {
    // A second Pause would save the scale 0 as the one to return to, and Resume would then leave
    // time standing still.
    if (_paused)
        return;
    _paused = true;
    // The panel exists only while paused: a game that never pauses never starts the immediate-mode GUI.
    _panel = Engine::UI::ImGuiLayer::Of(GetWorld()).AddPanel("PauseMenu", [this] { OnGui(); });
    // Saved rather than assumed to be 1: a game running at 0.5 goes to 0 and comes back to 0.5.
    _timeScaleBefore = Engine::Time::TimeScale();
    Engine::Time::SetTimeScale(0.f);
    LogSystem::LogManager::Log(this, "Paused");
}

void PauseMenu::Resume() {
    if (!_paused)
        return;
    _paused = false;
    if (Engine::UI::ImGuiLayer* layer = GetWorld().FindExtension<Engine::UI::ImGuiLayer>())
        layer->RemovePanel(_panel);
    _panel = 0;
    Engine::Time::SetTimeScale(_timeScaleBefore);
    LogSystem::LogManager::Log(this, "Resumed");
}

void PauseMenu::OnGui() {
    if (!_paused)
        return;
    namespace Gui = Engine::UI::Gui;
    Gui::CapturePointer(); // nothing under the panel sees a touch while paused
    const float w = static_cast<float>(Engine::Screen::Width()),
                h = static_cast<float>(Engine::Screen::Height());
    // Heights and font sizes scale with the screen's height: at 960 pixels the unit is 0.5, so a
    // button is 65 high. Button widths follow the screen's width instead.
    const float unit = h / 1920.f; // the reference screen's units
    Gui::Box({0.f, 0.f, w, h});
    Gui::Label({0.f, h * 0.30f, w, 140.f * unit}, "Paused", 110.f * unit,
               Engine::Color(1.f, 0.82f, 0.25f, 1.f), true);
    const float bw = w * 0.56f, bh = 130.f * unit, x = (w - bw) * 0.5f;
    float y = h * 0.42f;
    if (Gui::Button({x, y, bw, bh}, "Resume", 64.f * unit))
        Resume();
    y += bh * 1.35f;
    // Without an opener y is not advanced, so Quit moves up into this row and leaves no gap.
    if (const auto& open = Registry().openSettings) {
        if (Gui::Button({x, y, bw, bh}, "Settings", 64.f * unit)) {
            // Resumed first, so that the settings open with time running and the next Esc goes to
            // the back handlers instead of the pause panel.
            Resume();
            open();
        }
        y += bh * 1.35f;
    }
    if (Gui::Button({x, y, bw, bh}, "Quit", 64.f * unit)) {
        LogSystem::LogManager::Log(this, "Quit from the pause panel");
        Engine::Platform::RequestQuit();
    }
}

} // namespace Game::Views
