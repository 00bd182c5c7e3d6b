/*
 * Turns two font files into one distance-field atlas and places text from it. load rasterises the
 * characters of charset with FreeType, turns their coverage into distance fields, packs these, and
 * fills a glyph table per face with atlas coordinates and metrics in base pixels. measure and
 * layout decode UTF-8, look the characters up in those tables and scale by font_size / kBasePx, so
 * one atlas serves all sizes. Until a load succeeds the tables are empty and layout gives no
 * quads.
 */
#include "render/font.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>

namespace tevra::render {

std::vector<char32_t> Font::charset() {
    std::vector<char32_t> cs;
    for (char32_t c = 0x20; c < 0x7f; ++c) cs.push_back(c);
    for (char32_t c = 0xa0; c <= 0xff; ++c) cs.push_back(c);
    // Latin Extended-A: Catalan middle-dot letters, macrons of romanised names ("HACHIKŌ").
    for (char32_t c = 0x100; c <= 0x17f; ++c) cs.push_back(c);
    // Euro sign, typographic quotes, dashes, the ellipsis, and the star and bolt of shop signs.
    for (char32_t c : {U'\u20ac', U'\u2018', U'\u2019', U'\u201c', U'\u201d', U'\u2013', U'\u2014',
                       U'\u2026', U'\u2022', U'\u2605', U'\u26a1'})
        cs.push_back(c);
    return cs;
}

std::u32string Font::decode_utf8(const std::string& s) {
    std::u32string out;
    for (size_t i = 0; i < s.size();) {
        auto b = static_cast<unsigned char>(s[i]);
        // The lead byte's top bits give the length: 0xC3 >> 5 is 6, so two bytes. A stray
        // continuation byte gives 0 and, like a sequence cut off by the end of the string, costs
        // one '?' and one byte; decoding goes on at the next byte.
        int n = b < 0x80 ? 1 : (b >> 5) == 6 ? 2 : (b >> 4) == 14 ? 3 : (b >> 3) == 30 ? 4 : 0;
        if (n == 0 || i + n > s.size()) {
            out.push_back(U'?');
            ++i;
            continue;
        }
        // The mask strips the length bits, 0x1f for two bytes and 0x0f for three: 0xC3 0xA9 gives
        // 3, then 3 << 6 | 0x29 = 0xE9.
        char32_t c = n == 1 ? b : b & (0x7f >> n);
        for (int k = 1; k < n; ++k) c = (c << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3f);
        out.push_back(c);
        i += n;
    }
    return out;
}

namespace {

// Squared Euclidean distance transform of one row or column (Felzenszwalb and Huttenlocher).
void edt1d(float* grid, int offset, int stride, int n, std::vector<float>& f, std::vector<int>& v,
           std::vector<float>& z) {
    const float inf = 1e20f;
    // Works from a copy, since the last loop overwrites the grid while it still needs the old
    // values.
    for (int i = 0; i < n; ++i) f[i] = grid[offset + i * stride];
    v[0] = 0;
    z[0] = -inf;
    z[1] = inf;
    // Builds the lower envelope of the parabolas f[r] + (x - r)^2. v holds the centres of those on
    // it, and parabola k is the lowest from z[k] to z[k + 1].
    for (int q = 1, k = 0; q < n; ++q) {
        float s;
        do {
            int r = v[k];
            // Where the parabolas at r and q cross: with equal heights at 0 and 4 this is 16 / 4 /
            // 2 = 2, halfway. A crossing at or left of z[k] means parabola k is hidden, so it is
            // dropped and the one before it tried.
            s = (f[q] - f[r] + static_cast<float>(q * q - r * r)) / static_cast<float>(q - r) / 2;
        } while (s <= z[k] && --k > -1);
        ++k;
        v[k] = q;
        z[k] = s;
        z[k + 1] = inf;
    }
    // q only rises, so k never has to go back and the pass takes linear time.
    for (int q = 0, k = 0; q < n; ++q) {
        while (z[k + 1] < static_cast<float>(q)) ++k;
        int r = v[k];
        grid[offset + q * stride] = f[r] + static_cast<float>((q - r) * (q - r));
    }
}

void edt(std::vector<float>& grid, int w, int h) {
    int n = std::max(w, h);
    // Shared by both directions, so sized for the longer side; z has one more slot for the end of
    // the last range.
    std::vector<float> f(n), z(n + 1);
    std::vector<int> v(n);
    // Squared distances along the two axes add up, so columns first and then rows over their
    // result give the full 2D distance.
    for (int x = 0; x < w; ++x) edt1d(grid.data(), x, w, h, f, v, z);
    for (int y = 0; y < h; ++y) edt1d(grid.data(), y * w, 1, w, f, v, z);
}

// Distance field of an antialiased coverage bitmap, padded by the spread on every side;
// the coverage gives the edge its sub-pixel position.
std::vector<uint8_t> distance_field(const uint8_t* cov, int pitch, int cw, int ch, int spread,
                                    int& w, int& h) {
    w = cw + 2 * spread;
    h = ch + 2 * spread;
    const float inf = 1e20f;
    // outer is the squared distance to the shape and starts out far away; inner is that to the
    // outside and starts at 0, so the padding counts as empty.
    std::vector<float> outer(static_cast<size_t>(w) * h, inf), inner(outer.size(), 0.0f);
    for (int y = 0; y < ch; ++y) {
        for (int x = 0; x < cw; ++x) {
            float a = cov[y * pitch + x] / 255.0f;
            size_t i = static_cast<size_t>(y + spread) * w + x + spread;
            if (a >= 1.0f) {
                outer[i] = 0.0f;
                inner[i] = inf;
            } else if (a > 0.0f) {
                // The edge is taken to run through half coverage: a = 0.25 lies 0.25 outside
                // (outer 0.0625, inner 0), and a = 0.75 lies as far inside, with the two swapped.
                float d = 0.5f - a;
                outer[i] = d > 0 ? d * d : 0.0f;
                inner[i] = d < 0 ? d * d : 0.0f;
            }
        }
    }
    edt(outer, w, h);
    edt(inner, w, h);
    std::vector<uint8_t> out(outer.size());
    for (size_t i = 0; i < out.size(); ++i) {
        float d = std::sqrt(outer[i]) - std::sqrt(inner[i]);  // > 0 outside
        // Puts the edge at 0.5 and reaches 0 a full spread outside: with spread 16, a point 8
        // pixels outside gives 0.5 - 8 / 32 = 0.25, stored as 64.
        float v = std::clamp(0.5f - d / (2.0f * spread), 0.0f, 1.0f);
        out[i] = static_cast<uint8_t>(std::lround(v * 255.0f));
    }
    return out;
}

struct Bitmap {
    char32_t c;
    int face;
    int w, h;
    std::vector<uint8_t> px;
    float left, top, advance;
};

}  // namespace

bool Font::load(const std::string& regular, const std::string& bold, std::string* error) {
    FT_Library lib = nullptr;
    if (FT_Init_FreeType(&lib)) {
        if (error) *error = "FreeType could not start";
        return false;
    }
    std::vector<Bitmap> bitmaps;
    const std::string paths[2] = {regular, bold};
    for (int f = 0; f < 2; ++f) {
        FT_Face face = nullptr;
        if (FT_New_Face(lib, paths[f].c_str(), 0, &face)) {
            if (error) *error = "cannot open font " + paths[f];
            FT_Done_FreeType(lib);
            return false;
        }
        FT_Set_Pixel_Sizes(face, 0, kBasePx);
        faces_[f].line_height = static_cast<float>(face->size->metrics.height) / 64.0f;
        faces_[f].ascender = static_cast<float>(face->size->metrics.ascender) / 64.0f;
        for (char32_t c : charset()) {
            // A character that fails to load gets no entry in this face, so glyph answers with '?'
            // for it.
            if (FT_Load_Char(face, c, FT_LOAD_DEFAULT)) continue;
            FT_GlyphSlot g = face->glyph;
            // Blank glyphs such as the space keep a size of 0: they make no quad but still move
            // the pen by their advance. FreeType gives the advance in 64ths of a pixel.
            Bitmap bm{c, f, 0, 0, {}, 0, 0, static_cast<float>(g->advance.x) / 64.0f};
            if (g->outline.n_points > 0 && !FT_Render_Glyph(g, FT_RENDER_MODE_NORMAL) &&
                g->bitmap.width > 0) {
                // The glyph slot is overwritten by the next FT_Load_Char, so its bitmap has to be
                // used up now.
                bm.px = distance_field(g->bitmap.buffer, g->bitmap.pitch,
                                       static_cast<int>(g->bitmap.width),
                                       static_cast<int>(g->bitmap.rows), kSpread, bm.w, bm.h);
                // The field reaches kSpread pixels past the bitmap on each side, so its top left
                // corner moves out by the same amount.
                bm.left = static_cast<float>(g->bitmap_left - kSpread);
                bm.top = static_cast<float>(g->bitmap_top + kSpread);
            }
            bitmaps.push_back(std::move(bm));
        }
        FT_Done_Face(face);
    }
    FT_Done_FreeType(lib);

    // Shelf packing, tallest first, into a 1024-wide atlas.
    std::vector<Bitmap*> order;
    // The pointers are taken after the last push_back, which could have moved the elements; their
    // distance from data() later gives the index into places.
    for (auto& b : bitmaps) order.push_back(&b);
    std::sort(order.begin(), order.end(), [](Bitmap* a, Bitmap* b) { return a->h > b->h; });
    const int W = 1024;
    struct Place {
        int x, y;
    };
    std::vector<Place> places(bitmaps.size());
    int x = 1, y = 1, shelf = 0;
    for (Bitmap* b : order) {
        // Starts a new shelf when the glyph and its one-pixel gap no longer fit. The shelf's
        // height is that of its tallest glyph.
        if (x + b->w + 1 > W) {
            x = 1;
            y += shelf + 1;
            shelf = 0;
        }
        places[b - bitmaps.data()] = {x, y};
        x += b->w + 1;
        shelf = std::max(shelf, b->h);
    }
    // Finds the smallest power of two that holds the last shelf: a need of 700 rows gives 1024.
    int H = 1;
    while (H < y + shelf + 1) H *= 2;
    atlas_.width = W;
    atlas_.height = H;
    atlas_.rgba.assign(static_cast<size_t>(W) * H * 4, 0);
    for (size_t i = 0; i < bitmaps.size(); ++i) {
        const Bitmap& b = bitmaps[i];
        Place p = places[i];
        for (int yy = 0; yy < b.h; ++yy) {
            for (int xx = 0; xx < b.w; ++xx) {
                uint8_t* d = &atlas_.rgba[((static_cast<size_t>(p.y) + yy) * W + p.x + xx) * 4];
                d[0] = d[1] = d[2] = 255;
                d[3] = b.px[static_cast<size_t>(yy) * b.w + xx];
            }
        }
        Glyph g;
        // Row 0 of a field is its top, so uv0 is the top left corner and uv1 the bottom right.
        g.uv0 = {static_cast<float>(p.x) / W, static_cast<float>(p.y) / H};
        g.uv1 = {static_cast<float>(p.x + b.w) / W, static_cast<float>(p.y + b.h) / H};
        g.offset = {b.left, b.top};
        g.size = {static_cast<float>(b.w), static_cast<float>(b.h)};
        g.advance = b.advance;
        faces_[b.face].glyphs[b.c] = g;
    }
    return true;
}

bool Font::has_glyph(char32_t c, bool bold) const {
    return faces_[bold ? 1 : 0].glyphs.count(c);
}

const Font::Glyph* Font::glyph(const Face& f, char32_t c) const {
    auto it = f.glyphs.find(c);
    // Null is left only for a face without '?' as well, so callers must test for it.
    if (it == f.glyphs.end()) it = f.glyphs.find(U'?');
    return it == f.glyphs.end() ? nullptr : &it->second;
}

glm::vec2 Font::measure(const std::string& text, float font_size, bool bold) const {
    const Face& f = faces_[bold ? 1 : 0];
    float k = font_size / kBasePx, w = 0.0f, line = 0.0f;
    int lines = 1;
    for (char32_t c : decode_utf8(text)) {
        if (c == U'\n') {
            w = std::max(w, line);
            line = 0.0f;
            ++lines;
            continue;
        }
        if (const Glyph* g = glyph(f, c)) line += g->advance * k;
    }
    // The last line has no break to close it, so it is compared here. Empty text still measures
    // one line high.
    return {std::max(w, line), f.line_height * k * static_cast<float>(lines)};
}

std::vector<GlyphQuad> Font::layout(const std::string& text, float font_size, bool bold) const {
    const Face& f = faces_[bold ? 1 : 0];
    float k = font_size / kBasePx;
    std::vector<std::u32string> lines(1);
    for (char32_t c : decode_utf8(text)) {
        if (c == U'\n')
            lines.emplace_back();
        else
            lines.back().push_back(c);
    }
    std::vector<GlyphQuad> quads;
    float lh = f.line_height * k;
    float total = lh * static_cast<float>(lines.size());
    // Baseline of the first line, so the block is centred on the origin.
    float base = total / 2.0f - f.ascender * k + (lh - f.line_height * k) / 2.0f;
    // With k = 1, a line height of 48 and an ascender of 32, two lines have their baselines at 96
    // / 2 - 32 = 16 and 16 - 48 = -32.
    for (const auto& ln : lines) {
        float width = 0.0f;
        for (char32_t c : ln)
            if (const Glyph* g = glyph(f, c)) width += g->advance * k;
        float pen = -width / 2.0f;
        for (char32_t c : ln) {
            const Glyph* g = glyph(f, c);
            if (!g) continue;
            if (g->size.x > 0) {
                // offset.y is the top of the bitmap above the baseline, so the lower corner lies
                // size.y below it. p0 is the bottom left corner and therefore takes the larger v,
                // uv1.y.
                glm::vec2 p0(pen + g->offset.x * k, base + (g->offset.y - g->size.y) * k);
                quads.push_back({p0, p0 + g->size * k, {g->uv0.x, g->uv1.y}, {g->uv1.x, g->uv0.y}});
            }
            pen += g->advance * k;
        }
        base -= lh;
    }
    return quads;
}

}  // namespace tevra::render
