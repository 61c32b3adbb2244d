#include "Font.h"

#include <fstream>
#include <iterator>
#include <stb_truetype.h>
#include <utility>

namespace Engine::Render {
namespace {
constexpr int FirstChar = 32;
constexpr int CharCount = 224; // 32..255
// Typographic dashes, quotes, the bullet and the ellipsis (U+2010..U+2027), after Latin-1 in the atlas.
constexpr int FirstPunctuation = 0x2010;
constexpr int PunctuationCount = 24;
constexpr int GlyphCount = CharCount + PunctuationCount;
constexpr float BasePixels = 64.f; // atlas glyph height; text of other sizes is scaled from it

// Index of a code point's glyph in the atlas, or -1 when it has none.
int GlyphIndex(int cp) {
    if (cp >= FirstChar && cp < FirstChar + CharCount)
        return cp - FirstChar;
    if (cp >= FirstPunctuation && cp < FirstPunctuation + PunctuationCount)
        return CharCount + cp - FirstPunctuation;
    return -1;
}
} // namespace

struct Font::Impl {
    std::vector<unsigned char> data;
    stbtt_fontinfo info{};
    stbtt_packedchar chars[GlyphCount]{};
    float ascent = 0, descent = 0, lineGap = 0; // pixels at BasePixels
};

Font::~Font() = default;

std::unique_ptr<Font> Font::Load(const std::string& path, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot open the font " + path + " (install fonts-dejavu-core)";
        return nullptr;
    }
    std::unique_ptr<Font> font(new Font());
    font->_impl = std::make_unique<Impl>();
    Impl& f = *font->_impl;
    // The whole file in one read.
    in.seekg(0, std::ios::end);
    const std::streamoff length = in.tellg();
    in.seekg(0, std::ios::beg);
    if (length > 0) {
        f.data.resize(static_cast<std::size_t>(length));
        if (!in.read(reinterpret_cast<char*>(f.data.data()), length))
            f.data.clear();
    }
    if (f.data.empty() ||
        !stbtt_InitFont(&f.info, f.data.data(), stbtt_GetFontOffsetForIndex(f.data.data(), 0))) {
        error = path + " is not a TrueType font";
        return nullptr;
    }
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(&f.info, &ascent, &descent, &gap);
    const float scale = stbtt_ScaleForPixelHeight(&f.info, BasePixels);
    f.ascent = static_cast<float>(ascent) * scale;
    f.descent = static_cast<float>(descent) * scale;
    f.lineGap = static_cast<float>(gap) * scale;

    for (int size : {1024, 2048}) {
        std::vector<unsigned char> alpha(static_cast<std::size_t>(size) * static_cast<std::size_t>(size));
        stbtt_pack_context pack;
        if (!stbtt_PackBegin(&pack, alpha.data(), size, size, 0, 1, nullptr))
            continue;
        stbtt_PackSetOversampling(&pack, 1, 1);
        stbtt_pack_range ranges[2]{};
        ranges[0].font_size = ranges[1].font_size = BasePixels;
        ranges[0].first_unicode_codepoint_in_range = FirstChar;
        ranges[0].num_chars = CharCount;
        ranges[0].chardata_for_range = f.chars;
        ranges[1].first_unicode_codepoint_in_range = FirstPunctuation;
        ranges[1].num_chars = PunctuationCount;
        ranges[1].chardata_for_range = f.chars + CharCount;
        const bool ok = stbtt_PackFontRanges(&pack, f.data.data(), 0, ranges, 2) != 0;
        stbtt_PackEnd(&pack);
        if (!ok)
            continue;
        font->_atlasSize = size;
        font->_coverage = std::move(alpha);
        return font;
    }
    error = "the glyphs of " + path + " do not fit a 2048 × 2048 atlas";
    return nullptr;
}

void DecodeCodePoints(std::string_view s, std::vector<int>& out) {
    out.clear();
    for (std::size_t i = 0; i < s.size();) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        int cp = '?';
        std::size_t len = 1;
        if (c < 0x80) {
            cp = c;
        } else if ((c & 0xE0) == 0xC0 && i + 1 < s.size()) {
            cp = ((c & 0x1F) << 6) | (static_cast<unsigned char>(s[i + 1]) & 0x3F);
            len = 2;
        } else if ((c & 0xF0) == 0xE0 && i + 2 < s.size()) {
            cp = ((c & 0x0F) << 12) | ((static_cast<unsigned char>(s[i + 1]) & 0x3F) << 6) |
                 (static_cast<unsigned char>(s[i + 2]) & 0x3F);
            len = 3;
        } else if ((c & 0xF8) == 0xF0) {
            len = 4;
        }
        if (cp >= FirstChar && GlyphIndex(cp) < 0)
            cp = '?'; // control characters (line feeds) stay for the layout
        out.push_back(cp);
        i += len;
    }
}

float Font::LineHeight(float fontSize) const {
    const Impl& f = *_impl;
    return (f.ascent - f.descent + f.lineGap) * fontSize / BasePixels;
}

float Font::LineWidth(std::string_view text, float fontSize) const {
    float w = 0.f;
    DecodeCodePoints(text, _codePoints);
    for (int cp : _codePoints)
        if (const int g = GlyphIndex(cp); g >= 0)
            w += _impl->chars[g].xadvance;
    return w * fontSize / BasePixels;
}

void Font::Layout(std::string_view text, float fontSize, const Rect& rect, UI::TextAnchor alignment,
                  bool wrap, float lineSpacing, std::vector<GlyphQuad>& out) const {
    out.clear();
    const Impl& f = *_impl;
    const float scale = fontSize / BasePixels;
    DecodeCodePoints(text, _codePoints);
    const std::vector<int>& cps = _codePoints;
    auto advance = [&](int cp) {
        const int g = GlyphIndex(cp);
        return g >= 0 ? f.chars[g].xadvance * scale : 0.f;
    };

    // Break into lines: at line feeds, and (when wrapping) before a word that would overflow.
    std::vector<Line>& lines = _lines;
    lines.clear();
    std::size_t lineStart = 0;
    float width = 0.f;
    std::size_t lastSpace = std::string::npos;
    float widthAtSpace = 0.f;
    for (std::size_t i = 0; i <= cps.size(); ++i) {
        if (i == cps.size() || cps[i] == '\n') {
            lines.push_back({lineStart, i, width});
            lineStart = i + 1;
            width = 0.f;
            lastSpace = std::string::npos;
            continue;
        }
        const float a = advance(cps[i]);
        if (cps[i] == ' ') {
            lastSpace = i;
            widthAtSpace = width;
        }
        if (wrap && rect.width > 0.f && width + a > rect.width && i > lineStart) {
            if (lastSpace != std::string::npos && lastSpace > lineStart) {
                lines.push_back({lineStart, lastSpace, widthAtSpace});
                lineStart = lastSpace + 1;
                width = 0.f;
                for (std::size_t k = lineStart; k < i; ++k)
                    width += advance(cps[k]);
            } else {
                lines.push_back({lineStart, i, width});
                lineStart = i;
                width = 0.f;
            }
            lastSpace = std::string::npos;
        }
        width += a;
    }

    const float lineHeight = LineHeight(fontSize) * lineSpacing;
    const float ascent = f.ascent * scale;
    const float total = lineHeight * static_cast<float>(lines.size() - 1) + (f.ascent - f.descent) * scale;
    const int row = static_cast<int>(alignment) / 3, column = static_cast<int>(alignment) % 3;
    float top = rect.YMax();
    if (row == 1)
        top = rect.y + (rect.height + total) * 0.5f;
    else if (row == 2)
        top = rect.y + total;

    for (std::size_t l = 0; l < lines.size(); ++l) {
        const Line& line = lines[l];
        float x = rect.x;
        if (column == 1)
            x = rect.x + (rect.width - line.width) * 0.5f;
        else if (column == 2)
            x = rect.XMax() - line.width;
        const float baseline = top - ascent - lineHeight * static_cast<float>(l);
        float penX = 0.f, penY = 0.f; // base pixels, y down
        for (std::size_t i = line.begin; i < line.end; ++i) {
            const int cp = cps[i];
            const int g = GlyphIndex(cp);
            if (g < 0)
                continue;
            stbtt_aligned_quad q;
            stbtt_GetPackedQuad(f.chars, _atlasSize, _atlasSize, g, &penX, &penY, &q, 0);
            if (cp == ' ')
                continue;
            out.push_back({x + q.x0 * scale, baseline - q.y1 * scale, x + q.x1 * scale,
                           baseline - q.y0 * scale, q.s0, q.t0, q.s1, q.t1});
        }
    }
}

} // namespace Engine::Render
