// The Sagrada Família, drawn by construction phase: the church body always, the three
// facades in turn, then the crossing towers, the apse tower and at last the central tower.
// A crane works on it until the last phase.
#include <cmath>
#include <glm/gtc/constants.hpp>

#include "models/library.h"

namespace tevra::models {

namespace {

const glm::vec4 TOWER = rgb(0xcfb487);
const glm::vec4 DOOR = rgb(0x2a2522);

// A slightly tapering body for 72 % of the height, three darker rings, a conical spire and
// two mosaic pinnacle balls.
void _tower(ModelKit& k, Node& p, const glm::vec3& pos, float h, float r) {
    float body = h * 0.72f;
    k.cyl(p, r * 0.72f, r, body, pos, TOWER, 12);
    // Louvred openings up the body, towards the street and the sides.
    for (int i = 0; i < 4; ++i) {
        float a = glm::half_pi<float>() * static_cast<float>(i);
        glm::vec3 dir(std::sin(a), 0, std::cos(a));
        for (float f : {0.45f, 0.65f}) {
            float rr = glm::mix(r, r * 0.72f, f + 0.05f);
            Node* slit = k.box(p, {r * 0.28f, body * 0.12f, 0.05f},
                               pos + dir * rr + glm::vec3(0, body * f, 0), rgb(0x3b3128));
            slit->set_yaw(a);
        }
    }
    for (float f : {0.35f, 0.55f, 0.75f}) {
        float rr = glm::mix(r, r * 0.72f, f) + 0.03f;
        k.cyl(p, rr, rr, std::max(0.12f, h * 0.012f), pos + glm::vec3(0, body * f, 0),
              darken(TOWER, 0.28f), 12);
    }
    float spire = h * 0.22f;
    k.cyl(p, 0.0f, r * 0.72f, spire, pos + glm::vec3(0, body, 0), lighten(TOWER, 0.15f), 12);
    MaterialPtr tiles = k.tren(rgb(0xc8352f), rgb(0xf2c230), rgb(0xf4f1ea), rgb(0x2f9c95), 0.07f);
    float top = body + spire;
    k.ballm(p, r * 0.42f, pos + glm::vec3(0, top - r * 0.1f, 0), tiles);
    k.ballm(p, r * 0.26f, pos + glm::vec3(0, top + r * 0.5f, 0), tiles);
}

// Height of a tower's topmost pinnacle ball, standing on the lot.
float tower_top(float h, float r) {
    return 0.08f + h * 0.94f + r * 0.76f;
}

void stump(ModelKit& k, Node& p, const glm::vec3& pos, float h, float r) {
    float sh = h * 0.25f;
    k.cyl(p, r * 0.95f, r, sh, pos, TOWER, 12);
    k.cyl(p, r * 0.98f, r * 0.98f, 0.12f, pos + glm::vec3(0, sh * 0.6f, 0), darken(TOWER, 0.28f),
          12);
}

// Four towers in a row along `along`, the two middle ones 1.5 taller, with a dark door in
// front; `out` is the facade's outward direction.
void facade(ModelKit& k, Node& root, const glm::vec3& centre, const glm::vec3& along,
            const glm::vec3& out, float h, bool built) {
    Node* g = root.add_new(built ? "Facade" : "FacadeStumps");
    const float r = 0.42f;
    for (int i = 0; i < 4; ++i) {
        float t = (static_cast<float>(i) - 1.5f) * 0.92f;
        float th = i == 1 || i == 2 ? h + 1.5f : h;
        glm::vec3 pos = centre + along * t;
        if (built)
            _tower(k, *g, pos, th, r);
        else
            stump(k, *g, pos, th, r);
    }
    // Portal: a stone frame with the dark door in it, facing out.
    glm::vec3 size = glm::abs(along) * 1.5f + glm::abs(out) * 0.3f + glm::vec3(0, 3.2f, 0);
    k.box(*g, size, centre + out * 0.25f, lighten(TOWER, 0.1f));
    glm::vec3 door = glm::abs(along) * 0.9f + glm::abs(out) * 0.1f + glm::vec3(0, 2.3f, 0);
    k.box(*g, door, centre + out * 0.42f, DOOR);
    k.roof(*g, size.x, 1.3f, size.z, centre + out * 0.25f + glm::vec3(0, 3.2f, 0),
           lighten(TOWER, 0.1f), along.x != 0.0f);
}

void crane(ModelKit& k, Node& root, const glm::vec3& pos) {
    Node* g = root.add_new("Crane");
    g->position = pos;
    const glm::vec4 yellow = rgb(0xf2c21b);
    k.box(*g, {1.0f, 0.5f, 1.0f}, {}, rgb(0x8d8d8d));
    k.box(*g, {0.36f, 20.0f, 0.36f}, {}, yellow, 0.6f, 0.3f);
    // Lattice braces every two units show it is a truss, not a pole.
    for (int i = 1; i < 10; ++i) {
        Node* b = k.box(*g, {0.5f, 0.05f, 0.05f}, {0, 2.0f * static_cast<float>(i), 0.19f}, yellow);
        b->set_euler({0, 0, 0.6f});
    }
    Node* top = g->add_new("Jib");
    top->position = {0, 20.0f, 0};
    top->set_yaw(0.6f);
    k.box(*top, {0.9f, 0.7f, 0.8f}, {0.0f, -0.6f, 0.55f}, rgb(0xf4f1ea));
    k.box(*top, {10.0f, 0.3f, 0.3f}, {-3.6f, 0.0f, 0.0f}, yellow, 0.6f, 0.3f);
    k.box(*top, {0.3f, 1.4f, 0.3f}, {0.0f, 0.0f, 0.0f}, yellow, 0.6f, 0.3f);
    k.box(*top, {1.2f, 0.8f, 0.8f}, {3.4f, -0.5f, 0.0f}, rgb(0x7a7a7a));
    k.box(*top, {0.04f, 5.0f, 0.04f}, {-6.5f, -5.0f, 0.0f}, rgb(0x333333));
    k.box(*top, {0.3f, 0.25f, 0.3f}, {-6.5f, -5.25f, 0.0f}, rgb(0xd03a2a));
}

}  // namespace

void sagrada_familia(ModelKit& k, Node& root, float w, float d, int phase) {
    phase = std::clamp(phase, 0, 5);
    k.lot(root, w, d, STONE_CREAM);
    const float nave_z = 0.4f, cross_z = -0.8f, apse_z = -3.4f;
    const glm::vec4 purple = rgb(0x6a4c9c), red = rgb(0xb8433a);

    glm::vec3 nave(3.6f, 6.0f, 7.6f);
    k.wbox(root, nave, {0, 0.08f, nave_z}, k.win_mat(OCHRE, nave, 2.0f, purple, 0.9f, 0.0f, 0.8f));
    k.roof(root, nave.x + 0.2f, 1.8f, nave.z, {0, 6.08f, nave_z}, darken(OCHRE, 0.2f), false);
    glm::vec3 transept(8.4f, 5.6f, 3.0f);
    k.wbox(root, transept, {0, 0.08f, cross_z},
           k.win_mat(OCHRE, transept, 2.0f, red, 0.9f, 0.0f, 0.8f));
    k.roof(root, transept.x, 1.6f, transept.z + 0.2f, {0, 5.68f, cross_z}, darken(OCHRE, 0.2f),
           true);
    k.cyl(root, 1.5f, 1.5f, 5.2f, {0, 0.08f, apse_z}, OCHRE, 16);
    k.cyl(root, 0.0f, 1.65f, 2.4f, {0, 5.28f, apse_z}, darken(OCHRE, 0.2f), 16);
    // Pinnacles round the apse.
    for (int i = 0; i < 7; ++i) {
        float a = glm::pi<float>() * (0.15f + 0.7f * static_cast<float>(i) / 6.0f);
        k.cyl(root, 0.0f, 0.18f, 1.6f, {std::cos(a) * 1.45f, 5.0f, apse_z - std::sin(a) * 1.45f},
              TOWER, 6);
    }

    facade(k, root, {4.55f, 0.08f, cross_z}, {0, 0, 1}, {1, 0, 0}, 13.0f, phase >= 0);
    facade(k, root, {-4.55f, 0.08f, cross_z}, {0, 0, 1}, {-1, 0, 0}, 13.0f, phase >= 1);
    facade(k, root, {0.0f, 0.08f, nave_z + 3.8f + 0.35f}, {1, 0, 0}, {0, 0, 1}, 15.0f, phase >= 2);

    if (phase >= 3) {
        Node* g = root.add_new("CrossingTowers");
        for (float x : {-1.15f, 1.15f})
            for (float z : {-1.15f, 1.15f}) _tower(k, *g, {x, 0.08f, cross_z + z}, 18.0f, 0.5f);
    }
    if (phase >= 4) {
        Node* g = root.add_new("ApseTower");
        _tower(k, *g, {0, 0.08f, apse_z}, 18.5f, 0.55f);
        k.ball(*g, 0.42f, {0, tower_top(18.5f, 0.55f) + 0.4f, apse_z}, rgb(0xfff2a8), 1.0f, 0.4f,
               0.0f, 2.0f);
    }
    if (phase >= 5) {
        Node* g = root.add_new("CentralTower");
        _tower(k, *g, {0, 0.08f, cross_z}, 23.0f, 0.78f);
        glm::vec3 c(0, tower_top(23.0f, 0.78f) + 0.6f, cross_z);
        const glm::vec4 white = rgb(0xffffff);
        k.box(*g, {0.16f, 1.3f, 0.16f}, c - glm::vec3(0, 0.65f, 0), white, 0.4f, 0.0f, 0.8f);
        k.box(*g, {0.9f, 0.16f, 0.16f}, c + glm::vec3(0, 0.15f, 0), white, 0.4f, 0.0f, 0.8f);
        k.box(*g, {0.16f, 0.16f, 0.9f}, c + glm::vec3(0, 0.15f, 0), white, 0.4f, 0.0f, 0.8f);
    } else {
        crane(k, root, {w / 2 - 0.9f, 0.08f, -d / 2 + 0.9f});
    }
}

}  // namespace tevra::models
