#pragma once
// Immediate-mode panels through Dear ImGui. Panels are callbacks that issue
// ImGui calls (or the few Gui calls below, for code that should not see
// ImGui's headers). The layer builds one ImGui frame per world frame, in the
// input phase right after the frame's touches are known and before the UI
// event system and gameplay read them; headless runs build it too and simply
// never draw it, so a tool presses a panel's button through the same touch
// path as a person. The drawing module draws the last built frame in the draw
// phase, after the 3D view and the canvases.
//
// Timing: panels run in the input phase, so what they show is the state left
// by the previous frame's update. ImGui's clock is the frame's unscaled delta
// (fixed steps in headless runs): no wall-clock time reaches it.
//
// Pointer: ImGui reads the engine's raw input (mouse and first finger). When
// ImGui wants the pointer (it is over a panel or a panel holds it), or a panel
// called Gui::CapturePointer this frame, the layer captures the pointer in the
// input system, so neither the UI event system nor gameplay sees the press.
// Its output is handed over as plain vertex lists.

#include <Engine/Core/Math.h>
#include <Engine/Core/World.h>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

struct ImGuiContext;

namespace Engine::UI {

struct ImmediateVertex {
    Vector2 position; // pixels, origin at the upper-left corner
    Vector2 uv;
    std::uint32_t color; // RGBA8, red in the low byte
};

struct ImmediateCommand {
    Vector4 clipRect;          // x0, y0, x1, y1 in pixels, origin upper-left
    std::uint32_t indexOffset; // into indices
    std::uint32_t indexCount;
    std::uint32_t vertexOffset;
    std::uint64_t texture; // 0: the font atlas
};

struct ImmediateDrawData {
    std::vector<ImmediateVertex> vertices;
    std::vector<std::uint32_t> indices;
    std::vector<ImmediateCommand> commands;
    Vector2 displaySize{0.f};
    bool Empty() const { return commands.empty(); }
};

struct FontAtlasPixels {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgba;
};

class ImGuiLayer final : public WorldExtension, public WorldSystem {
public:
    explicit ImGuiLayer(World& world);
    ~ImGuiLayer() override;
    static ImGuiLayer& Of(World& world) { return world.Extension<ImGuiLayer>(); }

    using PanelId = std::uint32_t;
    // `draw` runs once per frame, between ImGui's NewFrame and Render.
    PanelId AddPanel(std::string name, std::function<void()> draw);
    void RemovePanel(PanelId id);
    std::size_t PanelCount() const { return _panels.size(); }

    // Runs the panels for a screen of `displaySize` pixels and fills `out`.
    // Returns false (and leaves `out` empty) when there are no panels.
    // The world's input phase calls it with the screen's size; tests may too.
    bool BuildFrame(Vector2 displaySize, float deltaTime, ImmediateDrawData& out);
    // The frame built in this world frame's input phase (empty when there was none).
    const ImmediateDrawData& LastFrame() const { return _lastFrame; }
    // The font atlas, made on the first call.
    const FontAtlasPixels& FontAtlas();
    // Drops the atlas's pixels (the drawing module calls it once they are on the GPU); its size stays.
    void ReleaseFontAtlas();
    // ImGui wants the pointer (it is over a panel): the UI event system then leaves the mouse alone.
    bool WantsPointer() const { return _wantsPointer; }
    // A text field is being edited: the layer takes the keyboard.
    bool WantsText() const { return _wantsText; }

    void Run(World& world, FramePhase phase, float deltaTime) override;

    // For Gui::CapturePointer: the panel being run takes the pointer this frame.
    void RequestCapture() { _captureRequested = true; }
    // The large text font of the Gui calls (made with the context); null before.
    void* GuiFont() const { return _guiFont; }
    float GuiFontSize() const { return _guiFontSize; }

private:
    void EnsureContext();

    struct Panel {
        PanelId id;
        std::string name;
        std::function<void()> draw;
        bool removed; // removed while the panels ran; erased at the end of the frame's build
    };
    World& _world;
    ImGuiContext* _context = nullptr;
    std::vector<Panel> _panels;
    std::vector<PanelId> _runIds; // the panels of the frame being built, reused
    PanelId _nextId = 1;
    FontAtlasPixels _atlas;
    ImmediateDrawData _lastFrame;
    bool _wantsPointer = false;
    bool _wantsText = false;
    bool _captureRequested = false;
    void* _guiFont = nullptr; // ImFont*
    float _guiFontSize = 0.f;
};

// A few immediate-mode calls for panels, in screen pixels with the origin at
// the upper-left corner, drawn in call order above the game. Only inside a
// panel's draw callback. Boxes and labels take no input; a button is a small
// window of its own, so ImGui wants the pointer while it is over one.
namespace Gui {
// A plain box: dark and translucent, with a thin lighter edge.
void Box(Rect rect);
// Text of `fontSize` pixels, centred in `rect` when `centred`, else at its upper left.
void Label(Rect rect, const char* text, float fontSize, Color color, bool centred);
// A button in ImGui's standard style filling `rect`; true in the frame it is clicked
// (pressed and released over it). `text` also names it: one button per text at a time.
bool Button(Rect rect, const char* text, float fontSize);
// The pointer belongs to the panel this frame wherever it is (a full-screen overlay).
void CapturePointer();
} // namespace Gui

} // namespace Engine::UI
