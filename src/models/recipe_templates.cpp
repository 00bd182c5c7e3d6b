// The shop, supermarket and studio templates and the statue plinth.
#include <cctype>

#include "models/recipe_parts.h"

namespace tevra::models {

// Boxes are placed by the centre of their footprint and by their bottom edge, so heights add up
// from the lot: walls from 0.08 reach 2.58, where the roof slab starts. stripes must hold at least
// one colour, since the awning takes an index modulo its size and the front strip and parasols use
// stripes[0].
void _m_shop(ModelKit& k, Node& r, const C& wall, const std::vector<C>& stripes,
             const std::string& text, const C& sign_bg) {
    k.lot(r, 4.0f, 4.0f, PAVING);
    // The shop sits back on the 4 x 4 lot: its body runs from z -1.65 to 0.75, which leaves 1.25
    // in front for the awning and tables.
    const float z0 = -0.45f, fz = z0 + 1.2f;  // box centre and front face
    k.box(r, {3.3f, 2.5f, 2.4f}, {0, 0.08f, z0}, wall);
    k.box(r, {3.45f, 0.18f, 2.55f}, {0, 2.58f, z0}, darken(wall, 0.35f));
    // Shop window with a white frame, and a wooden door with a brass knob.
    k.box(r, {2.0f, 1.1f, 0.05f}, {-0.45f, 0.35f, fz + 0.01f}, WHITE);
    // The glass is smaller than its frame but its face lies 0.025 further out, so a white rim
    // stays visible around it; the door panel works the same way.
    k.box(r, {1.85f, 0.95f, 0.06f}, {-0.45f, 0.42f, fz + 0.03f}, GLASS, 0.15f, 0.2f);
    k.box(r, {0.7f, 1.42f, 0.05f}, {1.05f, 0.08f, fz + 0.01f}, darken(wall, 0.45f));
    k.box(r, {0.6f, 1.34f, 0.06f}, {1.05f, 0.08f, fz + 0.03f}, WOOD);
    k.ball(r, 0.04f, {0.85f, 0.8f, fz + 0.08f}, GOLD, 1.0f, 0.3f, 0.8f);
    // Awning: eight stripes tilted down towards the street.
    const float sw = 3.3f / 8.0f;
    // Each stripe is 0.4125 wide and the centres run from about -1.44 to 1.44; the extra 0.005
    // makes neighbours overlap so no gap shows. Two colours simply alternate.
    for (int i = 0; i < 8; ++i) {
        const C& c = stripes[static_cast<size_t>(i) % stripes.size()];
        Node* s = k.box(r, {sw + 0.005f, 0.05f, 0.7f},
                        {-1.65f + sw * (i + 0.5f), 1.53f, fz + 0.33f}, c, 0.8f);
        turn(s, 0.38f);
    }
    // Hangs at the awning's front edge: the tilt of 0.38 brings that edge to about fz + 0.66, so a
    // new tilt or stripe depth has to move this strip too.
    k.box(r, {3.3f, 0.14f, 0.03f}, {0, 1.29f, fz + 0.66f}, stripes[0], 0.8f);
    // Sign board above the awning.
    k.box(r, {2.7f, 0.52f, 0.08f}, {0, 2.0f, fz + 0.04f}, sign_bg, 0.6f);
    // Text is placed by its centre, unlike boxes: 2.26 is the middle of the board that runs from
    // 2.0 to 2.52.
    sign(k, r, text, {0, 2.26f, fz + 0.12f}, 44.0f);
    // Two street tables with parasols.
    for (float x : {-1.2f, 1.2f}) {
        const float z = 1.55f;
        k.cyl(r, 0.04f, 0.06f, 0.62f, {x, 0.08f, z}, NEAR_BLACK, 8, 0.5f, 0.5f);
        k.cyl(r, 0.3f, 0.3f, 0.04f, {x, 0.7f, z}, WHITE, 14);
        k.cyl(r, 0.02f, 0.02f, 0.6f, {x, 0.74f, z}, rgb(0xdddddd), 6);
        k.cyl(r, 0.0f, 0.62f, 0.28f, {x, 1.22f, z}, stripes[0], 14);
        for (float dx : {-0.38f, 0.38f})
            k.box(r, {0.2f, 0.4f, 0.2f}, {x + dx, 0.08f, z}, NEAR_BLACK, 0.5f, 0.4f);
    }
}

void _m_super(ModelKit& k, Node& r, float w, float d, const C& wall, const C& band,
              const std::string& text, const C& text_c, const C& outline) {
    k.lot(r, w, d, PAVING);
    // The hall takes 52% of the depth and starts 0.3 from the back edge; the rest is car park. For
    // d = 10, hd is 5.2, zc is -2.1 and fz is 0.5, so 4.5 remain in front. The bays need w above
    // 1.8, and the asphalt needs d above about 0.94, to keep a positive size.
    const float hw = w - 0.8f, hd = d * 0.52f, zc = -d / 2 + 0.3f + hd / 2, fz = zc + hd / 2;
    k.box(r, {hw, 2.8f, hd}, {0, 0.08f, zc}, wall);
    k.box(r, {hw + 0.15f, 0.16f, hd + 0.15f}, {0, 2.88f, zc}, darken(wall, 0.3f));
    // The chain's band across the top of the front, its name on it.
    k.box(r, {hw + 0.04f, 0.8f, 0.12f}, {0, 1.95f, fz + 0.02f}, band, 0.6f);
    sign(k, r, text, {0, 2.35f, fz + 0.12f}, 64.0f, text_c, outline);
    // Glass front with mullions and an entrance canopy.
    k.box(r, {hw * 0.75f, 1.55f, 0.06f}, {0, 0.1f, fz + 0.03f}, GLASS, 0.15f, 0.2f);
    // Seven posts make six equal panes, the outer two standing on the edges of the glass.
    for (int i = 0; i <= 6; ++i) {
        float x = -hw * 0.375f + hw * 0.75f * static_cast<float>(i) / 6.0f;
        k.box(r, {0.06f, 1.6f, 0.08f}, {x, 0.08f, fz + 0.05f}, darken(wall, 0.4f));
    }
    k.box(r, {2.4f, 0.1f, 0.9f}, {0, 1.75f, fz + 0.45f}, band, 0.6f);
    // Car park: bay lines, three cars, a trolley row.
    const float pz = fz + (d / 2 - fz) / 2;
    k.box(r, {w - 0.3f, 0.03f, d / 2 - fz - 0.15f}, {0, 0.08f, pz}, ASPHALT);
    for (int i = 0; i <= 6; ++i) {
        float x = -w / 2 + 0.9f + (w - 1.8f) * static_cast<float>(i) / 6.0f;
        line(k, r, {0.06f, 0.012f, 1.3f}, {x, 0.11f, pz});
    }
    const float bay = (w - 1.8f) / 6.0f;
    const C cars[] = {rgb(0xd64545), rgb(0x3f7cd6), rgb(0xf0f0f0)};
    // Bay numbers from 0 to 5, counted from -x; the added half puts a car midway between two
    // lines. For w = 10 a bay is 1.37 wide and the car in slot 0 stands at x -3.42.
    const int slots[] = {0, 2, 5};
    for (int i = 0; i < 3; ++i)
        k.car(r, {-w / 2 + 0.9f + bay * (slots[i] + 0.5f), 0.1f, pz}, cars[i]);
    // The trolleys are 0.3 wide but step only 0.12, so they overlap like a nested row.
    for (int i = 0; i < 4; ++i)
        k.box(r, {0.3f, 0.35f, 0.45f}, {hw / 2 - 0.4f - 0.12f * i, 0.08f, fz + 0.6f + 0.05f * i},
              STEEL, 0.4f, 0.7f);
}

namespace {

void emblem_pad(ModelKit& k, Node& g, const C& main) {
    const C body = rgb(0x2f3140);
    k.rbox(g, {2.2f, 1.0f, 0.45f}, {0, 0.45f, 0}, body, 0.6f);
    for (float x : {-0.85f, 0.85f}) k.rbox(g, {0.7f, 0.95f, 0.44f}, {x, 0.05f, 0}, body, 0.7f);
    // D-pad and the four glowing buttons.
    k.box(g, {0.45f, 0.13f, 0.06f}, {-0.6f, 0.88f, 0.23f}, NEAR_BLACK);
    // The upright bar starts 0.16 lower than the flat one, so both share the centre height 0.945
    // and form a cross.
    k.box(g, {0.13f, 0.45f, 0.06f}, {-0.6f, 0.72f, 0.23f}, NEAR_BLACK);
    const C buttons[] = {rgb(0xff3b3b), rgb(0xffd21f), rgb(0x3ad45a), rgb(0x3a8dff)};
    const V at[] = {
        {0.78f, 0.95f, 0.25f}, {0.6f, 1.1f, 0.25f}, {0.6f, 0.8f, 0.25f}, {0.42f, 0.95f, 0.25f}};
    for (int i = 0; i < 4; ++i) k.ball(g, 0.1f, at[i], buttons[i], 0.6f, 0.4f, 0.0f, 1.6f);
    k.box(g, {0.4f, 0.1f, 0.06f}, {0, 1.1f, 0.23f}, main, 0.5f, 0.0f, 1.2f);
}

void emblem_robot(ModelKit& k, Node& g, const C& main, const C& accent) {
    const C metal = rgb(0xb9c2cc);
    k.rbox(g, {1.6f, 1.3f, 1.2f}, {0, 0.1f, 0}, metal, 0.8f);
    k.box(g, {0.2f, 0.1f, 0.2f}, {0, 0, 0}, NEAR_BLACK);
    for (float x : {-0.38f, 0.38f})
        k.ball(g, 0.17f, {x, 0.85f, 0.58f}, accent, 1.0f, 0.4f, 0.0f, 2.0f);
    k.box(g, {0.8f, 0.16f, 0.05f}, {0, 0.35f, 0.6f}, NEAR_BLACK);
    for (int i = 0; i < 4; ++i)
        k.box(g, {0.05f, 0.17f, 0.06f}, {-0.27f + 0.18f * i, 0.345f, 0.6f}, metal);
    for (float x : {-0.85f, 0.85f}) cyl_x(k, g, 0.2f, 0.16f, {x, 0.75f, 0}, accent, 12);
    k.cyl(g, 0.03f, 0.03f, 0.55f, {0, 1.4f, 0}, NEAR_BLACK, 6);
    k.ball(g, 0.14f, {0, 2.0f, 0}, main, 1.0f, 0.4f, 0.0f, 1.0f);
}

void emblem_cart(ModelKit& k, Node& g, const std::string& name, const C& main, const C& accent) {
    k.box(g, {1.3f, 2.1f, 0.9f}, {0, 0, 0}, DARK);
    for (float x : {-0.67f, 0.67f}) k.box(g, {0.05f, 2.1f, 0.92f}, {x, 0, 0}, accent, 0.6f);
    k.box(g, {1.0f, 0.75f, 0.05f}, {0, 1.1f, 0.46f}, main, 0.5f, 0.0f, 1.6f);
    std::string mono;
    // Takes at most the first two bytes of the name: "pixel" gives "PI", and a shorter name gives
    // what it has. The cast to unsigned char is needed because toupper is undefined for most
    // negative values.
    for (char ch : name.substr(0, 2))
        mono += static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    sign(k, g, mono, {0, 1.47f, 0.52f}, 44.0f, glm::vec4(1.0f));
    Node* deck = k.box(g, {1.3f, 0.1f, 0.45f}, {0, 0.78f, 0.6f}, DARK);
    turn(deck, 0.25f);
    for (int i = 0; i < 5; ++i)
        k.cyl(g, 0.06f, 0.06f, 0.06f, {-0.4f + 0.2f * i, 0.86f, 0.62f}, accent, 10, 0.5f, 0.0f,
              0.8f);
    k.box(g, {1.3f, 0.3f, 0.3f}, {0, 2.1f, 0.3f}, main, 0.5f, 0.0f, 0.6f);
}

}  // namespace

void _m_studio(ModelKit& k, Node& r, const std::string& name, const C& main, const C& accent,
               Emblem roof) {
    k.lot(r, 6.0f, 6.0f, PAVING);
    const V size{5.0f, 4.4f, 4.2f};
    // With these sizes the front face is at z 1.4 and the roof at y 4.48; the facade and roof
    // parts are placed from fz and top, so they follow a change of size.
    const float zc = -0.7f, fz = zc + size.z / 2, top = 0.08f + size.y;
    k.wbox(r, size, {0, 0.08f, zc},
           k.win_mat(rgb(0xdfe3e8), size, 1.1f, rgb(0x4f7fa8), 0.9f, 0.7f, 0.4f));
    k.box(r, {size.x + 0.2f, 0.22f, size.z + 0.2f}, {0, top, zc}, DARK);
    // Glowing strip along the roof edge, a vertical one at the front-right corner.
    k.box(r, {size.x + 0.24f, 0.08f, 0.06f}, {0, top + 0.05f, fz + 0.12f}, main, 0.5f, 0.0f, 2.2f);
    for (float x : {-1.0f, 1.0f})
        k.box(r, {0.06f, 0.08f, size.z + 0.24f}, {x * (size.x / 2 + 0.12f), top + 0.05f, zc}, main,
              0.5f, 0.0f, 2.2f);
    k.box(r, {0.1f, size.y, 0.1f}, {size.x / 2 + 0.02f, 0.08f, fz + 0.02f}, accent, 0.5f, 0.0f,
          2.2f);
    // Door under a canopy.
    k.box(r, {1.2f, 1.6f, 0.06f}, {0, 0.08f, fz + 0.03f}, rgb(0x2b3a4a), 0.15f, 0.2f);
    k.box(r, {2.0f, 0.1f, 1.0f}, {0, 1.8f, fz + 0.5f}, DARK);
    for (float x : {-0.9f, 0.9f})
        k.cyl(r, 0.04f, 0.04f, 1.72f, {x, 0.08f, fz + 0.9f}, STEEL, 6, 0.4f, 0.6f);
    // Name sign over "GAME STUDIO".
    float fs = name.size() <= 6 ? 80.0f : 66.0f;
    k.box(r, {4.4f, 1.5f, 0.06f}, {0, 2.35f, fz + 0.02f}, DARK, 0.5f);
    // Names of up to six bytes get the large font and longer ones a single smaller size, so the
    // length of a name still has to suit the 4.4 wide board.
    sign(k, r, name, {0, 3.35f, fz + 0.1f}, fs, main);
    sign(k, r, "GAME STUDIO", {0, 2.68f, fz + 0.1f}, 40.0f, accent);
    // Arcade cabinet with a glowing screen at the front-left.
    k.box(r, {0.5f, 1.2f, 0.45f}, {-2.3f, 0.08f, 2.2f}, DARK);
    Node* screen = k.box(r, {0.38f, 0.3f, 0.03f}, {-2.3f, 0.85f, 2.44f}, main, 0.5f, 0.0f, 1.8f);
    turn(screen, -0.2f);
    k.box(r, {0.5f, 0.06f, 0.2f}, {-2.3f, 0.68f, 2.52f}, accent, 0.6f);
    // Two developers chatting at the front, two trees behind.
    Node* a = k.person(r, {0.9f, 0.08f, 2.2f}, main, rgb(0x3b2417));
    a->set_yaw(0.6f);
    Node* b = k.person(r, {1.6f, 0.08f, 2.1f}, accent, rgb(0xe0b050), rgb(0x3a4a6b));
    b->set_yaw(-0.7f);
    k.tree(r, {-2.4f, 0.08f, -2.5f}, 0.75f);
    k.tree(r, {2.4f, 0.08f, -2.5f}, 0.75f);
    // Rooftop emblem, leaned back a little so it faces the street.
    Node* g = r.add_new("Emblem");
    // The emblem stands on the roof slab, which is 0.22 thick. The emblem functions build upwards
    // from y 0 in this node's frame, so the tilt leans all their parts as one.
    g->position = {0, top + 0.22f, zc + 0.3f};
    turn(g, -0.15f);
    switch (roof) {
        case Emblem::pad:
            emblem_pad(k, *g, main);
            break;
        case Emblem::robot:
            emblem_robot(k, *g, main, accent);
            break;
        case Emblem::cart:
            emblem_cart(k, *g, name, main, accent);
            break;
    }
}

// The layers end at 0.22, 0.34, 1.64 and 1.86. The last equals PLINTH_TOP, where figure() puts the
// person's feet, so a change of any layer's height has to change that constant too.
void plinth(ModelKit& k, Node& r, const std::string& text) {
    const C cream = rgb(0xeee4cc);
    k.box(r, {3.6f, 0.22f, 3.6f}, {0, 0, 0}, STONE);
    k.box(r, {3.0f, 0.12f, 3.0f}, {0, 0.22f, 0}, lighten(STONE, 0.15f));
    k.box(r, {1.3f, 1.3f, 1.3f}, {0, 0.34f, 0}, cream);
    k.box(r, {1.5f, 0.22f, 1.5f}, {0, 1.64f, 0}, STONE);
    k.box(r, {1.5f, 0.12f, 1.5f}, {0, 0.34f, 0}, STONE);
    sign(k, r, text, {0, 1.02f, 0.665f}, 34.0f, rgb(0x4a2c17), rgb(0x2a180c));
    for (float x : {-1.45f, 1.45f})
        for (float z : {-1.45f, 1.45f}) k.bush(r, {x, 0.22f, z}, 0.9f);
}

Node* figure(ModelKit& k, Node& r, const C& shirt, const C& hair, const C& pants, const C& skin) {
    Node* f = k.person(r, {0, PLINTH_TOP, 0}, shirt, hair, pants, skin);
    // The scale also applies to parts added to the node later: an offset of 0.1 becomes 0.26 in
    // the scene.
    f->scale = V(2.6f);
    return f;
}

}  // namespace tevra::models
