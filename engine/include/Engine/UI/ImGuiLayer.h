#pragma once
// Immediate-mode panels through Dear ImGui. Panels are callbacks that issue
// ImGui calls; they run only when a frame is drawn (window or offscreen runs),
// inside BuildFrame, which the drawing module calls in the draw phase after
// the 3D view and the canvases. Headless runs never call them.
//
// ImGui reads the pointer from the engine's input (mouse and first finger);
// its output is handed over as plain vertex lists, so no other module needs
// ImGui's headers.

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

class ImGuiLayer final : public WorldExtension {
public:
    explicit ImGuiLayer(World& world);
    ~ImGuiLayer() override;
    static ImGuiLayer& Of(World& world) { return world.Extension<ImGuiLayer>(); }

    using PanelId = std::uint32_t;
    // `draw` runs once per drawn frame, between ImGui's NewFrame and Render.
    PanelId AddPanel(std::string name, std::function<void()> draw);
    void RemovePanel(PanelId id);
    std::size_t PanelCount() const { return _panels.size(); }

    // Runs the panels for a screen of `displaySize` pixels and fills `out`.
    // Returns false (and leaves `out` empty) when there are no panels.
    bool BuildFrame(Vector2 displaySize, float deltaTime, ImmediateDrawData& out);
    // The font atlas, made on the first call.
    const FontAtlasPixels& FontAtlas();
    // ImGui wants the pointer (it is over a panel): the UI event system then leaves the mouse alone.
    bool WantsPointer() const { return _wantsPointer; }

private:
    void EnsureContext();

    struct Panel {
        PanelId id;
        std::string name;
        std::function<void()> draw;
    };
    World& _world;
    ImGuiContext* _context = nullptr;
    std::vector<Panel> _panels;
    PanelId _nextId = 1;
    FontAtlasPixels _atlas;
    bool _wantsPointer = false;
};

} // namespace Engine::UI
