#pragma once
// The testers' debug console: an ImGui panel over the game with the options of
// DebugOptionRegistry::Main() by category (number fields, sliders, choices and
// buttons) and a frame panel (FramePanel.h). F1 or the back-quote key opens
// and closes it; Esc closes it before anything else answers Esc. While the
// pointer is over it (or drags from it) neither gameplay nor the game's UI
// sees the press.
//
// Install makes the one console of the run (it survives scene loads) and fills
// the registry: DebugOptions, the marked tuning values, the runtime inspector.

#include "debug/FramePanel.h"

#include <Engine/Core/Component.h>
#include <cstdint>
#include <memory>

namespace Game::Debug {

class DebugOptions;
class DebugOptionRegistry;

class DebugConsole : public Engine::Component {
public:
    ~DebugConsole() override;
    static DebugConsole* Instance;
    // Makes the console (once per run; later calls return the same one),
    // registers the options and makes the inactive "RuntimeInspector" object.
    // `open`: shown from the first frame.
    static DebugConsole& Install(bool open);

    bool IsOpen() const { return _open; }
    void SetOpen(bool open);
    void Toggle() { SetOpen(!_open); }

    FramePanel& Frames() { return _frames; }
    DebugOptions& Options() { return *_options; }

protected:
    void Update() override;
    void OnDestroy() override;

private:
    void OnGui();
    void Entries(const DebugOptionRegistry& registry, const char* category);

    std::unique_ptr<DebugOptions> _options;
    FramePanel _frames;
    bool _open = false;
    std::uint32_t _panel = 0;
    int _backHandler = 0;
};

} // namespace Game::Debug
