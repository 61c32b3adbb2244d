// One drawn frame of a busy scene at 1080 × 1920, in an offscreen GL context
// (SDL's offscreen driver on Mesa's llvmpipe): 60 meshes of mixed primitives,
// 20 of them outlined, and a full-screen UI of 30 elements (20 images, 10
// labels). A frame is input, the world's step with its draw phase, the swap,
// and a glFinish so the software rasteriser's work is inside the timing.
// Goal: a median under 8 ms per frame on a 15-core machine.
//
// Rerun: cmake --preset release && cmake --build build/release -j8 --target bench_render_frame &&
//        build/release/bench/bench_render_frame

#include "AllocationCounter.h"
#include "OffscreenContext.h"

#include <Engine/Core/Camera.h>
#include <Engine/Core/GameObject.h>
#include <Engine/Core/World.h>
#include <Engine/Platform/SdlBackend.h>
#include <Engine/Render/Material.h>
#include <Engine/Render/MeshRenderer.h>
#include <Engine/Render/Primitives.h>
#include <Engine/Render/Renderer.h>
#include <Engine/UI/Canvas.h>
#include <Engine/UI/Image.h>
#include <Engine/UI/RectTransform.h>
#include <Engine/UI/Text.h>
#include <Engine/UI/UISystem.h>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <memory>
#include <string>

using namespace Engine;
using namespace Engine::Render;

namespace {

struct Scene : Bench::OffscreenContext {
    bool ok = false;

    Scene() {
        if (!renderer)
            return;
        Build();
        ok = true;
    }

    void Build() {
        GameObject& camGo = GameObject::Create("Camera");
        camGo.GetTransform().SetPosition({0, 9, -9});
        camGo.GetTransform().LookAt({0, 0, 4});
        Camera& cam = camGo.AddComponent<Camera>();
        cam.PostProcessAntialiasing = false; // as the game's camera controller sets it

        // The primitives at their default divisions (the game's low-poly look).
        const MeshPtr meshes[] = {
            Primitives::Box({1, 1, 1}),    Primitives::RoundedBox({1, 0.6f, 0.8f}, 0.15f),
            Primitives::Sphere(0.5f),      Primitives::Cylinder(0.4f, 1.f),
            Primitives::Cone(0.5f, 1.f),   Primitives::Capsule(0.3f, 1.2f),
            Primitives::Torus(0.4f, 0.12f)};
        GameObject& floor = GameObject::Create("Floor");
        floor.AddComponent<MeshRenderer>(Primitives::Plane(14, 18), Material::Lit(Color::Hex(0xC9B79C)));
        floor.GetTransform().SetPosition({0, 0, 4});
        for (int i = 1; i < 60; ++i) {
            const bool outlined = i % 3 == 0; // 20 of the 60
            const Color c = Color::Hex(0x3366CC + static_cast<unsigned>(i) * 0x050A03);
            MaterialPtr m =
                outlined ? Material::Outlined(c, Color(1.f, 0.85f, 0.1f), 10.f) : Material::Lit(c);
            GameObject& go = GameObject::Create("Item" + std::to_string(i));
            go.GetTransform().SetPosition(
                {-6.f + static_cast<float>(i % 10) * 1.3f, 0.6f, -2.f + static_cast<float>(i / 10) * 2.2f});
            go.GetTransform().SetEulerAngles({0.f, static_cast<float>(i) * 17.f, 0.f});
            go.AddComponent<MeshRenderer>(meshes[i % 7], m);
        }

        UI::Canvas& canvas = UI::CreateCanvas(*world, "Hud");
        GameObject& root = canvas.GetGameObject();
        for (int i = 0; i < 20; ++i) {
            GameObject& e = UI::CreateElement("Image" + std::to_string(i), root);
            const float x = 0.1f + 0.2f * static_cast<float>(i % 5);
            const float y = 0.1f + 0.2f * static_cast<float>(i / 5);
            e.GetComponent<UI::RectTransform>()->Place({x, y}, {180, 120}, {0, 0}, Vector2(0.5f, 0.5f));
            auto& image = e.AddComponent<UI::Image>();
            image.SetColor(Color(0.1f, 0.1f, 0.1f, 0.6f));
            if (i % 4 == 0)
                image.SetFillMethod(UI::FillMethod::Radial360);
        }
        for (int i = 0; i < 10; ++i) {
            GameObject& e = UI::CreateElement("Label" + std::to_string(i), root);
            e.GetComponent<UI::RectTransform>()->Place({0.5f, 0.05f + 0.095f * static_cast<float>(i)},
                                                       {900, 110});
            auto& text = e.AddComponent<UI::Text>();
            text.SetText(i == 0 ? "Level 12" : "Coins 1250  Shop  Settings " + std::to_string(i));
            text.FontSize = 64;
            text.Bold = i % 2 == 0;
            text.SetColor(Color::White());
        }
    }
};

void BM_DrawnFrame1080x1920(benchmark::State& state) {
    static Scene scene; // one GL context for every repetition
    if (!scene.ok) {
        state.SkipWithError(("no offscreen GL context: " + scene.error).c_str());
        return;
    }
    for (int i = 0; i < 10; ++i) // warm caches: meshes uploaded, glyph layout, textures
        scene.Frame();
    std::uint64_t allocations = 0;
    for (auto _ : state) {
        Bench::AllocationScope scope;
        scene.Frame();
        allocations += scope.Count();
    }
    state.counters["draw_calls"] = scene.renderer->Stats().drawCalls;
    state.counters["triangles"] = scene.renderer->Stats().triangles;
    state.counters["ui_quads"] = scene.renderer->Stats().uiQuads;
    state.counters["allocs_per_frame"] =
        benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
}

BENCHMARK(BM_DrawnFrame1080x1920)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(1.0)
    ->Repetitions(7)
    ->ReportAggregatesOnly(true);

} // namespace

BENCHMARK_MAIN();
