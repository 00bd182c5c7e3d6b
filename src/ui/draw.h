#pragma once
// Vector drawing on an ImDrawList: filled or stroked circles, rounded boxes, polygons (also
// concave ones), polylines and arcs. Icons and portraits are made of these, so they stay
// sharp at any size and need no image files.
#include <imgui.h>

#include <initializer_list>
#include <span>
#include <vector>

namespace tevra::ui::draw {

// thickness 0 fills; anything above strokes with that line width.
void circle(ImDrawList* dl, ImVec2 centre, float radius, ImU32 col, float thickness = 0.0f);
void rect(ImDrawList* dl, ImVec2 min, ImVec2 max, ImU32 col, float rounding = 0.0f,
          float thickness = 0.0f);
// Filled polygon in any winding; concave outlines are triangulated.
void polygon(ImDrawList* dl, std::span<const ImVec2> points, ImU32 col);
void polyline(ImDrawList* dl, std::span<const ImVec2> points, ImU32 col, float thickness,
              bool closed = false);
void line(ImDrawList* dl, ImVec2 a, ImVec2 b, ImU32 col, float thickness);
// Angles in radians, 0 pointing right, growing clockwise on screen (y down).
void arc(ImDrawList* dl, ImVec2 centre, float radius, float a0, float a1, ImU32 col,
         float thickness);
// An axis-aligned ellipse, filled or stroked; `a0`..`a1` (radians, as arc) fills a part of it
// closed by its chord, such as the lower half of a face for a beard.
void ellipse(ImDrawList* dl, ImVec2 centre, float rx, float ry, ImU32 col, float thickness = 0.0f);
void ellipse_part(ImDrawList* dl, ImVec2 centre, float rx, float ry, float a0, float a1, ImU32 col);
// A filled pie slice from a0 to a1.
void sector(ImDrawList* dl, ImVec2 centre, float radius, float a0, float a1, ImU32 col);
// Triangles (index triples into `points`) covering a simple polygon of either winding.
std::vector<int> triangulate(std::span<const ImVec2> points);
// Text with a dark outline, readable over the bright 3D world.
void text_outlined(ImDrawList* dl, ImFont* font, float size, ImVec2 pos, ImU32 col, ImU32 outline,
                   const char* text, float width = 2.0f);

// Draws in a square box: coordinates are fractions of the side s from the centre c (y down),
// as icon and portrait recipes are written. Line widths default to max(2 px, 0.07 s).
class Pen {
  public:
    Pen(ImDrawList* dl, ImVec2 centre, float side) : dl_(dl), c_(centre), s_(side) {}
    // Fits the square into a box of any shape, centred on its shorter side.
    static Pen in_box(ImDrawList* dl, ImVec2 min, ImVec2 max);

    ImVec2 at(float fx, float fy) const { return {c_.x + fx * s_, c_.y + fy * s_}; }
    float len(float f) const { return f * s_; }
    float stroke() const;
    float side() const { return s_; }
    ImDrawList* list() const { return dl_; }

    void circle(float fx, float fy, float fr, ImU32 col, float thickness = 0.0f) const;
    void ring(float fx, float fy, float fr, ImU32 col) const { circle(fx, fy, fr, col, stroke()); }
    void rect(float fx0, float fy0, float fx1, float fy1, ImU32 col, float frounding = 0.0f,
              float thickness = 0.0f) const;
    void polygon(std::initializer_list<ImVec2> fpoints, ImU32 col) const;
    void polyline(std::initializer_list<ImVec2> fpoints, ImU32 col, float thickness = 0.0f,
                  bool closed = false) const;
    void line(float fx0, float fy0, float fx1, float fy1, ImU32 col, float thickness = 0.0f) const;
    void arc(float fx, float fy, float fr, float a0, float a1, ImU32 col,
             float thickness = 0.0f) const;
    void ellipse(float fx, float fy, float frx, float fry, ImU32 col, float thickness = 0.0f) const;
    void ellipse_part(float fx, float fy, float frx, float fry, float a0, float a1,
                      ImU32 col) const;

  private:
    ImDrawList* dl_;
    ImVec2 c_;
    float s_;
};

}  // namespace tevra::ui::draw
