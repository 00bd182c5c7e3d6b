// Baking: many small meshes under a model become one mesh with a surface per material group.
// Plain opaque standard materials fold into a few shared vertex-colour materials, so a whole
// town draws with a handful of materials.
#include <functional>
#include <unordered_map>

#include "models/toolkit_impl.h"

namespace tevra::models {

namespace {

struct Group {
    MaterialPtr material;
    render::MeshData data;
};

struct Baker {
    std::vector<Group> groups;
    std::unordered_map<const render::Material*, size_t> index;
    std::function<MaterialPtr(const render::Material&)> classify;

    Group& group_for(const MaterialPtr& m) {
        auto it = index.find(m.get());
        if (it != index.end()) return groups[it->second];
        index.emplace(m.get(), groups.size());
        groups.push_back({m, {}});
        return groups.back();
    }

    void add_surface(const render::Surface& s, const MaterialPtr& m, const glm::mat4& xf) {
        MaterialPtr vc = m ? classify(*m) : nullptr;
        if (vc) {
            render::MeshData painted = s.data;
            painted.paint(m->albedo);
            group_for(vc).data.append(painted, xf);
        } else {
            group_for(m).data.append(s.data, xf);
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
    b.classify = [&](const render::Material& m) -> MaterialPtr {
        bool night = night_of(&m);
        bool emissive = m.emission_energy > 0.0f && !night;
        if (m.is_custom() || m.transparent || m.albedo.a < 1.0f || m.texture || emissive ||
            m.vertex_colour || m.unshaded)
            return nullptr;
        float rough = m.roughness < 0.45f ? 0.25f : m.roughness < 0.75f ? 0.55f : 0.9f;
        float metal = m.metalness < 0.25f ? 0.0f : 0.6f;
        return vertex_colour_mat(rough, metal, night);
    };
    b.walk(root, glm::mat4(1.0f));
    if (b.groups.empty()) return;
    auto mesh = std::make_shared<render::Mesh>();
    for (auto& g : b.groups) mesh->surfaces.push_back({std::move(g.data), g.material, nullptr});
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
