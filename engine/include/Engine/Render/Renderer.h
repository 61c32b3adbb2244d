#pragma once
// The drawing of one world into the current GL context, in the draw phase:
//   for each enabled camera, by ascending depth:
//     opaque meshes → outlines → transparent meshes (far to near) → world-space canvases
//     → the camera's post pass (anti-aliasing, film grain) when either is on;
//   then the screen-overlay canvases by sort order, then the ImGui panels.
// Only the window and offscreen back ends create it, after their GL context
// exists; headless runs have none and draw nothing.

#include <Engine/Core/Math.h>
#include <Engine/Core/World.h>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Engine::Render {

struct Lighting {
    Vector3 direction = Math::Normalized({0.35f, -0.8f, 0.45f}); // towards which the sun shines (world)
    Color sun = Color(1.f, 0.97f, 0.92f);             // direct light colour, scales the diffuse term
    Color skyAmbient = Color(0.62f, 0.66f, 0.74f);    // ambient from above
    Color groundAmbient = Color(0.38f, 0.36f, 0.34f); // ambient from below
};

struct FilmGrainSettings {
    float intensity = 0.35f; // 0..1, default 0.35: strength of the noise
    float response = 0.8f;   // 0..1, default 0.8: how much bright areas keep their grain
};

struct FrameStats {
    int drawCalls = 0;
    int triangles = 0;
    int uiQuads = 0;
    int instances = 0; // mesh draws (renderer and sub-mesh) drawn, several to an instanced draw call
    int culled = 0;    // mesh renderers left out as outside a camera's frustum
};

// How the renderer's programs were made, since it was created.
struct ProgramCacheCounts {
    int loaded = 0;   // taken from a binary a run before kept (no compile)
    int compiled = 0; // compiled from source
    int written = 0;  // binaries kept for the next run, after a compile
};

class Renderer final : public WorldExtension, public WorldSystem {
public:
    explicit Renderer(World& world);
    ~Renderer() override;
    // The renderer of `world`, or null when it has none (headless).
    static Renderer* Of(World& world) { return world.FindExtension<Renderer>(); }

    // Compiles the shaders and makes the GL objects; needs a current GL 3.3 core or
    // GLES 3.0 context (`gles` says which). Registers the draw phase. On failure
    // returns false with the reason in `error`.
    bool Initialize(bool gles, std::string& error);
    // Optional, before Initialize, and needing no GL context: starts reading the fonts on a
    // worker thread, so that it runs while the window and its context are being made (the
    // slowest part of a start) rather than after. Initialize waits for it.
    void StartLoading();
    // Before Initialize: a folder where built programs are kept as the driver's binaries,
    // so that the next start loads them instead of compiling (a start's first compile is
    // its dearest). Empty (the default): every program is compiled.
    void SetProgramCacheFolder(std::string folder) { _programCacheFolder = std::move(folder); }
    const ProgramCacheCounts& ProgramCounts() const;
    bool IsInitialized() const { return _impl != nullptr; }

    Lighting lighting;
    FilmGrainSettings filmGrain;

    // Draws the world's frame now (the draw phase calls it).
    void DrawFrame();
    // The pixels of the frame last drawn (top row first, RGBA8), read from the current framebuffer.
    bool ReadPixels(std::vector<std::uint8_t>& rgba, int& width, int& height);
    // Writes the frame last drawn as a PNG. On failure returns false with the reason.
    bool SaveScreenshot(const std::string& path, std::string& error);
    const FrameStats& Stats() const { return _stats; }
    // Waits until the GPU has finished the frame (benchmarks).
    void Finish();
    // Hands the frame drawn so far to the GPU without waiting for it: what a window's swap
    // does, and what a swap of the offscreen driver's surface leaves undone.
    void Submit();

    void Run(World& world, FramePhase phase, float deltaTime) override;

    class Impl;
    class FontLoading;

private:
    World& _world;
    std::unique_ptr<Impl> _impl;
    FrameStats _stats;
    std::string _programCacheFolder;
    std::unique_ptr<FontLoading> _fontsLoading;
};

// Writes RGBA8 pixels (top row first) as a PNG file.
bool WritePng(const std::string& path, int width, int height, const std::vector<std::uint8_t>& rgba,
              std::string& error);

} // namespace Engine::Render
