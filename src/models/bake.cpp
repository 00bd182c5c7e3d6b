// Baking: many small meshes under a model become one mesh with a surface per material group.
// Plain opaque standard materials fold into a few shared vertex-colour materials, so a whole
// town draws with a handful of materials.
#include <functional>
#include <unordered_map>

#include "models/toolkit_impl.h"

namespace tevra::models {

namespace {

// A full look and two coarser ones: the simplified model and the box-like one.
constexpr int LOOKS = 3;
// Where a unit covers fewer pixels than these, the next coarser look is drawn: what it leaves
// out or merges is then a pixel or two.
constexpr float COARSER_BELOW[LOOKS - 1] = {12.0f, 5.0f};

struct Group {
    MaterialPtr material;
    render::MeshData data;
};

// How a coarser look treats each part (one primitive): parts smaller than `drop` go, parts of
// more than `few` triangles are clustered on a grid of `cells` per axis, the rest stay whole.
struct Coarsen {
    float drop;
    size_t few;
    int cells;
};
constexpr Coarsen COARSER[LOOKS - 1] = {{0.15f, 24, 3}, {0.45f, 12, 2}};

// The triangles of `d` that face up or sideways: the far looks are only seen from the orbit
// camera, which always looks down on them.
render::MeshData without_undersides(render::MeshData d) {
    std::vector<uint32_t> kept;
    kept.reserve(d.indices.size());
    for (size_t t = 0; t + 2 < d.indices.size(); t += 3) {
        const glm::vec3 a = d.positions[d.indices[t]], b = d.positions[d.indices[t + 1]],
                        c = d.positions[d.indices[t + 2]];
        const glm::vec3 n = glm::cross(b - a, c - a);
        const float len = glm::length(n);
        if (len > 1e-9f && n.y / len < -0.7f) continue;
        kept.insert(kept.end(), d.indices.begin() + static_cast<std::ptrdiff_t>(t),
                    d.indices.begin() + static_cast<std::ptrdiff_t>(t + 3));
    }
    d.indices = std::move(kept);
    return d;
}

struct Baker {
    // Per look: the groups in the order first met, and where each material's group is.
    std::vector<Group> groups[LOOKS];
    std::unordered_map<const render::Material*, size_t> index[LOOKS];
    // The shared vertex-colour material a plain material folds into (none: it stays itself);
    // `coarse` folds every roughness and metalness class into one, for the far looks, whose
    // highlights are a pixel or two, so they draw with fewer surfaces.
    std::function<MaterialPtr(const render::Material&, bool coarse)> classify;

    render::MeshData& group_for(int look, const MaterialPtr& m) {
        auto [it, fresh] = index[look].emplace(m.get(), groups[look].size());
        if (fresh) groups[look].push_back({m, {}});
        return groups[look][it->second].data;
    }

    void add_surface(const render::Surface& s, const MaterialPtr& m, const glm::mat4& xf) {
        MaterialPtr vc = m ? classify(*m, false) : nullptr;
        render::MeshData part;
        part.append(s.data, xf);
        if (vc) part.paint(m->albedo);
        group_for(0, vc ? vc : m).append(part);
        auto [lo, hi] = part.bounds();
        const float size = glm::length(hi - lo);
        for (int k = 1; k < LOOKS; ++k) {
            const Coarsen& c = COARSER[k - 1];
            if (size < c.drop) continue;
            group_for(k, vc ? classify(*m, true) : m)
                .append(without_undersides(part.triangle_count() > c.few ? part.clustered(c.cells)
                                                                         : part));
        }
    }

    void walk(const Node& n, const glm::mat4& xf) {
        for (const auto& c : n.children()) {
            if (c->label || c->instances || c->emitter) continue;  // labels and what they hold stay
            glm::mat4 m = xf * c->local_transform();
            if (c->mesh)
                for (const auto& s : c->mesh->surfaces)
                    add_surface(s, c->material_override ? c->material_override : s.material, m);
            walk(*c, m);
        }
    }

    // The merged mesh with its coarser looks, each kept only where it saves triangles.
    render::MeshPtr meshes() {
        render::MeshPtr looks[LOOKS];
        size_t tris[LOOKS] = {};
        for (int k = 0; k < LOOKS; ++k) {
            looks[k] = std::make_shared<render::Mesh>();
            for (auto& g : groups[k]) {
                tris[k] += g.data.triangle_count();
                if (!g.data.indices.empty())
                    looks[k]->surfaces.push_back({std::move(g.data), g.material, nullptr});
            }
        }
        auto [lo, hi] = looks[0]->bounds();
        const glm::vec3 centre = (lo + hi) * 0.5f;
        const float radius = glm::length(hi - lo) * 0.5f;
        render::Mesh* last = looks[0].get();
        size_t last_tris = tris[0];
        for (auto& l : looks) {
            l->centre = centre;
            l->radius = radius;
        }
        for (int k = 1; k < LOOKS; ++k) {
            // A look must save a good share to be worth its own draws.
            if (looks[k]->surfaces.empty() || tris[k] * 4 > last_tris * 3) continue;
            last->coarser = looks[k];
            last->coarser_below = COARSER_BELOW[k - 1];
            last = looks[k].get();
            last_tris = tris[k];
        }
        return looks[0];
    }
};

// True when nothing under n is worth keeping once its meshes are gone.
bool prune(Node& n) {
    std::vector<Node*> drop;
    for (const auto& c : n.children()) {
        if (c->label || c->instances || c->emitter) continue;
        c->mesh.reset();
        c->material_override.reset();
        if (prune(*c) && !c->pick && !c->on_update) drop.push_back(c.get());
    }
    for (Node* c : drop) n.remove(c);
    return n.children().empty();
}

}  // namespace

void ModelKit::bake(Node& root) {
    auto night_of = [this](const render::Material* m) {
        for (const auto& n : night_list_)
            if (n.get() == m) return true;
        return false;
    };
    Baker b;
    b.classify = [&](const render::Material& m, bool coarse) -> MaterialPtr {
        bool night = night_of(&m);
        bool emissive = m.emission_energy > 0.0f && !night;
        if (m.is_custom() || m.transparent || m.albedo.a < 1.0f || m.texture || emissive ||
            m.vertex_colour || m.unshaded)
            return nullptr;
        float rough = m.roughness < 0.45f ? 0.25f : m.roughness < 0.75f ? 0.55f : 0.9f;
        float metal = m.metalness < 0.25f ? 0.0f : 0.6f;
        if (coarse) {
            rough = 0.9f;
            metal = 0.0f;
        }
        return vertex_colour_mat(rough, metal, night);
    };
    b.walk(root, glm::mat4(1.0f));
    if (b.groups[0].empty()) return;
    render::MeshPtr mesh = b.meshes();
    prune(root);
    auto node = std::make_unique<Node>("Mesh");
    node->mesh = std::move(mesh);
    // First child of root: traffic and boats look for it there.
    std::vector<NodePtr> rest;
    while (!root.children().empty()) rest.push_back(root.remove(root.children().front().get()));
    root.add(std::move(node));
    for (auto& c : rest) root.add(std::move(c));
}

}  // namespace tevra::models
