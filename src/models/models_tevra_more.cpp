// The lower modernist landmarks: Casa Calvet, the Güell crypt, Casa Botines, El Capricho
// and the Güell pavilions.
#include <cmath>
#include <glm/gtc/constants.hpp>

#include "models/models_tevra.h"

namespace tevra::models {

using namespace tevra_parts;

namespace {

// Builds five landmark models by stacking toolkit primitives under the root node it is given. A
// recipe first lays its lot slab, whose top is at 0.08, and then starts its walls at that height.
// Parts higher up are placed at sums of the heights below them, so changing one height means
// moving whatever rests on it. The street is towards +z, and front details sit slightly ahead of
// the wall plane so that they are not buried in it. The w and d arguments size the lot alone; the
// buildings keep their own fixed dimensions.
const glm::vec4 SLATE = rgb(0x3d4450);

}  // namespace

void casa_calvet(ModelKit& k, Node& root, float w, float d) {
    k.lot(root, w, d, STONE);
    // The block is centred at z = -0.3, so its front face is at fz = 2.6 / 2 - 0.3 = 1.0. The
    // facade parts are placed relative to fz.
    const float bw = 4.8f, bd = 2.6f, bh = 6.0f, fz = bd / 2 - 0.3f;
    k.box(root, {bw, bh, bd}, {0, 0.08f, -0.3f}, SAND);
    k.box(root, {bw, 0.6f, bd}, {0, 0.08f, -0.3f}, darken(SAND, 0.12f));
    // A 4 x 4 grid of dark windows, each with an iron balcony; the middle two columns of the
    // first floor give way to the gallery bay.
    for (int row = 0; row < 4; ++row)
        for (int col = 0; col < 4; ++col) {
            // x runs -1.8, -0.6, 0.6, 1.8 and y runs 1.0, 2.2, 3.4, 4.6. y is the window's sill,
            // so the top row ends at 5.4, below the wall top at 6.08.
            float x = -1.8f + 1.2f * col, y = 1.0f + 1.2f * row;
            if (row == 1 && (col == 1 || col == 2)) continue;
            k.box(root, {0.5f, 0.8f, 0.06f}, {x, y, fz + 0.02f}, DARK_OPENING);
            // The slab ends at y + 0.04, exactly where the railing below starts.
            k.box(root, {0.7f, 0.06f, 0.3f}, {x, y - 0.02f, fz + 0.15f}, IRON, 0.5f, 0.6f);
            k.box(root, {0.7f, 0.3f, 0.03f}, {x, y + 0.04f, fz + 0.29f}, IRON, 0.5f, 0.6f);
        }
    // The central gallery bay juts out over the door, stone frame round glass.
    k.box(root, {2.0f, 1.3f, 0.6f}, {0, 2.0f, fz + 0.3f}, lighten(SAND, 0.1f));
    // The front panes land at fz + 0.33 + 0.6 / 2 = fz + 0.63, so their backs touch the bay's face
    // at fz + 0.6. The back row is turned off because it would fall inside the bay.
    k.windows(root, 1.7f, 0.6f, 2.7f, 3, 0, 0.45f, 0.8f, GLASS, {0, 0, fz + 0.33f}, false);
    k.ball(root, 0.3f, {0, 3.4f, fz + 0.5f}, lighten(SAND, 0.1f), 0.6f);
    arch_door(k, root, {0, 0.08f, fz + 0.02f}, 1.0f, 1.6f);
    // Two curved gables crown the facade.
    for (float x : {-1.2f, 1.2f}) {
        // Centred on the wall top, so only the upper half rises above the roof line. It ends at bh
        // + 0.78, and the iron ball of radius 0.16 at bh + 0.95 just rests on it.
        disc(k, root, 0.7f, 0.3f, {x, bh + 0.08f, fz - 0.1f}, SAND, 12);
        k.ball(root, 0.16f, {x, bh + 0.95f, fz - 0.1f}, IRON, 1.0f, 0.5f, 0.6f);
    }
    k.box(root, {bw + 0.1f, 0.15f, bd + 0.1f}, {0, bh + 0.02f, -0.3f}, darken(SAND, 0.15f));
}

void cripta_guell(ModelKit& k, Node& root, float w, float d) {
    k.lot(root, w, d, rgb(0x8ea866));
    const glm::vec4 brick = rgb(0x9c4a32), basalt = rgb(0x2f2f33);
    k.cyl(root, 2.5f, 2.6f, 2.6f, {0, 0.08f, -0.6f}, brick, 9);
    // A zero top radius makes a cone. It starts at 0.08 + 2.6 = 2.68, where the wall ends, and its
    // 2.9 radius leaves eaves 0.4 beyond the wall top.
    k.cyl(root, 0.0f, 2.9f, 1.5f, {0, 2.68f, -0.6f}, rgb(0x34302e), 9, 0.9f);
    k.cyl(root, 0.5f, 0.6f, 0.8f, {0, 3.7f, -0.6f}, brick, 9);
    // Five glowing coloured glass panes, like butterfly windows.
    const glm::vec4 panes[5] = {rgb(0xe0402f), rgb(0xf2c230), rgb(0x3f9adf), rgb(0x4fbf5a),
                                rgb(0xb05fd0)};
    for (int i = 0; i < 5; ++i) {
        float a = glm::radians(-60.0f + 30.0f * static_cast<float>(i));
        // The angle is measured from +z, so sine gives x and cosine gives z. The middle pane, i =
        // 2, has a = 0 and faces the street at (0, 1.75, 1.98).
        glm::vec3 c(std::sin(a) * 2.58f, 1.75f, -0.6f + std::cos(a) * 2.58f);
        Node* pane = k.box(root, {0.5f, 0.7f, 0.05f}, c, panes[i], 0.3f, 0.0f, 1.2f);
        // The same angle turns the pane's thin side outwards, so it lies flat against the round
        // wall.
        pane->set_yaw(a);
    }
    // Porch of six leaning columns, brick and basalt in turn, under a slanted roof.
    for (int i = 0; i < 6; ++i) {
        float x = -2.5f + 1.0f * static_cast<float>(i);
        Node* col = k.cyl(root, 0.12f, 0.16f, 1.55f, {x, 0.08f, 2.9f}, i % 2 ? basalt : brick, 8);
        // The negative x turn leans the tops back towards the crypt, and the z turn leans them
        // away from the middle of the porch. The node's origin is the column's middle, so the foot
        // shifts the opposite way.
        col->set_euler({-0.16f, 0.0f, (x < 0 ? 0.12f : -0.12f)});
    }
    Node* porch = k.box(root, {6.0f, 0.14f, 1.3f}, {0, 1.55f, 2.6f}, rgb(0x4a3a32));
    // A positive turn about x lowers the +z edge, so the roof falls towards the street.
    porch->set_euler({0.18f, 0.0f, 0.0f});
    k.box(root, {1.0f, 1.6f, 0.1f}, {0, 0.08f, 1.95f}, DARK_OPENING);
    for (float x : {-3.0f, 3.0f})
        for (float z : {-2.8f, -0.2f}) k.tree(root, {x, 0.08f, z}, 0.85f, rgb(0x3f8a3a));
}

void casa_botines(ModelKit& k, Node& root, float w, float d) {
    k.lot(root, w, d, STONE);
    const glm::vec4 granite = rgb(0xa9a49a);
    const float bw = 5.4f, bd = 5.0f, bh = 4.6f;
    k.box(root, {bw, bh, bd}, {0, 0.08f, -0.2f}, granite);
    k.box(root, {bw + 0.1f, 0.5f, bd + 0.1f}, {0, 0.08f, -0.2f}, darken(granite, 0.15f));
    k.roof(root, bw, 2.8f, bd - 1.0f, {0, bh + 0.08f, -0.2f}, SLATE);
    k.box(root, {bw - 1.0f, 0.5f, 1.0f}, {0, bh + 0.08f, -0.2f}, SLATE);
    const glm::vec4 win = rgb(0x1e2a33);
    for (float y : {1.4f, 2.6f, 3.8f})
        k.windows(root, bw, bd, y, 5, 4, 0.4f, 0.7f, win, {0, 0.08f, -0.2f});
    // Four round corner towers with slate cones.
    for (float x : {-bw / 2, bw / 2})
        for (float z : {-0.2f - bd / 2, -0.2f + bd / 2}) {
            // The tower is 0.8 taller than the wall and ends at bh + 0.88, which is where the cone
            // must start.
            k.cyl(root, 0.7f, 0.75f, bh + 0.8f, {x, 0.08f, z}, granite, 14);
            k.cyl(root, 0.0f, 0.82f, 2.4f, {x, bh + 0.88f, z}, SLATE, 14, 0.6f);
            k.ball(root, 0.08f, {x, bh + 3.35f, z}, IRON, 1.0f, 0.5f, 0.6f);
        }
    arch_door(k, root, {0, 0.08f, -0.2f + bd / 2 + 0.02f}, 1.1f, 1.8f);
    // Saint George over the door.
    k.box(root, {0.5f, 0.6f, 0.15f}, {0, 2.0f, -0.2f + bd / 2 + 0.06f}, darken(granite, 0.3f));
}

void el_capricho(ModelKit& k, Node& root, float w, float d) {
    k.lot(root, w, d, rgb(0x8fbf62));
    const glm::vec4 brick = rgb(0xc06a45);
    const float bw = 4.0f, bd = 3.2f, bh = 3.2f;
    k.box(root, {bw, bh, bd}, {0.4f, 0.08f, -0.5f}, brick);
    // One tile material serves all three bands.
    auto tiles = k.tren(GREEN_TILE, rgb(0xf0c419), GREEN_TILE, rgb(0xf7e27a), 0.1f);
    for (float y : {0.7f, 1.7f, 2.7f}) band(k, root, bw, bd, y, 0.22f, tiles, {0.4f, 0, -0.5f});
    k.roof(root, bw + 0.3f, 1.4f, bd + 0.3f, {0.4f, bh + 0.08f, -0.5f}, rgb(0xb23a2a));
    k.windows(root, bw, bd, 1.3f, 3, 2, 0.4f, 0.6f, rgb(0x2a4a3a), {0.4f, 0.08f, -0.5f});
    k.windows(root, bw, bd, 2.3f, 3, 2, 0.4f, 0.6f, rgb(0x2a4a3a), {0.4f, 0.08f, -0.5f});
    // The slender mosaic minaret on four columns, an iron lantern at the top.
    glm::vec3 t(-1.9f, 0.08f, 1.4f);
    for (float x : {-0.3f, 0.3f})
        for (float z : {-0.3f, 0.3f})
            k.cyl(root, 0.06f, 0.07f, 1.5f, t + glm::vec3(x, 0, z), rgb(0xd9c9a6), 8);
    // From here up the minaret is a stack measured from t: slab 1.5 to 1.65, shaft to 5.85, iron
    // ring to 5.97, lantern bars to 6.67, cone to 7.27, with the gold ball at 7.3. Change one
    // height and all later offsets must follow.
    k.box(root, {0.8f, 0.15f, 0.8f}, t + glm::vec3(0, 1.5f, 0), rgb(0xd9c9a6));
    k.cylm(root, 0.32f, 0.36f, 4.2f, t + glm::vec3(0, 1.65f, 0),
           k.tren(GREEN_TILE, rgb(0xf0c419), WHITE_TILE, rgb(0x2f6f3e), 0.08f), 12);
    k.cyl(root, 0.42f, 0.42f, 0.12f, t + glm::vec3(0, 5.85f, 0), IRON, 12, 0.5f, 0.6f);
    for (int i = 0; i < 6; ++i) {
        // The bars stand 60 degrees apart at radius 0.3, inside both the ring (0.42) and the
        // cone's foot (0.38).
        float a = glm::two_pi<float>() * static_cast<float>(i) / 6.0f;
        k.box(root, {0.04f, 0.7f, 0.04f},
              t + glm::vec3(std::cos(a) * 0.3f, 5.97f, std::sin(a) * 0.3f), IRON, 0.5f, 0.6f);
    }
    k.cyl(root, 0.0f, 0.38f, 0.6f, t + glm::vec3(0, 6.67f, 0), IRON, 12, 0.5f, 0.6f);
    k.ball(root, 0.06f, t + glm::vec3(0, 7.3f, 0), GOLD, 1.0f, 0.3f, 0.8f);
    k.tree(root, {2.3f, 0.08f, 2.1f}, 0.8f);
}

void pavellons_guell(ModelKit& k, Node& root, float w, float d) {
    k.lot(root, w, d, STONE);
    const glm::vec4 brick = rgb(0xbf6a42), ochre = rgb(0xd9b77a);
    auto dome = k.tren(WHITE_TILE, rgb(0xe8e4dc), rgb(0xcfd9e3), WHITE_TILE, 0.1f);
    for (int side = 0; side < 2; ++side) {
        // The widths and offsets go together: the left block spans -3.7 to -0.7 and the right one
        // 0.7 to 3.3, leaving a 1.4 gap centred on the gate pillar's x.
        float x = side == 0 ? -2.2f : 2.0f;
        float pw = side == 0 ? 3.0f : 2.6f, ph = side == 0 ? 2.4f : 2.8f;
        glm::vec3 c(x, 0.08f, -0.6f);
        k.box(root, {pw, ph, 2.8f}, c, brick);
        band(k, root, pw, 2.8f, ph - 0.3f, 0.3f, k.mat(ochre), c);
        for (float dx : {-pw / 4, pw / 4})
            arch_door(k, root, c + glm::vec3(dx, 0, 1.42f), 0.55f, 1.4f);
        // A white mosaic dome with a cupola on top.
        k.ballm(root, pw * 0.36f, c + glm::vec3(0, ph, 0), dome, 0.9f);
        // The drum starts at 0.3 pw above the block, a little below the dome's top at 0.36 pw *
        // 0.9 = 0.324 pw, so no gap shows.
        k.cyl(root, 0.18f, 0.22f, 0.5f, c + glm::vec3(0, ph + pw * 0.3f, 0), WHITE_TILE, 10);
        k.ballm(root, 0.24f, c + glm::vec3(0, ph + pw * 0.3f + 0.55f, 0), dome);
        for (float dz : {-0.9f, 0.9f}) {
            k.cyl(root, 0.14f, 0.16f, 0.5f, c + glm::vec3(pw / 2 - 0.3f, ph, dz), WHITE_TILE, 8);
            k.ballm(root, 0.18f, c + glm::vec3(pw / 2 - 0.3f, ph + 0.55f, dz), dome);
        }
    }
    // The gate pillar, an iron gate beside it, and a palm.
    glm::vec3 g(0.0f, 0.08f, 2.0f);
    k.box(root, {0.7f, 3.2f, 0.7f}, g, brick);
    band(k, root, 0.7f, 0.7f, 2.6f, 0.3f, k.tren(WHITE_TILE, GREEN_TILE, ochre, WHITE_TILE, 0.08f),
         g);
    k.ball(root, 0.45f, g + glm::vec3(0, 3.5f, 0), rgb(0xd9a24a), 1.0f, 0.4f, 0.6f);
    k.box(root, {2.6f, 0.08f, 0.06f}, g + glm::vec3(-1.65f, 2.0f, 0), IRON, 0.5f, 0.6f);
    k.box(root, {2.6f, 0.08f, 0.06f}, g + glm::vec3(-1.65f, 0.3f, 0), IRON, 0.5f, 0.6f);
    // The bars run from -0.45 to -2.76, within the rails, which span -0.35 (the pillar's side) to
    // -2.95.
    for (int i = 0; i < 12; ++i)
        k.box(root, {0.04f, 2.1f, 0.04f}, g + glm::vec3(-0.45f - 0.21f * i, 0, 0), IRON, 0.5f,
              0.6f);
    // The dragon's coil across the gate.
    Node* coil = k.cylm(root, 0.5f, 0.5f, 0.08f, g + glm::vec3(-1.65f, 0.7f, 0),
                        k.tren(IRON, rgb(0x3a4a40), IRON, rgb(0x7a5a2a), 0.06f), 14);
    // Replaces the position set by cylm, which treats its argument as the base. Once the disc is
    // turned to face the street, the position has to be its centre.
    coil->position = g + glm::vec3(-1.65f, 1.2f, 0.04f);
    coil->set_euler({glm::half_pi<float>(), 0, 0});
    k.palm(root, {3.0f, 0.08f, 2.0f}, 0.9f);
}

}  // namespace tevra::models
