/*
 * Draws the registry's entries in an ImGui window and sends edits back through each entry's
 * callbacks. Install builds the single console and fills the registry, Update watches the keys,
 * and SetOpen adds or removes the panel and the back handler as a pair. While open, the panel
 * calls OnGui, which samples the frame figures and then walks the categories. Values are read
 * through the getters on every draw, so a change made elsewhere shows up by itself.
 */
#include "debug/DebugConsole.h"

#include "debug/DebugOptionRegistry.h"
#include "debug/DebugOptions.h"
#include "debug/DebugOptionsRegistrar.h"
#include "debug/DebugRuntimeInspector.h"
#include "foundation/LogManager.h"
#include "ui/PauseMenu.h"

#include <Engine/Core/GameObject.h>
#include <Engine/Core/World.h>
#include <Engine/Input/Input.h>
#include <Engine/UI/ImGuiLayer.h>
#include <algorithm>
#include <imgui.h>

namespace Game::Debug {

DebugConsole* DebugConsole::Instance = nullptr;

// An object that never woke (made inactive) gets no OnDestroy: the instance is let go here too.
DebugConsole::~DebugConsole() {
    if (Instance == this)
        Instance = nullptr;
}

DebugConsole& DebugConsole::Install(bool open) {
    if (!Instance) {
        // Inside a scene build Awake waits for the build's end: the console is set up here.
        Engine::GameObject& object = Engine::GameObject::Create("DebugConsole");
        Instance = &object.AddComponent<DebugConsole>();
        Instance->_options = std::make_unique<DebugOptions>();
        object.GetWorld().DontDestroyOnLoad(object);
        DebugOptionRegistry& registry = DebugOptionRegistry::Main();
        // The registry is a static that outlives any console, and its callbacks may point into the
        // DebugOptions of an earlier one. Clearing comes before registering so that none of those
        // remain.
        registry.Clear();
        Instance->_options->Register(registry);
        DebugOptionsRegistrar::InitializeOptions(registry);
        if (!DebugRuntimeInspector::Instance)
            DebugRuntimeInspector::Create();
        LogSystem::LogManager::Log(Instance, "Debug console ready: F1 or ` opens it");
    }
    // False only means "do not open": a console that is already open stays open.
    if (open)
        Instance->SetOpen(true);
    return *Instance;
}

void DebugConsole::OnDestroy() {
    // Closing removes the panel and the back handler, whose lambdas both capture this object.
    SetOpen(false);
    if (Instance == this)
        Instance = nullptr;
}

void DebugConsole::Update() {
    auto& input = Engine::InputSystem::Of(GetWorld());
    if (input.KeyDownThisFrame(Engine::Key::F1) || input.KeyDownThisFrame(Engine::Key::Backquote))
        Toggle();
}

void DebugConsole::SetOpen(bool open) {
    // A repeated call with the same state ends here, so a second panel or handler never overwrites
    // the stored ids.
    if (open == _open)
        return;
    _open = open;
    GetWorld().SetFramePartTiming(open);
    // The panel exists only while open: a closed console costs the game nothing but the key check.
    if (open) {
        _frames.Reset();
        _panel = Engine::UI::ImGuiLayer::Of(GetWorld()).AddPanel("DebugConsole", [this] { OnGui(); });
        _backHandler = Views::PauseMenu::AddBackHandler([this] {
            SetOpen(false);
            return true;
        });
    } else {
        Views::PauseMenu::RemoveBackHandler(_backHandler);
        _backHandler = 0;
        // Looked up with a null check, so closing also works in a world that has no ImGui layer.
        if (auto* layer = GetWorld().FindExtension<Engine::UI::ImGuiLayer>())
            layer->RemovePanel(_panel);
        _panel = 0;
    }
}

void DebugConsole::OnGui() {
    if (!_open)
        return;
    _frames.Sample(GetWorld());
    const ImVec2 display = ImGui::GetIO().DisplaySize;
    // Text grows with the display height relative to 720: 1080 gives 1.5, while 480 (0.67) is held
    // at 1 and 2880 (4) at 3.
    const float scale = std::clamp(display.y / 720.f, 1.f, 3.f);
    ImGui::SetNextWindowPos(ImVec2(display.x * 0.02f, display.y * 0.02f), ImGuiCond_FirstUseEver);
    ImGui::SetNextWindowSize(ImVec2(display.x * 0.96f, display.y * 0.42f), ImGuiCond_FirstUseEver);
    bool open = true;
    if (ImGui::Begin("Debug Console", &open)) {
        ImGui::SetWindowFontScale(scale);
        ImGui::SetNextItemOpen(true, ImGuiCond_FirstUseEver);
        if (ImGui::CollapsingHeader("Frame"))
            _frames.Draw(GetWorld());
        const DebugOptionRegistry& registry = DebugOptionRegistry::Main();
        for (const std::string& category : registry.Categories()) {
            if (category.empty()) {
                Entries(registry, "");
                continue;
            }
            // User and Level start expanded and the rest collapsed; the condition leaves later
            // clicks on the headers in force.
            ImGui::SetNextItemOpen(category == "User" || category == "Level", ImGuiCond_FirstUseEver);
            if (ImGui::CollapsingHeader(category.c_str()))
                Entries(registry, category.c_str());
        }
    }
    ImGui::End();
    // Begin clears the flag when the window's close button is clicked. Acting on it waits for End,
    // which ImGui requires after every Begin, even for a collapsed window.
    if (!open)
        SetOpen(false);
}

void DebugConsole::Entries(const DebugOptionRegistry& registry, const char* category) {
    // The category becomes part of the widget ids, so entries of the same name in two categories
    // stay separate controls.
    ImGui::PushID(category);
    // The pointers lead into the registry's own vector, so a callback run from this loop must not
    // add or clear entries.
    for (const DebugEntry* e : registry.EntriesOf(category)) {
        const char* name = e->name.c_str();
        switch (e->kind) {
        case DebugEntry::Kind::Button:
            if (ImGui::Button(name) && e->press)
                e->press();
            break;
        case DebugEntry::Kind::Int: {
            int v = e->getInt ? e->getInt() : 0;
            // A typed number applies on Enter, not at every digit (each change may write the save).
            if (ImGui::InputInt(name, &v, 1, 100, ImGuiInputTextFlags_EnterReturnsTrue) && e->setInt)
                e->setInt(v);
            break;
        }
        case DebugEntry::Kind::Float: {
            float v = e->getFloat ? e->getFloat() : 0.f;
            // Without a slider range, dragging moves the value by 1% of its size per pixel: 200
            // changes by 2. The floor of 0.001 keeps a value at or near 0 movable.
            const bool changed = e->sliderMax > e->sliderMin
                                     ? ImGui::SliderFloat(name, &v, e->sliderMin, e->sliderMax)
                                     : ImGui::DragFloat(name, &v, std::max(0.001f, std::abs(v) * 0.01f));
            if (changed && e->setFloat)
                e->setFloat(v);
            break;
        }
        case DebugEntry::Kind::Choice: {
            int v = e->getInt ? e->getInt() : 0;
            // An index outside the choices shows an empty label instead of reading past the list.
            const char* shown =
                v >= 0 && v < static_cast<int>(e->choices.size()) ? e->choices[std::size_t(v)].c_str() : "";
            if (ImGui::BeginCombo(name, shown)) {
                for (int i = 0; i < static_cast<int>(e->choices.size()); ++i)
                    if (ImGui::Selectable(e->choices[std::size_t(i)].c_str(), i == v) && e->setInt)
                        e->setInt(i);
                ImGui::EndCombo();
            }
            break;
        }
        }
    }
    ImGui::PopID();
}

} // namespace Game::Debug
