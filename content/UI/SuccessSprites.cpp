/*
 * Paints the pictures of the success screen in code and ties each painter to a sprite name. A
 * painter makes a Canvas, lays shapes on it from back to front, so that later ones cover earlier
 * ones, and returns the pixels. A shape is a function of a point that is positive inside and
 * negative outside, in pixel coordinates with y growing downwards. That is why shapes combine
 * through Union, Intersect and Subtract, and why adding a constant grows one. Face, OpenMouth and
 * Drop are shared by the emoji painters. RegisterSuccessSprites has to run before the names can be
 * drawn.
 */
#include "UI/SuccessSprites.h"

#include "UI/Painter.h"

#include <Engine/Render/Sprites.h>
#include <cmath>

namespace Content::UI {
namespace {

using namespace Paint;
using Engine::Color;
using Engine::Vector2;

const Color Ink = Color::Hex(0x4A2C0A); // eyes and mouths of the yellow faces
const Color Mouth = Color::Hex(0x5A230E);
const Color Tongue = Color::Hex(0xFF6B81);
const Color Tear = Color::Hex(0x4FC3F7);
const Color White = Color::White();

// A round yellow face: darker rim, warm gradient, a soft highlight.
void Face(Canvas& c, Vector2 centre, float radius, Color rim, Color top, Color bottom) {
    c.Draw([=](Vector2 p) { return Circle(p, centre, radius); }, rim);
    // The fill is 7 pixels smaller than the disc beneath it, and the uncovered ring is the rim.
    // The gradient spans the full disc: with centre y 132 and radius 114 it runs from 18 to 246,
    // while the fill covers 25 to 239.
    c.Draw([=](Vector2 p) { return Circle(p, centre, radius - 7.f); },
           VerticalGradient(top, bottom, centre.y - radius, centre.y + radius));
    // The highlight's offset and size are fixed and do not follow the radius. They suit the radii
    // in use, 114 and 106; a much smaller face would let the highlight spill over its rim.
    c.Draw(
        [=](Vector2 p) {
            return Ellipse(p, centre + Vector2(-30.f, -62.f), {44.f, 22.f});
        },
        Color(1.f, 1.f, 1.f, 0.35f));
}
void YellowFace(Canvas& c, Vector2 centre = {128.f, 132.f}) {
    Face(c, centre, 114.f, Color::Hex(0xD98E04), Color::Hex(0xFFE86B), Color::Hex(0xFFB300));
}

// An open laughing mouth: dark half disc, a band of teeth on top, a tongue below.
void OpenMouth(Canvas& c, Vector2 centre, float radius) {
    // Since y grows downwards, p.y - centre.y is positive below the centre, so the intersection
    // keeps the lower half of the disc. The centre passed in is therefore the middle of the
    // mouth's straight upper edge.
    auto mouth = [=](Vector2 p) { return Intersect(Circle(p, centre, radius), p.y - centre.y); };
    c.Draw(mouth, Mouth);
    // The teeth and the tongue are both cut by the mouth shape, so neither can leave it. With
    // centre y 160 and radius 54 the teeth end near y 175 and the tongue starts near y 187, which
    // leaves a dark gap between them.
    c.Draw([=](Vector2 p) { return Intersect(mouth(p), centre.y + radius * 0.28f - p.y); }, White);
    c.Draw(
        [=](Vector2 p) {
            return Intersect(mouth(p), Circle(p, centre + Vector2(0.f, radius * 1.05f), radius * 0.55f));
        },
        Tongue);
}

// A drop with its tip up.
void Drop(Canvas& c, Vector2 centre, float radius) {
    // The triangle's base corners lie about 0.98 radii from the centre, just inside the disc, so
    // the union shows no gap where the tip meets the round part. The tip reaches 2.1 radii up,
    // which callers must allow for: radius 20 at y 168 reaches y 126.
    const std::vector<Vector2> tip{centre + Vector2(-radius * 0.92f, -radius * 0.35f),
                                   centre + Vector2(0.f, -radius * 2.1f),
                                   centre + Vector2(radius * 0.92f, -radius * 0.35f)};
    c.Draw([=](Vector2 p) { return Union(Circle(p, centre, radius), Polygon(p, tip)); }, Tear);
    c.Draw(
        [=](Vector2 p) {
            return Ellipse(p, centre + Vector2(-radius * 0.35f, -radius * 0.2f),
                           Vector2(radius * 0.25f, radius * 0.4f));
        },
        Color(1.f, 1.f, 1.f, 0.6f));
}

Engine::Render::SpritePixels Smirk() {
    Canvas c(256, 256);
    YellowFace(c);
    // Half-closed eyes glancing aside, one brow up.
    for (float x : {92.f, 164.f}) {
        c.Draw(
            [=](Vector2 p) {
                // The ellipse spans y 101 to 127, and the cut at 110 removes its top to give the
                // half-closed look. The line drawn next lies along that cut as the eyelid.
                return Intersect(Ellipse(p, {x + 8.f, 114.f}, {17.f, 13.f}), p.y - 110.f);
            },
            Ink);
        c.Draw([=](Vector2 p) { return Segment(p, {x - 18.f, 108.f}, {x + 22.f, 106.f}, 7.f); }, Ink);
    }
    c.Draw([](Vector2 p) { return Arc(p, {168.f, 98.f}, 26.f, 200.f, 320.f, 8.f); }, Ink);
    c.Draw([](Vector2 p) { return Segment(p, {74.f, 86.f}, {112.f, 90.f}, 8.f); }, Ink);
    // A smirk that curls up on the right.
    c.Draw(
        [](Vector2 p) {
            // The segment ends at (150, 188), which is the arc's lowest point: centre y 160 plus
            // radius 28. Angles run from the right towards the bottom, so the arc goes on up to
            // (178, 160). Moving one part means moving the other.
            return Union(Segment(p, {92.f, 184.f}, {150.f, 188.f}, 10.f),
                         Arc(p, {150.f, 160.f}, 28.f, 0.f, 90.f, 10.f));
        },
        Ink);
    return c.Pixels();
}

Engine::Render::SpritePixels Cool() {
    Canvas c(256, 256);
    YellowFace(c);
    c.Draw([](Vector2 p) { return Arc(p, {128.f, 142.f}, 56.f, 28.f, 152.f, 11.f); }, Ink);
    const Color lens = Color::Hex(0x1E1E2A);
    c.Draw(
        [](Vector2 p) {
            // Lenses and bar are merged into one shape and painted in one go. The lenses span x 48
            // to 128 and 128 to 208, so they touch in the middle, and the bar joins them along the
            // top.
            float d = Union(RoundedBox(p, {88.f, 114.f}, {40.f, 26.f}, 16.f),
                            RoundedBox(p, {168.f, 114.f}, {40.f, 26.f}, 16.f));
            d = Union(d, Segment(p, {40.f, 98.f}, {216.f, 98.f}, 9.f));
            return d;
        },
        lens);
    for (float x : {72.f, 152.f})
        c.Draw(
            [=](Vector2 p) {
                return Segment(p, {x, 118.f}, {x + 16.f, 102.f}, 7.f);
            },
            Color(1.f, 1.f, 1.f, 0.55f));
    return c.Pixels();
}

Engine::Render::SpritePixels StarStruck() {
    Canvas c(256, 256);
    YellowFace(c);
    for (float x : {88.f, 168.f}) {
        const std::vector<Vector2> star = StarPoints({x, 110.f}, 5, 34.f, 15.f);
        // The same star is painted twice, first grown by 3 and then shrunk by 2, so the darker
        // colour shows as a border about 5 pixels wide.
        c.Draw([=](Vector2 p) { return Polygon(p, star) + 3.f; }, Color::Hex(0xC81D3A));
        c.Draw([=](Vector2 p) { return Polygon(p, star) - 2.f; }, Color::Hex(0xFF4D5E));
    }
    OpenMouth(c, {128.f, 160.f}, 54.f);
    return c.Pixels();
}

Engine::Render::SpritePixels Devil() {
    Canvas c(256, 256);
    const Color horn = Color::Hex(0x6A2FA6);
    const std::vector<Vector2> left{{58.f, 92.f}, {30.f, 8.f}, {104.f, 58.f}};
    const std::vector<Vector2> right{{198.f, 92.f}, {226.f, 8.f}, {152.f, 58.f}};
    // The horns go down before the face so that it hides their bases. Their lower corners lie
    // about 87 and 89 pixels from the face centre, inside its radius of 106, while the tips stand
    // clear of it.
    c.Draw([&](Vector2 p) { return Union(Polygon(p, left), Polygon(p, right)); }, horn);
    Face(c, {128.f, 144.f}, 106.f, Color::Hex(0x5E2A91), Color::Hex(0xC08AF0), Color::Hex(0x8342C8));
    const Color dark = Color::Hex(0x2B0F45);
    c.Draw(
        [](Vector2 p) {
            return Union(Segment(p, {70.f, 98.f}, {114.f, 118.f}, 13.f),
                         Segment(p, {186.f, 98.f}, {142.f, 118.f}, 13.f));
        },
        dark);
    c.Draw(
        [](Vector2 p) {
            return Union(Ellipse(p, {94.f, 134.f}, {12.f, 15.f}), Ellipse(p, {162.f, 134.f}, {12.f, 15.f}));
        },
        dark);
    // A wide grin with teeth.
    auto grin = [](Vector2 p) { return Intersect(Circle(p, {128.f, 150.f}, 62.f), p.y - 176.f); };
    // The disc around y 150 is cut at y 176, below its centre, so the grin is a shallow segment
    // from 176 to 212, about 112 pixels wide at its top edge. The teeth fill it down to 192.
    c.Draw(grin, dark);
    c.Draw([=](Vector2 p) { return Intersect(grin(p), 192.f - p.y); }, White);
    return c.Pixels();
}

Engine::Render::SpritePixels TearsOfJoy() {
    Canvas c(256, 256);
    YellowFace(c);
    for (float x : {90.f, 166.f})
        c.Draw([=](Vector2 p) { return Arc(p, {x, 124.f}, 22.f, 195.f, 345.f, 11.f); }, Ink);
    OpenMouth(c, {128.f, 156.f}, 60.f);
    // The tears sit on the rim of the face: it starts at x 14, and so does the left drop, 34 minus
    // 20. They are painted last so that they cover the rim.
    Drop(c, {34.f, 168.f}, 20.f);
    Drop(c, {222.f, 168.f}, 20.f);
    return c.Pixels();
}

Engine::Render::SpritePixels Sweat() {
    Canvas c(256, 256);
    YellowFace(c);
    c.Draw(
        [](Vector2 p) {
            return Union(Ellipse(p, {92.f, 112.f}, {13.f, 18.f}), Ellipse(p, {164.f, 112.f}, {13.f, 18.f}));
        },
        Ink);
    // The white box is 7 pixels smaller on each side than the dark one, which leaves an even frame
    // around the teeth.
    c.Draw([](Vector2 p) { return RoundedBox(p, {128.f, 176.f}, {58.f, 22.f}, 16.f); }, Mouth);
    c.Draw([](Vector2 p) { return RoundedBox(p, {128.f, 176.f}, {51.f, 15.f}, 11.f); }, White);
    c.Draw(
        [](Vector2 p) {
            float d = Segment(p, {78.f, 176.f}, {178.f, 176.f}, 4.f);
            // The upright lines run from y 160 to 192, slightly past the white box at 161 to 191.
            // The excess merges with the frame, which has the same colour.
            for (float x : {104.f, 128.f, 152.f})
                d = Union(d, Segment(p, {x, 160.f}, {x, 192.f}, 4.f));
            return d;
        },
        Mouth);
    Drop(c, {200.f, 78.f}, 17.f);
    return c.Pixels();
}

Engine::Render::SpritePixels Coin() {
    Canvas c(128, 128);
    const Vector2 m{64.f, 64.f};
    c.Draw([=](Vector2 p) { return Circle(p, m, 62.f); }, Color::Hex(0xC27400));
    // Moving the smaller disc up by 3 makes the rim uneven, 3 pixels at the top and 9 at the
    // bottom, so the coin seems to have a thick lower edge.
    c.Draw([=](Vector2 p) { return Circle(p, m + Vector2(0.f, -3.f), 56.f); },
           VerticalGradient(Color::Hex(0xFFE67A), Color::Hex(0xFFAE00), 8.f, 120.f));
    c.Draw([=](Vector2 p) { return Subtract(Circle(p, m, 45.f), Circle(p, m, 40.f)); }, Color::Hex(0xE89400));
    const std::vector<Vector2> star = StarPoints(m, 5, 25.f, 11.f);
    c.Draw([&](Vector2 p) { return Polygon(p, star); }, Color::Hex(0xF29A00));
    c.Draw([=](Vector2 p) { return Ellipse(p, {44.f, 34.f}, {20.f, 11.f}); }, Color(1.f, 1.f, 1.f, 0.55f));
    return c.Pixels();
}

Engine::Render::SpritePixels Sparkle() {
    Canvas c(64, 64);
    const std::vector<Vector2> star = StarPoints({32.f, 32.f}, 4, 31.f, 6.f);
    c.Draw([&](Vector2 p) { return Polygon(p, star); }, White);
    // The disc fills out the middle, where the star's inner corners are only 6 pixels from the
    // centre.
    c.Draw([](Vector2 p) { return Circle(p, {32.f, 32.f}, 8.f); }, White);
    return c.Pixels();
}

Engine::Render::SpritePixels Rays() {
    Canvas c(256, 256);
    const Vector2 m{128.f, 128.f};
    constexpr float Count = 14.f;
    const float sector = 360.f / Count;
    c.Draw(
        [=](Vector2 p) {
            const Vector2 d = p - m;
            const float r = glm::length(d);
            // atan2 gives -180 to 180 degrees. Adding a full turn keeps the value positive,
            // because fmod keeps the sign of its input and would otherwise misplace the rays on
            // the negative side.
            float a = std::atan2(d.y, d.x) * Engine::Math::Rad2Deg + 360.f;
            // Folds the angle into one sector, measured from its middle: with 14 rays a sector is
            // about 25.7 degrees, so the result lies between about -12.9 and 12.9.
            a = std::fmod(a, sector) - sector * 0.5f;
            // A ray covers 0.27 of a sector to each side of its middle, about 6.9 degrees.
            // Multiplying the angle in radians by r turns it into a length in pixels, so the edge
            // is measured alike near the centre and far out.
            const float ray = (sector * 0.27f - std::fabs(a)) * Engine::Math::Deg2Rad * r;
            return Intersect(ray, 127.f - r);
        },
        [=](Vector2 p) {
            const float r = glm::length(p - m) / 128.f;
            // The first factor fades the rays to nothing at the rim. The second raises them from
            // zero at the centre to full within the first sixth of the radius, which hides the
            // point where they all meet.
            const float fade =
                std::pow(Engine::Math::Clamp01(1.f - r), 1.3f) * Engine::Math::Clamp01(r * 6.f);
            return Color(1.f, 1.f, 1.f, fade);
        });
    return c.Pixels();
}

Engine::Render::SpritePixels Glow() {
    Canvas c(128, 128);
    c.Draw(
        [](Vector2 p) {
            return Circle(p, {64.f, 64.f}, 64.f);
        },
        [](Vector2 p) {
            const float r = Engine::Math::Clamp01(glm::length(p - Vector2(64.f)) / 64.f);
            // The squared falloff reaches zero exactly at the circle's edge, so no outline shows;
            // halfway out the alpha is 0.25.
            return Color(1.f, 1.f, 1.f, (1.f - r) * (1.f - r));
        });
    return c.Pixels();
}

Engine::Render::SpritePixels Heart() {
    Canvas c(96, 96);
    std::vector<Vector2> outline;
    // One step is 5 degrees, and the loop stops short of the full turn so that the first point is
    // not repeated at the end.
    for (int i = 0; i < 72; ++i) {
        const float t = 2.f * Engine::Math::Pi * static_cast<float>(i) / 72.f;
        const float x = 16.f * std::pow(std::sin(t), 3.f);
        const float y =
            13.f * std::cos(t) - 5.f * std::cos(2.f * t) - 2.f * std::cos(3.f * t) - std::cos(4.f * t);
        // The curve has y upwards, hence the minus. At t = 0 it gives (48, 33), the notch, and at
        // half a turn about (48, 90), the lower tip. The scale of 2.6 keeps x between 6.4 and 89.6
        // in the 96-pixel picture.
        outline.push_back({48.f + x * 2.6f, 46.f - y * 2.6f});
    }
    c.Draw([&](Vector2 p) { return Polygon(p, outline); }, White);
    return c.Pixels();
}

Engine::Render::SpritePixels Play() {
    Canvas c(64, 64);
    const std::vector<Vector2> tri{{18.f, 10.f}, {18.f, 54.f}, {56.f, 32.f}};
    c.Draw([&](Vector2 p) { return Polygon(p, tri) + 2.f; }, White);
    return c.Pixels();
}

Engine::Render::SpritePixels Backdrop() {
    // Four pixels of width are enough because the colour depends on y alone.
    Canvas c(4, 256);
    const Color top = Color(0.23f, 0.12f, 0.56f, 0.86f), middle = Color(0.24f, 0.3f, 0.78f, 0.42f),
                bottom = Color(0.12f, 0.07f, 0.33f, 0.88f);
    // A constant positive value counts as inside everywhere, so the whole canvas is filled and
    // only the colour function matters. Both gradients give the middle colour at y 128, so no seam
    // shows there.
    c.Draw([](Vector2) { return 1.f; },
           [=](Vector2 p) {
               return p.y < 128.f ? VerticalGradient(top, middle, 0.f, 128.f)(p)
                                  : VerticalGradient(middle, bottom, 128.f, 256.f)(p);
           });
    return c.Pixels();
}

Engine::Render::SpritePixels RoundedPanel(int width, int height, float corner) {
    Canvas c(width, height);
    const Vector2 half{width * 0.5f, height * 0.5f};
    // The box stays one pixel inside the canvas on each side, which leaves room for its edge.
    c.Draw([=](Vector2 p) { return RoundedBox(p, half, half - Vector2(1.f), corner); }, White);
    return c.Pixels();
}

} // namespace

// The list is built on the first call and lives until the program ends, so the reference may be
// kept. Its order is also the order of the painters in RegisterSuccessSprites.
const std::vector<std::string>& EmojiSprites() {
    static const std::vector<std::string> names{"success/emoji_smirk",        "success/emoji_cool",
                                                "success/emoji_starstruck",   "success/emoji_devil",
                                                "success/emoji_tears_of_joy", "success/emoji_sweat"};
    return names;
}

void RegisterSuccessSprites() {
    static bool registered = false;
    if (registered)
        return;
    registered = true;
    using Engine::Render::Sprites::RegisterGenerator;
    RegisterGenerator(BackdropSprite, &Backdrop);
    RegisterGenerator(GoldCoinSprite, &Coin);
    RegisterGenerator(SparkleSprite, &Sparkle);
    RegisterGenerator(RaysSprite, &Rays);
    RegisterGenerator(GlowSprite, &Glow);
    RegisterGenerator(HeartSprite, &Heart);
    RegisterGenerator(PlayTriangleSprite, &Play);
    // These sizes set the proportions stated in the header, such as 252 / 72 = 3.5, so a change
    // here has to be made there too.
    RegisterGenerator(PillSprite, [] { return RoundedPanel(252, 72, 36.f); });
    RegisterGenerator(ButtonSprite, [] { return RoundedPanel(330, 110, 40.f); });
    RegisterGenerator(BubbleSprite, [] { return RoundedPanel(342, 60, 26.f); });
    const std::vector<std::string>& emoji = EmojiSprites();
    // Paired with EmojiSprites by index: entry 3, the devil, is painted by Devil. The loop counts
    // the names, so every name needs a painter at the same position here.
    Engine::Render::SpritePixels (*painters[])() = {&Smirk, &Cool, &StarStruck, &Devil, &TearsOfJoy, &Sweat};
    for (std::size_t i = 0; i < emoji.size(); ++i)
        RegisterGenerator(emoji[i], painters[i]);
}

} // namespace Content::UI
