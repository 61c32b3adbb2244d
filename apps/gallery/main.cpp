// model_gallery: draws every model offscreen into PNG files, to judge the look.
//
//   model_gallery OUTPUT_FOLDER [--size PIXELS] [--only TEXT]
//
// Writes, for every item kind with a model, item_<Kind>.png (as placed in a
// room) and item_<Kind>_outlined.png (as it looks while it can be stolen); for
// every prop prop_<Kind>.png; the hand in every pose (hand_<Pose>.png) and in
// its animator's states (hand_<state>_<time>.png); the bag (bag.png); a
// classroom corner as the game's camera sees it (scene_classroom.png); every
// hand accessory worn on the hand, relaxed and in the grip pose
// (accessory_<id>_relaxed.png, accessory_<id>_grip.png), and the pictures the
// game renders from them (picture_<id>_shop.png, picture_<id>.png,
// picture_<id>_outline.png); and a
// contact sheet of each group (sheet_*.png). `--only` keeps the shots whose
// name contains TEXT. Needs a GL context: run with SDL_VIDEODRIVER=offscreen
// where there is no display. Exits with 1 when a shot shows nothing.

#include "Models/Accessories.h"
#include "Models/AccessoryPictures.h"
#include "Models/Models.h"
#include "Models/Palette.h"
#include "foundation/EnumNames.h"

#include <Engine/Animation/Animator.h>
#include <Engine/App/Application.h>
#include <Engine/Core/Camera.h>
#include <Engine/Core/GameObject.h>
#include <Engine/Core/Log.h>
#include <Engine/Core/World.h>
#include <Engine/Platform/SdlBackend.h>
#include <Engine/Render/Primitives.h>
#include <Engine/Render/Renderer.h>
#include <Engine/UI/Canvas.h>
#include <Engine/UI/RectTransform.h>
#include <Engine/UI/Text.h>
#include <Engine/UI/UISystem.h>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace Engine;
namespace Models = Content::Models;
namespace Pal = Content::Models::Palette;

namespace {

// Used three times: the camera clears to it, Add lays pictures over it, and Draw compares pixels
// with it to tell a drawn shot from an empty one. A model of nearly this colour would count as
// nothing drawn.
constexpr Color Background = Color::Hex(0xDCE6F2);

// Pixels are packed row by row, four bytes each, so pixel (x, y) starts at (y * width + x) * 4.
// The code that reads an Image trusts `rgba` to hold width * height * 4 bytes.
struct Image {
    std::string name;
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgba;
};

// Holds the world, the camera and the images taken so far. A caller builds objects in GetWorld(),
// calls Shoot or ShootFrom, and destroys the objects before the next shot, because whatever is
// still in the world is drawn too. Failures are counted and don't stop the run.
class Gallery {
public:
    // Only stores the settings. Open must have returned true before a shot is taken, since the
    // camera, label and renderer pointers are null until then.
    Gallery(std::string folder, int size, std::string only)
        : _folder(std::move(folder)), _size(size), _only(std::move(only)) {}

    bool Open() {
        ApplicationConfig config;
        config.offscreen = true;
        config.width = _size;
        config.height = _size;
        config.title = "Model gallery";
        _backend = std::make_unique<SdlBackend>();
        std::string error;
        if (!_backend->Initialize(config, _world, error)) {
            std::fprintf(stderr, "model_gallery: cannot open an offscreen GL context: %s\n", error.c_str());
            return false;
        }
        Engine::SdlBackend::KeepDriverLibrariesLoaded();
        // The renderer is looked up through the world, so this has to follow Initialize, which is
        // given that world. The gallery doesn't own the result.
        _renderer = Render::Renderer::Of(_world);
        if (!_renderer) {
            std::fprintf(stderr, "model_gallery: the back end made no renderer\n");
            return false;
        }
        _renderer->lighting = Pal::SceneLighting();
        GameObject& camGo = _world.CreateGameObject("Camera");
        _camera = &camGo.AddComponent<Camera>();
        _camera->BackgroundColor = Background;
        _camera->FieldOfView = 30.f;
        // At the default margin Shoot puts the camera about 4.33 radii from the box's centre, so
        // the far side of the bounding sphere is about 5.33 radii away. The far plane at 60 thus
        // holds boxes with a half diagonal up to about 11 m.
        _camera->NearClip = 0.02f;
        _camera->FarClip = 60.f;
        UI::Canvas& canvas = UI::CreateCanvas(_world, "Labels");
        // A constant pixel size keeps the 24-pixel label text the same size whatever `--size` is;
        // a scaler that followed the screen would shrink or grow it.
        if (auto* scaler = canvas.GetGameObject().GetComponent<UI::CanvasScaler>()) {
            scaler->Mode = UI::ScaleMode::ConstantPixelSize;
            scaler->ScaleFactor = 1.f;
        }
        GameObject& label = UI::CreateElement("Label", canvas.GetGameObject());
        label.GetComponent<UI::RectTransform>()->Place({0.5f, 0.f}, {static_cast<float>(_size), 40.f}, {0, 8},
                                                       Vector2(0.5f, 0.f));
        _label = &label.AddComponent<UI::Text>();
        _label->FontSize = 24.f;
        _label->Bold = true;
        _label->SetColor(Color::Hex(0x3A4660));
        return true;
    }

    // A case-sensitive substring test; an empty filter keeps everything. With "Desk", both
    // prop_StudentDesk and prop_TeacherDesk pass. Callers ask before they build a model, so a
    // skipped shot costs nothing.
    bool Wanted(const std::string& name) const {
        return _only.empty() || name.find(_only) != std::string::npos;
    }

    // Frames the box (centre, size, in world space) from `direction` (towards the viewer) and draws.
    bool Shoot(const std::string& name, const std::string& label, Vector3 centre, Vector3 size,
               Vector3 direction, float margin = 1.12f) {
        // The box is treated as its bounding sphere, which fits from every direction. The view
        // cone touches a sphere of radius r from r / sin(half the angle of view). For a 1 m cube r
        // is 0.866, sin 15° is 0.259, and with the 1.12 margin the camera stands about 3.75 m off.
        // A margin below 1 comes closer and may cut the sphere, though rarely the model inside it.
        const float radius = 0.5f * glm::length(size);
        const float distance = radius / std::sin(0.5f * _camera->FieldOfView * Math::Deg2Rad) * margin;
        // `direction` may have any length except zero. It points from the model to the viewer, so
        // the camera moves along it and looks back along its opposite.
        const Vector3 dir = Math::Normalized(direction);
        _camera->GetTransform().SetPositionAndRotation(centre + dir * distance, Math::LookRotation(-dir));
        return Draw(name, label);
    }

    // For scenes where a chosen viewpoint matters more than fitting a box. `eye` and `target` must
    // differ, or there is no direction to look in.
    bool ShootFrom(const std::string& name, const std::string& label, Vector3 eye, Vector3 target) {
        _camera->GetTransform().SetPositionAndRotation(eye, Math::LookRotation(target - eye));
        return Draw(name, label);
    }

    void Sheet(const std::string& name, const std::vector<Image>& images, int columns) {
        if (images.empty())
            return;
        // Tiles are half a shot wide and the row count is rounded up: 7 images in 6 columns give
        // (7 + 5) / 6 = 2 rows. Tiles left over in the last row keep the opaque white fill.
        const int tile = _size / 2;
        const int rows = (static_cast<int>(images.size()) + columns - 1) / columns;
        Image sheet{name, tile * columns, tile * rows, {}};
        // The factors are widened before multiplying because a sheet can outgrow an int: 6 columns
        // and 22 rows of 2048-pixel tiles take 2,214,592,512 bytes.
        sheet.rgba.assign(static_cast<std::size_t>(sheet.width) * static_cast<std::size_t>(sheet.height) * 4,
                          255);
        for (std::size_t i = 0; i < images.size(); ++i) {
            const Image& img = images[i];
            // Fills the sheet left to right, then down. With 6 columns and 240-pixel tiles, image
            // 7 starts at (7 % 6 * 240, 7 / 6 * 240) = (240, 240).
            const int ox = static_cast<int>(i) % columns * tile, oy = static_cast<int>(i) / columns * tile;
            for (int y = 0; y < tile; ++y)
                for (int x = 0; x < tile; ++x) {
                    // Takes the nearest source pixel without blending. For a 480-pixel image in a
                    // 240-pixel tile, x = 100 reads column 200. As x stays below `tile`, sx stays
                    // below the image's width, whatever that is; an image that isn't square is
                    // stretched to fill the tile.
                    const int sx = x * img.width / tile, sy = y * img.height / tile;
                    const std::uint8_t* src =
                        &img.rgba[(static_cast<std::size_t>(sy) * static_cast<std::size_t>(img.width) +
                                   static_cast<std::size_t>(sx)) *
                                  4];
                    std::uint8_t* dst =
                        &sheet
                             .rgba[(static_cast<std::size_t>(oy + y) * static_cast<std::size_t>(sheet.width) +
                                    static_cast<std::size_t>(ox + x)) *
                                   4];
                    std::copy(src, src + 4, dst);
                }
        }
        Write(sheet);
    }

    // Adds a picture made elsewhere (over the background colour) to the shots and writes it.
    void Add(const std::string& name, const Render::SpritePixels& pixels) {
        // Works on a copy, so the caller can go on using `pixels`, as Accessories does to make an
        // outline from the same picture. Unlike Draw, this makes no check for an empty picture;
        // only a failed write counts as a failure.
        Image img{name, pixels.width, pixels.height, pixels.rgba};
        for (std::size_t i = 0; i + 3 < img.rgba.size(); i += 4) {
            // Mixes by straight alpha: a channel of 200 over a background of 100 at alpha 128
            // gives 200 * 0.502 + 100 * 0.498, rounded to 150. Alpha 0 leaves the background and
            // 255 the picture's own colour.
            const float a = static_cast<float>(img.rgba[i + 3]) / 255.f;
            const float bg[3] = {Background.r, Background.g, Background.b};
            for (int c = 0; c < 3; ++c)
                img.rgba[i + static_cast<std::size_t>(c)] = static_cast<std::uint8_t>(
                    std::lround(static_cast<float>(img.rgba[i + static_cast<std::size_t>(c)]) * a +
                                bg[c] * 255.f * (1.f - a)));
            img.rgba[i + 3] = 255;
        }
        Write(img);
        shots.push_back(std::move(img));
    }

    World& GetWorld() { return _world; }
    int Failures() const { return _failures; }
    // The images of the group being drawn. Each group that makes a sheet clears this first,
    // otherwise the previous group's images would appear in its sheet.
    std::vector<Image> shots;

private:
    // Returns false only when the pixels can't be read. A nearly empty shot is still written and
    // kept, so it can be looked at, but it raises the failure count and with it the exit code.
    bool Draw(const std::string& name, const std::string& label) {
        _label->SetText(label);
        // One step of the world lays out the new label and draws the frame that ReadPixels
        // fetches. It also moves time on by 1/30 s, so anything that must hold still has to be
        // kept from updating by itself.
        _world.Step(1.f / 30.f);
        Image img{name, 0, 0, {}};
        if (!_renderer->ReadPixels(img.rgba, img.width, img.height)) {
            std::fprintf(stderr, "model_gallery: cannot read the pixels of %s\n", name.c_str());
            ++_failures;
            return false;
        }
        // Something other than the background must show in the middle half of the frame.
        int drawn = 0, counted = 0;
        // Samples every second pixel both ways. A 480-pixel frame is read from 120 to 358, which
        // makes 120 * 120 = 14400 samples and leaves out the outer quarter, where the label sits
        // at that size.
        for (int y = img.height / 4; y < img.height * 3 / 4; y += 2)
            for (int x = img.width / 4; x < img.width * 3 / 4; x += 2) {
                const std::uint8_t* p =
                    &img.rgba[(static_cast<std::size_t>(y) * static_cast<std::size_t>(img.width) +
                               static_cast<std::size_t>(x)) *
                              4];
                const int dr = p[0] - static_cast<int>(std::lround(Background.r * 255.f));
                const int dg = p[1] - static_cast<int>(std::lround(Background.g * 255.f));
                const int db = p[2] - static_cast<int>(std::lround(Background.b * 255.f));
                // Sums the differences of the three channels, so slight rounding in the cleared
                // background doesn't count: a sum of 24 is still background, 25 is drawn. The
                // comparison adds 0 or 1.
                drawn += std::abs(dr) + std::abs(dg) + std::abs(db) > 24;
                ++counted;
            }
        // Fails the shot when under 2% of the samples differ. Of 14400 samples at least 288 must
        // be drawn. Multiplying instead of dividing keeps the test in whole numbers.
        if (drawn * 50 < counted) {
            std::fprintf(stderr, "model_gallery: %s shows (almost) nothing\n", name.c_str());
            ++_failures;
        }
        Write(img);
        shots.push_back(std::move(img));
        return true;
    }

    // The image's name becomes the file name as it is, so a second image of the same name replaces
    // the first. The folder must exist already; main creates it.
    void Write(const Image& img) {
        std::string error;
        const std::string path = _folder + "/" + img.name + ".png";
        if (!Render::WritePng(path, img.width, img.height, img.rgba, error)) {
            std::fprintf(stderr, "model_gallery: %s\n", error.c_str());
            ++_failures;
        }
    }

    // Members in this order: the world (and its renderer) goes before the GL context.
    std::string _folder;
    int _size;
    std::string _only;
    // C++ destroys members in reverse order of declaration, so `_world` below goes first, while
    // the back end is still there to release its resources through.
    std::unique_ptr<SdlBackend> _backend;
    World _world;
    // These three point to objects that Open finds or makes; they aren't deleted here and mustn't
    // be used once the world is gone.
    Render::Renderer* _renderer = nullptr;
    Camera* _camera = nullptr;
    UI::Text* _label = nullptr;
    int _failures = 0;
};

// A stage for one shot: a surface under (or a wall behind) the model, destroyed
// after. It turns the model's front (+Z) towards −Z, where the game's camera
// looks from and where the sun comes from.
class Stage {
public:
    explicit Stage(World& world) : _world(world), _root(world.CreateGameObject("Stage")) {
        // The half turn about Y sends a local point (x, y, z) to (-x, y, -z). Centres given in
        // model space therefore have to go through Root().TransformPoint before they are used to
        // aim the camera.
        _root.GetTransform().SetRotation(Math::Euler(0, 180, 0));
    }
    // Destroys at once, with everything parented under the root, so that the next shot can't show
    // this model. Model structs built on the stage hold pointers into it and mustn't be used after
    // this.
    ~Stage() { _world.DestroyImmediate(_root); }
    Transform& Root() { return _root.GetTransform(); }

    void Floor(float size, Color color) {
        GameObject& go = _world.CreateGameObject("Floor", &Root());
        // The slab is 0.02 thick, so lowering it by half of that puts its top at y = 0, the height
        // at which models stand. Wall does the same along Z to bring its front to z = 0.
        go.GetTransform().SetLocalPosition({0, -0.01f, 0});
        go.AddComponent<Render::MeshRenderer>(Render::Primitives::Box({size, 0.02f, size}), Pal::Lit(color));
    }
    void Wall(float size, Color color) {
        GameObject& go = _world.CreateGameObject("Wall", &Root());
        go.GetTransform().SetLocalPosition({0, 0, -0.01f});
        go.AddComponent<Render::MeshRenderer>(Render::Primitives::Box({size, size, 0.02f}), Pal::Lit(color));
    }

private:
    World& _world;
    GameObject& _root;
};

std::string Name(Game::Level::ItemType t) {
    return Helpers::Utils::EnumToString(t);
}

void Items(Gallery& g) {
    g.shots.clear();
    for (Game::Level::ItemType kind : Models::ItemKindsWithModels()) {
        // Look 0 is plain, 1 outlined and 2 held in a hand. Each gets a new stage and a new model
        // because the outline swaps materials and the grip adds a hand.
        for (int look = 0; look < 3; ++look) {
            const bool outlined = look == 1, gripped = look == 2;
            const std::string name = "item_" + Name(kind) + (outlined ? "_outlined" : gripped ? "_grip" : "");
            if (!g.Wanted(name))
                continue;
            Stage stage(g.GetWorld());
            Models::ItemModel model = Models::BuildItem(kind, stage.Root());
            const float extent = std::max({model.size.x, model.size.y, model.size.z});
            if (outlined) {
                // One list of materials is put on all of the item's renderers, in place of those
                // it was built with. Classroom does the same for its items.
                const auto materials = Models::OutlinedCopies(model, Color::White(), 8.f);
                for (auto* r : model.renderers)
                    r->SetSharedMaterials(materials);
            }
            Vector3 centre = model.center, size = model.size;
            if (gripped) {
                // The hand in its grip pose where the model says it holds the item.
                Models::HandModel hand = Models::BuildHand(model.root->GetTransform(), true);
                // The hand is a child of the model's root, so the grip's position and rotation are
                // in the item's own space and turn with it.
                hand.root->GetTransform().SetLocalPositionAndRotation(model.grip.position,
                                                                      model.grip.rotation);
                const auto grip = Models::HandPoseRotations(Models::HandPose::Grip);
                for (std::size_t i = 0; i < hand.joints.size(); ++i)
                    hand.joints[i]->SetLocalRotation(grip[i]);
                // Joins the item's box with a 0.24 m cube around the grip, so the hand fits in the
                // frame too. If an item spans y from -0.05 to 0.05 and its grip is at -0.05, the
                // box runs from -0.17 to 0.07.
                const Vector3 lo =
                    glm::min(model.center - model.size * 0.5f, model.grip.position - Vector3(0.12f));
                const Vector3 hi =
                    glm::max(model.center + model.size * 0.5f, model.grip.position + Vector3(0.12f));
                centre = (lo + hi) * 0.5f;
                size = hi - lo;
            }
            // This is a world direction, while the stage is turned: -Z is the side the model's
            // front faces. Wall items get a flatter view, nearer to straight on.
            Vector3 view{-0.75f, 0.7f, -1.f};
            if (model.wallMounted) {
                stage.Wall(extent * 6.f, Pal::WallCream);
                view = {-0.45f, 0.3f, -1.f};
            } else {
                stage.Floor(extent * 6.f, Pal::DeskWood);
            }
            char label[96];
            std::snprintf(label, sizeof label, "%s  %.2f x %.2f x %.2f m%s", Name(kind).c_str(), model.size.x,
                          model.size.y, model.size.z, model.gripOnly ? "  grip" : "");
            // Only the centre is transformed. The size can stay as it is because a half turn keeps
            // the extent along each axis.
            g.Shoot(name, label, stage.Root().TransformPoint(centre), size, view);
        }
    }
    std::vector<Image> plain, grips;
    // Moves the images out, which leaves empty ones in `shots`; that is harmless only because they
    // aren't used again before the next group clears the list.
    for (auto& shot : g.shots)
        (shot.name.ends_with("_grip") ? grips : plain).push_back(std::move(shot));
    g.Sheet("sheet_items", plain, 6);
    g.Sheet("sheet_grips", grips, 6);
}

// Wall props are recognised by name, so a new kind that hangs on a wall has to be added here;
// otherwise Props shows it without a wall and from higher up.
bool IsWallProp(std::string_view kind) {
    return kind == "Blackboard" || kind == "Window" || kind == "Door" || kind == "Poster";
}

void Props(Gallery& g) {
    g.shots.clear();
    for (std::string_view kind : Models::PropKinds()) {
        const std::string name = "prop_" + std::string(kind);
        if (!g.Wanted(name))
            continue;
        Stage stage(g.GetWorld());
        Models::PropModel model = Models::BuildProp(kind, stage.Root());
        const float extent = std::max({model.size.x, model.size.y, model.size.z});
        Vector3 view{-0.75f, 0.7f, -1.f};
        if (IsWallProp(kind)) {
            stage.Wall(extent * 4.f, Pal::WallCream);
            stage.Floor(extent * 4.f, Pal::FloorLight);
            view = {-0.45f, 0.25f, -1.f};
        } else if (kind == "CeilingLight") {
            view = {-0.6f, -0.35f, -1.f};
        } else if (kind != "Floor") {
            stage.Floor(extent * 4.f, Pal::FloorLight);
        }
        char label[96];
        std::snprintf(label, sizeof label, "%s  %.2f x %.2f x %.2f m", std::string(kind).c_str(),
                      model.size.x, model.size.y, model.size.z);
        g.Shoot(name, label, stage.Root().TransformPoint(model.center), model.size, view);
    }
    g.Sheet("sheet_props", g.shots, 5);
}

// The world box around renderers.
std::pair<Vector3, Vector3> WorldBounds(const std::vector<Render::MeshRenderer*>& renderers) {
    // The box starts inside out so that the first vertex sets both corners. With no vertices it is
    // returned that way, so callers need at least one renderer with a filled mesh.
    Vector3 lo(1e9f), hi(-1e9f);
    for (const auto* r : renderers) {
        const Matrix4& m = r->GetTransform().LocalToWorldMatrix();
        for (const auto& v : r->GetMesh()->vertices) {
            const Vector3 p(m * Vector4(v.position, 1.f));
            lo = glm::min(lo, p);
            hi = glm::max(hi, p);
        }
    }
    return {lo, hi};
}

// The hand from behind and above, as the game's camera sees it, and from its thumb side.
void ShootHand(Gallery& g, Models::HandModel& hand, const std::string& name, const std::string& label) {
    // Measured from the vertices where they are now, so the hand must be posed and placed before
    // this is called.
    const auto [lo, hi] = WorldBounds(hand.renderers);
    // Keeps each side of the framed box at 0.16 m or more, so that a closed hand isn't enlarged
    // far beyond an open one. A hand of 0.09 x 0.04 x 0.19 is framed as 0.16 x 0.16 x 0.19.
    const Vector3 size = glm::max(hi - lo, Vector3(0.16f));
    g.Shoot(name + "_back", label + "  (game view)", (lo + hi) * 0.5f, size, {-0.35f, 0.9f, -1.f}, 0.95f);
    g.Shoot(name + "_side", label + "  (thumb side)", (lo + hi) * 0.5f, size, {-1.f, 0.25f, 0.35f}, 0.95f);
}

// A hand 1 m up on an unturned stage, in `pose`.
Models::HandModel PosedHand(Stage& stage, Models::HandPose pose) {
    // Undoes the stage's half turn, so that a camera on the -Z side sees the hand from behind
    // instead of from the front.
    stage.Root().SetRotation(Math::Identity());
    Models::HandModel hand = Models::BuildHand(stage.Root(), true);
    hand.root->GetTransform().SetLocalPosition({0, 1.f, 0});
    const auto rotations = Models::HandPoseRotations(pose);
    for (std::size_t i = 0; i < hand.joints.size(); ++i)
        hand.joints[i]->SetLocalRotation(rotations[i]);
    return hand;
}

void Hand(Gallery& g) {
    g.shots.clear();
    for (Models::HandPose pose : Models::AllHandPoses) {
        const std::string name = "hand_" + std::string(Models::HandPoseName(pose));
        if (!g.Wanted(name))
            continue;
        Stage stage(g.GetWorld());
        Models::HandModel hand = PosedHand(stage, pose);
        ShootHand(g, hand, name, std::string(Models::HandPoseName(pose)));
    }
    // The animator's states, a few moments of each.
    const struct {
        const char* state;
        const char* trigger;
        int index;
        std::vector<float> times;
    } states[] = {{"idle", "idle", 0, {0.f, 1.2f}},
                  {"success_0", "success", 0, {0.3f, 0.62f, 1.6f}},
                  {"success_1", "success", 1, {0.42f, 0.66f, 1.8f}},
                  {"point", "point", 0, {0.2f, 0.57f}}};
    for (const auto& s : states) {
        for (float t : s.times) {
            char name[64];
            // The time is written in milliseconds with four digits, so that files sort in order:
            // "success_0" at 0.62 s becomes hand_success_0_0620.
            std::snprintf(name, sizeof name, "hand_%s_%04d", s.state,
                          static_cast<int>(std::lround(t * 1000.f)));
            if (!g.Wanted(name))
                continue;
            Stage stage(g.GetWorld());
            stage.Root().SetRotation(Math::Identity());
            Models::HandModel hand = Models::BuildHand(stage.Root(), true);
            hand.root->GetTransform().SetLocalPosition({0, 1.f, 0});
            auto& animator = hand.root->AddComponent<Animator>();
            // Switched off so that the world's step in Draw doesn't advance it. Only the two calls
            // below move it, so the back and side shots show the same moment.
            animator.SetEnabled(false);
            animator.SetController(Models::HandController());
            // The index is set before the trigger so that it is there when the trigger is handled.
            // The update of zero length handles the trigger, and the next one then moves on by the
            // full `t`.
            animator.SetInteger("success_index", s.index);
            animator.SetTrigger(s.trigger);
            animator.Update(0.f);
            animator.Update(t);
            char label[64];
            std::snprintf(label, sizeof label, "%s at %.2f s", s.state, t);
            ShootHand(g, hand, name, label);
        }
    }
    g.Sheet("sheet_hand", g.shots, 6);
}

void Bag(Gallery& g) {
    if (!g.Wanted("bag"))
        return;
    g.shots.clear();
    Stage stage(g.GetWorld());
    stage.Floor(3.f, Pal::FloorLight);
    Models::BagModel bag = Models::BuildBag(stage.Root());
    // A fixed box, 0.66 m high around y = 0.33, so it reaches from the floor to 0.66 m. The shot
    // with the hand uses a taller box to take in the hand above the mouth.
    g.Shoot("bag", "Bag", stage.Root().TransformPoint({0, 0.33f, 0}), {0.6f, 0.66f, 0.6f},
            {-0.75f, 0.8f, -1.f});
    // With the hand over its mouth, as in the bag animation.
    Models::HandModel hand = Models::BuildHand(stage.Root(), true);
    const auto grip = Models::HandPoseRotations(Models::HandPose::Grip);
    for (std::size_t i = 0; i < hand.joints.size(); ++i)
        hand.joints[i]->SetLocalRotation(grip[i]);
    // Position() is in world space and the hand's parent is turned, so the hand is placed with the
    // world setters; local ones would put the 0.08 m offset on the other side.
    hand.root->GetTransform().SetPosition(bag.opening->Position() + Vector3(0, 0.12f, 0.08f));
    hand.root->GetTransform().SetRotation(Math::Euler(40, 180, 0));
    g.Shoot("bag_with_hand", "Bag with the hand", stage.Root().TransformPoint({0, 0.38f, 0}),
            {0.7f, 0.8f, 0.7f}, {-0.75f, 0.8f, -1.f});
}

// Every accessory on the hand, from behind and above as in play, relaxed and
// closed in the grip pose (the meshes ride on the joints); then the pictures.
void Accessories(Gallery& g) {
    g.shots.clear();
    for (std::string_view id : Models::AccessoryIds()) {
        // The filter sees the name without the pose, so both poses of an accessory are kept or
        // dropped together.
        const std::string name = "accessory_" + std::string(id);
        if (!g.Wanted(name))
            continue;
        for (Models::HandPose pose : {Models::HandPose::Relaxed, Models::HandPose::Grip}) {
            Stage stage(g.GetWorld());
            Models::HandModel hand = PosedHand(stage, pose);
            const Models::AccessoryModel model =
                Models::BuildAccessory(id, hand.root->GetTransform(), hand.root->GetTransform());
            for (GameObject* part : model.parts)
                part->SetActive(true);
            // An accessory that covers the hand takes the place of its geometry, which would
            // otherwise be drawn as well and could show through.
            if (model.coversHand && hand.geometry)
                hand.geometry->SetActive(false);
            const std::string poseName(Models::HandPoseName(pose));
            // The same 0.2 m cube, centred 0.08 m ahead of the hand's root, frames every
            // accessory, so their sizes can be compared across the sheet.
            g.Shoot(name + "_" + poseName, std::string(id) + "  (" + poseName + ")",
                    hand.root->GetTransform().TransformPoint({0, 0.f, 0.08f}), Vector3(0.2f),
                    {-0.35f, 0.9f, -1.f}, 0.9f);
        }
    }
    // The sheet has to be written before the list is cleared for the pictures, which get a sheet
    // of their own.
    g.Sheet("sheet_accessories", g.shots, 6);
    g.shots.clear();
    for (std::string_view id : Models::AccessoryIds()) {
        const std::string name = "picture_" + std::string(id);
        if (!g.Wanted(name))
            continue;
        g.Add(name + "_shop", Models::RenderAccessoryPicture(id, Models::ShopIconSize, false));
        // Rendered once and used for both files, so the outline is made from exactly the picture
        // it belongs to.
        const Render::SpritePixels picture =
            Models::RenderAccessoryPicture(id, Models::AccessoryPictureSize, true);
        g.Add(name, picture);
        g.Add(name + "_outline", Models::OutlinePicture(picture));
    }
    g.Sheet("sheet_pictures", g.shots, 6);
}

// A corner of a classroom from behind and above the hand, the items outlined as
// they are while they can be stolen.
void Classroom(Gallery& g) {
    if (!g.Wanted("scene"))
        return;
    using Game::Level::ItemType;
    // The room takes no Stage, because its layout is given in unturned axes. It must therefore be
    // destroyed by hand at the end.
    GameObject& room = g.GetWorld().CreateGameObject("Room");
    Transform& r = room.GetTransform();
    auto place = [](GameObject* go, Vector3 p, float yaw = 0.f) {
        go->GetTransform().SetLocalPositionAndRotation(p, Math::Euler(0, yaw, 0));
    };
    place(Models::BuildFloor(r, {7.f, 7.f}).root, {0, 0, 0});
    // Walls facing into the room: the back wall's front faces −Z, the left one +X.
    place(Models::BuildWall(r, {7.f, 3.f, 0.2f}).root, {0, 0, 3.5f}, 180.f);
    place(Models::BuildWall(r, {7.f, 3.f, 0.2f}).root, {-3.5f, 0, 0}, 90.f);
    // Props on a wall repeat that wall's place and yaw: z = 3.5 with 180° at the back, x = -3.5
    // with 90° on the left. If a wall moves, they have to move with it.
    place(Models::BuildProp("Blackboard", r).root, {0.4f, 0, 3.5f}, 180.f);
    place(Models::BuildProp("Poster", r).root, {-2.3f, 0, 3.5f}, 180.f);
    place(Models::BuildProp("Window", r).root, {-3.5f, 0, 0.8f}, 90.f);
    place(Models::BuildProp("Door", r).root, {-3.5f, 0, -1.8f}, 90.f);
    place(Models::BuildProp("TeacherDesk", r).root, {0.9f, 0, 2.3f}, 180.f);
    place(Models::BuildProp("Bookshelf", r).root, {2.6f, 0, 3.3f}, 180.f);
    place(Models::BuildProp("Plant", r).root, {-3.0f, 0, 3.0f});
    place(Models::BuildProp("WasteBin", r).root, {2.0f, 0, 2.5f});
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col) {
            // Columns stand at x = -1.6, -0.3 and 1.0, rows at z = 1.1, -0.1 and -1.3. Each chair
            // is 0.45 m nearer to the camera than its desk.
            const Vector3 at{-1.6f + 1.3f * static_cast<float>(col), 0,
                             1.1f - 1.2f * static_cast<float>(row)};
            place(Models::BuildProp("StudentDesk", r).root, at);
            place(Models::BuildProp("StudentChair", r).root, at + Vector3(0, 0, -0.45f));
        }
    place(Models::BuildProp("CeilingLight", r).root, {0, 3.f, 0.5f});
    auto item = [&](ItemType kind, Vector3 p, float yaw) {
        Models::ItemModel model = Models::BuildItem(kind, r);
        place(model.root, p, yaw);
        const auto outlined = Models::OutlinedCopies(model, Color::White(), 8.f);
        for (auto* renderer : model.renderers)
            renderer->SetSharedMaterials(outlined);
    };
    item(ItemType::Laptop, {0.7f, 0.76f, 2.25f}, 200.f);
    item(ItemType::EarthGlobe, {1.35f, 0.76f, 2.3f}, 160.f);
    item(ItemType::NamePlate, {0.3f, 0.76f, 2.05f}, 180.f);
    item(ItemType::WallClock, {-1.2f, 2.3f, 3.5f}, 180.f);
    item(ItemType::Trophy, {2.6f, 1.6f, 3.3f}, 180.f);
    // Stands on the desk in the middle of the grid, as the form below lies on the first one at
    // (-1.6, 1.1). These positions are written out, so they must follow any change to the grid.
    item(ItemType::Projector, {-0.3f, 0.72f, -0.1f}, 160.f);
    item(ItemType::FamilyPhoto, {1.1f, 0.76f, 2.05f}, 170.f);
    item(ItemType::PermissionForm, {-1.6f, 0.72f, 1.1f}, 170.f);
    Models::HandModel hand = Models::BuildHand(r, true);
    place(hand.root, {0.0f, 1.05f, -1.2f}, 10.f);
    // The camera is outside the room, beyond its -Z edge. It can see in because only the back and
    // left walls are built.
    g.ShootFrom("scene_classroom", "Classroom", {0.3f, 5.2f, -5.6f}, {0.1f, 0.4f, 1.2f});
    g.GetWorld().DestroyImmediate(room);
}

} // namespace

// Returns 2 for wrong arguments, 1 when the folder, the context or some shot failed, and 0 when
// all went well.
int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: model_gallery OUTPUT_FOLDER [--size PIXELS] [--only TEXT]\n");
        return 2;
    }
    std::string folder = argv[1];
    int size = 480;
    std::string only;
    for (int i = 2; i < argc; ++i) {
        const std::string arg = argv[i];
        // An option given last, without its value, fails this test and is reported as an unknown
        // argument.
        if (arg == "--size" && i + 1 < argc) {
            // atoi gives 0 for text that isn't a number, which the range check then refuses.
            size = std::atoi(argv[++i]);
            if (size < 64 || size > 4096) {
                std::fprintf(stderr, "model_gallery: --size wants 64 to 4096 pixels, not %s\n", argv[i]);
                return 2;
            }
        } else if (arg == "--only" && i + 1 < argc) {
            only = argv[++i];
        } else {
            std::fprintf(stderr, "model_gallery: unknown argument %s\n", arg.c_str());
            return 2;
        }
    }
    std::error_code ec;
    // Makes missing parent folders as well, and an existing folder is no error. With `ec` passed
    // in, a failure is reported here instead of being thrown.
    std::filesystem::create_directories(folder, ec);
    if (ec) {
        std::fprintf(stderr, "model_gallery: cannot make the folder %s: %s\n", folder.c_str(),
                     ec.message().c_str());
        return 1;
    }
    Gallery gallery(folder, size, only);
    if (!gallery.Open())
        return 1;
    // The groups share one world and run one after another. A failed shot doesn't stop the later
    // ones; the count is looked at once, at the end.
    Items(gallery);
    Props(gallery);
    Hand(gallery);
    Bag(gallery);
    Accessories(gallery);
    Classroom(gallery);
    if (gallery.Failures() > 0) {
        std::fprintf(stderr, "model_gallery: %d shot(s) failed\n", gallery.Failures());
        return 1;
    }
    std::printf("model_gallery: wrote the shots to %s\n", folder.c_str());
    return 0;
}
