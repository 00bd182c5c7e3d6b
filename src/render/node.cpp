/*
 * Keeps a tree of nodes in which parents own their children and children hold a plain pointer
 * back. World transforms are not cached: a node multiplies its way up through its parents, while
 * ray picking carries the matrix down instead. A scene update first walks the tree for callbacks
 * and emitters and only then removes flagged nodes, so the walk does not lose nodes to queue_free.
 * Static counters shared by all nodes track how many are alive and how many await removal.
 */
#include "render/node.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

#include "render/particles.h"

namespace tevra::render {

Node::Node(std::string n) : name(std::move(n)) {
    ++live_;
}

Node::~Node() {
    --live_;
    // A flagged node may also die with its parent or through clear_children, so the count is
    // settled here and not in the sweep.
    if (free_queued_) --queued_;
}

int Node::subtree_size() const {
    int n = 1;
    for (const auto& c : children_) n += c->subtree_size();
    return n;
}

void Node::set_euler(const glm::vec3& r) {
    rotation = glm::angleAxis(r.y, glm::vec3(0, 1, 0)) * glm::angleAxis(r.x, glm::vec3(1, 0, 0)) *
               glm::angleAxis(r.z, glm::vec3(0, 0, 1));
}

glm::vec3 Node::euler() const {
    glm::mat3 m = glm::mat3_cast(rotation);
    // Inverse of R = Ry * Rx * Rz.
    float x = std::asin(std::clamp(-m[2][1], -1.0f, 1.0f));
    // The third column is (sin y cos x, -sin x, cos y cos x), so cos x cancels out in atan2. At a
    // pitch of 90 degrees it is zero, and yaw and roll can no longer be told apart.
    float y = std::atan2(m[2][0], m[2][2]);
    float z = std::atan2(m[0][1], m[1][1]);
    return {x, y, z};
}

Node* Node::add(std::unique_ptr<Node> child) {
    if (!child) return nullptr;
    child->parent_ = this;
    children_.push_back(std::move(child));
    // The pointer stays valid when the list grows, since only the owning pointers move.
    return children_.back().get();
}

std::unique_ptr<Node> Node::remove(Node* child) {
    auto it = std::find_if(children_.begin(), children_.end(),
                           [&](const NodePtr& c) { return c.get() == child; });
    if (it == children_.end()) return nullptr;
    // Ownership moves out before the erase, which would otherwise destroy the child.
    NodePtr out = std::move(*it);
    children_.erase(it);
    out->parent_ = nullptr;
    return out;
}

void Node::clear_children() {
    children_.clear();
}

Node* Node::find(const std::string& n, bool recursive) const {
    // Direct children are checked before any deeper node, so a near match wins. The node itself is
    // not tested.
    for (const auto& c : children_)
        if (c->name == n) return c.get();
    if (recursive)
        for (const auto& c : children_)
            if (Node* f = c->find(n, true)) return f;
    return nullptr;
}

glm::mat4 Node::local_transform() const {
    glm::mat4 m = glm::translate(glm::mat4(1.0f), position) * glm::mat4_cast(rotation);
    // Scale is multiplied last and so acts first, then rotation, then translation.
    return glm::scale(m, scale);
}

glm::mat4 Node::world_transform() const {
    glm::mat4 m = local_transform();
    for (const Node* p = parent_; p; p = p->parent_) m = p->local_transform() * m;
    return m;
}

bool Node::visible_in_tree() const {
    for (const Node* n = this; n; n = n->parent_)
        if (!n->visible) return false;
    return true;
}

std::unique_ptr<Node> Node::clone() const {
    auto n = std::make_unique<Node>(name);
    n->position = position;
    n->rotation = rotation;
    n->scale = scale;
    n->visible = visible;
    n->mesh = mesh;
    n->material_override = material_override;
    n->instances = instances;
    if (label) n->label = std::make_unique<Label>(*label);
    if (emitter) n->emitter = std::make_unique<Emitter>(*emitter);
    n->pick = pick;
    n->on_update = on_update;
    for (const auto& c : children_) n->add(c->clone());
    return n;
}

Scene::Scene() : root_(std::make_unique<Node>("root")) {}
Scene::~Scene() = default;

namespace {

void update_tree(Node& n, float dt) {
    // The callback runs first, so the emitter and the children see the transform it sets in the
    // same frame.
    if (n.on_update) n.on_update(n, dt);
    // Only emitters need a world transform; the few there are walk up for theirs, so the
    // thousands of plain nodes cost no matrix work.
    if (n.emitter) n.emitter->simulate(dt, n.world_transform());
    // Index loop: callbacks may add children while we walk.
    for (size_t i = 0; i < n.children().size(); ++i) update_tree(*n.children()[i], dt);
}

// Flagged children are collected first because removing one changes the list being walked. Their
// subtrees are not searched, as they die with them when the returned pointer is dropped.
void sweep(Node& n) {
    std::vector<Node*> gone;
    for (const auto& c : n.children()) {
        if (c->free_queued())
            gone.push_back(c.get());
        else
            sweep(*c);
    }
    for (Node* g : gone) n.remove(g);
}

// Narrows the ray to the stretch inside the box, axis by axis. From x = -5 along +x, a box from -1
// to 1 gives 4 to 6, so t_hit is 4; starting inside gives 0.
bool slab(const glm::vec3& o, const glm::vec3& d, const glm::vec3& lo, const glm::vec3& hi,
          float& t_hit) {
    float t0 = 0.0f, t1 = 1e30f;
    for (int a = 0; a < 3; ++a) {
        // A ray parallel to this pair of planes never crosses them: it misses if it starts
        // outside, and otherwise the axis sets no limit.
        if (std::abs(d[a]) < 1e-12f) {
            if (o[a] < lo[a] || o[a] > hi[a]) return false;
            continue;
        }
        float inv = 1.0f / d[a];
        float ta = (lo[a] - o[a]) * inv, tb = (hi[a] - o[a]) * inv;
        if (ta > tb) std::swap(ta, tb);
        t0 = std::max(t0, ta);
        t1 = std::min(t1, tb);
        if (t0 > t1) return false;
    }
    t_hit = t0;
    return true;
}

void cast(const Node& n, const glm::mat4& parent_world, const glm::vec3& o, const glm::vec3& d,
          float max_d, bool hidden, std::optional<RayHit>& best) {
    if (!n.visible && !hidden) return;
    glm::mat4 world = parent_world * n.local_transform();
    if (n.pick) {
        glm::mat4 inv = glm::inverse(world);
        glm::vec3 lo_o = glm::vec3(inv * glm::vec4(o, 1.0f));
        // Not normalised on purpose. With scale 2 and half extent 0.5, a ray from distance 5
        // becomes origin 2.5 and direction 0.5, so t = (2.5 - 0.5) / 0.5 = 4, the world distance.
        glm::vec3 lo_d = glm::mat3(inv) * d;
        float t = 0.0f;
        const auto& b = *n.pick;
        // The ray parameter is shared between spaces, so t measures world distance along d.
        if (slab(lo_o, lo_d, b.centre - b.half_extents, b.centre + b.half_extents, t) &&
            t <= max_d && (!best || t < best->distance)) {
            best = RayHit{b.tag, t, o + d * t, &n};
        }
    }
    for (const auto& c : n.children()) cast(*c, world, o, d, max_d, hidden, best);
}

}  // namespace

void Scene::update(float dt) {
    time_ += dt;
    update_tree(*root_, dt);
    // The count spans the whole program, so a flagged node outside this scene also causes a walk
    // here.
    if (Node::queued_ > 0) sweep(*root_);  // nothing asked to go: no second walk
}

std::optional<RayHit> Scene::raycast(const glm::vec3& origin, const glm::vec3& direction,
                                     float max_distance, bool include_hidden) const {
    std::optional<RayHit> best;
    float len = glm::length(direction);
    // Without a direction there is no hit; returning here also avoids the division by zero below.
    if (len <= 0.0f) return best;
    cast(*root_, glm::mat4(1.0f), origin, direction / len, max_distance, include_hidden, best);
    return best;
}

}  // namespace tevra::render
