// The modernist landmarks (group `TevraModels`): compact, exaggerated versions of the
// buildings, with broken-tile mosaic where the real ones have it. The Sagrada Família has its
// own file, and the lower, later ones are in models_tevra_more.cpp.
#include "models/models_tevra.h"

#include <cmath>
#include <glm/gtc/constants.hpp>

namespace tevra::models {

using namespace tevra_parts;

namespace tevra_parts {

// The box stops half a width short of the full height and a disc of radius w / 2 centred on its
// top edge makes the round head, so the whole door is exactly h tall. With w 1.0 and h 2.0 the box
// is 1.5 high and the arch peaks at 2.0. h has to be greater than w / 2, or the box height drops
// to zero or below.
void arch_door(ModelKit& k, Node& p, const glm::vec3& base, float w, float h, const glm::vec4& c) {
    k.box(p, {w, h - w / 2, 0.08f}, base, c);
    disc(k, p, w / 2, 0.08f, base + glm::vec3(0, h - w / 2, 0), c, 12);
}

// The extra 0.06 in width and depth makes the band stand 0.03 proud of the wall on all four sides;
// at the wall's own size the faces would coincide and flicker. y counts from centre, not from the
// wall's foot.
void band(ModelKit& k, Node& p, float w, float d, float y, float h, const MaterialPtr& m,
          const glm::vec3& centre) {
    k.wbox(p, {w + 0.06f, h, d + 0.06f}, centre + glm::vec3(0, y, 0), m);
}

// A quarter turn about x lays the cylinder's axis along z, so the flat face looks to the front and
// depth runs into the wall. The result suits walls facing +z or -z.
Node* disc(ModelKit& k, Node& p, float r, float depth, const glm::vec3& centre, const glm::vec4& c,
           int segs) {
    Node* n = k.cyl(p, r, r, depth, centre, c, segs);
    // Set again after cyl so that the node's own origin, which the turn pivots on, lies exactly at
    // centre.
    n->position = centre;
    n->set_euler({glm::half_pi<float>(), 0.0f, 0.0f});
    return n;
}

}  // namespace tevra_parts

namespace {

// The body is centred at z -0.3, and that offset is repeated in the bands, windows, door, roof
// edge and turrets. Moving the house means changing it in all of them.
void casa_vicens(ModelKit& k, Node& root, float w, float d) {
    k.lot(root, w, d, rgb(0xd9cfb8));
    const float bw = 3.8f, bd = 3.4f, bh = 4.2f;
    k.box(root, {bw, bh, bd}, {0, 0.08f, -0.3f}, BRICK);
    auto tiles = k.tren(GREEN_TILE, WHITE_TILE, YELLOW_TILE, GREEN_TILE, 0.12f);
    for (float y : {0.9f, 2.1f, 3.3f}) band(k, root, bw, bd, y, 0.35f, tiles, {0, 0, -0.3f});
    // Chequered top course and a flat roof edge.
    band(k, root, bw, bd, bh - 0.25f, 0.33f,
         k.tren(WHITE_TILE, GREEN_TILE, WHITE_TILE, GREEN_TILE, 0.2f), {0, 0, -0.3f});
    // The slab rests on the wall top at bh + 0.08 = 4.28, the same height where the chequered
    // course ends (3.95 + 0.33).
    k.box(root, {bw + 0.2f, 0.12f, bd + 0.2f}, {0, bh + 0.08f, -0.3f}, darken(BRICK, 0.2f));
    const glm::vec4 win = rgb(0x1f4d35);
    k.windows(root, bw, bd, 1.6f, 3, 2, 0.45f, 0.6f, win, {0, 0.08f, -0.3f});
    k.windows(root, bw, bd, 2.8f, 3, 2, 0.45f, 0.6f, win, {0, 0.08f, -0.3f});
    k.box(root, {0.8f, 1.1f, 0.08f}, {0, 0.08f, -0.3f + bd / 2 + 0.02f}, IRON);
    // Four mosaic turrets with green cones and gold finials.
    auto turret = k.tren(GREEN_TILE, WHITE_TILE, YELLOW_TILE, RED_TILE, 0.09f);
    // Turrets stand centred on the body's corners. Their feet at bh + 0.1 are sunk into the roof
    // slab, whose top is at bh + 0.2, and the parts stack from there: shaft to bh + 1.2, cone to
    // bh + 2.1, finial at the tip.
    for (float x : {-bw / 2, bw / 2})
        for (float z : {-0.3f - bd / 2, -0.3f + bd / 2}) {
            k.cylm(root, 0.32f, 0.32f, 1.1f, {x, bh + 0.1f, z}, turret, 12);
            k.cyl(root, 0.0f, 0.4f, 0.9f, {x, bh + 1.2f, z}, GREEN_TILE, 12, 0.4f);
            k.ball(root, 0.09f, {x, bh + 2.15f, z}, GOLD, 1.0f, 0.3f, 0.8f);
        }
    // Iron railing with green balls along the street.
    float rz = d / 2 - 0.35f;
    k.box(root, {w - 0.6f, 0.05f, 0.05f}, {0, 0.75f, rz}, IRON, 0.5f, 0.6f);
    // Nine posts make eight gaps, hence the division by 8: the first and last posts land on the
    // ends of the rail, which is w - 0.6 long. On a lot 8 wide they run from -3.7 to 3.7, 0.925
    // apart.
    for (int i = 0; i < 9; ++i) {
        float x = -w / 2 + 0.3f + (w - 0.6f) * static_cast<float>(i) / 8.0f;
        k.box(root, {0.05f, 0.8f, 0.05f}, {x, 0.08f, rz}, IRON, 0.5f, 0.6f);
        k.ball(root, 0.08f, {x, 0.92f, rz}, GREEN_TILE, 1.0f, 0.4f);
    }
    k.palm(root, {-w / 2 + 0.7f, 0.08f, 1.6f}, 0.9f);
    k.palm(root, {w / 2 - 1.2f, 0.08f, 1.5f}, 0.8f);
}

void palau_guell(ModelKit& k, Node& root, float w, float d) {
    k.lot(root, w, d, STONE);
    const glm::vec4 grey = rgb(0x8e8a84);
    // fz is the plane of the front wall, half the depth ahead of the body's centre at z 0.1. The
    // front details are placed relative to it, so they follow a change of bd.
    const float bw = 4.6f, bd = 4.2f, bh = 5.2f, fz = 0.1f + bd / 2;
    k.box(root, {bw, bh, bd}, {0, 0.08f, 0.1f}, grey);
    k.box(root, {bw + 0.16f, 0.18f, bd + 0.16f}, {0, bh + 0.08f, 0.1f}, darken(grey, 0.2f));
    // Two iron arched doors with the red-and-yellow shield between them.
    for (float x : {-1.2f, 1.2f}) arch_door(k, root, {x, 0.08f, fz + 0.02f}, 1.0f, 2.0f, IRON);
    k.box(root, {0.5f, 1.2f, 0.06f}, {0, 0.9f, fz + 0.03f}, YELLOW_TILE, 0.6f);
    // Stripes sit at -0.18, -0.06, 0.06 and 0.18, inside the 0.5 wide shield. Being a little
    // deeper and further forward, they stand 0.015 in front of the yellow.
    for (int i = 0; i < 4; ++i)
        k.box(root, {0.07f, 1.2f, 0.07f},
              {-0.18f + 0.12f * static_cast<float>(i), 0.9f, fz + 0.04f}, RED_TILE, 0.6f);
    // Gallery of eight slim columns on the first floor.
    k.box(root, {bw - 0.4f, 1.5f, 0.3f}, {0, 2.55f, fz - 0.2f}, DARK_OPENING);
    k.column_row(root, 8, bw - 0.7f, fz, 1.4f, 0.07f, rgb(0xbdb6a9), 2.55f);
    k.box(root, {bw, 0.14f, 0.36f}, {0, 2.45f, fz}, darken(grey, 0.15f));
    k.windows(root, bw, bd, 4.4f, 5, 0, 0.4f, 0.7f, rgb(0x2c3a44), {0, 0.08f, 0.1f}, false);
    // Roof of mosaic chimneys round a central cone with an iron spike and a gold ball.
    const MaterialPtr palettes[3] = {
        k.tren(RED_TILE, YELLOW_TILE, WHITE_TILE, BLUE_TILE, 0.08f),
        k.tren(GREEN_TILE, WHITE_TILE, BLUE_TILE, YELLOW_TILE, 0.08f),
        k.tren(rgb(0xe07b39), WHITE_TILE, GREEN_TILE, rgb(0x7b4fa0), 0.08f)};
    // Top of the cornice: the wall ends at bh + 0.08 and the cornice adds 0.18.
    float top = bh + 0.26f;
    // Shaft and cap take neighbouring palettes, so they differ on each chimney. Adjacent shafts
    // differ too, even where the ring closes: chimney 7 uses palette 1 and chimney 0 uses palette
    // 0. A count such as 7 would put palette 0 side by side there.
    for (int i = 0; i < 8; ++i) {
        float a = glm::two_pi<float>() * static_cast<float>(i) / 8.0f;
        glm::vec3 c(std::cos(a) * 1.5f, top, 0.1f + std::sin(a) * 1.35f);
        k.cylm(root, 0.16f, 0.22f, 0.9f, c, palettes[i % 3], 10);
        k.ballm(root, 0.24f, c + glm::vec3(0, 1.0f, 0), palettes[(i + 1) % 3], 1.2f);
    }
    auto cone = k.tren(WHITE_TILE, rgb(0xd9d4c8), BLUE_TILE, WHITE_TILE, 0.1f);
    k.cylm(root, 0.0f, 0.75f, 2.6f, {0, top, 0.1f}, cone, 16);
    // The spike starts 0.2 below the cone's tip, where the cone is still about as thick as the
    // spike, so no gap shows at the join.
    k.cyl(root, 0.03f, 0.05f, 1.0f, {0, top + 2.4f, 0.1f}, IRON, 6, 0.4f, 0.7f);
    k.ball(root, 0.14f, {0, top + 3.45f, 0.1f}, GOLD, 1.0f, 0.3f, 0.8f);
}

void park_guell(ModelKit& k, Node& root, float w, float d) {
    k.box(root, {w, 0.08f, d}, {}, rgb(0x8fbf62));
    const glm::vec4 ochre_wall = rgb(0xb98b5e);
    auto icing = k.tren(rgb(0xf3ead0), WHITE_TILE, rgb(0xe5d6b0), rgb(0xc9b28a), 0.14f);
    auto dragon = k.tren(GREEN_TILE, YELLOW_TILE, BLUE_TILE, rgb(0xe07b39), 0.08f);
    // Two gatehouses at the front with icing roofs topped by red-and-white mushrooms.
    for (int side = 0; side < 2; ++side) {
        // Both gatehouses share the same build; side 1, on the right, also gets the tower further
        // down.
        float x = side == 0 ? -2.7f : 2.7f;
        glm::vec3 c(x, 0.08f, 2.6f);
        k.box(root, {1.8f, 1.8f, 1.8f}, c, ochre_wall);
        arch_door(k, root, c + glm::vec3(0, 0, 0.92f), 0.5f, 1.0f);
        // The roof starts 0.2 below the top of the 1.8 high walls and overhangs them by 0.15 per
        // side, which hides the wall's upper edge.
        k.rbox(root, {2.1f, 1.0f, 2.1f}, c + glm::vec3(0, 1.6f, 0), rgb(0xf3ead0), 0.55f);
        k.cylm(root, 0.0f, 0.95f, 1.0f, c + glm::vec3(0, 2.2f, 0), icing, 14);
        k.cyl(root, 0.12f, 0.16f, 0.5f, c + glm::vec3(0, 3.0f, 0), WHITE_TILE, 8);
        k.ball(root, 0.36f, c + glm::vec3(0, 3.55f, 0), RED_TILE, 0.6f, 0.4f);
        // The dots lie on the flattened cap, 0.24 out and 0.15 above its centre. On a full sphere
        // of radius 0.36 they would vanish inside it, as their far side reaches just 0.283 + 0.07
        // = 0.353 from the centre.
        for (int i = 0; i < 5; ++i) {
            float a = glm::two_pi<float>() * static_cast<float>(i) / 5.0f;
            k.ball(root, 0.07f, c + glm::vec3(std::cos(a) * 0.24f, 3.7f, std::sin(a) * 0.24f),
                   WHITE_TILE);
        }
        if (side == 1) {
            // The tower with the blue-and-white chequer and the four-armed cross.
            glm::vec3 t = c + glm::vec3(-0.6f, 0, -0.6f);
            k.cylm(root, 0.3f, 0.4f, 3.6f, t,
                   k.tren(BLUE_TILE, WHITE_TILE, BLUE_TILE, WHITE_TILE, 0.12f), 12);
            k.box(root, {0.08f, 0.6f, 0.08f}, t + glm::vec3(0, 3.6f, 0), WHITE_TILE);
            // Two bars crossing at right angles at the same height give the four arms, so the
            // cross reads from the front and from the side.
            k.box(root, {0.44f, 0.08f, 0.08f}, t + glm::vec3(0, 3.85f, 0), WHITE_TILE);
            k.box(root, {0.08f, 0.08f, 0.44f}, t + glm::vec3(0, 3.85f, 0), WHITE_TILE);
        }
    }
    // Stepped stair up the middle with the mosaic dragon.
    for (int i = 0; i < 6; ++i)
        k.box(root, {2.2f, 0.3f * static_cast<float>(i + 1), 0.5f},
              {0, 0.08f, 2.4f - 0.5f * static_cast<float>(i)}, rgb(0xd8c9a6));
    Node* body = k.ballm(root, 0.45f, {0, 0.95f, 1.7f}, dragon, 0.7f);
    // Stretches the body along z, down the line of the stair. The scale is written after the call,
    // so it replaces whatever scale the node had.
    body->scale = {0.7f, 0.5f, 1.5f};
    k.ballm(root, 0.24f, {0, 1.25f, 2.4f}, dragon);
    // The eyes are about 0.24 from the head's centre, equal to its radius, so half of each ball
    // shows. Resizing the head means moving them.
    k.ball(root, 0.05f, {-0.1f, 1.33f, 2.6f}, DARK_OPENING);
    k.ball(root, 0.05f, {0.1f, 1.33f, 2.6f}, DARK_OPENING);
    // Terrace on 21 columns at the back, its edge a serpentine mosaic bench.
    const float ty = 2.2f, tz = -1.9f;
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 7; ++c)
            k.cyl(root, 0.14f, 0.18f, ty, {-3.0f + c * 1.0f, 0.08f, tz - 1.0f + r * 1.0f},
                  rgb(0xe2d5b8), 10);
    // The slab's underside is at ty while the columns reach ty + 0.08, so their heads end inside
    // it. Its top, ty + 0.3, is where the bench stands.
    k.box(root, {7.4f, 0.3f, 3.2f}, {0, ty, tz}, rgb(0xd8c9a6));
    auto bench = k.tren(WHITE_TILE, BLUE_TILE, YELLOW_TILE, GREEN_TILE, 0.07f);
    // Dividing by 21 puts the first segment at x -3.5 and the last at 3.5. They are 0.333 apart
    // but 0.42 long, which lets them overlap along the curve; z swings 0.25 either way through two
    // and a half waves.
    for (int i = 0; i < 22; ++i) {
        float t = static_cast<float>(i) / 21.0f;
        float x = -3.5f + 7.0f * t;
        float z = tz + 1.4f + 0.25f * std::sin(t * glm::two_pi<float>() * 2.5f);
        Node* seg = k.wbox(root, {0.42f, 0.4f, 0.2f}, {x, ty + 0.3f, z}, bench);
        seg->set_yaw(0.6f * std::cos(t * glm::two_pi<float>() * 2.5f));
    }
    k.palm(root, {-3.3f, 0.08f, 0.6f}, 1.0f);
    k.palm(root, {2.9f, 0.08f, 0.9f}, 0.9f);
    k.tree(root, {-1.8f, 0.08f, 0.4f}, 0.9f);
    k.tree(root, {1.9f, 0.08f, 0.2f}, 0.8f, rgb(0x5a9e3a));
}

void casa_batllo(ModelKit& k, Node& root, float w, float d) {
    k.lot(root, w, d, STONE);
    const glm::vec4 cream = rgb(0xefe4cc), bone = rgb(0xf2ecdc);
    // The body is centred at z -0.2, so the front wall lies at bd / 2 - 0.2 = 1.6.
    const float bw = 4.2f, bd = 3.6f, bh = 8.0f, fz = bd / 2 - 0.2f;
    k.box(root, {bw, bh, bd}, {0, 0.08f, -0.2f}, cream);
    // The mosaic skin of the front over the upper floors.
    auto skin = k.tren(rgb(0x3f7fc0), rgb(0x4fae8a), rgb(0x8a5fb0), rgb(0x9fd0e0), 0.16f);
    k.wbox(root, {bw - 0.1f, bh - 2.4f, 0.06f}, {0, 2.3f, fz + 0.02f}, skin);
    // Bone columns with dark round openings on the ground floor.
    k.box(root, {bw - 0.3f, 2.1f, 0.05f}, {0, 0.08f, fz + 0.02f}, DARK_OPENING);
    for (int i = 0; i < 3; ++i)
        disc(k, root, 0.45f, 0.06f, {-1.25f + 1.25f * i, 1.4f, fz + 0.06f}, rgb(0x3a3f44), 12);
    k.column_row(root, 4, bw - 0.4f, fz + 0.12f, 2.1f, 0.11f, bone, 0.08f);
    // Balls mark the heads of the four columns: 1.2667 is the row's width, 3.8, divided by its
    // three gaps. Change it together with the count or width given to column_row.
    for (int i = 0; i < 4; ++i)
        k.ball(root, 0.16f, {-1.9f + 1.2667f * i, 2.2f, fz + 0.12f}, bone, 0.8f);
    // Skull-like balconies: white masks with two dark eye holes.
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col) {
            glm::vec3 c(-1.3f + 1.3f * col, 3.0f + 1.5f * row, fz + 0.08f);
            k.rbox(root, {0.75f, 0.45f, 0.18f}, c, bone, 0.6f);
            // An offset of 0.09 is half the mask's depth, which puts the eye centres on its front
            // face so that they bulge out of it.
            for (float ex : {-0.17f, 0.17f})
                k.ball(root, 0.09f, c + glm::vec3(ex, 0.27f, 0.09f), DARK_OPENING);
        }
    // Green roof ridge of twelve coloured scales, like a dragon's back.
    k.roof(root, bw, 1.0f, bd * 0.7f, {0, bh + 0.08f, -0.2f}, rgb(0xc97a4a));
    const glm::vec4 scales[4] = {rgb(0x3f9a5a), rgb(0x2f7f6a), rgb(0x7fb04a), rgb(0x4a8fb0)};
    // The scales sit at ridge height, the roof's foot plus its 1.0 rise. The row runs from x -1.8
    // to 1.5, ending 0.3 from the left edge of the house but 0.6 from the right.
    for (int i = 0; i < 12; ++i)
        k.ball(root, 0.2f, {-bw / 2 + 0.3f + (bw - 0.9f) * i / 11.0f, bh + 1.08f, -0.2f},
               scales[i % 4], 0.8f, 0.35f, 0.2f);
    // The tower with its mosaic bulb and gold cross.
    glm::vec3 t(bw / 2 - 0.25f, bh + 0.08f, fz - 0.3f);
    k.cyl(root, 0.25f, 0.28f, 1.4f, t, cream, 10);
    k.ballm(root, 0.3f, t + glm::vec3(0, 1.6f, 0),
            k.tren(RED_TILE, YELLOW_TILE, GREEN_TILE, BLUE_TILE, 0.07f), 1.2f);
    k.box(root, {0.06f, 0.5f, 0.06f}, t + glm::vec3(0, 1.9f, 0), GOLD, 0.3f, 0.8f);
    k.box(root, {0.3f, 0.06f, 0.06f}, t + glm::vec3(0, 2.2f, 0), GOLD, 0.3f, 0.8f);
    k.box(root, {0.06f, 0.06f, 0.3f}, t + glm::vec3(0, 2.2f, 0), GOLD, 0.3f, 0.8f);
    k.windows(root, bw, bd, 4.5f, 0, 2, 0.5f, 0.7f, GLASS, {0, 0.08f, -0.2f});
}

// Each floor is fh high and has two layers: piers in the lower part, with the dark core visible
// between them, and a belt of drums above. Six floors put the roof at 0.08 + 6 * 1.05 = 6.38.
void la_pedrera(ModelKit& k, Node& root, float w, float d) {
    k.lot(root, w, d, STONE);
    const glm::vec4 stone = rgb(0xe9dfc8);
    const float hx = 3.1f, hz = 3.0f, fh = 1.05f;
    // A dark core: what shows between the stone waves are the deep window openings.
    k.box(root, {2 * hx - 0.3f, 6 * fh, 2 * hz - 0.3f}, {0, 0.08f, 0}, rgb(0x3a3430));
    // Each floor is a wavy band of stone drums round the block; the waves shift per floor.
    for (int f = 0; f < 6; ++f) {
        float y = 0.08f + fh * f;
        // Lays n + 1 drums from one corner to the other, pushing each in or out by up to 0.26
        // along out. On the front they are 0.62 apart with radii of 0.34 to 0.38, so they merge
        // into one belt; a smaller n would open gaps.
        auto ring = [&](glm::vec3 from, glm::vec3 to, int n, glm::vec3 out) {
            for (int i = 0; i <= n; ++i) {
                float t = static_cast<float>(i) / static_cast<float>(n);
                float wave = 0.26f * std::sin(t * 7.0f + static_cast<float>(f) * 1.1f);
                glm::vec3 p = glm::mix(from, to, t) + out * wave;
                // Drums fill the top 45 % of the floor: on floor 1, from about 1.71 to 2.18. The
                // piers below are 0.56 of a floor high, a touch more than the 0.55 where the drums
                // begin, which closes the joint.
                k.cyl(root, 0.38f, 0.34f, fh * 0.45f, {p.x, y + fh * 0.55f, p.z}, stone, 8);
            }
        };
        ring({-hx, 0, hz}, {hx, 0, hz}, 10, {0, 0, 1});
        ring({-hx, 0, -hz}, {hx, 0, -hz}, 10, {0, 0, -1});
        ring({hx, 0, -hz}, {hx, 0, hz}, 9, {1, 0, 0});
        ring({-hx, 0, -hz}, {-hx, 0, hz}, 9, {-1, 0, 0});
        // Stone piers between the openings, and wrought-iron balconies like tangled seaweed.
        for (int i = 0; i < 6; ++i) {
            float t = -3.0f + 1.2f * static_cast<float>(i);
            for (float s : {-1.0f, 1.0f}) {
                k.box(root, {0.34f, fh * 0.56f, 0.5f}, {t, y, s * (hz - 0.1f)}, stone);
                // The same steps serve the side walls, scaled by 0.95 so that the outermost piers
                // stay within the shorter depth: 3.0 becomes 2.85, against hz 3.0.
                k.box(root, {0.5f, fh * 0.56f, 0.34f}, {s * (hx - 0.1f), y, t * 0.95f}, stone);
            }
        }
        // The ground floor has the entrance and gets no balconies.
        if (f == 0) continue;
        // Balconies at -2.4, -1.2, 0, 1.2 and 2.4 fall midway between the piers at -3.0, -1.8,
        // -0.6 and so on.
        for (int i = 0; i < 5; ++i) {
            float x = -2.4f + 1.2f * static_cast<float>(i);
            for (float tilt : {-0.5f, 0.0f, 0.5f}) {
                Node* bar =
                    k.box(root, {0.7f, 0.05f, 0.05f}, {x, y + 0.14f, hz + 0.42f}, IRON, 0.5f, 0.6f);
                // The three bars cross at about 0.225 radians either way, plus up to 0.1 taken
                // from position and floor. This varies the tangle without random numbers, so the
                // model comes out the same on each build.
                bar->set_euler({0, 0, tilt * 0.45f + 0.1f * std::sin(x * 3.0f + f)});
            }
        }
    }
    k.box(root, {1.2f, 0.9f, 0.1f}, {0, 0.08f, hz + 0.3f}, DARK_OPENING);
    float roof_y = 0.08f + 6 * fh;
    k.box(root, {2 * hx, 0.3f, 2 * hz}, {0, roof_y, 0}, stone);
    // Roof ring of eight warrior chimneys: white and grey, every fourth green.
    auto white = k.tren(WHITE_TILE, rgb(0xdedad0), WHITE_TILE, rgb(0xc9c5bb), 0.09f);
    auto grey = k.tren(rgb(0xb5b1a8), rgb(0x8f8b83), WHITE_TILE, rgb(0xa29e95), 0.09f);
    auto green = k.tren(GREEN_TILE, rgb(0x6fbf4a), rgb(0x2f6f3e), WHITE_TILE, 0.09f);
    // The half step starts the ring at 22.5 degrees, so no chimney stands on the middle axes of
    // the roof.
    for (int i = 0; i < 8; ++i) {
        float a = glm::two_pi<float>() * (static_cast<float>(i) + 0.5f) / 8.0f;
        glm::vec3 c(std::cos(a) * 2.1f, roof_y + 0.3f, std::sin(a) * 2.0f);
        // Green is tested first, taking 3 and 7. Of the rest, the even ones are white and 1 and 5
        // are grey.
        const MaterialPtr& m = i % 4 == 3 ? green : (i % 2 == 0 ? white : grey);
        k.cylm(root, 0.18f, 0.3f, 1.0f, c, m, 10);
        k.ballm(root, 0.26f, c + glm::vec3(0, 1.15f, 0), m, 1.3f);
        // The visor is offset along z, not outward from the ring, so all the warriors look to the
        // front.
        k.box(root, {0.32f, 0.08f, 0.08f}, c + glm::vec3(0, 1.2f, 0.22f), DARK_OPENING);
    }
    k.cyl(root, 0.0f, 0.6f, 0.8f, {0, roof_y + 0.3f, 0}, stone, 12);
}

// A flag on a pole standing at `base`, flying towards +x: nine stripes, yellow and red, of
// broken tiles, in three panels turned a little against each other so it reads as cloth in
// the wind.
void mosaic_flag(ModelKit& k, Node& root, const glm::vec3& base) {
    const float pole_h = 2.1f, fly = 1.5f, hoist = 0.95f;
    k.cyl(root, 0.035f, 0.045f, pole_h, base, rgb(0x2b2b2b), 6, 0.4f, 0.6f);
    k.ball(root, 0.07f, base + glm::vec3(0, pole_h + 0.04f, 0), GOLD, 1.0f, 0.3f, 0.8f);
    const MaterialPtr yellow =
        k.tren(YELLOW_TILE, rgb(0xffd84a), YELLOW_TILE, rgb(0xf2b705), 0.07f);
    const MaterialPtr red = k.tren(RED_TILE, rgb(0xc8102e), RED_TILE, rgb(0xe0352b), 0.07f);
    Node* flag = root.add_new("Flag");
    // Origin of the cloth at its lower corner by the pole. The stripes stack upward from here and
    // end 0.05 below the pole's top.
    flag->position = base + glm::vec3(0.03f, pole_h - hoist - 0.05f, 0);
    constexpr int PANELS = 3, STRIPES = 9;
    const float pw = fly / PANELS, sh = hoist / STRIPES;
    // The hinge where the next panel begins; it moves one panel width along the current direction
    // after each panel.
    glm::vec3 at(0.0f);
    float yaw = 0.0f;
    for (int i = 0; i < PANELS; ++i) {
        // The turns add up to headings of 0.22, -0.08 and 0.14 radians, so the cloth bends back
        // and forth while still flying roughly along +x.
        yaw += (i % 2 == 0 ? 0.22f : -0.3f);
        // The direction in which a yaw turns the local x axis. It must agree with set_yaw below,
        // or the panels would come apart at the hinges.
        const glm::vec3 along(std::cos(yaw), 0.0f, -std::sin(yaw));
        Node* panel = flag->add_new("Panel");
        // Stripes are centred on the panel's origin, so it goes half a width past the hinge.
        panel->position = at + along * (pw / 2);
        panel->set_yaw(yaw);
        // An odd stripe count makes both the bottom and the top stripe yellow. The extra 0.01 of
        // length covers the joints between panels.
        for (int s = 0; s < STRIPES; ++s)
            k.wbox(*panel, {pw + 0.01f, sh, 0.04f}, {0, s * sh, 0}, s % 2 == 0 ? yellow : red);
        at += along * pw;
    }
}

void bellesguard(ModelKit& k, Node& root, float w, float d) {
    k.lot(root, w, d, rgb(0xa6a08f));
    const glm::vec4 dark_stone = rgb(0x5e5a52);
    const float bw = 3.6f, bd = 3.6f, bh = 4.0f;
    k.box(root, {bw, bh, bd}, {0, 0.08f, -0.2f}, dark_stone);
    // Crenellations round the top.
    for (int i = 0; i < 7; ++i) {
        // Steps run from -1.55 to 1.55 and serve the front and back in x as well as the sides in
        // z. They come from bw alone, which works because bw and bd are equal; a block that is not
        // square needs its own steps for the sides.
        float t = -bw / 2 + 0.25f + (bw - 0.5f) * i / 6.0f;
        for (float s : {-1.0f, 1.0f}) {
            k.box(root, {0.3f, 0.35f, 0.3f}, {t, bh + 0.08f, -0.2f + s * (bd / 2 - 0.15f)},
                  dark_stone);
            k.box(root, {0.3f, 0.35f, 0.3f}, {s * (bw / 2 - 0.15f), bh + 0.08f, -0.2f + t},
                  dark_stone);
        }
    }
    // The roof is inset 0.3 per side, exactly the thickness of the crenellations, so it rises just
    // inside them.
    k.roof(root, bw - 0.6f, 2.6f, bd - 0.6f, {0, bh + 0.08f, -0.2f}, rgb(0x5e7364), false);
    k.windows(root, bw, bd, 1.4f, 3, 3, 0.28f, 0.8f, rgb(0x1b2226), {0, 0.08f, -0.2f});
    k.windows(root, bw, bd, 2.9f, 3, 3, 0.28f, 0.8f, rgb(0x1b2226), {0, 0.08f, -0.2f});
    arch_door(k, root, {0, 0.08f, -0.2f + bd / 2 + 0.02f}, 0.8f, 1.5f);
    // Turret under a spire with a cross; from its side flies the yellow-and-red mosaic flag.
    glm::vec3 t(0.9f, bh + 0.08f, 0.9f);
    k.cyl(root, 0.3f, 0.34f, 2.8f, t, dark_stone, 10);
    k.cyl(root, 0.0f, 0.35f, 1.0f, t + glm::vec3(0, 2.8f, 0), rgb(0x5e7364), 10);
    k.box(root, {0.05f, 0.45f, 0.05f}, t + glm::vec3(0, 3.75f, 0), GOLD, 0.3f, 0.8f);
    k.box(root, {0.25f, 0.05f, 0.05f}, t + glm::vec3(0, 4.0f, 0), GOLD, 0.3f, 0.8f);
    // At 1.6 up, the turret's radius is about 0.317, so an offset of 0.32 sets the foot of the
    // pole on its surface.
    mosaic_flag(k, root, t + glm::vec3(0.32f, 1.6f, 0.0f));
    k.tree(root, {-2.2f, 0.08f, 2.1f}, 1.0f);
}

}  // namespace

// The six builders above are local to this file, so this registration is how other code reaches
// them. The strings are the keys the recipes are stored under, and renaming one breaks lookups by
// the old name. The Sagrada Família is not added here: its function takes an extra phase argument,
// unlike these builders.
void add_tevra_recipes(RecipeBook& book) {
    book.add("casa_vicens", casa_vicens);
    book.add("palau_guell", palau_guell);
    book.add("park_guell", park_guell);
    book.add("casa_batllo", casa_batllo);
    book.add("la_pedrera", la_pedrera);
    book.add("bellesguard", bellesguard);
    // From here on the builders are not defined in this file, so they need declarations visible
    // here and must not be local to the file that defines them.
    book.add("casa_calvet", casa_calvet);
    book.add("cripta_guell", cripta_guell);
    book.add("casa_botines", casa_botines);
    book.add("el_capricho", el_capricho);
    book.add("pavellons_guell", pavellons_guell);
}

}  // namespace tevra::models
