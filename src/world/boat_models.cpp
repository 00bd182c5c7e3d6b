// The boat models: a faceted hull drawn from stations along its length (square stern, full
// shoulders, a bow that narrows and lifts), then each kind's deck, rigging and crew from the
// model toolkit. Every model floats with its waterline at y = 0 and its bow toward +z.
#include <algorithm>
#include <cmath>
#include <glm/gtc/constants.hpp>

#include "models/recipe_parts.h"
#include "world/boat_looks.h"
#include "world/traffic_looks.h"

namespace tevra::world {

namespace {

using models::C;
using models::ModelKit;
using models::Node;
using models::V;
using render::MeshData;

// How a hull is shaped: its size, where the bow starts to narrow (share of the length from the
// stern), how blunt the bow stays (0 pointed, 1 square) and how far it sits in the water.
struct HullShape {
    V size;
    float shoulder = 0.55f;
    float blunt = 0.0f;
    float draft = 0.4f;  // share of the height below the waterline
};

constexpr int STATIONS = 12, SIDES = 6;

// Half the width at share t of the length (0 stern, 1 bow), as a share of the widest.
float half_width(const HullShape& h, float t) {
    if (t <= h.shoulder) return 0.84f + 0.16f * std::sin(t / h.shoulder * glm::half_pi<float>());
    const float u = (t - h.shoulder) / (1.0f - h.shoulder);
    return h.blunt + (1.0f - h.blunt) * std::pow(std::cos(u * glm::half_pi<float>()), 0.8f);
}

// The outline of one station: SIDES + 1 points from the port gunwale round the keel to the
// starboard gunwale.
std::vector<V> section(const HullShape& h, float t) {
    const float z = (t - 0.5f) * h.size.z;
    const float w = 0.5f * h.size.x * half_width(h, t);
    const float top = h.size.y * (1.0f - h.draft) + 0.12f * h.size.y * t * t;  // bow lifts
    const float keel = -h.size.y * h.draft * (t < 0.7f ? 1.0f : 1.0f - 0.6f * (t - 0.7f) / 0.3f);
    std::vector<V> out;
    for (int j = 0; j <= SIDES; ++j) {
        const float a = glm::pi<float>() * (static_cast<float>(j) / SIDES - 0.5f);
        // A flattish bottom turning up into near-upright sides.
        const float c = std::max(0.0f, std::cos(a)), s = std::sin(a);
        out.push_back({w * std::copysign(std::pow(std::abs(s), 0.7f), s),
                       top - (top - keel) * std::pow(c, 0.6f), z});
    }
    return out;
}

// One flat-shaded triangle facing away from `inside`.
void tri(MeshData& d, V a, V b, V c, const V& inside) {
    V n = glm::cross(b - a, c - a);
    if (glm::length(n) < 1e-7f) return;
    n = glm::normalize(n);
    if (glm::dot(n, (a + b + c) / 3.0f - inside) < 0.0f) {
        std::swap(b, c);
        n = -n;
    }
    const auto base = static_cast<uint32_t>(d.positions.size());
    for (const V& p : {a, b, c}) {
        d.positions.push_back(p);
        d.normals.push_back(n);
    }
    d.indices.insert(d.indices.end(), {base, base + 1, base + 2});
}

// The hull's shell and its flat stern.
MeshData hull_data(const HullShape& h) {
    MeshData d;
    std::vector<std::vector<V>> st;
    for (int i = 0; i <= STATIONS; ++i) st.push_back(section(h, static_cast<float>(i) / STATIONS));
    for (int i = 0; i < STATIONS; ++i) {
        const float z = (st[i][0].z + st[i + 1][0].z) * 0.5f;
        const V inside{0.0f, 0.0f, z};
        for (int j = 0; j < SIDES; ++j) {
            tri(d, st[i][j], st[i + 1][j], st[i + 1][j + 1], inside);
            tri(d, st[i][j], st[i + 1][j + 1], st[i][j + 1], inside);
        }
    }
    const V behind{0.0f, 0.0f, st[0][0].z + 1.0f};
    for (int j = 1; j < SIDES; ++j) tri(d, st[0][0], st[0][j], st[0][j + 1], behind);
    return d;
}

// The flat top inside the gunwales, `drop` below them and `inset` in from the sides.
MeshData deck_data(const HullShape& h, float drop, float inset) {
    MeshData d;
    const V below{0.0f, -10.0f, 0.0f};
    for (int i = 0; i < STATIONS; ++i) {
        std::vector<V> a = section(h, static_cast<float>(i) / STATIONS),
                       b = section(h, static_cast<float>(i + 1) / STATIONS);
        const auto edge = [&](const std::vector<V>& s, int j) {
            V p = s[static_cast<size_t>(j)];
            p.x = std::copysign(std::max(0.0f, std::abs(p.x) - inset), p.x);
            p.y = s[0].y - drop;
            return p;
        };
        tri(d, edge(a, 0), edge(a, SIDES), edge(b, SIDES), below);
        tri(d, edge(a, 0), edge(b, SIDES), edge(b, 0), below);
    }
    return d;
}

// A painted strip `height` tall just under the gunwale, standing a hair proud of the sides.
MeshData band_data(const HullShape& h, float height) {
    MeshData d;
    const auto strip = [&](const std::vector<V>& s, int j, int in) {
        const V top = s[static_cast<size_t>(j)], next = s[static_cast<size_t>(in)];
        const float f = std::min(1.0f, height / std::max(1e-4f, top.y - next.y));
        const V out{std::copysign(0.006f, top.x), 0.0f, 0.0f};
        return std::pair<V, V>{top + out - V(0, 0.004f, 0), top + (next - top) * f + out};
    };
    for (int i = 0; i < STATIONS; ++i) {
        const std::vector<V> a = section(h, static_cast<float>(i) / STATIONS),
                             b = section(h, static_cast<float>(i + 1) / STATIONS);
        const V inside{0.0f, a[0].y - height, (a[0].z + b[0].z) * 0.5f};
        for (const auto& [j, in] : {std::pair{0, 1}, std::pair{SIDES, SIDES - 1}}) {
            const auto [a0, a1] = strip(a, j, in);
            const auto [b0, b1] = strip(b, j, in);
            tri(d, a0, b0, b1, inside);
            tri(d, a0, b1, a1, inside);
        }
    }
    return d;
}

Node* shape(ModelKit& k, Node& p, MeshData data, const C& c, float rough = 0.7f) {
    Node* n = p.add_new("Hull");
    n->mesh = render::make_mesh(std::move(data), k.mat(c, rough));
    return n;
}

// A flat triangle (sails), seen from both sides.
Node* sheet(ModelKit& k, Node& p, V a, V b, V c, const C& colour) {
    MeshData d;
    const V n = glm::normalize(glm::cross(b - a, c - a));
    d.positions = {a, b, c, a, c, b};
    d.normals = {n, n, n, -n, -n, -n};
    d.indices = {0, 1, 2, 3, 4, 5};
    Node* s = p.add_new("Sail");
    s->mesh = render::make_mesh(std::move(d), k.mat(colour, 0.9f));
    return s;
}

// A crew figure, seated lower when `seated`, facing along `yaw`.
void crew(ModelKit& k, Node& p, BoatKind kind, int v, const V& at, float yaw, float scale) {
    const size_t name = std::string(boat_kind_name(kind)).size();
    Node* g = p.add_new("Crew");
    g->position = at;
    g->set_yaw(yaw);
    g->scale = V(scale);
    k.person(*g, {}, render::hex(SHIRTS[(3 * static_cast<size_t>(v) + name) % 8]),
             render::hex(HAIRS[(2 * static_cast<size_t>(v) + 1) % 5]));
}

const C WHITE_HULL = models::rgb(0xf4f4f0), DECK_WOOD = models::rgb(0xb98a5a),
        WINDOWS = models::rgb(0x1d3557), DARK = models::rgb(0x2a2a30);

void barca(ModelKit& k, Node& r, int v) {
    static const char* const HULLS[] = {"#9c6b3f", "#3f7fb5", "#d9483b"};
    const HullShape h{{0.6f, 0.22f, 1.25f}, 0.5f, 0.0f, 0.35f};
    shape(k, r, hull_data(h), render::hex(HULLS[v]));
    shape(k, r, deck_data(h, 0.08f, 0.05f), models::rgb(0xe8d9b5), 0.9f);
    const float top = h.size.y * (1.0f - h.draft);
    k.box(r, {0.54f, 0.035f, 0.12f}, {0, top - 0.04f, -0.08f}, models::WOOD);  // thwart
    crew(k, r, BoatKind::Barca, v, {0, top - 0.2f, -0.08f}, glm::pi<float>(), 0.8f);
    for (float side : {-1.0f, 1.0f}) {
        const V lock{side * 0.27f, top + 0.02f, 0.02f}, blade{side * 0.78f, -0.01f, -0.12f};
        models::strut(k, r, lock, blade, 0.03f, models::WOOD, 0.8f, 0.0f);
        Node* b = k.box(r, {0.07f, 0.015f, 0.18f}, {0, 0, 0}, models::WOOD);
        b->position = blade;
        b->set_yaw(side * 0.35f);
    }
}

void moto(ModelKit& k, Node& r, int v) {
    static const char* const BODIES[] = {"#ffd23f", "#e63946", "#00bbf9"};
    const HullShape h{{0.42f, 0.2f, 0.95f}, 0.45f, 0.0f, 0.3f};
    const float top = h.size.y * (1.0f - h.draft);
    shape(k, r, hull_data(h), render::hex(BODIES[v]), 0.4f);
    k.rbox(r, {0.34f, 0.06f, 0.52f}, {0, top - 0.03f, 0.02f}, WHITE_HULL, 0.5f);
    k.rbox(r, {0.2f, 0.08f, 0.38f}, {0, top + 0.01f, -0.16f}, DARK, 0.6f);  // seat
    k.box(r, {0.07f, 0.16f, 0.07f}, {0, top, 0.16f}, DARK);
    k.box(r, {0.34f, 0.035f, 0.04f}, {0, top + 0.15f, 0.15f}, DARK);  // handlebar
    crew(k, r, BoatKind::Moto, v, {0, top - 0.08f, -0.14f}, 0.0f, 0.78f);
    // The wake: two pale fans spreading out behind.
    for (float side : {-1.0f, 1.0f}) {
        Node* w = k.box(r, {0.16f, 0.01f, 0.55f}, {0, 0, 0}, WHITE_HULL, 0.9f);
        w->position = {side * 0.13f, 0.005f, -0.72f};
        w->set_yaw(-side * 0.28f);
    }
}

// The white hull of sail and motor yachts with its coloured band and wooden deck.
float yacht_hull(ModelKit& k, Node& r, const HullShape& h, const C& band) {
    shape(k, r, hull_data(h), WHITE_HULL, 0.35f);
    shape(k, r, band_data(h, 0.22f * h.size.y), band, 0.5f);
    shape(k, r, deck_data(h, 0.015f, 0.035f), DECK_WOOD, 0.8f);
    return h.size.y * (1.0f - h.draft);
}

void velero(ModelKit& k, Node& r, int v) {
    static const char* const BANDS[] = {"#1d3557", "#2a9d8f", "#e63946"};
    const HullShape h{{0.6f, 0.26f, 1.5f}, 0.5f, 0.0f, 0.35f};
    const float top = yacht_hull(k, r, h, render::hex(BANDS[v]));
    const C metal = models::rgb(0xd8d8d8);
    k.cyl(r, 0.02f, 0.028f, 1.9f, {0, top, 0.12f}, metal, 6, 0.35f, 0.6f);
    const float boom_y = top + 0.28f;
    Node* boom = models::cyl_z(k, r, 0.02f, 0.72f, {0, boom_y, -0.22f}, metal, 6, 0.35f, 0.6f);
    boom->name = "Boom";
    sheet(k, r, {0, top + 1.85f, 0.1f}, {0, boom_y + 0.03f, 0.1f}, {0, boom_y + 0.03f, -0.56f},
          WHITE_HULL);
    sheet(k, r, {0, top + 1.6f, 0.14f}, {0, top + 0.12f, 0.16f}, {0, top + 0.1f, 0.66f},
          models::rgb(0xeeeeea));
    k.rbox(r, {0.3f, 0.12f, 0.34f}, {0, top, -0.12f}, WHITE_HULL, 0.5f);  // cabin top
    crew(k, r, BoatKind::Velero, v, {0, top - 0.12f, -0.58f}, 0.0f, 0.75f);
}

void yate(ModelKit& k, Node& r, int v) {
    static const char* const BANDS[] = {"#1d3557", "#111111", "#c9a227"};
    const HullShape h{{0.75f, 0.3f, 1.75f}, 0.5f, 0.0f, 0.35f};
    const float top = yacht_hull(k, r, h, render::hex(BANDS[v]));
    k.rbox(r, {0.56f, 0.22f, 0.8f}, {0, top - 0.01f, 0.0f}, WHITE_HULL, 0.35f);
    k.box(r, {0.58f, 0.08f, 0.66f}, {0, top + 0.09f, 0.0f}, WINDOWS, 0.2f);
    k.rbox(r, {0.5f, 0.13f, 0.5f}, {0, top + 0.2f, -0.06f}, WHITE_HULL, 0.35f);
    k.box(r, {0.52f, 0.06f, 0.36f}, {0, top + 0.25f, -0.02f}, WINDOWS, 0.2f);
    k.box(r, {0.6f, 0.03f, 0.62f}, {0, top + 0.33f, -0.08f}, WHITE_HULL, 0.4f);  // flat roof
    crew(k, r, BoatKind::Yate, v, {0, top - 0.1f, -0.66f}, 0.0f, 0.75f);
}

void barcaza(ModelKit& k, Node& r, int v) {
    static const char* const CONTAINERS[] = {"#e63946", "#2a9d8f", "#f4a261", "#457b9d", "#ffd23f"};
    const HullShape h{{0.9f, 0.32f, 1.9f}, 0.72f, 0.45f, 0.4f};
    const float top = h.size.y * (1.0f - h.draft);
    shape(k, r, hull_data(h), models::rgb(0x8e2a22), 0.7f);
    shape(k, r, band_data(h, 0.05f), models::rgb(0x161616), 0.6f);
    shape(k, r, deck_data(h, 0.01f, 0.03f), models::rgb(0x5a5f66), 0.8f);
    for (int i = 0; i < 3; ++i)
        for (int side = 0; side < 2; ++side) {
            const int c = (i + v + (side == 0 ? 0 : 2)) % 5;
            k.box(r, {0.36f, 0.26f, 0.4f},
                  {side == 0 ? -0.2f : 0.2f, top, 0.42f - 0.44f * static_cast<float>(i)},
                  render::hex(CONTAINERS[c]), 0.7f);
        }
    const float z = -0.78f;
    k.box(r, {0.6f, 0.34f, 0.26f}, {0, top, z}, WHITE_HULL, 0.5f);  // the bridge
    k.box(r, {0.62f, 0.08f, 0.2f}, {0, top + 0.22f, z + 0.02f}, WINDOWS, 0.2f);
    k.box(r, {0.66f, 0.03f, 0.3f}, {0, top + 0.34f, z}, WHITE_HULL, 0.5f);
    k.cyl(r, 0.035f, 0.035f, 0.18f, {0.18f, top + 0.37f, z - 0.04f}, DARK, 8);
}

}  // namespace

void BoatLooks::build(ModelKit& kit, render::Node& root, BoatKind kind, int variant) {
    const int v = std::clamp(variant, 0, BOAT_VARIANTS - 1);
    switch (kind) {
        case BoatKind::Barca:
            return barca(kit, root, v);
        case BoatKind::Moto:
            return moto(kit, root, v);
        case BoatKind::Velero:
            return velero(kit, root, v);
        case BoatKind::Yate:
            return yate(kit, root, v);
        case BoatKind::Barcaza:
            return barcaza(kit, root, v);
    }
}

}  // namespace tevra::world
