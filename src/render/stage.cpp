/*
 * Steps a stage's scene and draws it off-screen, and fills a stage with a demonstration scene.
 * build_showcase sets the camera, sun, fog and quality, then hangs shapes, a label and rain under
 * the scene's root with the help of graded and add_mesh. It draws nothing itself: shoot later
 * advances that scene and renders it through the same stage's viewport, camera and lights.
 */
#include "render/stage.h"

#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "render/particles.h"

namespace tevra::render {

// A frame count below 1 is treated as 1. Each step updates before it draws, so even the first
// picture is dt into the scene; 3 frames at 1/60 advance it by 0.05 s. Every frame goes to the
// same target and only the last is read back.
Image Stage::shoot(Renderer& r, int width, int height, int frames, float dt) {
    RenderTarget target;
    if (!target.create(width, height, r.garbage())) return {};
    for (int i = 0; i < std::max(1, frames); ++i) {
        scene.update(dt);
        r.set_time(scene.time());
        r.render(viewport, scene, camera, env, sun, target.output());
    }
    return target.read();
}

namespace {

// Vertical gradient in the vertex colours, so the shapes show the vertex-colour path.
MeshData graded(MeshData d, const glm::vec4& bottom, const glm::vec4& top) {
    auto [lo, hi] = d.bounds();
    // Old colours go first, so there is exactly one per position afterwards.
    d.colours.clear();
    for (const auto& p : d.positions) {
        // A flat shape would divide by zero, so it takes the bottom colour throughout. With y from
        // -1.5 to 1.5, a vertex at 0 gets 0.5.
        float t = hi.y > lo.y ? (p.y - lo.y) / (hi.y - lo.y) : 0.0f;
        d.colours.push_back(glm::mix(bottom, top, t));
    }
    return d;
}

Node* add_mesh(Node& parent, MeshData d, MaterialPtr m, const glm::vec3& pos) {
    Node* n = parent.add_new();
    n->mesh = make_mesh(std::move(d), std::move(m));
    n->position = pos;
    return n;
}

}  // namespace

// Expects a fresh stage: nodes are added to the root and none removed, so a second call would
// double them.
void build_showcase(Stage& s) {
    s.camera.position = {-7.0f, 5.5f, 20.0f};
    s.camera.fov_y_deg = 62.0f;
    s.camera.look_at({1.0f, 3.4f, 0.0f});
    s.sun.pitch_deg = -19.0f;
    s.sun.yaw_deg = 196.0f;  // low in front of the camera, to the left, so its disc shows
    s.env.fog_density = 0.006f;
    s.viewport.quality = Quality::level(2);
    Node& root = s.scene.root();

    auto ground = make_material(hex("#6fae4a"), 0.95f);
    ground->cast_shadow = false;  // nothing lies below it: skip it in the shadow map
    add_mesh(root, plane_data({160.0f, 160.0f}), ground, {0, 0, 0});

    auto vc = make_material(glm::vec4(1.0f), 0.6f);
    vc->vertex_colour = true;
    // The height is half the box's 3 units, which stands a shape centred on its origin on the
    // ground at y 0.
    add_mesh(root, graded(box_data({3, 3, 3}), hex("#d9573b"), hex("#f7c25a")), vc,
             {-5.0f, 1.5f, 0});
    Node* ball = add_mesh(root, graded(sphere_data(1.6f, 24, 12), hex("#2f6fd0"), hex("#9fe0ff")),
                          vc, {0.0f, 1.6f, -2.0f});
    ball->on_update = [](Node& n, float dt) {
        // The angle is in radians, so the ball turns one radian a second, a full turn in about 6.3
        // s whatever the frame rate.
        n.rotation = glm::angleAxis(dt, glm::vec3(0, 1, 0)) * n.rotation;
    };
    add_mesh(root, graded(cylinder_data(0.0f, 1.5f, 3.2f, 20), hex("#3c8f3a"), hex("#b6e36b")), vc,
             {5.0f, 1.6f, 0.5f});
    auto metal = make_material(hex("#c9c3b5"), 0.25f, 0.9f);
    add_mesh(root, cylinder_data(0.6f, 0.6f, 5.0f, 20), metal, {2.6f, 2.5f, -6.0f});

    // A receding row of pillars fades into the fog.
    auto stone = make_material(hex("#e6dcc6"), 0.8f);
    // The first pillar stands at x -10, z -8 and the last at x -5.8, z -71.
    for (int i = 0; i < 8; ++i)
        add_mesh(
            root, box_data({1.2f, 4.0f, 1.2f}), stone,
            {-10.0f + static_cast<float>(i) * 0.6f, 2.0f, -8.0f - static_cast<float>(i) * 9.0f});

    // Emissive neon bar: bright enough to bloom.
    auto neon = make_material(hex("#ff4fa3"), 0.4f, 0.0f, 4.0f);
    // The bar's underside is at 3.18 - 0.175 = 3.005, just above the box's top at 3, so the two
    // faces don't coincide.
    add_mesh(root, box_data({3.4f, 0.35f, 0.35f}), neon, {-5.0f, 3.18f, 0.4f});

    auto glass =
        make_material(glm::vec4(hex("#6fc3ff").r, hex("#6fc3ff").g, hex("#6fc3ff").b, 0.4f), 0.1f);
    add_mesh(root, box_data({2.4f, 2.4f, 2.4f}), glass, {1.8f, 1.2f, 4.5f});

    Node* label = root.add_new("Label");
    label->position = {0.0f, 6.3f, -2.0f};
    label->label = std::make_unique<Label>();
    label->label->text = "Tevra 3D\nÀÉÍÏÑÇ l·l €";
    label->label->font_size = 64.0f;
    label->label->pixel_size = 0.014f;
    label->label->colour = hex("#ffd23f");
    label->label->outline = 14.0f;
    label->label->outline_colour = hex("#1b1b2a");
    label->label->billboard = true;

    // Lifetime, speed and height belong together: 20 units a second for 0.9 s is about 18 units,
    // enough to reach the ground from 17. Zero gravity keeps the speed constant.
    EmitterParams rain;
    rain.amount = 900;
    rain.lifetime = 0.9f;
    rain.box_extents = {18.0f, 1.0f, 14.0f};
    rain.direction = {0.15f, -1.0f, 0.0f};
    rain.spread_deg = 3.0f;
    rain.speed_min = rain.speed_max = 20.0f;
    rain.gravity = {0, 0, 0};
    rain.preprocess = 0.9f;
    rain.colour_start = glm::vec4(0.85f, 0.9f, 1.0f, 0.3f);
    rain.colour_end = glm::vec4(0.85f, 0.9f, 1.0f, 0.3f);
    auto drop = make_material(glm::vec4(1.0f, 1.0f, 1.0f, 0.99f));
    drop->unshaded = true;
    drop->transparent = true;
    Node* rain_node = root.add_new("Rain");
    rain_node->position = {0.0f, 17.0f, 4.0f};
    rain_node->emitter = std::make_unique<Emitter>(
        rain, make_mesh(box_data({0.025f, 0.8f, 0.025f}), nullptr), drop, 7);
}

}  // namespace tevra::render
