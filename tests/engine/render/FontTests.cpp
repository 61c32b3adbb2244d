// Text layout with the system font, without GL: which characters have glyphs,
// and where lines break.

#include "Render/Font.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace {

using Engine::Render::Font;

std::unique_ptr<Font> Load() {
    std::string error;
    auto font = Font::Load("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", error);
    EXPECT_NE(font, nullptr) << error;
    return font;
}

TEST(FontTest, TypographicPunctuationHasItsOwnGlyphsAndOtherCharactersAQuestionMark) {
    auto font = Load();
    ASSERT_TRUE(font);
    const float question = font->LineWidth("?", 100.f);
    const struct {
        const char* text;
        bool ownGlyph;
    } cases[] = {{"\xE2\x80\x99", true},  // right single quotation mark
                 {"\xE2\x80\x94", true},  // em dash
                 {"\xE2\x80\xA6", true},  // ellipsis
                 {"\xC3\xA9", true},      // Latin-1 e acute
                 {"\xE2\x82\xAC", false}, // euro sign: not in the atlas
                 {"\xE6\x97\xA5", false}};
    for (const auto& c : cases) {
        const float width = font->LineWidth(c.text, 100.f);
        EXPECT_GT(width, 0.f) << c.text;
        EXPECT_EQ(width != question, c.ownGlyph) << c.text;
    }
}

TEST(FontTest, ALineFeedBreaksTheLine) {
    auto font = Load();
    ASSERT_TRUE(font);
    std::vector<Engine::Render::GlyphQuad> quads;
    font->Layout("Claim\n300", 60.f, {0.f, 0.f, 1000.f, 400.f}, Engine::UI::TextAnchor::MiddleCenter, true,
                 1.f, quads);
    ASSERT_EQ(quads.size(), 8u) << "eight glyphs, no '?' for the line feed";
    EXPECT_GT(quads[0].y0, quads[5].y1) << "the number sits on a line below the word";
}

} // namespace
