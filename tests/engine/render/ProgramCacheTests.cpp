// The renderer's programs kept between starts as the driver's binaries: a later
// start loads what an earlier one compiled and draws the same pixels; a file that
// is damaged, foreign or from the other GL API is compiled afresh and rewritten.

#include "../storage/TempFolder.h"
#include "KeepLibrariesLoaded.h"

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
#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

using namespace Engine;
using namespace Engine::Render;

namespace {

// One start of the drawing: a world, an offscreen window and context, and a frame with a
// lit box behind a text label (every program a room's frame uses, bar the post pass).
struct Start {
    // Fills the options before they are moved into the backend, then initialises it against this
    // object's world. A failure does not throw: it leaves ok false, so a test must assert ok
    // before it asks for counts or draws.
    explicit Start(const std::string& folder, bool gles = false) {
        SdlBackendOptions options;
        options.programCacheFolder = folder;
        options.forceGles = gles;
        ApplicationConfig config;
        config.offscreen = true;
        config.width = 180;
        config.height = 320;
        backend = std::make_unique<SdlBackend>(std::move(options));
        ok = backend->Initialize(config, world, error);
        TestSupport::KeepLibrariesLoaded();
    }

    // Builds the scene, steps the world once and returns the pixels read back. It adds a new
    // camera, box and canvas on each call, so call it once per Start if frames are to be compared.
    std::vector<std::uint8_t> DrawFrame() {
        GameObject& eye = GameObject::Create("Main Camera");
        eye.AddComponent<Camera>().PostProcessAntialiasing = false;
        GameObject& box = GameObject::Create("Box");
        box.GetTransform().SetPosition({0, 0, 5});
        box.GetTransform().SetEulerAngles({20, 30, 0});
        box.AddComponent<MeshRenderer>(Primitives::Box({1, 1, 1}),
                                       Material::Outlined(Color(0.9f, 0.4f, 0.2f), Color(1.f, 0.9f, 0.f)));
        UI::Canvas& canvas = UI::CreateCanvas(world, "Canvas");
        GameObject& label = UI::CreateElement("Label", canvas.GetGameObject());
        label.GetComponent<UI::RectTransform>()->Stretch();
        auto& text = label.AddComponent<UI::Text>();
        text.SetText("Heist 42");
        text.FontSize = 160;
        text.SetColor(Color(1, 1, 1));
        // One step of fixed length, so that two starts reach the same state and their frames can
        // be compared byte for byte.
        world.Step(1.f / 30.f);
        std::vector<std::uint8_t> pixels;
        int w = 0, h = 0;
        EXPECT_TRUE(Renderer::Of(world)->ReadPixels(pixels, w, h));
        return pixels;
    }

    const ProgramCacheCounts& Counts() { return Renderer::Of(world)->ProgramCounts(); }

    World world;
    // Declared after world, so it is destroyed first, while the world it was initialised with
    // still exists.
    std::unique_ptr<SdlBackend> backend;
    bool ok = false;
    std::string error;
};

// Holds for a start that has drawn a frame. A start that is only initialised compiles or loads one
// program, the UI one, which is why the tests without DrawFrame expect 1.
constexpr int Programs = 3; // UI, lit, outline

TEST(ProgramCache, ALaterStartLoadsWhatTheFirstCompiledAndDrawsTheSame) {
    StorageTest::TempFolder folder;
    // Kept outside the blocks below so the pixels outlive the starts that drew them. The first
    // start is destroyed before the second is made, so the second can take nothing but the files
    // from it.
    std::vector<std::uint8_t> compiledFrame, loadedFrame;
    {
        Start first(folder.Path());
        ASSERT_TRUE(first.ok) << first.error;
        compiledFrame = first.DrawFrame();
        EXPECT_EQ(first.Counts().compiled, Programs);
        EXPECT_EQ(first.Counts().written, Programs);
        EXPECT_EQ(first.Counts().loaded, 0);
    }
    EXPECT_EQ(folder.Listing(), "lit.glprogram outline.glprogram ui.glprogram");
    {
        Start second(folder.Path());
        ASSERT_TRUE(second.ok) << second.error;
        loadedFrame = second.DrawFrame();
        EXPECT_EQ(second.Counts().loaded, Programs);
        EXPECT_EQ(second.Counts().compiled, 0);
        EXPECT_EQ(second.Counts().written, 0);
    }
    // The frame shows the box (orange, lit), its yellow outline and the white text.
    int box = 0, outline = 0, text = 0;
    for (std::size_t i = 0; i + 3 < compiledFrame.size(); i += 4) {
        const int r = compiledFrame[i], g = compiledFrame[i + 1], b = compiledFrame[i + 2];
        // The material's 0.9, 0.4, 0.2 is about 230, 102, 51 in bytes, and the wide red range
        // leaves room for shading. The three tests cannot count one pixel twice: box needs green
        // below 140, outline needs green above 210 with blue below 40, and text needs blue above
        // 245.
        box += r > 120 && g > 40 && g < 140 && b < 90;
        outline += r > 230 && g > 210 && b < 40;
        text += r > 245 && g > 245 && b > 245;
    }
    // Guards the comparison below: two blank frames would also be equal, so the frame must first
    // be shown to hold all three parts.
    EXPECT_GT(box, 100);
    EXPECT_GT(outline, 20);
    EXPECT_GT(text, 100);
    ASSERT_EQ(loadedFrame.size(), compiledFrame.size());
    EXPECT_TRUE(loadedFrame == compiledFrame) << "a loaded program must draw exactly as the compiled one";
}

// Makes one good UI program file, then for each case damages a copy, starts once to see it
// compiled and rewritten, and starts again to see the rewritten file load. No frame is drawn, so
// one program is involved throughout.
TEST(ProgramCache, ADamagedOrForeignFileIsCompiledAfreshAndRewritten) {
    struct Case {
        const char* what;
        void (*damage)(std::string& bytes);
    };
    const Case cases[] = {
        {"cut short", [](std::string& b) { b.resize(b.size() / 2); }},
        {"header only", [](std::string& b) { b.resize(24); }},
        {"empty", [](std::string& b) { b.clear(); }},
        {"not ours", [](std::string& b) { b[0] = 'X'; }},
        {"other sources or driver", [](std::string& b) { b[8] ^= 0x5A; }},
        {"body the driver refuses",
         [](std::string& b) {
             // Begins at byte 24 to leave the header whole, so the file is not turned away for its
             // header and the damage is met in the body. XOR with a nonzero value changes each
             // byte it touches, whatever it held.
             for (std::size_t i = 24; i < b.size(); i += 7)
                 b[i] = static_cast<char>(b[i] ^ 0xA5);
         }},
    };
    StorageTest::TempFolder folder;
    {
        Start first(folder.Path());
        ASSERT_TRUE(first.ok) << first.error;
    }
    const std::string file = folder.File("ui.glprogram");
    const std::string good = StorageTest::TempFolder::Read(file);
    // The damage functions rely on this: resize(24) would pad a shorter file instead of cutting
    // it, and b[0] and b[8] must exist.
    ASSERT_GT(good.size(), 24u);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Starts from the good bytes again, so the damage of one case does not carry over into the
        // next.
        std::string bytes = good;
        c.damage(bytes);
        StorageTest::TempFolder::Write(file, bytes);
        {
            Start damaged(folder.Path());
            ASSERT_TRUE(damaged.ok) << damaged.error;
            EXPECT_EQ(damaged.Counts().compiled, 1);
            EXPECT_EQ(damaged.Counts().loaded, 0);
            EXPECT_EQ(damaged.Counts().written, 1);
        }
        // Made after the damaged start is destroyed. Loading 1 here shows that the file written in
        // its place is complete, which the written count alone would not.
        Start next(folder.Path());
        ASSERT_TRUE(next.ok) << next.error;
        EXPECT_EQ(next.Counts().loaded, 1) << "the rewritten file is used again";
    }
    EXPECT_EQ(folder.Listing(), "ui.glprogram") << "no temporary file is left behind";
}

TEST(ProgramCache, ABinaryOfTheOtherGlApiIsNotUsed) {
    StorageTest::TempFolder folder;
    {
        Start core(folder.Path());
        ASSERT_TRUE(core.ok) << core.error;
    }
    // Uses the same folder as the start before it but forces GLES, so the file found there comes
    // from the other API and must be passed over, not loaded.
    Start es(folder.Path(), true);
    ASSERT_TRUE(es.ok) << es.error;
    EXPECT_EQ(es.Counts().loaded, 0);
    EXPECT_EQ(es.Counts().compiled, 1);
}

TEST(ProgramCache, NoFolderKeepsNothing) {
    Start start("");
    ASSERT_TRUE(start.ok) << start.error;
    // The UI program is still compiled, so a start without a folder works as usual and merely
    // writes nothing.
    EXPECT_EQ(start.Counts().compiled, 1);
    EXPECT_EQ(start.Counts().written, 0);
}

} // namespace
