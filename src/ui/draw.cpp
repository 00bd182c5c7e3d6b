/*
 * Draws vector shapes and outlined text into an ImGui draw list. Pen methods pass their
 * coordinates through at() and len() and hand the result to the free functions, which apply the
 * style alpha. Ellipses, ellipse parts and sectors first become point lists; their fills end in
 * polygon(), which gives convex outlines straight to ImGui and cuts the others up with
 * triangulate(). Colours must reach the free functions unstyled, or they would fade twice.
 */
#include "ui/draw.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace tevra::ui::draw {
namespace {

// Twice the signed area of triangle o, a, b. It is positive for a turn that looks clockwise on
// screen, where y grows downwards: (0,0), (1,0), (0,1) gives 1.
float cross(ImVec2 o, ImVec2 a, ImVec2 b) {
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

float signed_area(std::span<const ImVec2> p) {
    float a = 0.0f;
    // j trails i by one and starts at the last point, so the closing edge is counted too. The unit
    // square (0,0), (1,0), (1,1), (0,1) sums to 2 and returns 1.
    for (size_t i = 0, j = p.size() - 1; i < p.size(); j = i++)
        a += p[j].x * p[i].y - p[i].x * p[j].y;
    return a * 0.5f;
}

bool convex(std::span<const ImVec2> p) {
    const size_t n = p.size();
    int sign = 0;
    for (size_t i = 0; i < n; ++i) {
        const float c = cross(p[i], p[(i + 1) % n], p[(i + 2) % n]);
        // Nearly straight corners have no reliable sign, so they neither set the direction nor
        // break it.
        if (std::fabs(c) < 1e-6f) continue;
        const int s = c > 0.0f ? 1 : -1;
        if (sign != 0 && s != sign) return false;
        sign = s;
    }
    return true;
}

bool in_triangle(ImVec2 p, ImVec2 a, ImVec2 b, ImVec2 c) {
    // Holds only for corners in positive winding, which triangulate() sees to. Points on an edge
    // count as inside.
    return cross(a, b, p) >= 0.0f && cross(b, c, p) >= 0.0f && cross(c, a, p) >= 0.0f;
}

// Colours follow the current style alpha, so FadeScope fades vector drawing too.
ImU32 styled(ImU32 col) {
    return ImGui::GetColorU32(col);
}

}  // namespace

// Ear clipping: fine for the handful of points an icon outline has.
std::vector<int> triangulate(std::span<const ImVec2> p) {
    // The result holds indices into p, three per triangle. Each triangle uses up one point, so n
    // points give at most n - 2: an L of six points gives up to four triangles, or twelve indices.
    std::vector<int> out, idx(p.size());
    if (p.size() < 3) return out;
    for (size_t i = 0; i < p.size(); ++i) idx[i] = static_cast<int>(i);
    if (signed_area(p) < 0.0f) std::reverse(idx.begin(), idx.end());  // one winding for all
    while (idx.size() > 2) {
        const size_t n = idx.size();
        bool clipped = false;
        // The scan stops after each removal, because n and the neighbours no longer fit the
        // shortened list. Each round removes one index or breaks out, so the outer loop ends.
        for (size_t i = 0; i < n && !clipped; ++i) {
            const int ia = idx[(i + n - 1) % n], ib = idx[i], ic = idx[(i + 1) % n];
            const float turn = cross(p[ia], p[ib], p[ic]);
            if (turn == 0.0f) {  // a point on a straight edge adds no area
                idx.erase(idx.begin() + static_cast<long>(i));
                clipped = true;
                continue;
            }
            if (turn < 0.0f) continue;  // reflex corner
            bool ear = true;
            // A convex corner may be cut off only if no other remaining point lies in its
            // triangle; otherwise the triangle would cover ground outside the outline.
            for (size_t k = 0; k < n && ear; ++k) {
                const int v = idx[k];
                if (v != ia && v != ib && v != ic) ear = !in_triangle(p[v], p[ia], p[ib], p[ic]);
            }
            if (!ear) continue;
            out.insert(out.end(), {ia, ib, ic});
            idx.erase(idx.begin() + static_cast<long>(i));
            clipped = true;
        }
        if (!clipped) break;  // self-intersecting outline: keep what could be cut
    }
    return out;
}

void circle(ImDrawList* dl, ImVec2 c, float r, ImU32 col, float thickness) {
    col = styled(col);
    // A thickness of zero or less means filled. The segment count of 0 lets ImGui choose one from
    // the radius.
    if (thickness > 0.0f)
        dl->AddCircle(c, r, col, 0, thickness);
    else
        dl->AddCircleFilled(c, r, col, 0);
}

void rect(ImDrawList* dl, ImVec2 min, ImVec2 max, ImU32 col, float rounding, float thickness) {
    col = styled(col);
    if (thickness > 0.0f)
        dl->AddRect(min, max, col, rounding, 0, thickness);
    else
        dl->AddRectFilled(min, max, col, rounding);
}

void polygon(ImDrawList* dl, std::span<const ImVec2> p, ImU32 col) {
    col = styled(col);
    if (p.size() < 3) return;
    if (convex(p)) {
        dl->AddConvexPolyFilled(p.data(), static_cast<int>(p.size()), col);
        return;
    }
    // Each triangle's own fringe would show its inner edges as seams, so fill them without;
    // a hairline around the outline gives the anti-aliasing back.
    const ImDrawListFlags flags = dl->Flags;
    // The flags belong to the whole draw list, so they are put back below; otherwise later shapes
    // would lose their smooth edges as well.
    dl->Flags &= ~ImDrawListFlags_AntiAliasedFill;
    const std::vector<int> tri = triangulate(p);
    for (size_t i = 0; i + 2 < tri.size(); i += 3)
        dl->AddTriangleFilled(p[tri[i]], p[tri[i + 1]], p[tri[i + 2]], col);
    dl->Flags = flags;
    // Edge by edge: a joined outline would grow miter spikes at the sharp tips of a star.
    for (size_t i = 0, j = p.size() - 1; i < p.size(); j = i++) dl->AddLine(p[j], p[i], col, 1.0f);
}

void polyline(ImDrawList* dl, std::span<const ImVec2> p, ImU32 col, float thickness, bool closed) {
    col = styled(col);
    if (p.size() < 2) return;
    dl->AddPolyline(p.data(), static_cast<int>(p.size()), col,
                    closed ? ImDrawFlags_Closed : ImDrawFlags_None, thickness);
}

void line(ImDrawList* dl, ImVec2 a, ImVec2 b, ImU32 col, float thickness) {
    col = styled(col);
    dl->AddLine(a, b, col, thickness);
}

void arc(ImDrawList* dl, ImVec2 c, float r, float a0, float a1, ImU32 col, float thickness) {
    col = styled(col);
    // PathArcTo appends to the draw list's shared path and PathStroke draws and clears it, so the
    // path must be empty on entry. Angles are in radians and grow clockwise on screen.
    dl->PathArcTo(c, r, a0, a1, 0);
    dl->PathStroke(col, ImDrawFlags_None, thickness);
}

namespace {

std::vector<ImVec2> ellipse_points(ImVec2 c, float rx, float ry, float a0, float a1) {
    // Enough segments that a big portrait head stays round.
    const int n =
        std::clamp(static_cast<int>(std::max(rx, ry) * std::fabs(a1 - a0) * 0.5f), 12, 96);
    std::vector<ImVec2> pts;
    pts.reserve(static_cast<std::size_t>(n) + 1);
    // Both ends are included, giving n + 1 points. For a full turn, radius 20 gives 62 segments,
    // radius 3 is raised to 12 and radius 40 is held at 96.
    for (int i = 0; i <= n; ++i) {
        const float a = a0 + (a1 - a0) * static_cast<float>(i) / static_cast<float>(n);
        pts.push_back({c.x + std::cos(a) * rx, c.y + std::sin(a) * ry});
    }
    return pts;
}

}  // namespace

void ellipse(ImDrawList* dl, ImVec2 c, float rx, float ry, ImU32 col, float thickness) {
    std::vector<ImVec2> pts = ellipse_points(c, rx, ry, 0.0f, 6.2831853f);
    pts.pop_back();  // the closing point repeats the first
    if (thickness > 0.0f)
        polyline(dl, pts, col, thickness, true);
    else
        polygon(dl, pts, col);
}

void ellipse_part(ImDrawList* dl, ImVec2 c, float rx, float ry, float a0, float a1, ImU32 col) {
    // The outline closes with a straight chord from a1 back to a0, not through the centre: 0 to pi
    // fills the lower half on screen.
    polygon(dl, ellipse_points(c, rx, ry, a0, a1), col);
}

void sector(ImDrawList* dl, ImVec2 c, float r, float a0, float a1, ImU32 col) {
    // One outline (centre plus arc) so wide slices get no seams; polygon() copes with concave.
    dl->PathLineTo(c);
    dl->PathArcTo(c, r, a0, a1, 0);
    // The points are copied out and the path cleared before polygon() runs, since ImGui's line and
    // triangle calls build on the same path and would pick up the leftovers.
    std::vector<ImVec2> pts(dl->_Path.Data, dl->_Path.Data + dl->_Path.Size);
    dl->PathClear();
    polygon(dl, pts, col);
}

void text_outlined(ImDrawList* dl, ImFont* font, float size, ImVec2 pos, ImU32 col, ImU32 outline,
                   const char* text, float width) {
    col = styled(col);
    outline = styled(outline);
    constexpr int DIRS = 8;
    // Eight copies, 45 degrees apart and shifted by width, form the outline. The text itself goes
    // last so that it lies on top.
    for (int i = 0; i < DIRS; ++i) {
        const float a = 6.2831853f * i / DIRS;
        dl->AddText(font, size, {pos.x + std::cos(a) * width, pos.y + std::sin(a) * width}, outline,
                    text);
    }
    dl->AddText(font, size, pos, col, text);
}

Pen Pen::in_box(ImDrawList* dl, ImVec2 min, ImVec2 max) {
    // The shorter side sets the scale, so icons keep their proportions: a box of 100 by 60 gives a
    // size of 60 around its centre.
    const float s = std::min(max.x - min.x, max.y - min.y);
    return Pen(dl, {(min.x + max.x) * 0.5f, (min.y + max.y) * 0.5f}, s);
}

float Pen::stroke() const {
    // Seven percent of the size, but at least 2: size 100 gives 7, size 20 gives 2 instead of 1.4.
    return std::max(2.0f, 0.07f * s_);
}

void Pen::circle(float fx, float fy, float fr, ImU32 col, float thickness) const {
    // Thickness is passed on unscaled, and zero still means filled.
    draw::circle(dl_, at(fx, fy), len(fr), col, thickness);
}

void Pen::rect(float fx0, float fy0, float fx1, float fy1, ImU32 col, float frounding,
               float thickness) const {
    draw::rect(dl_, at(fx0, fy0), at(fx1, fy1), col, len(frounding), thickness);
}

void Pen::polygon(std::initializer_list<ImVec2> fpoints, ImU32 col) const {
    std::vector<ImVec2> pts;
    pts.reserve(fpoints.size());
    for (const ImVec2& f : fpoints) pts.push_back(at(f.x, f.y));
    draw::polygon(dl_, pts, col);
}

void Pen::polyline(std::initializer_list<ImVec2> fpoints, ImU32 col, float thickness,
                   bool closed) const {
    std::vector<ImVec2> pts;
    pts.reserve(fpoints.size());
    for (const ImVec2& f : fpoints) pts.push_back(at(f.x, f.y));
    // Here zero thickness cannot mean filled, so it selects the default stroke(), as in line() and
    // arc().
    draw::polyline(dl_, pts, col, thickness > 0.0f ? thickness : stroke(), closed);
}

void Pen::line(float fx0, float fy0, float fx1, float fy1, ImU32 col, float thickness) const {
    draw::line(dl_, at(fx0, fy0), at(fx1, fy1), col, thickness > 0.0f ? thickness : stroke());
}

void Pen::arc(float fx, float fy, float fr, float a0, float a1, ImU32 col, float thickness) const {
    draw::arc(dl_, at(fx, fy), len(fr), a0, a1, col, thickness > 0.0f ? thickness : stroke());
}

void Pen::ellipse(float fx, float fy, float frx, float fry, ImU32 col, float thickness) const {
    draw::ellipse(dl_, at(fx, fy), len(frx), len(fry), col, thickness);
}

void Pen::ellipse_part(float fx, float fy, float frx, float fry, float a0, float a1,
                       ImU32 col) const {
    draw::ellipse_part(dl_, at(fx, fy), len(frx), len(fry), a0, a1, col);
}

}  // namespace tevra::ui::draw
