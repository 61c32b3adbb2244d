#include <Engine/Core/Time.h>
#include <Engine/Input/Input.h>
#include <Engine/Platform/Platform.h>
#include <Engine/UI/ImGuiLayer.h>
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <imgui.h>
#include <imgui_internal.h>
#include <string>
#include <utility>

namespace Engine::UI {
namespace {
// The layer whose panels are running (for the Gui calls).
ImGuiLayer* s_building = nullptr;

// Large text for the Gui calls: the system font the canvases use, made once at this size and scaled.
constexpr const char* GuiFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr float GuiFontPixels = 48.f;
// Order in the input phase: after the input system (0) made the frame, before the UI event system (100).
constexpr int InputOrder = 50;
} // namespace

ImGuiLayer::ImGuiLayer(World& world) : _world(world) {
    _world.AddSystem(FramePhase::Input, *this, InputOrder);
}

ImGuiLayer::~ImGuiLayer() {
    _world.RemoveSystem(*this);
    if (_context)
        ImGui::DestroyContext(_context);
}

void ImGuiLayer::Run(World&, FramePhase phase, float) {
    if (phase != FramePhase::Input)
        return;
    const Vector2 size{static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height())};
    const bool editing = _wantsText; // a field had the keyboard as this frame's keys came
    BuildFrame(size, Time::UnscaledDeltaTime(), _lastFrame);
    const bool capture = _wantsPointer || _captureRequested;
    if (capture)
        InputSystem::Of(_world).CapturePointer(true);
    // While a field is edited its keys are not the game's (Esc cancels the edit, not the console).
    if (editing || _wantsText)
        InputSystem::Of(_world).CaptureKeyboard(true);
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
    // The editing keys, by the engine's key index (ImGui reads io.KeysDown through this map).
    const std::pair<ImGuiKey_, Key> keys[] = {
        {ImGuiKey_Tab, Key::Tab},     {ImGuiKey_LeftArrow, Key::Left}, {ImGuiKey_RightArrow, Key::Right},
        {ImGuiKey_UpArrow, Key::Up},  {ImGuiKey_DownArrow, Key::Down}, {ImGuiKey_Home, Key::Home},
        {ImGuiKey_End, Key::End},     {ImGuiKey_Delete, Key::Delete},  {ImGuiKey_Backspace, Key::Backspace},
        {ImGuiKey_Enter, Key::Enter}, {ImGuiKey_Escape, Key::Escape},
    };
    for (const auto& [imgui, key] : keys)
        io.KeyMap[imgui] = static_cast<int>(key);
    io.Fonts->AddFontDefault(); // the panels' own small font comes first: it stays the default
    std::error_code ec;
    if (std::filesystem::exists(GuiFontPath, ec)) {
        if (ImFont* big = io.Fonts->AddFontFromFileTTF(GuiFontPath, GuiFontPixels)) {
            _guiFont = big;
            _guiFontSize = GuiFontPixels;
        }
    }
    if (!_guiFont) { // no system font: the default one, scaled
        _guiFont = io.Fonts->Fonts[0];
        _guiFontSize = io.Fonts->Fonts[0]->FontSize;
    }
    unsigned char* pixels = nullptr;
    int w = 0, h = 0;
    io.Fonts->GetTexDataAsRGBA32(&pixels, &w, &h);
    _atlas.width = w;
    _atlas.height = h;
    _atlas.rgba.assign(pixels, pixels + static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4);
    io.Fonts->ClearTexData();    // ImGui keeps its glyphs; its own copies of the pixels are not needed again
    io.Fonts->SetTexID(nullptr); // texture 0 in the draw data: the font atlas
    if (previous)
        ImGui::SetCurrentContext(previous);
}

void ImGuiLayer::ReleaseFontAtlas() {
    _atlas.rgba = {};
}

ImGuiLayer::PanelId ImGuiLayer::AddPanel(std::string name, std::function<void()> draw) {
    const PanelId id = _nextId++;
    _panels.push_back({id, std::move(name), std::move(draw), false});
    return id;
}

void ImGuiLayer::RemovePanel(PanelId id) {
    if (s_building == this) { // a panel is running: drop it after the frame
        for (Panel& p : _panels)
            p.removed = p.removed || p.id == id;
        return;
    }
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
    _captureRequested = false;
    if (_panels.empty() || displaySize.x <= 0.f || displaySize.y <= 0.f) {
        _wantsPointer = false;
        _wantsText = false;
        return false;
    }
    EnsureContext();
    ImGui::SetCurrentContext(_context);
    ImGuiIO& io = ImGui::GetIO();
    io.DisplaySize = ImVec2(displaySize.x, displaySize.y);
    io.DeltaTime = deltaTime > 0.f ? deltaTime : 1.f / 30.f;

    // The pointer: the first finger when one is down, otherwise the mouse. ImGui counts y downwards.
    // Raw reads: the layer sees the presses it captures.
    const InputSystem& input = InputSystem::Of(_world);
    Vector2 pointer = input.MousePosition();
    bool down = input.RawMouseHeld(MouseButton::Left) || input.RawMouseDownThisFrame(MouseButton::Left);
    if (!input.RawTouches().empty()) {
        const Touch& t = input.RawTouches()[0];
        pointer = t.position;
        down = t.phase != TouchPhase::Ended && t.phase != TouchPhase::Canceled;
    }
    io.MousePos = ImVec2(pointer.x, displaySize.y - pointer.y);
    io.MouseDown[0] = down;
    io.MouseDown[1] = input.RawMouseHeld(MouseButton::Right);
    io.MouseWheel = input.MouseWheelThisFrame().y;
    io.MouseWheelH = input.MouseWheelThisFrame().x;
    // A key pressed and let go within one frame is held for this one, so that ImGui sees the press.
    for (std::size_t k = 0; k < static_cast<std::size_t>(Key::Count); ++k)
        io.KeysDown[k] = input.KeyHeld(static_cast<Key>(k)) || input.RawKeyDownThisFrame(static_cast<Key>(k));
    io.KeyCtrl = (input.Modifiers() & KeyModCtrl) != 0;
    io.KeyShift = (input.Modifiers() & KeyModShift) != 0;
    io.KeyAlt = (input.Modifiers() & KeyModAlt) != 0;
    if (const std::string_view typed = input.TextThisFrame(); !typed.empty())
        io.AddInputCharactersUTF8(std::string(typed).c_str());

    ImGui::NewFrame();
    // A panel may add or remove panels: run the ids of this frame's start (a
    // reused list, so steady frames allocate nothing); removals wait for the end.
    s_building = this;
    _runIds.clear();
    for (const Panel& p : _panels)
        _runIds.push_back(p.id);
    for (const PanelId id : _runIds) {
        auto it = std::find_if(_panels.begin(), _panels.end(), [id](const Panel& p) { return p.id == id; });
        if (it != _panels.end() && !it->removed && it->draw)
            it->draw();
    }
    s_building = nullptr;
    std::erase_if(_panels, [](const Panel& p) { return p.removed; });
    ImGui::Render();
    _wantsPointer = io.WantCaptureMouse;
    // A text field holds the keyboard as this frame ends (io.WantTextInput says so a frame late).
    _wantsText = ImGui::GetActiveID() != 0 && ImGui::GetInputTextState(ImGui::GetActiveID()) != nullptr;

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

namespace Gui {
namespace {
ImU32 ToU32(Color c) {
    return ImGui::ColorConvertFloat4ToU32(ImVec4(c.r, c.g, c.b, c.a));
}
ImFont* Font() {
    return s_building ? static_cast<ImFont*>(s_building->GuiFont()) : nullptr;
}
} // namespace

void Box(Rect r) {
    if (!s_building)
        return;
    ImDrawList* list = ImGui::GetBackgroundDrawList();
    const ImVec2 a(r.x, r.y), b(r.x + r.width, r.y + r.height);
    list->AddRectFilled(a, b, IM_COL32(24, 24, 28, 200), 6.f);
    list->AddRect(a, b, IM_COL32(90, 90, 100, 220), 6.f, 0, 1.f);
}

void Label(Rect r, const char* text, float fontSize, Color color, bool centred) {
    ImFont* font = Font();
    if (!font || !text)
        return;
    ImVec2 at(r.x, r.y);
    if (centred) {
        const ImVec2 size = font->CalcTextSizeA(fontSize, r.width, 0.f, text);
        at.x += (r.width - size.x) * 0.5f;
        at.y += (r.height - size.y) * 0.5f;
    }
    ImGui::GetBackgroundDrawList()->AddText(font, fontSize, at, ToU32(color), text);
}

bool Button(Rect r, const char* text, float fontSize) {
    ImFont* font = Font();
    if (!font || !text)
        return false;
    char name[96];
    std::snprintf(name, sizeof name, "##gui-button-%s", text);
    ImGui::SetNextWindowPos(ImVec2(r.x, r.y), ImGuiCond_Always);
    ImGui::SetNextWindowSize(ImVec2(r.width, r.height), ImGuiCond_Always);
    ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, ImVec2(0.f, 0.f));
    ImGui::PushStyleVar(ImGuiStyleVar_WindowBorderSize, 0.f);
    ImGui::PushStyleVar(ImGuiStyleVar_WindowMinSize, ImVec2(1.f, 1.f));
    bool clicked = false;
    constexpr ImGuiWindowFlags flags = ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoBackground |
                                       ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoSavedSettings |
                                       ImGuiWindowFlags_NoFocusOnAppearing | ImGuiWindowFlags_NoNav;
    if (ImGui::Begin(name, nullptr, flags)) {
        ImGui::PushFont(font);
        ImGui::SetWindowFontScale(fontSize / font->FontSize);
        clicked = ImGui::Button(text, ImVec2(r.width, r.height));
        ImGui::SetWindowFontScale(1.f);
        ImGui::PopFont();
    }
    ImGui::End();
    ImGui::PopStyleVar(3);
    return clicked;
}

void CapturePointer() {
    if (s_building)
        s_building->RequestCapture();
}

} // namespace Gui

} // namespace Engine::UI
