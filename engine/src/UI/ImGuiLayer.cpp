#include <Engine/Input/Input.h>
#include <Engine/UI/ImGuiLayer.h>
#include <algorithm>
#include <cstring>
#include <imgui.h>

namespace Engine::UI {

ImGuiLayer::ImGuiLayer(World& world) : _world(world) {}

ImGuiLayer::~ImGuiLayer() {
    if (_context)
        ImGui::DestroyContext(_context);
}

void ImGuiLayer::EnsureContext() {
    if (_context)
        return;
    ImGuiContext* previous = ImGui::GetCurrentContext();
    _context = ImGui::CreateContext();
    ImGui::SetCurrentContext(_context);
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr; // panels keep no layout file next to the game
    io.LogFilename = nullptr;
    io.BackendPlatformName = "hallpass-engine";
    io.BackendRendererName = "hallpass-render";
    ImGui::StyleColorsDark();
    unsigned char* pixels = nullptr;
    int w = 0, h = 0;
    io.Fonts->GetTexDataAsRGBA32(&pixels, &w, &h);
    _atlas.width = w;
    _atlas.height = h;
    _atlas.rgba.assign(pixels, pixels + static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4);
    io.Fonts->SetTexID(nullptr); // texture 0 in the draw data: the font atlas
    if (previous)
        ImGui::SetCurrentContext(previous);
}

ImGuiLayer::PanelId ImGuiLayer::AddPanel(std::string name, std::function<void()> draw) {
    const PanelId id = _nextId++;
    _panels.push_back({id, std::move(name), std::move(draw)});
    return id;
}

void ImGuiLayer::RemovePanel(PanelId id) {
    std::erase_if(_panels, [id](const Panel& p) { return p.id == id; });
}

const FontAtlasPixels& ImGuiLayer::FontAtlas() {
    EnsureContext();
    return _atlas;
}

bool ImGuiLayer::BuildFrame(Vector2 displaySize, float deltaTime, ImmediateDrawData& out) {
    out.vertices.clear();
    out.indices.clear();
    out.commands.clear();
    out.displaySize = displaySize;
    if (_panels.empty() || displaySize.x <= 0.f || displaySize.y <= 0.f) {
        _wantsPointer = false;
        return false;
    }
    EnsureContext();
    ImGui::SetCurrentContext(_context);
    ImGuiIO& io = ImGui::GetIO();
    io.DisplaySize = ImVec2(displaySize.x, displaySize.y);
    io.DeltaTime = deltaTime > 0.f ? deltaTime : 1.f / 30.f;

    // The pointer: the first finger when one is down, otherwise the mouse. ImGui counts y downwards.
    const InputSystem& input = InputSystem::Of(_world);
    Vector2 pointer = input.MousePosition();
    bool down = input.MouseHeld(MouseButton::Left) || input.MouseDownThisFrame(MouseButton::Left);
    if (input.TouchCount() > 0) {
        const Touch& t = input.Touches()[0];
        pointer = t.position;
        down = t.phase != TouchPhase::Ended && t.phase != TouchPhase::Canceled;
    }
    io.MousePos = ImVec2(pointer.x, displaySize.y - pointer.y);
    io.MouseDown[0] = down;
    io.MouseDown[1] = input.MouseHeld(MouseButton::Right);
    io.MouseWheel = input.MouseWheelThisFrame().y;
    io.MouseWheelH = input.MouseWheelThisFrame().x;

    ImGui::NewFrame();
    // A panel may remove itself: run over a copy.
    const std::vector<Panel> panels = _panels;
    for (const Panel& p : panels)
        if (p.draw)
            p.draw();
    ImGui::Render();
    _wantsPointer = io.WantCaptureMouse;

    const ImDrawData* data = ImGui::GetDrawData();
    if (!data)
        return false;
    for (int l = 0; l < data->CmdListsCount; ++l) {
        const ImDrawList* list = data->CmdLists[l];
        const std::uint32_t base = static_cast<std::uint32_t>(out.vertices.size());
        for (const ImDrawVert& v : list->VtxBuffer)
            out.vertices.push_back({{v.pos.x, v.pos.y}, {v.uv.x, v.uv.y}, v.col});
        for (const ImDrawCmd& cmd : list->CmdBuffer) {
            if (cmd.UserCallback)
                continue; // no render-state callbacks in our panels
            ImmediateCommand c;
            c.clipRect = {cmd.ClipRect.x, cmd.ClipRect.y, cmd.ClipRect.z, cmd.ClipRect.w};
            c.indexOffset = static_cast<std::uint32_t>(out.indices.size());
            c.indexCount = cmd.ElemCount;
            c.vertexOffset = 0;
            c.texture = reinterpret_cast<std::uintptr_t>(cmd.TextureId);
            for (unsigned i = 0; i < cmd.ElemCount; ++i)
                out.indices.push_back(base + cmd.VtxOffset +
                                      list->IdxBuffer[static_cast<int>(cmd.IdxOffset + i)]);
            out.commands.push_back(c);
        }
    }
    return !out.commands.empty();
}

} // namespace Engine::UI
