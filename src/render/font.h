#pragma once
// Signed-distance glyph atlas made with FreeType at start from the shipped fonts, and the
// layout of label text into glyph quads.
#include <glm/glm.hpp>
#include <string>
#include <unordered_map>
#include <vector>

#include "render/texture_image.h"

namespace tevra::render {

struct GlyphQuad {
    glm::vec2 p0, p1;    // in pixels at the requested font size, y up, origin at text centre
    glm::vec2 uv0, uv1;  // atlas coordinates
};

class Font {
  public:
    static constexpr int kBasePx = 40;  // glyphs are rasterised at this size
    static constexpr int kSpread = 16;  // distance range of the field in atlas pixels

    // Loads regular and bold faces and builds the atlas; false with `error` set on failure.
    bool load(const std::string& regular_ttf, const std::string& bold_ttf, std::string* error);
    bool loaded() const { return !atlas_.empty(); }
    const Image& atlas() const { return atlas_; }
    bool has_glyph(char32_t c, bool bold = false) const;

    // Lays out UTF-8 text (lines centred) at `font_size` pixels.
    std::vector<GlyphQuad> layout(const std::string& text, float font_size, bool bold) const;
    // Width and height in pixels of the laid-out text.
    glm::vec2 measure(const std::string& text, float font_size, bool bold) const;

    static std::vector<char32_t> charset();
    static std::u32string decode_utf8(const std::string& s);

  private:
    struct Glyph {
        glm::vec2 uv0, uv1;
        glm::vec2 offset, size;  // bitmap placement from the pen, in base pixels (y up)
        float advance = 0.0f;
    };
    struct Face {
        std::unordered_map<char32_t, Glyph> glyphs;
        float line_height = kBasePx * 1.2f, ascender = kBasePx * 0.8f;
    };
    const Glyph* glyph(const Face& f, char32_t c) const;

    Face faces_[2];
    Image atlas_;  // R in every channel; alpha carries the distance
};

}  // namespace tevra::render
