/*
 * Builds the level-complete screen as one canvas and returns the view that runs it. Elements are
 * created from back to front, because later siblings draw over earlier ones: backdrop, confetti,
 * hero, likes, comments, title and counter, buttons, then flying coins and sparkles. Moving parts
 * get a SuccessViewAnimation of a chosen type, or a subclass of it, and the view receives them as
 * one list. Buttons, labels, coin start points and the coin target are collected in the same parts
 * structure, which is handed over at the very end when it is complete.
 */
#include "UI/SuccessScreen.h"

#include "UI/GameSprites.h"
#include "UI/SuccessSprites.h"
#include "UI/UIBuild.h"
#include "ui/AnimatedButtonBase.h"
#include "ui/ClaimAnimation.h"
#include "ui/CoinAnimation.h"
#include "ui/CoinDisplay.h"
#include "ui/SuccessView.h"
#include "ui/SuccessViewAnimation.h"

#include <Engine/Core/GameObject.h>
#include <Engine/UI/CanvasGroup.h>
#include <Engine/UI/Image.h>
#include <Engine/UI/Mask.h>
#include <Engine/UI/ParticleBurst.h>
#include <Engine/UI/RectTransform.h>
#include <Engine/UI/Text.h>
#include <Engine/UI/VerticalLayoutGroup.h>
#include <array>
#include <type_traits>

namespace Content::UI {
namespace {

using Engine::Color;
using Engine::GameObject;
using Engine::Vector2;
using Game::Views::SuccessViewAnimation;

// Gold and Ink repeat the values in ScreenColors.h, while Night is a separate, translucent shade,
// so the shared colours do not drive this screen.
const Color Night = Color(0.09f, 0.06f, 0.24f, 0.72f); // backings of the counters
const Color Gold = Color::Hex(0xFFD23F);
const Color Ink = Color::Hex(0x2B2D42);

// Canvas units of the 1080 × 1920 layout, from the top edge (anchor y 1) unless said otherwise.
constexpr float CellHeight = 150.f;

// Elements placed by their centre: `at.position` is the centre's offset from the anchor.
Engine::UI::Image& CImage(Engine::Transform& parent, const std::string& name, const Placement& at,
                          Color color, const std::string& sprite = {}, bool hitTestable = false) {
    // Image() lines up the element's own edge with the anchor, so pivot and position are set again
    // here. The heart, 62 wide at x = 56 from a left anchor, then spans 25 to 87. A central pivot
    // also makes rotation and scaling work around the middle, which the turning rays need.
    Engine::UI::Image& image = Image(parent, name, at, color, sprite, hitTestable);
    image.GetRectTransform().SetPivot({0.5f, 0.5f});
    image.GetRectTransform().SetAnchoredPosition(at.position);
    return image;
}
Engine::UI::Text& CLabel(Engine::Transform& parent, const std::string& name, const Placement& at,
                         const std::string& text, float size, Color color, bool bold = true) {
    // Same correction as in CImage, for text.
    Engine::UI::Text& label = Label(parent, name, at, text, size, color, bold);
    label.GetRectTransform().SetPivot({0.5f, 0.5f});
    label.GetRectTransform().SetAnchoredPosition(at.position);
    return label;
}

// A bold label over a soft drop shadow: the shadow, then the label.
std::vector<Engine::UI::Text*> ShadowLabel(Engine::Transform& parent, const std::string& name,
                                           const Placement& at, const std::string& text, float size,
                                           Color color) {
    // The shadow is a copy of the placement moved down by 7% of the font size, so 7 units for the
    // title at size 100. It is created first to lie behind the label. Both texts are returned
    // because a change of wording has to be made in both.
    Placement shadow = at;
    shadow.position += Vector2(0.f, -size * 0.07f);
    Engine::UI::Text& back =
        CLabel(parent, name + "Shadow", shadow, text, size, Color(0.05f, 0.02f, 0.15f, 0.45f));
    return {&back, &CLabel(parent, name, at, text, size, color)};
}

// A chunky button: a darker base, a face lifted above it, a label; the base
// carries the button and the mask that clips the shine.
struct ChunkyButton {
    // The pointers refer to components owned by the scene objects; the struct just carries them
    // from MakeButton to the code that fills the view's parts.
    Game::UI::ButtonBase* button = nullptr;
    Engine::UI::Text* label = nullptr;
    Engine::UI::RectTransform* rect = nullptr;
    Engine::UI::RectTransform* coinOrigin = nullptr;
};
// Builds the layers on one masked root and adds a button component of type B. With
// AnimatedButtonBase, `shine` must be true, because the setup uses the stripe that is created only
// in that case.
template <class B>
ChunkyButton MakeButton(Engine::Transform& parent, const std::string& name, const Placement& at, Color face,
                        Color base, const std::string& text, bool shine) {
    Engine::UI::Image& root = CImage(parent, name, at, base, ButtonSprite, true);
    GameObject& go = root.GetGameObject();
    go.AddComponent<Engine::UI::Mask>();
    // The face is 16 units shorter than the base and raised by 8, so the top edges meet and the
    // base shows only below. At a height of 210 the face is 194 high, leaving a 16-unit lip at the
    // bottom.
    CImage(root.GetTransform(), "Face", {{0.5f, 0.5f}, at.size - Vector2(0.f, 16.f), {0.f, 8.f}}, face,
           ButtonSprite);
    CImage(root.GetTransform(), "Gloss",
           {{0.5f, 0.5f}, {at.size.x - 60.f, at.size.y * 0.3f}, {0.f, at.size.y * 0.22f}},
           Color(1.f, 1.f, 1.f, 0.18f), PillSprite);
    Engine::UI::Image* stripe = nullptr;
    if (shine) {
        // Twice the button's height, so that the tilted stripe still reaches past the top and
        // bottom edges; the mask cuts off the rest. It is created before the label and passes
        // beneath the text.
        stripe = &CImage(root.GetTransform(), "Shine", {{0.5f, 0.5f}, {70.f, at.size.y * 2.f}},
                         Color(1.f, 1.f, 1.f, 0.35f));
        stripe->GetTransform().SetLocalEulerAngles({0.f, 0.f, -22.f});
    }
    auto& label = CLabel(root.GetTransform(), "Label", {{0.5f, 0.5f}, at.size, {0.f, 10.f}}, text, 66.f,
                         Color::White());
    // The point the coins leave from: the middle of the face.
    CImage(root.GetTransform(), "CoinOrigin", {{0.5f, 0.5f}, {10.f, 10.f}, {0.f, 8.f}},
           Color(1.f, 1.f, 1.f, 0.f));
    label.LineSpacing = 0.92f;
    auto& button = go.AddComponent<B>();
    // The root is the animation object, so base, face, label and anything added to the button
    // later move as one piece.
    button.AnimationObject = &go.GetTransform();
    // Decided at compile time: for a plain ButtonBase this block is dropped, so that type needs
    // neither Settings nor Setup.
    if constexpr (std::is_same_v<B, Game::UI::AnimatedButtonBase>) {
        Game::UI::AnimatedButtonBase::Settings settings;
        settings.startDelay = 0.4f;
        settings.loopDelay = 1.6f;
        settings.animationDuration = 0.55f;
        settings.autoScale = true;
        settings.scaleFactor = 1.07f;
        settings.scaleDuration = 0.2f;
        button.Setup(stripe->GetTransform(), settings);
    }
    // The coin origin is looked up by the name it was given above; the two strings have to stay
    // the same.
    return {&button, &label, go.GetComponent<Engine::UI::RectTransform>(),
            go.GetTransform().Find("CoinOrigin")->GetGameObject().GetComponent<Engine::UI::RectTransform>()};
}

// One comment of the feed: a bubble that clips its contents while it grows,
// the handle (first child), the message (second child) and an avatar.
GameObject& MakeComment(Engine::Transform& list) {
    // Colours are dealt out in turn by the counter below. The seventh bubble has index 6, and 6 %
    // 6 = 0 brings back the first colour.
    static constexpr std::array<std::uint32_t, 6> avatarColors{0xFF6B6B, 0x4CC9F0, 0x7B5CFF,
                                                               0x2EC4B6, 0xFF9F1C, 0xF15BB5};
    // Lives as long as the program, so the sequence carries on across bubbles and across screens.
    // The template bubble takes a colour too.
    static std::size_t made = 0;
    Engine::UI::Image& bubble =
        Image(list, "Comment", {{0.5f, 1.f}, {900.f, CellHeight}}, Color(1.f, 1.f, 1.f, 0.94f), BubbleSprite);
    GameObject& go = bubble.GetGameObject();
    go.AddComponent<Engine::UI::CanvasGroup>();
    go.AddComponent<Engine::UI::Mask>();
    Engine::Transform& t = bubble.GetTransform();
    // Top-left corners from the bubble's top-left corner.
    auto& handle =
        Label(t, "Handle", {{0.f, 1.f}, {720.f, 50.f}, {136.f, -18.f}}, "@you", 40.f, Color::Hex(0x6C3CE0));
    handle.Alignment = Engine::UI::TextAnchor::MiddleLeft;
    auto& message = Label(t, "Message", {{0.f, 1.f}, {740.f, 80.f}, {136.f, -66.f}}, "", 42.f, Ink, false);
    message.Alignment = Engine::UI::TextAnchor::UpperLeft;
    message.LineSpacing = 0.9f;
    const Color avatar = Color::Hex(avatarColors[made++ % avatarColors.size()]);
    // Centred on the full bubble height: (150 - 92) / 2 = 29 units from the top. It ends at 24 +
    // 92 = 116 from the left, which leaves 20 units before the text column at 136.
    Image(t, "Avatar", {{0.f, 1.f}, {92.f, 92.f}, {24.f, -(CellHeight - 92.f) * 0.5f}}, avatar, DiscSprite);
    Image(t, "AvatarShine", {{0.f, 1.f}, {40.f, 24.f}, {44.f, -(CellHeight - 92.f) * 0.5f - 12.f}},
          Color(1.f, 1.f, 1.f, 0.4f), DiscSprite);
    return go;
}

// A shower of confetti from both top corners whenever the screen shows.
class ConfettiCelebration : public SuccessViewAnimation {
public:
    // Keeps references only; the burst and the area belong to the scene. Until this has been
    // called, Show and Hide do nothing.
    void SetUp(Engine::UI::ParticleBurst& burst, Engine::UI::RectTransform& area) {
        _burst = &burst;
        _area = &area;
    }
    void Show() override {
        Engine::UI::ParticleBurst* burst = _burst.Get();
        Engine::UI::RectTransform* area = _area.Get();
        if (!burst || !area)
            return;
        // Read at each showing rather than once in SetUp, so the confetti starts from the edges of
        // the area as it is now.
        const Vector2 size = area->Size();
        Engine::UI::ParticleSettings s;
        // Two bursts of 36 are fired, 72 pieces in total, which is the number reserved when the
        // screen is built. Raise both together.
        s.count = 36;
        s.speedMin = 900.f;
        s.speedMax = 1700.f;
        s.lifetimeMin = 1.6f;
        s.lifetimeMax = 2.6f;
        s.sizeMin = 18.f;
        s.sizeMax = 34.f;
        s.endScale = 0.8f;
        s.popIn = 0.f;
        s.gravity = -1300.f;
        s.drag = 1.4f;
        s.spinMin = -720.f;
        s.spinMax = 720.f;
        s.fadeStart = 0.75f;
        s.colors = {Color::Hex(0xFF4D6D), Color::Hex(0x4CC9F0), Color::Hex(0xFFD23F), Color::Hex(0x2EE59D)};
        s.colorCount = 4;
        // The same settings serve both sides; only the angles change between the calls. The
        // right-hand range mirrors the left: 180 - 80 = 100 and 180 - 35 = 145, so both showers
        // lean inward.
        s.angleMin = 35.f;
        s.angleMax = 80.f;
        // The starting height is 62% of the area, about 1190 units on a 1920-unit canvas.
        burst->Emit({0.f, size.y * 0.62f}, s);
        s.angleMin = 100.f;
        s.angleMax = 145.f;
        burst->Emit({size.x, size.y * 0.62f}, s);
    }
    void Hide() override {
        // Removes pieces still in flight, so that none are left over from one showing to the next.
        if (Engine::UI::ParticleBurst* burst = _burst.Get())
            burst->Clear();
    }

private:
    Engine::Ref<Engine::UI::ParticleBurst> _burst;
    Engine::Ref<Engine::UI::RectTransform> _area;
};

// Makes an empty object that fills its parent, used for the areas the particle bursts cover.
Engine::UI::RectTransform& Stretched(Engine::Transform& parent, const std::string& name) {
    GameObject& go = GameObject::Create(name, &parent);
    auto& rect = go.AddComponent<Engine::UI::RectTransform>();
    rect.Stretch();
    return rect;
}

} // namespace

Game::Views::SuccessView& BuildSuccessScreen(Engine::Transform& uiRoot) {
    // Comes first because the images below refer to these sprites by name.
    RegisterSuccessSprites();
    GameObject& canvasObject = OverlayCanvas("SuccessView", 15, &uiRoot);
    Engine::Transform& root = canvasObject.GetTransform();
    Game::Views::SuccessView::Parts parts;

    FullScreenImage(root, "Dim", Color::White()).SetSprite(BackdropSprite);

    // Confetti behind everything else.
    Engine::UI::RectTransform& confettiArea = Stretched(root, "Confetti");
    auto& confetti = confettiArea.GetGameObject().AddComponent<Engine::UI::ParticleBurst>();
    // A fixed seed gives the burst the same starting point for its random numbers on each run.
    confetti.Seed = 0xC0FFEEu;
    // Room for both bursts of one Show(): 2 × 36.
    confetti.Reserve(72);
    auto& confettiAnim = confettiArea.GetGameObject().AddComponent<ConfettiCelebration>();
    confettiAnim.SetUp(confetti, confettiArea);

    // The hero: a sunburst turning behind a wobbling emoji, and its caption.
    Engine::UI::Image& glow = CImage(root, "Glow", {{0.5f, 1.f}, {640.f, 640.f}, {0.f, -560.f}},
                                     Color(1.f, 0.85f, 0.4f, 0.55f), GlowSprite);
    Engine::UI::Image& rays = CImage(root, "Rays", {{0.5f, 1.f}, {820.f, 820.f}, {0.f, -560.f}},
                                     Color(1.f, 0.92f, 0.55f, 0.5f), RaysSprite);
    (void)glow;
    // The pattern for the animated parts below: add the component, choose its type, then fill the
    // settings that belong to that type. Type and settings must match.
    auto& rotate = rays.GetGameObject().AddComponent<SuccessViewAnimation>();
    rotate.SetType(SuccessViewAnimation::Type::Rotate);
    rotate.Rotation().SetUp(rays.GetTransform(), 9.f);

    // Starts on the first emoji of the list, which therefore must not be empty. The same list goes
    // to the animation below.
    Engine::UI::Image& emoji = CImage(root, "Emoji", {{0.5f, 1.f}, {300.f, 300.f}, {0.f, -560.f}},
                                      Color::White(), EmojiSprites().front());
    Engine::UI::Image& captionBack =
        CImage(root, "CaptionBack", {{0.5f, 1.f}, {700.f, 104.f}, {0.f, -800.f}}, Color::White(), PillSprite);
    // Left empty here, since the emoji animation receives the label together with the pictures.
    auto& caption =
        CLabel(captionBack.GetTransform(), "Caption", {{0.5f, 0.5f}, {680.f, 104.f}}, "", 50.f, Ink);
    auto& emojiAnim = emoji.GetGameObject().AddComponent<SuccessViewAnimation>();
    emojiAnim.SetType(SuccessViewAnimation::Type::Emoji);
    emojiAnim.Emoji().SetUp(emoji, caption, EmojiSprites());

    // Likes climbing beside a heart.
    Engine::UI::Image& likes =
        CImage(root, "Likes", {{0.5f, 1.f}, {330.f, 92.f}, {0.f, -905.f}}, Night, PillSprite);
    CImage(likes.GetTransform(), "Heart", {{0.f, 0.5f}, {62.f, 62.f}, {56.f, 2.f}}, Color::Hex(0xFF4D6D),
           HeartSprite);
    auto& likeCount = CLabel(likes.GetTransform(), "Count", {{0.5f, 0.5f}, {220.f, 92.f}, {30.f, 0.f}}, "0",
                             56.f, Color::White());
    auto& likesAnim = likes.GetGameObject().AddComponent<SuccessViewAnimation>();
    likesAnim.SetType(SuccessViewAnimation::Type::TextIncrease);
    likesAnim.TextIncrease().SetUp(likeCount, 350, 2600, 48000);

    // The comment feed: oldest on top.
    Engine::UI::Image& feedArea =
        Image(root, "Comments", {{0.5f, 1.f}, {900.f, 480.f}, {0.f, -975.f}}, Color(1, 1, 1, 0));
    auto& layout = feedArea.GetGameObject().AddComponent<Engine::UI::VerticalLayoutGroup>();
    layout.Spacing = 14.f;
    layout.ChildAlignment = Engine::UI::TextAnchor::UpperCenter;
    // The template is itself a child of the feed, and the function passed below builds further
    // bubbles the same way, so template and copies have the same children in the same order.
    GameObject& commentTemplate = MakeComment(feedArea.GetTransform());
    auto& feedAnim = feedArea.GetGameObject().AddComponent<SuccessViewAnimation>();
    feedAnim.SetType(SuccessViewAnimation::Type::Comment);
    // CellHeight is passed along so that the animation works with the height the bubbles were
    // designed for.
    feedAnim.Comments().SetUp(
        commentTemplate, layout, [](Engine::Transform& parent) -> GameObject& { return MakeComment(parent); },
        CellHeight);

    // Title and coin counter.
    const std::vector<Engine::UI::Text*> title = ShadowLabel(
        root, "Title", {{0.5f, 1.f}, {1000.f, 140.f}, {0.f, -275.f}}, "Level complete!", 100.f, Gold);
    Engine::UI::Image& pill =
        CImage(root, "CoinCounter", {{0.5f, 1.f}, {420.f, 120.f}, {0.f, -118.f}}, Night, PillSprite);
    Engine::UI::Image& coinIcon =
        CImage(pill.GetTransform(), "CoinIcon", {{0.f, 0.5f}, {112.f, 112.f}, {62.f, 0.f}}, Color::White(),
               GoldCoinSprite);
    auto& coinText = CLabel(pill.GetTransform(), "Amount", {{0.5f, 0.5f}, {300.f, 120.f}, {46.f, 0.f}}, "0",
                            74.f, Color::White());
    auto& coinDisplay = pill.GetGameObject().AddComponent<Game::UI::CoinDisplay>();
    coinDisplay.SetUp(coinText, false);

    // Claim buttons: tripled through a video, or the plain amount; and no thanks.
    ChunkyButton rewarded = MakeButton<Game::UI::AnimatedButtonBase>(
        root, "ClaimRewarded", {{0.5f, 0.f}, {640.f, 210.f}, {0.f, 330.f}}, Color::Hex(0x2EE06A),
        Color::Hex(0x12984A), "Claim\n300", true);
    // Badge and coin are added to the finished button, so they draw above its label, move with it
    // and are clipped by its mask.
    Engine::UI::Image& badge =
        CImage(rewarded.rect->GetTransform(), "VideoBadge", {{0.f, 0.5f}, {104.f, 104.f}, {96.f, 8.f}},
               Color(1.f, 1.f, 1.f, 0.28f), DiscSprite);
    CImage(badge.GetTransform(), "Play", {{0.5f, 0.5f}, {52.f, 52.f}, {4.f, 0.f}}, Color::White(),
           PlayTriangleSprite);
    CImage(rewarded.rect->GetTransform(), "Coin", {{1.f, 0.5f}, {86.f, 86.f}, {-100.f, 8.f}}, Color::White(),
           GoldCoinSprite);
    // Takes the same rectangle as the rewarded button, so only one of the two should be visible at
    // a time. Its coin sits at the same spot on both.
    ChunkyButton plain =
        MakeButton<Game::UI::ButtonBase>(root, "ClaimNoReward", {{0.5f, 0.f}, {640.f, 210.f}, {0.f, 330.f}},
                                         Color::Hex(0xFFB020), Color::Hex(0xD9770A), "Claim\n100", false);
    CImage(plain.rect->GetTransform(), "Coin", {{1.f, 0.5f}, {86.f, 86.f}, {-100.f, 8.f}}, Color::White(),
           GoldCoinSprite);
    // An invisible image that takes the touches. At 420 × 110 it gives a larger target than the
    // words, and label and underline are its children so that they animate with it.
    Engine::UI::Image& noThanksHit = CImage(root, "NoThanks", {{0.5f, 0.f}, {420.f, 110.f}, {0.f, 160.f}},
                                            Color(1.f, 1.f, 1.f, 0.f), {}, true);
    CLabel(noThanksHit.GetTransform(), "Label", {{0.5f, 0.5f}, {420.f, 110.f}}, "No thanks", 50.f,
           Color(1.f, 1.f, 1.f, 0.88f));
    CImage(noThanksHit.GetTransform(), "Underline", {{0.5f, 0.5f}, {220.f, 5.f}, {0.f, -32.f}},
           Color(1.f, 1.f, 1.f, 0.6f));
    auto& noThanks = noThanksHit.GetGameObject().AddComponent<Game::UI::ButtonBase>();
    noThanks.AnimationObject = &noThanksHit.GetTransform();

    // A money effect kept ready for claims that want one.
    GameObject& claimFx = GameObject::Create("ClaimAnimation", &root);
    claimFx.AddComponent<Engine::UI::RectTransform>().Stretch();
    CImage(claimFx.GetTransform(), "Flash", {{0.5f, 0.5f}, {900.f, 900.f}}, Color(1.f, 0.9f, 0.5f, 0.4f),
           GlowSprite);
    claimFx.AddComponent<Game::UI::ClaimAnimation>().SetUp(2.f, 0.5f, 0.8f, 0.5f);
    claimFx.SetActive(false);

    // The coin pool and the sparkles, on top of everything.
    std::vector<Engine::UI::RectTransform*> coins;
    // Captures nothing, so the same function can fill the pool here and be handed to CoinAnimation
    // for making more. Coins start hidden and are anchored to the lower left corner, so their
    // positions count from there.
    auto makeCoin = [](Engine::Transform& parent) -> Engine::UI::RectTransform& {
        Engine::UI::Image& coin =
            CImage(parent, "FlyingCoin", {{0.f, 0.f}, {112.f, 112.f}}, Color::White(), GoldCoinSprite);
        coin.GetGameObject().SetActive(false);
        return coin.GetRectTransform();
    };
    // The pool is sized by the animation's own constant, so one full burst finds enough coins
    // ready.
    for (int i = 0; i < Game::UI::CoinAnimation::BurstCoins; ++i)
        coins.push_back(&makeCoin(root));
    // Created after the coins, so sparkles draw over them.
    Engine::UI::RectTransform& sparkleArea = Stretched(root, "Sparkles");
    auto& sparkles = sparkleArea.GetGameObject().AddComponent<Engine::UI::ParticleBurst>();
    sparkles.Sprite = SparkleSprite;
    sparkles.Reserve(64);
    auto& coinAnimation = canvasObject.AddComponent<Game::UI::CoinAnimation>();
    coinAnimation.SetUp(coins, makeCoin);
    // Gives the animation the sparkle burst and the whole counter, while the coins' target, set
    // below, is the icon inside it.
    coinAnimation.SetFlourish(&sparkles, &pill.GetTransform());

    parts.coinDisplay = &coinDisplay;
    parts.claimButtonRewarded = rewarded.button;
    parts.claimButtonNoReward = plain.button;
    // Rewarded first, then plain; keep this order, as the list carries no names.
    parts.claimTexts = {rewarded.label, plain.label};
    parts.noThanksButton = &noThanks;
    // An animation missing from this list is unknown to the view. Confetti fits in because it
    // derives from the same base and overrides Show and Hide.
    parts.anims = {&confettiAnim, &rotate, &emojiAnim, &likesAnim, &feedAnim};
    parts.coinAnimation = &coinAnimation;
    parts.coinTarget = &coinIcon.GetRectTransform();
    // Each button has its own origin, so the coins can leave from whichever one was pressed.
    parts.coinOriginRewarded = rewarded.coinOrigin;
    parts.coinOriginNoReward = plain.coinOrigin;
    parts.titleTexts = title;
    // Added last, when the widgets it refers to exist and the parts are complete.
    auto& view = canvasObject.AddComponent<Game::Views::SuccessView>();
    view.SetUp(parts);
    return view;
}

} // namespace Content::UI
