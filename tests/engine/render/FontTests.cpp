// Text layout with the system font, without GL: the UTF-8 decoder, which
// characters have glyphs of their own, the atlas the glyphs are made into, and
// where lines break.

#include "Render/DistanceField.h"
#include "Render/Font.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace {

using Engine::Render::Font;
using Engine::Render::GlyphQuad;

std::unique_ptr<Font> Load(const char* file = "DejaVuSans.ttf") {
    std::string error;
    auto font = Font::Load(std::string("/usr/share/fonts/truetype/dejavu/") + file, error);
    EXPECT_NE(font, nullptr) << error;
    return font;
}

std::vector<GlyphQuad> Lay(const Font& font, const std::string& text) {
    std::vector<GlyphQuad> quads;
    font.Layout(text, 100.f, {0.f, 0.f, 10000.f, 400.f}, Engine::UI::TextAnchor::MiddleLeft, false, 1.f,
                quads);
    return quads;
}

TEST(Utf8Test, DecodesEveryLengthAndTurnsMalformedInputIntoOneQuestionMarkEach) {
    const struct {
        const char* name;
        std::string bytes;
        std::vector<int> codePoints;
    } cases[] = {
        {"ASCII", "Ab 1\n", {'A', 'b', ' ', '1', '\n'}},
        {"two bytes (e acute)", "\xC3\xA9", {0xE9}},
        {"three bytes (euro sign)", "\xE2\x82\xAC", {0x20AC}},
        {"four bytes (an emoji)", "\xF0\x9F\x98\x80!", {0x1F600, '!'}},
        {"Greek", "\xCE\xA9\xCE\xBB", {0x3A9, 0x3BB}},
        {"Cyrillic", "\xD0\x96\xD1\x8F", {0x416, 0x44F}},
        {"the highest code point", "\xF4\x8F\xBF\xBF", {0x10FFFF}},
        {"a lead byte at the end", "a\xC3", {'a', '?'}},
        {"a three-byte sequence cut short", "\xE2\x82", {'?'}},
        {"a four-byte sequence cut short", "\xF0\x9F\x98", {'?'}},
        {"a lead byte before ASCII",
         "\xC3"
         "A",
         {'?', 'A'}},
        {"a stray continuation byte", "\x80x", {'?', 'x'}},
        {"bytes UTF-8 never uses", "\xFF\xFE", {'?', '?'}},
        {"an overlong slash", "\xC0\xAF", {'?'}},
        {"an overlong three-byte form", "\xE0\x80\xAF", {'?'}},
        {"a surrogate", "\xED\xA0\x80", {'?'}},
        {"past U+10FFFF", "\xF4\x90\x80\x80", {'?'}},
        {"empty", "", {}},
    };
    std::vector<int> out;
    for (const auto& c : cases) {
        Engine::Render::DecodeCodePoints(c.bytes, out);
        EXPECT_EQ(out, c.codePoints) << c.name;
    }
}

TEST(FontTest, LatinGreekCyrillicAndTheEuroHaveGlyphsOfTheirOwnAndOthersAQuestionMark) {
    auto font = Load();
    ASSERT_TRUE(font);
    const std::vector<GlyphQuad> question = Lay(*font, "?");
    ASSERT_EQ(question.size(), 1u);
    auto isQuestionMark = [&](const GlyphQuad& q) {
        return q.s0 == question[0].s0 && q.t0 == question[0].t0;
    };
    const struct {
        const char* text;
        bool ownGlyph;
    } cases[] = {{"A", true},
                 {"\xC3\xA9", true},           // e acute (Latin-1)
                 {"\xC5\x91", true},           // o double acute (Latin Extended-A)
                 {"\xC5\xBF", true},           // long s, the last of Latin Extended-A
                 {"\xCE\xA9", true},           // Greek capital omega
                 {"\xCF\x80", true},           // Greek small pi
                 {"\xD0\x96", true},           // Cyrillic capital zhe
                 {"\xD1\x8F", true},           // Cyrillic small ya
                 {"\xD2\x91", true},           // Cyrillic ghe with upturn
                 {"\xE2\x80\x94", true},       // em dash
                 {"\xE2\x80\xA6", true},       // ellipsis
                 {"\xE2\x82\xAC", true},       // euro sign
                 {"\xE6\x97\xA5", false},      // a CJK ideograph: DejaVu Sans has none
                 {"\xF3\xB0\x80\x80", false}}; // private use, four bytes
    for (const auto& c : cases) {
        const std::vector<GlyphQuad> quads = Lay(*font, c.text);
        ASSERT_EQ(quads.size(), 1u) << c.text;
        EXPECT_EQ(!isQuestionMark(quads[0]), c.ownGlyph) << c.text;
        EXPECT_GT(font->LineWidth(c.text, 100.f), 0.f) << c.text;
    }
}

// A hundred glyphs made at once outgrow the first atlas:
// the atlas grows, says so, and the glyphs made before keep their texels.
TEST(FontTest, TheAtlasGrowsAndKeepsTheGlyphsItHolds) {
    auto font = Load("DejaVuSans-Bold.ttf");
    ASSERT_TRUE(font);
    font->AtlasUploaded();
    const std::vector<GlyphQuad> early = Lay(*font, "Level");
    ASSERT_TRUE(font->PendingChange().Any());
    EXPECT_FALSE(font->PendingChange().resized);
    const int width = font->AtlasWidth(), height = font->AtlasHeight();
    auto texel = [&](const GlyphQuad& q, int w, int h) {
        // The middle of the glyph's cell, in the atlas as it is now.
        const int x = static_cast<int>((q.s0 + q.s1) * 0.5f * static_cast<float>(w));
        const int y = static_cast<int>((q.t0 + q.t1) * 0.5f * static_cast<float>(h));
        return std::make_pair(x, y);
    };
    std::vector<std::uint8_t> before;
    for (const GlyphQuad& q : early) {
        const auto [x, y] = texel(q, width, height);
        before.push_back(font->AtlasPixels()[static_cast<std::size_t>(y * width + x)]);
    }
    font->AtlasUploaded();

    std::string all;
    for (int cp = 0x400; cp < 0x460; ++cp) { // the basic Cyrillic letters, two bytes each in UTF-8
        all += static_cast<char>(0xC0 | (cp >> 6));
        all += static_cast<char>(0x80 | (cp & 0x3F));
    }
    const std::vector<GlyphQuad> quads = Lay(*font, all);
    EXPECT_TRUE(font->PendingChange().resized);
    EXPECT_GT(font->AtlasWidth() * font->AtlasHeight(), width * height);
    EXPECT_LE(font->AtlasWidth(), 2048);
    EXPECT_LE(font->AtlasHeight(), 2048);
    for (const GlyphQuad& q : quads) {
        EXPECT_GE(q.s0, 0.f);
        EXPECT_LE(q.s1, 1.f);
        EXPECT_GE(q.t0, 0.f);
        EXPECT_LE(q.t1, 1.f);
    }
    const std::vector<GlyphQuad> again = Lay(*font, "Level");
    for (std::size_t i = 0; i < again.size(); ++i) {
        const auto [x, y] = texel(again[i], font->AtlasWidth(), font->AtlasHeight());
        EXPECT_EQ(
            font->AtlasPixels()[static_cast<std::size_t>(y) * static_cast<std::size_t>(font->AtlasWidth()) +
                                static_cast<std::size_t>(x)],
            before[i])
            << "glyph " << i;
    }
}

// The glyphs of a frame's texts made together (several at once) land exactly where the
// texts laid out one by one put them, the atlas growing on the way; the layouts then
// make nothing more, and draw the same quads from the same texels.
TEST(FontTest, GlyphsMadeTogetherLandWhereOneByOneLayoutsPutThem) {
    std::string cyrillic;
    for (int cp = 0x410; cp < 0x450; ++cp) { // enough new glyphs to outgrow the first atlas
        cyrillic += static_cast<char>(0xC0 | (cp >> 6));
        cyrillic += static_cast<char>(0x80 | (cp & 0x3F));
    }
    const std::vector<std::string> texts = {
        "Loading...",
        "HEIST",
        "Steal everything. Get caught never.",
        "\xF0\x9F\x98\x80 has no glyph", // a stand-in '?' for the emoji
        "",
        "Line one\nline two",
        cyrillic,
        "Steal again",
    };
    const std::vector<std::string_view> views(texts.begin(), texts.end());
    auto oneByOne = Load("DejaVuSans-Bold.ttf"), together = Load("DejaVuSans-Bold.ttf");
    ASSERT_TRUE(oneByOne && together);
    const int firstSize = together->AtlasWidth() * together->AtlasHeight();
    together->Prepare(views);
    EXPECT_TRUE(together->PendingChange().resized);
    EXPECT_GT(together->AtlasWidth() * together->AtlasHeight(), firstSize);
    together->AtlasUploaded();
    for (const std::string& text : texts)
        Lay(*oneByOne, text); // its glyphs made as drawing makes them without Prepare

    for (const std::string& text : texts) { // quads of the atlas as it now is, in both
        SCOPED_TRACE(text);
        const std::vector<GlyphQuad> expected = Lay(*oneByOne, text), got = Lay(*together, text);
        ASSERT_EQ(got.size(), expected.size());
        for (std::size_t i = 0; i < got.size(); ++i) {
            EXPECT_EQ(got[i].x0, expected[i].x0);
            EXPECT_EQ(got[i].x1, expected[i].x1);
            EXPECT_EQ(got[i].y0, expected[i].y0);
            EXPECT_EQ(got[i].y1, expected[i].y1);
            EXPECT_EQ(got[i].s0, expected[i].s0);
            EXPECT_EQ(got[i].s1, expected[i].s1);
            EXPECT_EQ(got[i].t0, expected[i].t0);
            EXPECT_EQ(got[i].t1, expected[i].t1);
        }
    }
    EXPECT_FALSE(together->PendingChange().Any()) << "every glyph was made beforehand";
    ASSERT_EQ(together->AtlasWidth(), oneByOne->AtlasWidth());
    ASSERT_EQ(together->AtlasHeight(), oneByOne->AtlasHeight());
    EXPECT_TRUE(together->AtlasPixels() == oneByOne->AtlasPixels())
        << "the atlas must come out byte for byte";

    auto dropped = Load("DejaVuSans-Bold.ttf"); // gone while its glyphs are still being made
    ASSERT_TRUE(dropped);
    dropped->Prepare(views);
    dropped.reset();
}

// "To" is kerned: narrower than its letters apart, and a rectangle just as wide as the
// kerned pair holds it on one line (the layout breaks lines with the same widths).
TEST(FontTest, KernedPairsSitCloserAndTheLayoutMeasuresThemSo) {
    auto font = Load();
    ASSERT_TRUE(font);
    const float kerned = font->LineWidth("To", 100.f);
    EXPECT_LT(kerned, font->LineWidth("T", 100.f) + font->LineWidth("o", 100.f) - 10.f);
    EXPECT_FLOAT_EQ(font->LineWidth("oo", 100.f), 2.f * font->LineWidth("o", 100.f)) << "no kerning here";
    std::vector<GlyphQuad> quads;
    font->Layout("To", 100.f, {0.f, 0.f, kerned + 0.5f, 400.f}, Engine::UI::TextAnchor::MiddleLeft, true, 1.f,
                 quads);
    ASSERT_EQ(quads.size(), 2u);
    EXPECT_LT(std::fabs(quads[0].y0 - quads[1].y0), 10.f) << "both on one baseline, not a line apart";
}

TEST(FontTest, ALineFeedBreaksTheLine) {
    auto font = Load();
    ASSERT_TRUE(font);
    std::vector<GlyphQuad> quads;
    font->Layout("Claim\n300", 60.f, {0.f, 0.f, 1000.f, 400.f}, Engine::UI::TextAnchor::MiddleCenter, true,
                 1.f, quads);
    ASSERT_EQ(quads.size(), 8u) << "eight glyphs, no '?' for the line feed";
    EXPECT_GT(quads[0].y0, quads[5].y1) << "the number sits on a line below the word";
}

// Straight edges at known places (coverage sampled finely, as the rasteriser
// gives it): the distance of every pixel near the edge is within 0.15 of a pixel.
TEST(DistanceFieldTest, DistancesToStraightEdgesAreRightToASixthOfAPixel) {
    constexpr int Size = 32;
    constexpr float Spread = 8.f;
    const struct {
        const char* name;
        float nx, ny, offset; // inside where nx·x + ny·y < offset (pixel centres at whole numbers)
    } edges[] = {{"vertical, on a pixel border", 1.f, 0.f, 15.5f},
                 {"vertical, through a quarter", 1.f, 0.f, 15.25f},
                 {"horizontal, through a centre", 0.f, 1.f, 16.f},
                 {"diagonal", 0.70710678f, 0.70710678f, 22.3f},
                 {"steep", 0.2425356f, 0.9701425f, 17.7f}};
    Engine::Render::DistanceScratch scratch;
    for (const auto& e : edges) {
        std::vector<std::uint8_t> coverage(Size * Size), out(Size * Size);
        for (int y = 0; y < Size; ++y)
            for (int x = 0; x < Size; ++x) {
                int inside = 0;
                for (int sy = 0; sy < 16; ++sy)
                    for (int sx = 0; sx < 16; ++sx) {
                        const float px =
                            static_cast<float>(x) - 0.5f + (static_cast<float>(sx) + 0.5f) / 16.f;
                        const float py =
                            static_cast<float>(y) - 0.5f + (static_cast<float>(sy) + 0.5f) / 16.f;
                        inside += e.nx * px + e.ny * py < e.offset;
                    }
                coverage[y * Size + x] = static_cast<std::uint8_t>(std::lround(inside * 255.f / 256.f));
            }
        Engine::Render::CoverageToDistance(coverage.data(), Size, Size, Spread, out.data(), Size, scratch);
        float worst = 0.f;
        for (int y = 4; y < Size - 4; ++y)
            for (int x = 4; x < Size - 4; ++x) {
                const float exact = e.offset - (e.nx * static_cast<float>(x) + e.ny * static_cast<float>(y));
                if (std::fabs(exact) > Spread - 1.f)
                    continue;
                const float got = (static_cast<float>(out[y * Size + x]) - 128.f) * Spread / 127.f;
                worst = std::max(worst, std::fabs(got - exact));
            }
        EXPECT_LT(worst, 0.15f) << e.name;
    }
}

} // namespace
