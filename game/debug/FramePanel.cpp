/*
 * Keeps the work times of recent frames in a fixed ring buffer and draws them as a plot, together
 * with figures read from the world at drawing time. Sample has to run before Draw in a frame for
 * the plot to include the latest time; Draw itself changes no state. _next is the slot to be
 * written next, and once the buffer is full it is also the oldest sample. _count grows up to
 * Samples and stays there.
 */
#include "debug/FramePanel.h"

#include "data/UserDataManager.h"

#include <Engine/Core/World.h>
#include <Engine/Render/Renderer.h>
#include <algorithm>
#include <imgui.h>

namespace Game::Debug {

void FramePanel::Reset() {
    _ms.fill(0.f);
    _next = _count = 0;
    _allocationsLastFrame = -1;
    // The counter runs from the program's start, so its present value becomes the baseline: the
    // first sample then counts what was allocated since this reset.
    _allocationsBefore = _allocationCounter ? _allocationCounter() : 0;
}

void FramePanel::Sample(Engine::World& world) {
    // Part times are in seconds and the buffer holds milliseconds: 0.016 is stored as 16.
    _ms[static_cast<std::size_t>(_next)] = world.LastFramePartTimes().Total() * 1000.f;
    _next = (_next + 1) % Samples;
    _count = std::min(_count + 1, Samples);
    if (_allocationCounter) {
        const std::uint64_t now = _allocationCounter();
        _allocationsLastFrame = static_cast<std::int64_t>(now - _allocationsBefore);
        _allocationsBefore = now;
    }
}

float FramePanel::LatestMilliseconds() const {
    // Adding Samples before the modulo keeps the index from going negative: with _next at 0 the
    // latest sample is (0 + 300 - 1) % 300 = 299.
    return _count ? _ms[static_cast<std::size_t>((_next + Samples - 1) % Samples)] : 0.f;
}

void FramePanel::Draw(Engine::World& world) const {
    float worst = 0.f, sum = 0.f;
    for (int i = 0; i < _count; ++i) {
        // Walks from the oldest sample to the newest. With 3 samples and _next at 3 it starts at
        // slot 0; with a full buffer and _next at 5 it starts at slot 5.
        const float v = _ms[static_cast<std::size_t>((_next + Samples - _count + i) % Samples)];
        worst = std::max(worst, v);
        sum += v;
    }
    // The plot's upper end is 34 ms or 1.1 times the worst sample, whichever is larger: a worst of
    // 50 ms gives 55.
    char overlay[64];
    std::snprintf(overlay, sizeof overlay, "%.2f ms now, %.2f worst", LatestMilliseconds(), worst);
    // The ring buffer read from its oldest sample: the plot scrolls to the left.
    ImGui::PlotLines("##frame", _ms.data(), Samples, _next, overlay, 0.f, std::max(34.f, worst * 1.1f),
                     ImVec2(ImGui::GetContentRegionAvail().x, 90.f));
    // The test of _count avoids a division by zero before the first sample.
    ImGui::Text("work %.2f ms a frame on average, %d frames", _count ? sum / float(_count) : 0.f, _count);
    const Engine::FramePartTimes& parts = world.LastFramePartTimes();
    ImGui::Text("input %.2f  physics %.2f  logic %.2f ms", parts.input * 1000.f, parts.physics * 1000.f,
                parts.logic * 1000.f);
    ImGui::Text("drawing %.2f  end of frame %.2f ms", parts.draw * 1000.f, parts.end * 1000.f);
    if (const Engine::Render::Renderer* renderer = Engine::Render::Renderer::Of(world))
        ImGui::Text("draw calls %d, triangles %d, UI quads %d", renderer->Stats().drawCalls,
                    renderer->Stats().triangles, renderer->Stats().uiQuads);
    else
        ImGui::TextDisabled("draw calls: nothing is drawn in this run");
    if (_allocationsLastFrame >= 0)
        ImGui::Text("heap allocations last frame: %lld", static_cast<long long>(_allocationsLastFrame));
    else
        ImGui::TextDisabled("heap allocations: not counted in this build");
    if (auto* user = world.ProjectContainer().TryResolve<Helpers::User::UserDataManager>())
        ImGui::Text("save writes %llu%s%s", static_cast<unsigned long long>(user->SaveWrites()),
                    user->WillSaveNextFrame() ? ", one waiting" : "", user->SaveFailing() ? ", FAILING" : "");
    ImGui::Text("objects %zu", world.ObjectCount());
}

} // namespace Game::Debug
