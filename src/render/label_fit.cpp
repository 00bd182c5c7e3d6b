#include "render/label_fit.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace tevra::render {

namespace {

constexpr float CELL = 64.0f;         // grid cell, output pixels
constexpr float PAD = 2.0f;           // clear space kept around a ranked label
constexpr float MOVE_MOST = 0.6f;     // of its height a label may move up to clear another
constexpr float NIGHT_DIM = 0.45f;    // of a fully dimmed label's colour lost at darkest night
constexpr float FOG_ALPHA = 0.35f;    // of its opacity a fully fogged label loses
constexpr float DOT_OUTLINE = 0.25f;  // of the dot's width
const std::string DOT = "\u2022";

float smooth(float a, float b, float x) {
    if (b <= a) return x < a ? 0.0f : 1.0f;
    const float t = std::clamp((x - a) / (b - a), 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}

bool overlap(const glm::vec2& alo, const glm::vec2& ahi, const glm::vec2& blo,
             const glm::vec2& bhi) {
    return alo.x < bhi.x && blo.x < ahi.x && alo.y < bhi.y && blo.y < ahi.y;
}

// The light the world gets, 1 by day: what dims a label at night as the buildings dim.
float daylight(const Environment& env, float sun_energy) {
    return std::clamp(env.ambient_energy * 0.6f + sun_energy * 0.5f, 0.0f, 1.0f);
}

}  // namespace

const LabelBatch::LaidOut& LabelBatch::layout_of(const Font& font, const Label& l) {
    LaidOut& e = layouts_[&l];
    // A new label may reuse a dead one's address: the text decides.
    if (e.text != l.text || e.font_size != l.font_size || e.bold != l.bold || !e.valid) {
        e.text = l.text;
        e.font_size = l.font_size;
        e.bold = l.bold;
        e.quads = font.layout(l.text, l.font_size, l.bold);
        e.valid = true;
        // Glyph quads carry the distance field's margin around the letters.
        const float margin = static_cast<float>(Font::kSpread) * l.font_size / Font::kBasePx;
        glm::vec2 lo(std::numeric_limits<float>::max()), hi(-std::numeric_limits<float>::max());
        for (const GlyphQuad& q : e.quads) {
            lo = glm::min(lo, q.p0 + margin);
            hi = glm::max(hi, q.p1 - margin);
        }
        e.ink = e.quads.empty() ? glm::vec2(0.0f) : glm::max(-lo, hi);
    }
    e.serial = serial_;
    return e;
}

const LabelBatch::LaidOut& LabelBatch::dot_of(const Font& font) {
    if (dot_font_ != &font) {
        dot_font_ = &font;
        Label l;
        l.text = DOT;
        l.font_size = Font::kBasePx;
        dot_.valid = false;
        dot_.text.clear();
        // Laid out through the same path, then kept out of the cache.
        dot_ = layout_of(font, l);
        layouts_.erase(&l);
    }
    return dot_;
}

void LabelBatch::forget_old_layouts(size_t drawn) {
    // Other views (thumbnails) draw other labels between city frames: prune only when the
    // cache has clearly outgrown what is drawn.
    if (layouts_.size() <= 2 * drawn + 256) return;
    std::erase_if(layouts_, [&](const auto& kv) { return kv.second.serial != serial_; });
}

int LabelBatch::blocker(const Rect& r, bool own_group) const {
    const glm::ivec2 c0 = glm::clamp(glm::ivec2(glm::floor(r.lo / CELL)), glm::ivec2(0), grid_ - 1);
    const glm::ivec2 c1 = glm::clamp(glm::ivec2(glm::floor(r.hi / CELL)), glm::ivec2(0), grid_ - 1);
    for (int y = c0.y; y <= c1.y; ++y)
        for (int x = c0.x; x <= c1.x; ++x)
            for (int i : cells_[static_cast<size_t>(y * grid_.x + x)]) {
                const Rect& o = placed_[static_cast<size_t>(i)];
                if (!own_group && r.group != 0 && o.group == r.group) continue;
                if (overlap(r.lo, r.hi, o.lo, o.hi)) return i;
            }
    return -1;
}

void LabelBatch::place(const Rect& r) {
    const int i = static_cast<int>(placed_.size());
    placed_.push_back(r);
    const glm::ivec2 c0 = glm::clamp(glm::ivec2(glm::floor(r.lo / CELL)), glm::ivec2(0), grid_ - 1);
    const glm::ivec2 c1 = glm::clamp(glm::ivec2(glm::floor(r.hi / CELL)), glm::ivec2(0), grid_ - 1);
    for (int y = c0.y; y <= c1.y; ++y)
        for (int x = c0.x; x <= c1.x; ++x)
            cells_[static_cast<size_t>(y * grid_.x + x)].push_back(i);
}

// Highest rank first, the nearer first within a rank (texts before the meshes' spots, which
// only push lower ranks away); each takes its place on the grid or, where a label of another
// group already stands, moves up just past it by at most about half its height, or gives way. Spots
// always keep their place; dots never move.
void LabelBatch::rank(const LabelFrame& f) {
    order_.clear();
    for (size_t i = 0; i < entries_.size(); ++i)
        if (entries_[i].label->fit.rank > 0) order_.push_back(static_cast<int>(i));
    if (order_.empty()) return;
    std::sort(order_.begin(), order_.end(), [&](int a, int b) {
        const Entry &ea = entries_[static_cast<size_t>(a)], &eb = entries_[static_cast<size_t>(b)];
        if (ea.label->fit.rank != eb.label->fit.rank)
            return ea.label->fit.rank > eb.label->fit.rank;
        if (ea.spot != eb.spot) return !ea.spot;
        if (ea.dot != eb.dot) return !ea.dot;
        return ea.depth < eb.depth;
    });
    grid_ = glm::max(glm::ivec2(glm::ceil(f.screen / CELL)), glm::ivec2(1));
    cells_.resize(static_cast<size_t>(grid_.x * grid_.y));
    for (auto& c : cells_) c.clear();
    placed_.clear();
    for (int i : order_) {
        Entry& e = entries_[static_cast<size_t>(i)];
        Rect r{e.centre - e.half - PAD, e.centre + e.half + PAD, e.label->fit.group};
        int in_way = e.spot ? -1 : blocker(r, false);
        if (in_way >= 0) {
            float by = 0.0f;
            const float most = MOVE_MOST * (r.hi.y - r.lo.y);
            // A moved label leaves its own stack's gaps: its own signs stand in the way too.
            while (!e.dot && in_way >= 0) {
                const float need = r.hi.y - placed_[static_cast<size_t>(in_way)].lo.y;
                if (by + need > most) break;
                by += need;
                r.lo.y -= need;
                r.hi.y -= need;
                in_way = blocker(r, true);
            }
            if (in_way >= 0) {
                e.shown = false;
                ++counts_.gave_way;
                continue;
            }
            e.origin += f.cam_up * (by / e.px);
            e.centre.y -= by;
            ++counts_.moved;
        }
        place(r);
    }
}

void LabelBatch::emit(const Entry& e) {
    const std::vector<GlyphQuad>& quads = e.text->quads;
    const int copies = e.outline > 0.0f ? 2 : 1;
    const size_t at = verts_.size();
    verts_.resize(at + quads.size() * static_cast<size_t>(6 * FLOATS * copies));
    float* out = verts_.data() + at;
    auto vertex = [&](float x, float y, float u, float v, const glm::vec4& c, float o) {
        const glm::vec3 w = e.origin + e.ax * x + e.ay * y;
        const float v11[FLOATS] = {w.x, w.y, w.z, u, v, c.r, c.g, c.b, c.a, o, e.shade};
        std::copy(v11, v11 + FLOATS, out);
        out += FLOATS;
    };
    auto glyphs = [&](const glm::vec4& c, float o) {
        for (const GlyphQuad& g : quads) {
            vertex(g.p0.x, g.p0.y, g.uv0.x, g.uv0.y, c, o);
            vertex(g.p1.x, g.p0.y, g.uv1.x, g.uv0.y, c, o);
            vertex(g.p1.x, g.p1.y, g.uv1.x, g.uv1.y, c, o);
            vertex(g.p0.x, g.p0.y, g.uv0.x, g.uv0.y, c, o);
            vertex(g.p1.x, g.p1.y, g.uv1.x, g.uv1.y, c, o);
            vertex(g.p0.x, g.p1.y, g.uv0.x, g.uv1.y, c, o);
        }
    };
    // A wide outline reaches over the neighbouring glyphs: every outline goes down first and
    // the letters on top, or each glyph's outline would cover its neighbour.
    if (copies == 2) glyphs(e.edge, e.outline);
    glyphs(e.fill, 0.0f);
    triangles_ += static_cast<long long>(quads.size() * static_cast<size_t>(2 * copies));
}

void LabelBatch::build(const std::vector<LabelItem>& items, const LabelFrame& f,
                       const LabelView& view, const Font& font) {
    ++serial_;
    verts_.clear();
    entries_.clear();
    tested_ = 0;
    counts_ = {};
    triangles_ = 0;
    const Environment& env = *f.env;
    const float light = daylight(env, f.sun_energy);
    const glm::vec3 fog_colour = env.fog_colour;
    int kinds[LabelFit::MAX_KINDS] = {};

    for (const LabelItem& li : items) {
        if (li.depth < 0.0f) continue;  // behind the camera
        const Label& l = *li.label;
        const LabelFit& fit = l.fit;
        Entry e;
        e.label = &l;
        const glm::vec3 sx(li.world[0]), sy(li.world[1]);
        const glm::vec3 base = glm::vec3(li.world[3]) - glm::vec3(0.0f, fit.lift, 0.0f);
        e.dist = glm::distance(base, f.cam_pos);
        float alpha = l.opacity;
        if (fit.fade_to > 0.0f) alpha *= 1.0f - smooth(fit.fade_from, fit.fade_to, e.dist);
        if (view.reach > 0.0f && fit.rank > 0)
            alpha *= 1.0f - smooth(view.reach * 0.75f, view.reach, e.dist);
        if (alpha <= 0.004f) continue;

        // Size on screen from the base's depth, so a stack scales as one.
        const float base_depth = glm::dot(base - f.cam_pos, f.cam_fwd);
        float k = 1.0f;
        if ((fit.min_px > 0.0f || fit.max_px > 0.0f) && base_depth > 0.01f) {
            const float px = l.font_size * l.pixel_size * glm::length(sy) * f.focal / base_depth;
            const float hi = fit.max_px > 0.0f ? fit.max_px * view.max_scale : 1e9f;
            const float lo = std::min(fit.min_px, hi);
            if (px > 0.0f) k = std::clamp(px, lo, hi) / px;
        }
        e.origin = base + glm::vec3(0.0f, fit.lift * k, 0.0f);
        e.depth = glm::dot(e.origin - f.cam_pos, f.cam_fwd);
        if (e.depth <= 0.01f) continue;
        e.px = f.focal / e.depth;
        if (l.billboard) {
            e.ax = f.cam_right * glm::length(sx) * l.pixel_size * k;
            e.ay = f.cam_up * glm::length(sy) * l.pixel_size * k;
        } else {
            e.ax = sx * l.pixel_size * k;
            e.ay = sy * l.pixel_size * k;
            if (!l.double_sided && glm::dot(glm::cross(e.ax, e.ay), f.cam_pos - e.origin) < 0.0f)
                continue;
        }
        const glm::vec4 clip = f.view_proj * glm::vec4(e.origin, 1.0f);
        if (clip.w <= 0.0f) continue;
        const glm::vec2 ndc = glm::vec2(clip) / clip.w;
        // Far off the screen: not even laid out (no label is wider than the screen).
        if (std::abs(ndc.x) > 3.0f || std::abs(ndc.y) > 3.0f) continue;
        e.centre = {(ndc.x * 0.5f + 0.5f) * f.screen.x, (0.5f - ndc.y * 0.5f) * f.screen.y};
        e.spot = l.text.empty();
        if (e.spot) {
            if (fit.spot == glm::vec2(0.0f)) continue;
            e.half = fit.spot * 0.5f * k * e.px;
        } else {
            e.text = &layout_of(font, l);
            if (e.text->quads.empty()) continue;
            const glm::vec2 reach = (e.text->ink + l.outline) * e.px;
            // A label turned in the world reaches at most its larger half-size either way.
            e.half =
                l.billboard
                    ? reach * glm::length(e.ay)
                    : glm::vec2(std::max(reach.x * glm::length(e.ax), reach.y * glm::length(e.ay)));
        }
        // Labels wholly off the screen cost nothing more.
        if (e.centre.x + e.half.x < 0.0f || e.centre.x - e.half.x > f.screen.x ||
            e.centre.y + e.half.y < 0.0f || e.centre.y - e.half.y > f.screen.y)
            continue;
        if (fit.kind > 0 && fit.kind < LabelFit::MAX_KINDS && fit.dot_from > 0.0f &&
            e.dist > fit.dot_from) {
            e.dot = true;  // a candidate until the kind is counted
            ++kinds[fit.kind];
        }

        if (l.shaded) {
            const glm::vec3 n = glm::normalize(glm::cross(e.ax, e.ay));
            const float ndl = std::abs(glm::dot(n, f.to_sun));
            e.shade =
                std::clamp(env.ambient_energy * 0.6f + f.sun_energy * ndl * 0.5f, 0.15f, 1.0f);
        }
        // Fog and night dim a label as they dim the world under it.
        const float night = l.shaded ? 1.0f : 1.0f - fit.dim * (1.0f - light) * NIGHT_DIM;
        const float fog = env.fog ? fit.dim * (1.0f - std::exp(-env.fog_density * e.dist)) : 0.0f;
        alpha *= 1.0f - FOG_ALPHA * fog;
        e.fill =
            glm::vec4(glm::mix(glm::vec3(l.colour) * night, fog_colour, fog), l.colour.a * alpha);
        e.edge = glm::vec4(glm::mix(glm::vec3(l.outline_colour) * night, fog_colour, fog),
                           l.outline_colour.a * alpha);
        e.outline = l.outline * Font::kBasePx / std::max(1.0f, l.font_size);
        entries_.push_back(e);
    }

    // Many of one kind far away: dots instead of their texts. A kind that went to dots keeps
    // them until clearly fewer are in view, so a count hovering at the mark does not flicker;
    // a frame with no such labels at all (another view: a thumbnail) leaves that alone.
    if (std::any_of(kinds, kinds + LabelFit::MAX_KINDS, [](int n) { return n > 0; }))
        for (int k = 0; k < LabelFit::MAX_KINDS; ++k)
            dotting_[k] = kinds[k] >= view.many || (dotting_[k] && kinds[k] * 3 >= view.many * 2);
    for (Entry& e : entries_) {
        if (!e.dot) continue;
        if (!dotting_[e.label->fit.kind]) {
            e.dot = false;
            continue;
        }
        const LaidOut& d = dot_of(font);
        if (d.quads.empty()) {
            e.dot = false;
            continue;
        }
        e.text = &d;
        const float wpp = DOT_PX / (2.0f * std::max(0.01f, d.ink.x)) / e.px;  // per font pixel
        e.ax = f.cam_right * wpp;
        e.ay = f.cam_up * wpp;
        const float outline = DOT_OUTLINE * 2.0f * d.ink.x;
        e.outline = outline;
        e.half = (d.ink + outline) * wpp * e.px;
    }

    rank(f);

    // Blending order: depth-tested first, then by priority, back to front.
    order_.clear();
    for (size_t i = 0; i < entries_.size(); ++i)
        if (entries_[i].shown && !entries_[i].spot) order_.push_back(static_cast<int>(i));
    std::sort(order_.begin(), order_.end(), [&](int a, int b) {
        const Label &la = *entries_[static_cast<size_t>(a)].label,
                    &lb = *entries_[static_cast<size_t>(b)].label;
        if (la.no_depth_test != lb.no_depth_test) return !la.no_depth_test;
        if (la.priority != lb.priority) return la.priority < lb.priority;
        return entries_[static_cast<size_t>(a)].depth > entries_[static_cast<size_t>(b)].depth;
    });
    for (int i : order_) {
        const Entry& e = entries_[static_cast<size_t>(i)];
        emit(e);
        if (e.dot)
            ++counts_.dots;
        else
            ++counts_.drawn;
        if (!e.label->no_depth_test) tested_ = verts_.size();
    }
    forget_old_layouts(items.size());
}

}  // namespace tevra::render
