/*
 * Paints the two hand pictures and builds the tutorial overlay's object tree. HandPicture
 * evaluates signed shapes at each pixel and turns the values into outline, fill and alpha; it runs
 * through the registered sprite generators. BuildTutorialOverlay registers the sprites, creates
 * the canvas with the ring, joystick, circle path, hand and text, and gathers pointers to them in
 * a TutorialParts. That record goes to the TutorialManager at the very end, once its fields are
 * filled.
 */
#include "UI/TutorialOverlay.h"

#include "UI/GameSprites.h"
#include "UI/UIBuild.h"
#include "ui/TutorialAnimations.h"
#include "ui/TutorialManager.h"

#include <Engine/Core/GameObject.h>
#include <Engine/Render/Sprites.h>
#include <Engine/UI/Canvas.h>
#include <Engine/UI/CanvasGroup.h>
#include <Engine/UI/Image.h>
#include <Engine/UI/RectTransform.h>
#include <Engine/UI/Text.h>
#include <algorithm>
#include <cmath>

namespace Content::UI {
namespace {

using Engine::Vector2;

// Finds the point of the segment a-b nearest to p by projecting p on it and clamping to the ends,
// then subtracts the distance from r. The ends must differ, as the projection divides by the
// squared length of the segment.
float Capsule(Vector2 p, Vector2 a, Vector2 b, float r) {
    const Vector2 pa = p - a, ba = b - a;
    const float t = std::clamp(glm::dot(pa, ba) / glm::dot(ba, ba), 0.f, 1.f);
    return r - glm::length(pa - ba * t); // > 0 inside
}

// Measures against a box shrunk by r and gives r back, which rounds the corners. The min term
// counts only inside the shrunk box, where the length term is zero. At the cuff's centre q is
// (-48, -10), so the result is 8 + 10 = 18, the distance to the nearest side.
float RoundBox(Vector2 p, Vector2 centre, Vector2 half, float r) {
    const Vector2 q = glm::abs(p - centre) - (half - Vector2(r));
    return r - (glm::length(glm::max(q, Vector2(0.f))) + std::min(std::max(q.x, q.y), 0.f));
}

// The pointing hand in a 256 × 256 picture, fingertip at (104, 28) from the top left:
// the index finger up, three fingers curled on the palm, the thumb to the left, a cuff below.
// Pressed, the finger is shorter (bent onto the screen) and the skin a little darker.
Engine::Render::SpritePixels HandPicture(bool pressed) {
    constexpr int size = 256;
    // The y of the fingertip. The index finger's capsule ends at tip + 19 with radius 19, so its
    // top edge falls exactly on this value, and the pressed finger is 20 pixels shorter.
    const float tip = pressed ? 48.f : 28.f;
    auto skin = [&](Vector2 p) {
        float d = RoundBox(p, {132.f, 168.f}, {58.f, 50.f}, 30.f);              // palm
        // Values are positive inside, so taking the larger one joins the shapes, and the fingers
        // merge with the palm without inner lines.
        d = std::max(d, Capsule(p, {104.f, 150.f}, {104.f, tip + 19.f}, 19.f)); // index finger
        d = std::max(d, Capsule(p, {138.f, 128.f}, {140.f, 112.f}, 17.f));      // curled fingers
        d = std::max(d, Capsule(p, {166.f, 132.f}, {168.f, 118.f}, 16.f));
        d = std::max(d, Capsule(p, {190.f, 142.f}, {190.f, 130.f}, 15.f));
        d = std::max(d, Capsule(p, {84.f, 184.f}, {58.f, 142.f}, 17.f)); // thumb
        return d;
    };
    auto cuff = [](Vector2 p) { return RoundBox(p, {134.f, 226.f}, {56.f, 18.f}, 8.f); };
    const float outline = 7.f;
    Engine::Render::SpritePixels out;
    out.width = out.height = size;
    out.rgba.resize(static_cast<std::size_t>(size) * size * 4);
    const Engine::Color skinColour = pressed ? Engine::Color::Hex(0xF2C9A0) : Engine::Color::Hex(0xFFDDB8);
    const Engine::Color cuffColour = Engine::Color::Hex(0x3D5AFE);
    const Engine::Color line = Engine::Color::Hex(0x3A2418);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            // Samples the middle of the pixel rather than its corner.
            const Vector2 p(x + 0.5f, y + 0.5f);
            const float ds = skin(p), dc = cuff(p);
            const float d = std::max(ds, dc);
            // The line colour is also stored where alpha is zero, so smoothing across the edge
            // brings in no foreign colour.
            Engine::Color c = line;
            float a =
                std::clamp(d + outline + 0.5f, 0.f, 1.f); // the outline reaches `outline` outside the shapes
            // Where cuff and hand overlap, the shape in which the point lies deeper gives the
            // colour.
            if (dc > 0.f && dc >= ds) {
                // The fill starts 2 pixels inside the shape and blends in over one more. Together
                // with the 7 pixels outside, this makes the dark line about 9 pixels wide.
                const float inner = std::clamp(dc - 2.f, 0.f, 1.f);
                c = Engine::Color(line.r + (cuffColour.r - line.r) * inner,
                                  line.g + (cuffColour.g - line.g) * inner,
                                  line.b + (cuffColour.b - line.b) * inner, 1.f);
            } else if (ds > 0.f) {
                const float inner = std::clamp(ds - 2.f, 0.f, 1.f);
                c = Engine::Color(line.r + (skinColour.r - line.r) * inner,
                                  line.g + (skinColour.g - line.g) * inner,
                                  line.b + (skinColour.b - line.b) * inner, 1.f);
            }
            const std::size_t i = (static_cast<std::size_t>(y) * size + x) * 4;
            // Adding 0.5 rounds to the nearest step instead of cutting off; a full channel gives
            // 255.5, which still becomes 255.
            out.rgba[i] = static_cast<std::uint8_t>(c.r * 255.f + 0.5f);
            out.rgba[i + 1] = static_cast<std::uint8_t>(c.g * 255.f + 0.5f);
            out.rgba[i + 2] = static_cast<std::uint8_t>(c.b * 255.f + 0.5f);
            out.rgba[i + 3] = static_cast<std::uint8_t>(a * 255.f + 0.5f);
        }
    }
    return out;
}

// The fingertip of the hand pictures, as a pivot (0..1 from the lower left).
constexpr Vector2 HandTipPivot{104.f / 256.f, 1.f - 30.f / 256.f};
constexpr float HandSize = 300.f; // canvas units

// Pins an existing rect to its parent's lower left corner, so that positions count from there.
// Both anchors share one point, so the size delta is the full size. The object must already have a
// RectTransform, which the Image helper adds.
Engine::UI::RectTransform& Corner(Engine::GameObject& go, Vector2 size) {
    auto& rect = *go.GetComponent<Engine::UI::RectTransform>();
    rect.SetAnchors({0.f, 0.f}, {0.f, 0.f});
    rect.SetSizeDelta(size);
    return rect;
}

} // namespace

// The flag makes repeated calls harmless, which matters because every build of the overlay calls
// this.
void RegisterTutorialSprites() {
    static bool registered = false;
    if (registered)
        return;
    registered = true;
    // Painted the first time the overlay shows them.
    Engine::Render::Sprites::RegisterGenerator(TutorialHandUpSprite, [] { return HandPicture(false); });
    Engine::Render::Sprites::RegisterGenerator(TutorialHandDownSprite, [] { return HandPicture(true); });
}

Game::Views::TutorialManager& BuildTutorialOverlay(Engine::Camera* camera) {
    RegisterGameSprites();
    RegisterTutorialSprites();
    Engine::GameObject& canvasObject = OverlayCanvas("TutorialCanvas", TutorialSortOrder);
    Engine::Transform& root = canvasObject.GetTransform();
    Game::Views::TutorialParts parts;
    // OverlayCanvas has already added the Canvas, so it is looked up here, while the CanvasGroup
    // is new.
    parts.canvas = canvasObject.GetComponent<Engine::UI::Canvas>();
    parts.canvasGroup = &canvasObject.AddComponent<Engine::UI::CanvasGroup>();
    parts.camera = camera;

    // The ring first, so the hand is drawn over it.
    Engine::UI::Image& ringImage =
        Image(root, "CircleAnim", {}, Engine::Color(1.f, 1.f, 1.f, 0.f), RingSprite);
    Corner(ringImage.GetGameObject(), {170.f, 170.f});
    parts.circleAnim = &ringImage.GetGameObject().AddComponent<Game::Views::TutorialRing>();
    parts.circleAnim->SetUp(ringImage);

    Engine::UI::Image& joystickBase =
        Image(root, "Joystick", {}, Engine::Color(1.f, 1.f, 1.f, 0.55f), RingSprite);
    Corner(joystickBase.GetGameObject(), {260.f, 260.f});
    // The knob is a child of the base and the hand a child of the knob, so moving the knob carries
    // the hand along.
    Engine::UI::Image& knob = Image(joystickBase.GetTransform(), "Knob", {{0.5f, 0.5f}, {110.f, 110.f}},
                                    Engine::Color(1.f, 1.f, 1.f, 0.9f), DiscSprite);
    Engine::UI::Image& joystickHand = Image(knob.GetTransform(), "Hand", {{0.5f, 0.5f}, {HandSize, HandSize}},
                                            Engine::Color::White(), TutorialHandDownSprite);
    // With the pivot at the fingertip, the hand's position is where the finger points, not the
    // middle of the picture.
    joystickHand.GetGameObject().GetComponent<Engine::UI::RectTransform>()->SetPivot(HandTipPivot);
    // The orbit of 70 plus the knob's half size of 55 makes 125, which stays within the base's
    // half size of 130. Change these three sizes together.
    joystickBase.GetGameObject().AddComponent<Game::Views::TutorialOrbit>().SetUp(
        *knob.GetGameObject().GetComponent<Engine::UI::RectTransform>(), 70.f, 1.6f);
    parts.joystick = &joystickBase.GetGameObject();

    Engine::UI::Image& path =
        Image(root, "CircleFingerAnim", {}, Engine::Color(1.f, 1.f, 1.f, 0.35f), RingSprite);
    Corner(path.GetGameObject(), {300.f, 300.f});
    Engine::UI::Image& circleHand = Image(path.GetTransform(), "Hand", {{0.5f, 0.5f}, {HandSize, HandSize}},
                                          Engine::Color::White(), TutorialHandDownSprite);
    circleHand.GetGameObject().GetComponent<Engine::UI::RectTransform>()->SetPivot(HandTipPivot);
    path.GetGameObject().AddComponent<Game::Views::TutorialOrbit>().SetUp(
        *circleHand.GetGameObject().GetComponent<Engine::UI::RectTransform>(), 128.f, 1.8f);
    parts.circleFingerAnim = &path.GetGameObject();

    // Created after the ring, joystick and path, so it is drawn over them. It starts with the
    // lifted picture; both sprite names are handed over along with the image.
    Engine::UI::Image& hand = Image(root, "Hand", {}, Engine::Color::White(), TutorialHandUpSprite);
    auto& handRect = Corner(hand.GetGameObject(), {HandSize, HandSize});
    handRect.SetPivot(HandTipPivot);
    parts.handPos = &handRect;
    parts.handImage = &hand;
    parts.handUp = TutorialHandUpSprite;
    parts.handDown = TutorialHandDownSprite;

    parts.text = &Label(root, "Text", {{0.5f, 0.62f}, {900.f, 160.f}}, "", 64.f, Engine::Color::White());

    // The manager gets an object of its own, created without a parent, so it is not part of the
    // canvas's tree.
    auto& manager =
        Engine::GameObject::Create("TutorialManager").AddComponent<Game::Views::TutorialManager>();
    manager.SetUp(parts);
    return manager;
}

} // namespace Content::UI
