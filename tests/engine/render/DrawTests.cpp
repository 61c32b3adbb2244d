// Frames drawn in an offscreen GL context and checked pixel by pixel. Each
// test keeps its frame as a PNG under the build folder (render_output/).

#include "KeepLibrariesLoaded.h"

#include <Engine/Core/Camera.h>
#include <Engine/Core/GameObject.h>
#include <Engine/Core/World.h>
#include <Engine/Platform/Platform.h>
#include <Engine/Platform/SdlBackend.h>
#include <Engine/Render/Material.h>
#include <Engine/Render/MeshRenderer.h>
#include <Engine/Render/Primitives.h>
#include <Engine/Render/Renderer.h>
#include <Engine/UI/Canvas.h>
#include <Engine/UI/CanvasGroup.h>
#include <Engine/UI/ImGuiLayer.h>
#include <Engine/UI/Image.h>
#include <Engine/UI/Mask.h>
#include <Engine/UI/RectTransform.h>
#include <Engine/UI/Text.h>
#include <Engine/UI/UISystem.h>
#include <cmath>
#include <filesystem>
#include <gtest/gtest.h>
#include <imgui.h>
#include <memory>
#include <stb_image.h>
#include <string>
#include <vector>

using namespace Engine;
using namespace Engine::Render;

namespace {

struct Rgb {
    float r, g, b;
};

class OffscreenDraw : public ::testing::Test {
protected:
    void Open(SdlBackendOptions options = {}, int w = 540, int h = 960) {
        ApplicationConfig config;
        config.offscreen = true;
        config.width = w;
        config.height = h;
        backend = std::make_unique<SdlBackend>(std::move(options));
        std::string error;
        ASSERT_TRUE(backend->Initialize(config, world, error)) << error;
        TestSupport::KeepLibrariesLoaded();
        renderer = Renderer::Of(world);
        ASSERT_NE(renderer, nullptr);
        ASSERT_EQ(Screen::Width(), w);
        ASSERT_EQ(Screen::Height(), h);
    }
    void SetUp() override { Open(); }

    // White "ШΠH" (stems only, Cyrillic, Greek, Latin) on black, `fontSize` canvas units high.
    void DrawStems(const std::string& name, float fontSize) {
        MakeCamera();
        UI::Canvas& canvas = UI::CreateCanvas(world, "Canvas");
        GameObject& back = UI::CreateElement("Back", canvas.GetGameObject());
        back.GetComponent<UI::RectTransform>()->Stretch();
        back.AddComponent<UI::Image>().SetColor(Color(0, 0, 0));
        GameObject& label = UI::CreateElement("Label", back);
        label.GetComponent<UI::RectTransform>()->Stretch();
        auto& text = label.AddComponent<UI::Text>();
        text.SetText("\xD0\xA8\xCE\xA0H");
        text.FontSize = fontSize;
        text.SetColor(Color(1, 1, 1));
        Draw(name);
    }

    // Across the letters a quarter of the way up from their foot: how many edges
    // between black and white, and the most pixels any edge spends in between.
    struct Edges {
        int count = 0, widest = 0;
    };
    Edges StemEdges() const {
        int bottom = height, top = -1;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                if (At(static_cast<float>(x), static_cast<float>(y)).r > 0.5f) {
                    bottom = std::min(bottom, y);
                    top = std::max(top, y);
                }
        Edges e;
        if (top < bottom)
            return e;
        const float y = static_cast<float>(bottom) + 0.25f * static_cast<float>(top - bottom);
        bool white = false;
        int between = 0;
        for (int x = 0; x < width; ++x) {
            const float v = At(static_cast<float>(x), y).r;
            if (v > 0.1f && v < 0.9f) {
                ++between;
                continue;
            }
            if ((v >= 0.9f) != white) {
                white = !white;
                ++e.count;
                e.widest = std::max(e.widest, between);
            }
            between = 0;
        }
        return e;
    }

    Camera& MakeCamera() {
        GameObject& go = GameObject::Create("Main Camera");
        Camera& cam = go.AddComponent<Camera>();
        cam.PostProcessAntialiasing = false;
        return cam;
    }

    MeshRenderer& MakeBox(Vector3 position, Vector3 euler, MaterialPtr material) {
        GameObject& go = GameObject::Create("Box");
        go.GetTransform().SetPosition(position);
        go.GetTransform().SetEulerAngles(euler);
        return go.AddComponent<MeshRenderer>(Primitives::Box({1, 1, 1}), std::move(material));
    }

    // Draws one frame, keeps it as `name`.png and holds its pixels.
    void Draw(const std::string& name) {
        world.Step(1.f / 30.f);
        ASSERT_TRUE(renderer->ReadPixels(pixels, width, height));
        std::string error;
        const std::string path = std::string(HALLPASS_RENDER_TEST_OUT) + "/" + name + ".png";
        ASSERT_TRUE(WritePng(path, width, height, pixels, error)) << error;
    }

    // Pixel at screen coordinates, y from the bottom as the engine counts it.
    Rgb At(float x, float y) const {
        const int px = std::clamp(static_cast<int>(x), 0, width - 1);
        const int py = std::clamp(height - 1 - static_cast<int>(y), 0, height - 1);
        const std::uint8_t* p = &pixels[(static_cast<std::size_t>(py) * static_cast<std::size_t>(width) +
                                         static_cast<std::size_t>(px)) *
                                        4];
        return {p[0] / 255.f, p[1] / 255.f, p[2] / 255.f};
    }
    Rgb At(Vector2 p) const { return At(p.x, p.y); }

    static Vector2 Centre(UI::RectTransform& rect) {
        std::array<Vector3, 4> c;
        rect.GetWorldCorners(c);
        return {(c[0].x + c[2].x) * 0.5f, (c[0].y + c[2].y) * 0.5f};
    }

    // Members in this order: the world (and the renderer in it) goes before the GL context.
    std::unique_ptr<SdlBackend> backend;
    World world;
    Renderer* renderer = nullptr;
    std::vector<std::uint8_t> pixels;
    int width = 0, height = 0;
};

bool Near(Rgb a, Rgb b, float tolerance) {
    return std::fabs(a.r - b.r) <= tolerance && std::fabs(a.g - b.g) <= tolerance &&
           std::fabs(a.b - b.b) <= tolerance;
}

TEST_F(OffscreenDraw, LitBoxOutlinedBoxImageAndTextAppearWhereTheyBelong) {
    Camera& cam = MakeCamera();
    const Rgb sky{0x8F / 255.f, 0xD3 / 255.f, 0xFF / 255.f};
    const Vector3 litPos{-1.2f, 0.8f, 6.f};
    MakeBox(litPos, {20, 30, 0}, Material::Lit(Color(0.85f, 0.2f, 0.2f)));
    const Vector3 outlinedPos{1.2f, -1.f, 6.f};
    MakeBox(outlinedPos, {0, 0, 0}, Material::Outlined(Color(0.2f, 0.3f, 0.9f), Color(1.f, 0.9f, 0.f), 12.f));

    UI::Canvas& canvas = UI::CreateCanvas(world, "Canvas");
    GameObject& imageGo = UI::CreateElement("Badge", canvas.GetGameObject());
    imageGo.GetComponent<UI::RectTransform>()->Place({0, 1}, {300, 150}, {40, -40});
    imageGo.AddComponent<UI::Image>().SetColor(Color(1.f, 0.f, 1.f));
    GameObject& panel = UI::CreateElement("Panel", canvas.GetGameObject());
    panel.GetComponent<UI::RectTransform>()->Place({0.5f, 0}, {900, 200}, {0, 150}, Vector2(0.5f, 0));
    panel.AddComponent<UI::Image>().SetColor(Color(0.1f, 0.1f, 0.1f));
    GameObject& label = UI::CreateElement("Label", panel);
    label.GetComponent<UI::RectTransform>()->Stretch();
    auto& text = label.AddComponent<UI::Text>();
    text.SetText("HALL PASS");
    text.FontSize = 120;
    text.Bold = true;
    text.SetColor(Color(0.1f, 0.95f, 0.2f));

    Draw("scene");
    EXPECT_GT(renderer->Stats().drawCalls, 3);

    // The sky where nothing is drawn.
    EXPECT_TRUE(Near(At(270, 500), sky, 0.02f));

    // The lit box: red, and its faces shaded differently by the light.
    const Vector3 litScreen = cam.WorldToScreenPoint(litPos);
    const Rgb litCentre = At(litScreen.x, litScreen.y);
    EXPECT_GT(litCentre.r, 0.4f);
    EXPECT_LT(litCentre.g, 0.3f);
    float darkest = 1.f, brightest = 0.f;
    for (int dx = -30; dx <= 30; dx += 3)
        for (int dy = -30; dy <= 30; dy += 3) {
            const Rgb p = At(litScreen.x + dx, litScreen.y + dy);
            if (p.r > p.g + 0.2f && p.r > p.b + 0.2f) {
                darkest = std::min(darkest, p.r);
                brightest = std::max(brightest, p.r);
            }
        }
    EXPECT_GT(brightest - darkest, 0.08f) << "the faces of the lit box should differ in light";

    // The outlined box: blue inside, a yellow band just outside its right edge, sky beyond the band.
    const Vector3 inner = cam.WorldToScreenPoint(outlinedPos);
    EXPECT_GT(At(inner.x, inner.y).b, 0.5f);
    const Vector3 edge = cam.WorldToScreenPoint(outlinedPos + Vector3(0.5f, 0.f, -0.5f));
    const Rgb band = At(edge.x + 3, edge.y);
    EXPECT_GT(band.r, 0.85f);
    EXPECT_GT(band.g, 0.8f);
    EXPECT_LT(band.b, 0.2f);
    EXPECT_TRUE(Near(At(edge.x + 14, edge.y), sky, 0.02f));

    // The image, over the 3D view, where its rectangle says (0.5 pixels per canvas unit here).
    auto& imageRect = *imageGo.GetComponent<UI::RectTransform>();
    EXPECT_NEAR(canvas.ScaleFactor(), 0.5f, 1e-4f);
    const Vector2 imageCentre = Centre(imageRect);
    EXPECT_NEAR(imageCentre.x, (40 + 150) * 0.5f, 0.5f);
    EXPECT_NEAR(imageCentre.y, 960 - (40 + 75) * 0.5f, 0.5f);
    EXPECT_TRUE(Near(At(imageCentre), {1, 0, 1}, 0.02f));

    // The label: green glyph pixels on the dark panel, neither empty nor a filled box.
    std::array<Vector3, 4> c;
    label.GetComponent<UI::RectTransform>()->GetWorldCorners(c);
    int green = 0, dark = 0, total = 0;
    for (float x = c[0].x + 1; x < c[2].x - 1; x += 1.f)
        for (float y = c[0].y + 1; y < c[2].y - 1; y += 1.f) {
            const Rgb p = At(x, y);
            ++total;
            if (p.g > 0.8f && p.r < 0.3f)
                ++green;
            else if (p.r < 0.15f && p.g < 0.15f && p.b < 0.15f)
                ++dark;
        }
    EXPECT_GT(green, total / 20);
    EXPECT_GT(dark, total / 3);
}

TEST_F(OffscreenDraw, WorldCanvasesTransparencyAndDisabledRenderersInTheScene) {
    Camera& cam = MakeCamera();
    const Rgb sky{0x8F / 255.f, 0xD3 / 255.f, 0xFF / 255.f};
    // A timer canvas in the world, 6 units ahead, facing the camera (its forward away from it).
    UI::Canvas& timer = UI::CreateCanvas(world, "Timer", UI::RenderMode::WorldSpace);
    timer.GetTransform().SetPosition({0, 1.5f, 6});
    timer.GetTransform().SetLocalScale(Vector3(0.01f));
    timer.Rect().SetSizeDelta({200, 200});
    GameObject& dial = UI::CreateElement("Dial", timer.GetGameObject());
    dial.GetComponent<UI::RectTransform>()->Stretch();
    auto& fill = dial.AddComponent<UI::Image>();
    fill.SetColor(Color(1, 0.5f, 0));
    fill.SetFillMethod(UI::FillMethod::Vertical, UI::FillOrigin::Bottom);
    fill.SetFillAmount(0.5f);
    // An opaque box in front of the dial's left edge hides it there.
    MakeBox({-0.9f, 1.5f, 5.f}, {0, 0, 0}, Material::Lit(Color(0.1f, 0.6f, 0.1f)));
    // A see-through wall before the lower half of the view, and a wall switched off.
    GameObject& glass = GameObject::Create("Glass");
    glass.GetTransform().SetPosition({0, -1.5f, 4});
    glass.GetTransform().SetEulerAngles({-90, 0, 0});
    MaterialPtr glassMaterial = Material::Transparent(Color(1, 1, 1, 0.5f));
    glassMaterial->lit = false; // so that the blend can be checked exactly
    glass.AddComponent<MeshRenderer>(Primitives::Plane(3, 1), glassMaterial);
    MakeBox({0, -3.f, 5}, {0, 0, 0}, Material::Lit(Color(0, 0, 0))).SetEnabled(false);

    Draw("world_canvas");
    const Vector3 lower = cam.WorldToScreenPoint({0.3f, 1.0f, 6});
    const Vector3 upper = cam.WorldToScreenPoint({0.3f, 2.0f, 6});
    EXPECT_TRUE(Near(At(lower.x, lower.y), {1, 0.5f, 0}, 0.03f)) << "the filled half of the dial";
    EXPECT_TRUE(Near(At(upper.x, upper.y), sky, 0.02f)) << "the unfilled half";
    const Vector3 hidden = cam.WorldToScreenPoint({-0.9f, 1.6f, 6});
    EXPECT_GT(At(hidden.x, hidden.y).g, 0.3f);
    EXPECT_LT(At(hidden.x, hidden.y).r, 0.3f) << "the box in front covers the canvas";
    const Vector3 behindGlass = cam.WorldToScreenPoint({0, -1.5f, 4});
    const Rgb seen = At(behindGlass.x, behindGlass.y);
    EXPECT_TRUE(Near(seen, {(sky.r + 1) / 2, (sky.g + 1) / 2, (sky.b + 1) / 2}, 0.04f))
        << "half the sky through the glass";
    const Vector3 off = cam.WorldToScreenPoint({0, -3.f, 5});
    EXPECT_TRUE(Near(At(off.x, off.y), sky, 0.02f)) << "a disabled renderer draws nothing";
}

// A start whose first frames are UI alone: a mesh given as a source is built on
// the first frame that draws it (the mesh programs too), never while hidden.
TEST_F(OffscreenDraw, AMeshSourceIsBuiltOnTheFirstFrameThatDrawsIt) {
    Camera& cam = MakeCamera();
    int builds = 0;
    GameObject& go = GameObject::Create("Late box");
    go.GetTransform().SetPosition({0, 0, 6});
    auto& box = go.AddComponent<MeshRenderer>();
    box.SetSharedMaterial(Material::Lit(Color(0.9f, 0.1f, 0.1f)));
    box.SetMeshSource([&builds] {
        ++builds;
        return Primitives::Box({1, 1, 1});
    });
    go.SetActive(false);
    UI::Canvas& canvas = UI::CreateCanvas(world, "Canvas");
    GameObject& bar = UI::CreateElement("Bar", canvas.GetGameObject());
    bar.GetComponent<UI::RectTransform>()->Place({0, 1}, {300, 150}, {40, -40});
    bar.AddComponent<UI::Image>().SetColor(Color(1.f, 0.f, 1.f));

    Draw("mesh_source_hidden");
    EXPECT_EQ(builds, 0);
    EXPECT_TRUE(box.MeshPending());
    const Vector3 centre = cam.WorldToScreenPoint({0, 0, 6});
    EXPECT_LT(At(centre.x, centre.y).r, 0.7f) << "nothing drawn where the box will be";

    go.SetActive(true);
    Draw("mesh_source_shown");
    Draw("mesh_source_again");
    EXPECT_EQ(builds, 1) << "built once, on its first drawn frame";
    const Rgb drawn = At(centre.x, centre.y);
    EXPECT_GT(drawn.r, 0.3f);
    EXPECT_LT(drawn.g, 0.2f) << "the box, lit red";
}

// The frustum leaves out what cannot show: a box wholly off the left edge is not drawn,
// one across the edge is, and an outlined box just off the edge stays for its band.
TEST_F(OffscreenDraw, OnlyWhatLiesInTheFrustumOrReachesItWithItsOutlineIsDrawn) {
    Camera& cam = MakeCamera();
    const Rgb sky{0x8F / 255.f, 0xD3 / 255.f, 0xFF / 255.f};
    constexpr float Depth = 6.f, Up = 1.5f, Down = -1.5f;
    // Screen x of the right edge of a unit box at (x, y, Depth) facing the camera: its far corner,
    // linear in x, so two samples give the x that puts that edge where wanted.
    auto rightEdge = [&](float x) { return cam.WorldToScreenPoint({x + 0.5f, 0.f, Depth + 0.5f}).x; };
    const float perUnit = rightEdge(1.f) - rightEdge(0.f);
    auto boxWithRightEdgeAt = [&](float pixels) { return (pixels - rightEdge(0.f)) / perUnit; };

    MakeBox({-30.f, 0.f, Depth}, {0, 0, 0}, Material::Lit(Color(0.9f, 0.1f, 0.1f))); // off
    MakeBox({boxWithRightEdgeAt(20.f), Up, Depth}, {0, 0, 0},
            Material::Lit(Color(0.1f, 0.8f, 0.1f))); // across
    // Right edge 2 pixels off the screen; the band is 12 × 540 / 1080 = 6 pixels wide.
    MakeBox({boxWithRightEdgeAt(-2.f), Down, Depth}, {0, 0, 0},
            Material::Outlined(Color(0.1f, 0.1f, 0.9f), Color(1.f, 0.9f, 0.f), 12.f));
    Draw("frustum");

    EXPECT_EQ(renderer->Stats().culled, 1);
    EXPECT_EQ(renderer->Stats().instances, 3) << "the box across the edge, the outlined one and its band";
    const float across = cam.WorldToScreenPoint({0, Up, Depth}).y;
    const Rgb green = At(5.f, across);
    EXPECT_GT(green.g, 0.4f);
    EXPECT_LT(green.r, 0.2f);
    const float below = cam.WorldToScreenPoint({0, Down, Depth}).y;
    const Rgb band = At(1.f, below);
    EXPECT_GT(band.r, 0.85f);
    EXPECT_LT(band.b, 0.2f) << "the band of the box just off the edge";
    EXPECT_TRUE(Near(At(12.f, below), sky, 0.02f));
}

// Boxes of one mesh go as one instanced draw (per pass); the same boxes each with a mesh of
// its own go as a draw each. Both draw exactly the same pixels.
TEST_F(OffscreenDraw, InstancedDrawsMatchSeparateDrawsPixelForPixel) {
    MakeCamera();
    const MaterialPtr materials[] = {
        Material::Outlined(Color(0.9f, 0.2f, 0.2f), Color(1.f, 0.9f, 0.f), 10.f),
        Material::Outlined(Color(0.2f, 0.7f, 0.3f), Color(0.1f, 0.1f, 0.1f), 6.f),
        Material::Lit(Color(0.3f, 0.4f, 0.9f)),
    };
    const MeshPtr shared = Primitives::Box({1, 1, 1});
    std::vector<MeshRenderer*> boxes;
    for (int i = 0; i < 9; ++i) {
        const Vector3 at{-2.f + 2.f * static_cast<float>(i % 3), -2.5f + 2.5f * static_cast<float>(i / 3),
                         7.f + 0.7f * static_cast<float>(i % 2)};
        MeshRenderer& box =
            MakeBox(at, {15.f * static_cast<float>(i), 25.f * static_cast<float>(i), 10.f}, materials[i % 3]);
        box.SetMesh(shared);
        boxes.push_back(&box);
    }
    Draw("instanced");
    const std::vector<std::uint8_t> instanced = pixels;
    EXPECT_EQ(renderer->Stats().drawCalls, 2) << "one lit draw, one outline draw";
    EXPECT_EQ(renderer->Stats().instances, 9 + 6);

    for (MeshRenderer* box : boxes)
        box->SetMesh(Primitives::Box({1, 1, 1}));
    Draw("separate");
    EXPECT_EQ(renderer->Stats().drawCalls, 9 + 6);
    ASSERT_EQ(pixels.size(), instanced.size());
    std::size_t differing = 0;
    for (std::size_t i = 0; i < pixels.size(); ++i)
        differing += pixels[i] != instanced[i];
    EXPECT_EQ(differing, 0u);
}

TEST_F(OffscreenDraw, MasksClipTheirChildrenAndHiddenCanvasesDrawNothing) {
    MakeCamera();
    UI::Canvas& canvas = UI::CreateCanvas(world, "Canvas");
    GameObject& window = UI::CreateElement("Window", canvas.GetGameObject());
    window.GetComponent<UI::RectTransform>()->Place({0.5f, 0.5f}, {200, 200}, {0, 0});
    window.AddComponent<UI::Image>().SetColor(Color(0, 1, 0));
    window.AddComponent<UI::Mask>().ShowMaskGraphic = false;
    GameObject& content = UI::CreateElement("Content", window);
    content.GetComponent<UI::RectTransform>()->Place({0.5f, 0.5f}, {600, 600}, {0, 0});
    content.AddComponent<UI::Image>().SetColor(Color(1, 0, 0));

    UI::Canvas& hidden = UI::CreateCanvas(world, "Hidden", UI::RenderMode::ScreenSpaceOverlay, 5);
    GameObject& cover = UI::CreateElement("Cover", hidden.GetGameObject());
    cover.GetComponent<UI::RectTransform>()->Stretch();
    cover.AddComponent<UI::Image>().SetColor(Color(0, 0, 0));
    hidden.SetEnabled(false);

    UI::Canvas& faded = UI::CreateCanvas(world, "Faded", UI::RenderMode::ScreenSpaceOverlay, 6);
    faded.GetGameObject().AddComponent<UI::CanvasGroup>().SetAlpha(0.f);
    GameObject& veil = UI::CreateElement("Veil", faded.GetGameObject());
    veil.GetComponent<UI::RectTransform>()->Stretch();
    veil.AddComponent<UI::Image>().SetColor(Color(1, 1, 1));

    Draw("mask");
    const Rgb sky{0x8F / 255.f, 0xD3 / 255.f, 0xFF / 255.f};
    EXPECT_TRUE(Near(At(270, 480), {1, 0, 0}, 0.02f)) << "inside the mask the child shows";
    // 200 units = 100 pixels: 80 pixels from the centre is outside the mask but inside the child.
    EXPECT_TRUE(Near(At(270 + 80, 480), sky, 0.02f)) << "outside the mask the child is clipped";
    EXPECT_TRUE(Near(At(270, 480 + 80), sky, 0.02f));
    EXPECT_TRUE(Near(At(20, 20), sky, 0.02f)) << "a disabled canvas and a transparent group draw nothing";
}

TEST_F(OffscreenDraw, PostPassKeepsTheSceneAndAddsGrainOnlyWhenAsked) {
    Camera& cam = MakeCamera();
    const Vector3 boxPos{0, 0, 5};
    MakeBox(boxPos, {10, 25, 0}, Material::Lit(Color(0.9f, 0.6f, 0.1f)));
    auto spread = [&] {
        float lo = 1.f, hi = 0.f;
        for (int x = 10; x < 110; ++x) {
            const float g = At(static_cast<float>(x), 60.f).g;
            lo = std::min(lo, g);
            hi = std::max(hi, g);
        }
        return hi - lo;
    };
    Draw("post_plain");
    EXPECT_LT(spread(), 0.01f);

    cam.PostProcessAntialiasing = true; // the post pass with edge smoothing only: no grain
    Draw("post_smoothed");
    EXPECT_LT(spread(), 0.01f);
    const Vector3 s = cam.WorldToScreenPoint(boxPos);
    EXPECT_GT(At(s.x, s.y).r, 0.5f) << "the scene survives the post pass";

    cam.FilmGrain = true;
    Draw("post_grain");
    EXPECT_GT(spread(), 0.04f);
    EXPECT_GT(At(s.x, s.y).r, 0.4f);
}

TEST_F(OffscreenDraw, ImGuiPanelsDrawInWindowedRuns) {
    MakeCamera();
    UI::ImGuiLayer::Of(world).AddPanel("Debug", [] {
        ImGui::SetNextWindowPos(ImVec2(0, 0));
        ImGui::SetNextWindowSize(ImVec2(300, 200));
        ImGui::Begin("Debug options");
        ImGui::Text("Level 12");
        ImGui::End();
    });
    Draw("imgui");
    const Rgb sky{0x8F / 255.f, 0xD3 / 255.f, 0xFF / 255.f};
    // The panel covers the upper-left corner (ImGui counts from the top).
    EXPECT_FALSE(Near(At(150, 960 - 100), sky, 0.05f));
    EXPECT_TRUE(Near(At(400, 500), sky, 0.02f));
}

class OffscreenScreenshots : public OffscreenDraw {
protected:
    void SetUp() override {
        std::filesystem::remove(path);
        SdlBackendOptions options;
        options.screenshots.emplace(2, path);
        options.screenshots.emplace(2, "/nonexistent-folder/shot.png");
        Open(options);
    }
    const std::string path = std::string(HALLPASS_RENDER_TEST_OUT) + "/screenshot_frame2.png";
};

TEST_F(OffscreenScreenshots, TheRequestedFrameIsWrittenAsPngAndFailuresAreCounted) {
    MakeCamera().BackgroundColor = Color(0.2f, 0.4f, 0.6f);
    world.Step(1.f / 30.f);
    backend->Present(world);
    EXPECT_FALSE(std::filesystem::exists(path)) << "frame 1 is not the one asked for";
    world.Step(1.f / 30.f);
    backend->Present(world);
    ASSERT_TRUE(std::filesystem::exists(path));
    EXPECT_EQ(backend->ScreenshotFailures(), 1) << "the unwritable path is counted, not ignored";
    int w = 0, h = 0, n = 0;
    unsigned char* data = stbi_load(path.c_str(), &w, &h, &n, 4);
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(w, 540);
    EXPECT_EQ(h, 960);
    EXPECT_NEAR(data[0] / 255.f, 0.2f, 0.01f);
    EXPECT_NEAR(data[2] / 255.f, 0.6f, 0.01f);
    stbi_image_free(data);
}

class OffscreenDrawFullSize : public OffscreenDraw {
protected:
    void SetUp() override { Open({}, 1080, 1920); }
};

// Large text on a phone-sized screen: each letter has its own glyph (three stems
// in Ш, two in Π and in H: fourteen edges, where '?' would give six), and every
// edge goes from black to white within two pixels, where a glyph scaled up from
// a small bitmap smears it over four or more.
TEST_F(OffscreenDrawFullSize, LargeCyrillicGreekAndLatinTextHasItsOwnSharpGlyphs) {
    DrawStems("large_text", 320.f);
    const Edges e = StemEdges();
    EXPECT_EQ(e.count, 14);
    EXPECT_LE(e.widest, 2);
}

class OffscreenDrawGles : public OffscreenDraw {
protected:
    void SetUp() override {
        SdlBackendOptions options;
        options.forceGles = true;
        Open(options);
    }
};

TEST_F(OffscreenDrawGles, TheSameShadersDrawInAGles3Context) {
    ASSERT_TRUE(backend->IsGles());
    Camera& cam = MakeCamera();
    cam.FilmGrain = true;
    const Vector3 boxPos{0, 0, 5};
    MakeBox(boxPos, {0, 0, 0}, Material::Outlined(Color(0.9f, 0.1f, 0.1f), Color(1, 1, 0), 10.f));
    UI::Canvas& canvas = UI::CreateCanvas(world, "Canvas");
    GameObject& label = UI::CreateElement("Label", canvas.GetGameObject());
    label.GetComponent<UI::RectTransform>()->Place({0.5f, 1}, {800, 200}, {0, -100});
    auto& text = label.AddComponent<UI::Text>();
    text.SetText("GLES");
    text.FontSize = 150;
    text.SetColor(Color(0, 0, 0));
    Draw("gles");
    const Vector3 s = cam.WorldToScreenPoint(boxPos);
    EXPECT_GT(At(s.x, s.y).r, 0.5f);
    EXPECT_LT(At(s.x, s.y).g, 0.35f);
}

TEST_F(OffscreenDrawGles, GlyphsDrawFromTheirDistancesToo) {
    ASSERT_TRUE(backend->IsGles());
    DrawStems("gles_text", 300.f);
    const Edges e = StemEdges();
    EXPECT_EQ(e.count, 14);
    EXPECT_LE(e.widest, 2);
}

} // namespace
