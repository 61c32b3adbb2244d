// The font: glyph lookup (made on first use), the atlas's shelf packer, the
// UTF-8 decoder, and the layout of text in a rectangle.

#include "Font.h"

#include "DistanceField.h"

#include <Engine/Core/Log.h>
#include <algorithm>
#include <atomic>
#include <fstream>
#include <stb_truetype.h>
#include <thread>
#include <unordered_map>

namespace Engine::Render {
namespace {
constexpr float BasePixels = 64.f; // glyph height in the atlas; every size is drawn from it
// Texels around each glyph's bitmap, so that its distance falls off fully inside its own cell.
constexpr int Padding = static_cast<int>(Font::DistanceSpread);
constexpr int FirstAtlasSize = 512;      // 512 × 512 holds some sixty glyphs: a screen or two of text
constexpr int MaxAtlasSize = 2048;       // the largest texture WebGL 2 promises
constexpr unsigned MaxRasterThreads = 4; // helper threads for a batch of new glyphs (Prepare)
} // namespace

struct Font::Glyph {
    float advance = 0.f; // base pixels
    int index = 0;       // in the font, for kerning
    int x0 = 0, y0 = 0, x1 = 0,
        y1 = 0; // its cell about the pen on the baseline, base pixels, y down; empty for blanks
    int atlasX = 0, atlasY = 0; // the cell's top-left texel
};

struct Font::Impl {
    std::vector<unsigned char> data;
    stbtt_fontinfo info{};
    float scale = 0.f;                          // font units to base pixels
    float ascent = 0, descent = 0, lineGap = 0; // base pixels
    std::unordered_map<int, Glyph> glyphs;
    struct Shelf {
        int y, height, x;
    };
    std::vector<Shelf> shelves;
    int shelvesEnd = 0; // the first row below the last shelf
    std::vector<std::uint8_t> coverage;
    DistanceScratch scratch;
    bool warnedFull = false;
    std::string path;
    // A batch of glyphs being drawn into the atlas by helper threads (Prepare), each taking
    // the next of `rasters`; joined before anything reads the atlas or adds a glyph.
    std::vector<Raster> rasters;
    std::vector<std::thread> helpers;
    std::atomic<std::size_t> next{0};
};

Font::~Font() {
    if (_impl)
        FinishPreparing();
}

std::unique_ptr<Font> Font::Load(const std::string& path, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot open the font " + path + " (install fonts-dejavu-core)";
        return nullptr;
    }
    std::unique_ptr<Font> font(new Font());
    font->_impl = std::make_unique<Impl>();
    Impl& f = *font->_impl;
    f.path = path;
    // The whole file in one read.
    in.seekg(0, std::ios::end);
    const std::streamoff length = in.tellg();
    in.seekg(0, std::ios::beg);
    if (length > 0) {
        f.data.resize(static_cast<std::size_t>(length));
        if (!in.read(reinterpret_cast<char*>(f.data.data()), length))
            f.data.clear();
    }
    const int offset = f.data.empty() ? -1 : stbtt_GetFontOffsetForIndex(f.data.data(), 0);
    if (offset < 0 || !stbtt_InitFont(&f.info, f.data.data(), offset)) {
        error = path + " is not a TrueType font";
        return nullptr;
    }
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(&f.info, &ascent, &descent, &gap);
    f.scale = stbtt_ScaleForPixelHeight(&f.info, BasePixels);
    f.ascent = static_cast<float>(ascent) * f.scale;
    f.descent = static_cast<float>(descent) * f.scale;
    f.lineGap = static_cast<float>(gap) * f.scale;
    if (stbtt_FindGlyphIndex(&f.info, '?') == 0) {
        error = path + " has no '?', which stands in for the characters it lacks";
        return nullptr;
    }
    font->_atlasWidth = font->_atlasHeight = FirstAtlasSize;
    font->_atlas.assign(static_cast<std::size_t>(FirstAtlasSize) * FirstAtlasSize, 0);
    f.glyphs.reserve(256);
    font->GlyphFor('?'); // the stand-in is always there, even in a full atlas
    return font;
}

bool Font::Place(int w, int h, int& x, int& y) const {
    Impl& f = *_impl;
    for (Impl::Shelf& s : f.shelves)
        if (h <= s.height && s.x + w <= _atlasWidth) {
            x = s.x;
            y = s.y;
            s.x += w;
            return true;
        }
    const int height = (h + 3) / 4 * 4; // shelves of a few heights, so that later glyphs fit them
    if (w > _atlasWidth || f.shelvesEnd + height > _atlasHeight)
        return false;
    f.shelves.push_back({f.shelvesEnd, height, w});
    x = 0;
    y = f.shelvesEnd;
    f.shelvesEnd += height;
    return true;
}

// Twice as wide, then twice as high: shelves keep their places and only stretch.
void Font::Grow() const {
    const int w = _atlasWidth <= _atlasHeight ? _atlasWidth * 2 : _atlasWidth;
    const int h = _atlasWidth <= _atlasHeight ? _atlasHeight : _atlasHeight * 2;
    std::vector<std::uint8_t> grown(static_cast<std::size_t>(w) * static_cast<std::size_t>(h), 0);
    for (int row = 0; row < _atlasHeight; ++row)
        std::copy_n(_atlas.begin() + static_cast<std::ptrdiff_t>(row) * _atlasWidth, _atlasWidth,
                    grown.begin() + static_cast<std::ptrdiff_t>(row) * w);
    _atlas.swap(grown);
    _atlasWidth = w;
    _atlasHeight = h;
    _change.resized = true;
}

const Font::Glyph& Font::GlyphFor(int codePoint) const {
    FinishPreparing(); // a new glyph may grow the atlas the helpers draw into
    Impl& f = *_impl;
    if (auto it = f.glyphs.find(codePoint); it != f.glyphs.end())
        return it->second;
    std::optional<Raster> raster;
    const Glyph& g = PlaceGlyph(codePoint, raster);
    if (raster)
        Rasterize(*raster, f.coverage, f.scratch);
    return g;
}

// A glyph's metrics and its cell in the atlas, kept in the map; its pixels are drawn by
// Rasterize from what `raster` receives (nothing for a blank or a stand-in).
const Font::Glyph& Font::PlaceGlyph(int codePoint, std::optional<Raster>& raster) const {
    Impl& f = *_impl;
    const int index = stbtt_FindGlyphIndex(&f.info, codePoint);
    if (index == 0 && codePoint != '?') // the font lacks it
        return f.glyphs.emplace(codePoint, GlyphFor('?')).first->second;
    Glyph g;
    g.index = index;
    int advance = 0, bearing = 0;
    stbtt_GetGlyphHMetrics(&f.info, index, &advance, &bearing);
    g.advance = static_cast<float>(advance) * f.scale;
    int ix0 = 0, iy0 = 0, ix1 = 0, iy1 = 0;
    stbtt_GetGlyphBitmapBox(&f.info, index, f.scale, f.scale, &ix0, &iy0, &ix1, &iy1);
    if (ix1 > ix0 && iy1 > iy0) {
        const int w = ix1 - ix0 + 2 * Padding, h = iy1 - iy0 + 2 * Padding;
        int x = 0, y = 0;
        bool placed = Place(w + 1, h + 1, x, y); // a texel between cells keeps filtering from bleeding
        while (!placed && (_atlasWidth < MaxAtlasSize || _atlasHeight < MaxAtlasSize)) {
            Grow();
            placed = Place(w + 1, h + 1, x, y);
        }
        if (!placed) {
            if (!f.warnedFull) {
                f.warnedFull = true;
                Log::Warning("The glyph atlas of " + f.path +
                             " is full; further characters are drawn as '?'");
            }
            return f.glyphs.emplace(codePoint, GlyphFor('?')).first->second;
        }
        raster = Raster{index, w, h, ix1 - ix0, iy1 - iy0, x, y};
        g.x0 = ix0 - Padding;
        g.y0 = iy0 - Padding;
        g.x1 = ix1 + Padding;
        g.y1 = iy1 + Padding;
        g.atlasX = x;
        g.atlasY = y;
        const int first = _change.rowCount > 0 ? std::min(_change.firstRow, y) : y;
        const int end = _change.rowCount > 0 ? std::max(_change.firstRow + _change.rowCount, y + h) : y + h;
        _change.firstRow = first;
        _change.rowCount = end - first;
    }
    return f.glyphs.emplace(codePoint, g).first->second;
}

// Writes only the glyph's own cell of the atlas: glyphs of one batch can be drawn at once.
void Font::Rasterize(const Raster& r, std::vector<std::uint8_t>& coverage, DistanceScratch& scratch) const {
    Impl& f = *_impl;
    coverage.assign(static_cast<std::size_t>(r.w) * static_cast<std::size_t>(r.h), 0);
    stbtt_MakeGlyphBitmap(&f.info, coverage.data() + Padding * r.w + Padding, r.bitmapWidth, r.bitmapHeight,
                          r.w, f.scale, f.scale, r.index);
    CoverageToDistance(coverage.data(), r.w, r.h, DistanceSpread,
                       _atlas.data() + static_cast<std::size_t>(r.y) * _atlasWidth + r.x, _atlasWidth,
                       scratch);
}

void Font::Prepare(const std::vector<std::string_view>& texts) const {
    FinishPreparing(); // an earlier batch is drawn first
    Impl& f = *_impl;
    // In the order the texts' layouts would ask for them, so that every glyph lands where
    // laying the texts out one by one would have put it.
    std::vector<Raster>& rasters = f.rasters;
    for (std::string_view text : texts) {
        DecodeCodePoints(text, _codePoints);
        for (int cp : _codePoints) {
            if (cp < ' ' || f.glyphs.count(cp))
                continue;
            std::optional<Raster> raster;
            PlaceGlyph(cp, raster);
            if (raster)
                rasters.push_back(*raster);
        }
    }
    if (rasters.empty())
        return;
#if defined(__EMSCRIPTEN__)
    for (const Raster& r : rasters) // no threads in the page
        Rasterize(r, f.coverage, f.scratch);
    rasters.clear();
#else
    // A glyph is some 0.1 ms of work; a thread is worth starting for a few of them.
    const unsigned threads = std::clamp<unsigned>(
        std::thread::hardware_concurrency(), 1u,
        std::min<unsigned>(MaxRasterThreads, static_cast<unsigned>(rasters.size() / 4 + 1)));
    f.next = 0;
    f.helpers.reserve(threads);
    for (unsigned t = 0; t < threads; ++t)
        f.helpers.emplace_back([this, &f] {
            std::vector<std::uint8_t> coverage;
            DistanceScratch scratch;
            for (std::size_t i = f.next++; i < f.rasters.size(); i = f.next++)
                Rasterize(f.rasters[i], coverage, scratch);
        });
#endif
}

void Font::FinishPreparing() const {
#if !defined(__EMSCRIPTEN__)
    Impl& f = *_impl;
    if (f.helpers.empty())
        return;
    for (std::thread& t : f.helpers)
        t.join();
    f.helpers.clear();
    f.rasters.clear();
#endif
}

const std::vector<std::uint8_t>& Font::AtlasPixels() const {
    FinishPreparing();
    return _atlas;
}

void DecodeCodePoints(std::string_view s, std::vector<int>& out) {
    out.clear();
    const std::size_t n = s.size();
    auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
    for (std::size_t i = 0; i < n;) {
        const unsigned char c = byte(i);
        if (c < 0x80) {
            out.push_back(c);
            ++i;
            continue;
        }
        std::size_t length = 0;
        int cp = 0, least = 0;
        if ((c & 0xE0) == 0xC0) {
            length = 2;
            cp = c & 0x1F;
            least = 0x80;
        } else if ((c & 0xF0) == 0xE0) {
            length = 3;
            cp = c & 0x0F;
            least = 0x800;
        } else if ((c & 0xF8) == 0xF0) {
            length = 4;
            cp = c & 0x07;
            least = 0x10000;
        } else { // a continuation byte with no lead, or a byte UTF-8 never uses
            out.push_back('?');
            ++i;
            continue;
        }
        std::size_t k = 1;
        for (; k < length && i + k < n && (byte(i + k) & 0xC0) == 0x80; ++k)
            cp = (cp << 6) | (byte(i + k) & 0x3F);
        if (k < length) { // cut short: the byte that broke it starts afresh
            out.push_back('?');
            i += k;
            continue;
        }
        i += length;
        const bool valid = cp >= least && cp <= 0x10FFFF && (cp < 0xD800 || cp > 0xDFFF);
        out.push_back(valid ? cp : '?');
    }
}

float Font::LineHeight(float fontSize) const {
    const Impl& f = *_impl;
    return (f.ascent - f.descent + f.lineGap) * fontSize / BasePixels;
}

float Font::Kerning(int previous, int codePoint) const {
    if (previous < ' ' || codePoint < ' ')
        return 0.f;
    const int kern =
        stbtt_GetGlyphKernAdvance(&_impl->info, GlyphFor(previous).index, GlyphFor(codePoint).index);
    return static_cast<float>(kern) * _impl->scale;
}

float Font::LineWidth(std::string_view text, float fontSize) const {
    float w = 0.f;
    DecodeCodePoints(text, _codePoints);
    int previous = 0;
    for (int cp : _codePoints) {
        if (cp >= ' ')
            w += GlyphFor(cp).advance + Kerning(previous, cp);
        previous = cp;
    }
    return w * fontSize / BasePixels;
}

void Font::Layout(std::string_view text, float fontSize, const Rect& rect, UI::TextAnchor alignment,
                  bool wrap, float lineSpacing, std::vector<GlyphQuad>& out) const {
    out.clear();
    const Impl& f = *_impl;
    const float scale = fontSize / BasePixels;
    DecodeCodePoints(text, _codePoints);
    const std::vector<int>& cps = _codePoints;
    // The pen's step onto the character at `i` of a line that starts at `start`: its advance,
    // and its kerning with the one before.
    auto step = [&](std::size_t i, std::size_t start) {
        if (cps[i] < ' ')
            return 0.f;
        return (GlyphFor(cps[i]).advance + (i > start ? Kerning(cps[i - 1], cps[i]) : 0.f)) * scale;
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
        float a = step(i, lineStart);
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
                    width += step(k, lineStart);
            } else {
                lines.push_back({lineStart, i, width});
                lineStart = i;
                width = 0.f;
            }
            lastSpace = std::string::npos;
            a = step(i, lineStart); // no kerning across the break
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
        float pen = 0.f; // base pixels
        for (std::size_t i = line.begin; i < line.end; ++i) {
            if (cps[i] < ' ')
                continue;
            if (i > line.begin)
                pen += Kerning(cps[i - 1], cps[i]);
            const Glyph& g = GlyphFor(cps[i]);
            if (g.x1 > g.x0) // texel coordinates for now: a later glyph may still grow the atlas
                out.push_back({x + (pen + static_cast<float>(g.x0)) * scale,
                               baseline - static_cast<float>(g.y1) * scale,
                               x + (pen + static_cast<float>(g.x1)) * scale,
                               baseline - static_cast<float>(g.y0) * scale, static_cast<float>(g.atlasX),
                               static_cast<float>(g.atlasY), static_cast<float>(g.atlasX + g.x1 - g.x0),
                               static_cast<float>(g.atlasY + g.y1 - g.y0)});
            pen += g.advance;
        }
    }
    const float toS = 1.f / static_cast<float>(_atlasWidth), toT = 1.f / static_cast<float>(_atlasHeight);
    for (GlyphQuad& q : out) {
        q.s0 *= toS;
        q.s1 *= toS;
        q.t0 *= toT;
        q.t1 *= toT;
    }
}

} // namespace Engine::Render
