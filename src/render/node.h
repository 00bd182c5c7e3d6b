#pragma once
// Scene graph: nodes with a transform, children and optional content (a mesh, many instances
// of it, a label, a particle emitter, a picking box). The scene owns the root; nodes own their
// children. Frame callbacks run in `Scene::update`; a node can ask to be removed from there.
#include <functional>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "render/label.h"
#include "render/layer.h"
#include "render/mesh.h"

namespace tevra::render {

class Emitter;

// Many copies of a node's mesh, each with its own transform (in the node's space) and colour
// (multiplied into the material). One draw call per surface for all of them; the lists are
// streamed to the GPU every frame, so callers just edit them.
struct Instances {
    std::vector<glm::mat4> transforms;
    std::vector<glm::vec4> colours;  // empty = white; else one per transform (sRGB)
};

// Box body for ray picking, in the node's space, tagged with the caller's value.
struct PickBox {
    glm::vec3 centre{0.0f};
    glm::vec3 half_extents{0.5f};
    long long tag = 0;
};

class Node {
  public:
    explicit Node(std::string name = "");
    virtual ~Node();
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;

    // Nodes alive anywhere in the program (scenes, model caches, detached subtrees).
    static int live_count() { return live_; }
    // This node and all its descendants.
    int subtree_size() const;

    std::string name;
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 scale{1.0f};
    bool visible = true;
    // The frame breakdown's layer of this subtree; none takes the parent's.
    std::optional<Layer> layer;

    MeshPtr mesh;
    MaterialPtr material_override;  // replaces every surface's material when set
    std::shared_ptr<Instances> instances;
    std::unique_ptr<Label> label;
    std::unique_ptr<Emitter> emitter;
    std::optional<PickBox> pick;
    std::function<void(Node&, float dt)> on_update;

    // Rotation from Euler angles in radians, applied as yaw (y), then pitch (x), then roll (z).
    void set_euler(const glm::vec3& radians);
    glm::vec3 euler() const;
    void set_yaw(float radians) { set_euler({0.0f, radians, 0.0f}); }

    Node* add(std::unique_ptr<Node> child);
    template <class... A>
    Node* add_new(A&&... args) {
        return add(std::make_unique<Node>(std::forward<A>(args)...));
    }
    // Detaches `child` and hands it back (nullptr when it is not a child of this node).
    std::unique_ptr<Node> remove(Node* child);
    void clear_children();
    // Removal at the end of the current scene update (safe from inside callbacks).
    void queue_free() {
        if (!free_queued_) ++queued_;
        free_queued_ = true;
    }
    bool free_queued() const { return free_queued_; }

    Node* parent() const { return parent_; }
    const std::vector<std::unique_ptr<Node>>& children() const { return children_; }
    Node* find(const std::string& child_name, bool recursive = true) const;

    glm::mat4 local_transform() const;
    glm::mat4 world_transform() const;
    // True when this node and all its parents are visible.
    bool visible_in_tree() const;

    // Deep copy of this subtree; meshes, materials and instances are shared, labels,
    // emitters and callbacks copied.
    std::unique_ptr<Node> clone() const;

  private:
    friend class Scene;
    // Main thread only, like the rest of the scene graph.
    static inline int live_ = 0;
    static inline int queued_ = 0;  // nodes asked to go and not yet gone: the sweep's cue
    Node* parent_ = nullptr;
    std::vector<std::unique_ptr<Node>> children_;
    bool free_queued_ = false;
};

using NodePtr = std::unique_ptr<Node>;

// Nearest picking box hit by a ray.
struct RayHit {
    long long tag = 0;
    float distance = 0.0f;
    glm::vec3 point{0.0f};
    const Node* node = nullptr;
};

// The world: a root node, frame updates and ray picking.
class Scene {
  public:
    Scene();
    ~Scene();
    Node& root() { return *root_; }
    const Node& root() const { return *root_; }

    // Runs every node's callback (parents before children), advances emitters, then removes
    // the nodes that asked to go.
    void update(float dt);
    // Nearest picking box along the ray (direction need not be unit); hidden subtrees are
    // skipped unless asked.
    std::optional<RayHit> raycast(const glm::vec3& origin, const glm::vec3& direction,
                                  float max_distance = 1e30f, bool include_hidden = false) const;

    float time() const { return time_; }

  private:
    NodePtr root_;
    float time_ = 0.0f;
};

}  // namespace tevra::render
