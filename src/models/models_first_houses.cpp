// First-town houses: from the cottage to the residential tower.
#include "models/recipe_parts.h"

namespace tevra::models {

namespace {

// A framed window pane on the front face at (x, y) of a wall at depth z.
void front_window(ModelKit& k, Node& r, float x, float y, float z, float ww = 0.55f,
                  float wh = 0.55f) {
    // Boxes are placed by the middle of their footprint and by their base, so y is the bottom edge
    // of the glass. The white backing is 0.1 larger each way and starts 0.05 lower, which leaves a
    // 0.05 border around the pane.
    k.box(r, {ww + 0.1f, wh + 0.1f, 0.04f}, {x, y - 0.05f, z + 0.01f}, WHITE);
    // The pane's front reaches z + 0.055 and the backing's only z + 0.03. Keep that step, because
    // two faces on the same plane would flicker.
    k.box(r, {ww, wh, 0.05f}, {x, y, z + 0.03f}, GLASS, 0.15f, 0.2f);
}

void casita(ModelKit& k, Node& r, float w, float d) {
    k.lot(r, w, d, GRASS);
    // fz is the plane of the front wall: the centre plus half the 2.2 depth, so -0.25 + 1.1 =
    // 0.85. The half depth is typed by hand, so a new wall depth needs a new value here, or the
    // door and window sink in or float.
    const float zc = -0.25f, fz = zc + 1.1f;
    k.box(r, {2.6f, 1.7f, 2.2f}, {0, 0.08f, zc}, rgb(0xf2e3c6));
    // Heights stack by hand: the lot's surface is at 0.08, and the 1.7 wall on it ends at 1.78,
    // where the roof starts.
    k.roof(r, 2.95f, 1.1f, 2.55f, {0, 1.78f, zc}, rgb(0xc8553d));
    k.box(r, {0.3f, 0.7f, 0.3f}, {0.7f, 2.2f, zc - 0.4f}, rgb(0x9b4a35));
    k.box(r, {0.62f, 1.1f, 0.05f}, {0.55f, 0.08f, fz + 0.01f}, WHITE);
    // The leaf is 0.1 narrower than the white surround and stands 0.025 further out, so a 0.05
    // white strip shows at each side.
    k.box(r, {0.52f, 1.02f, 0.06f}, {0.55f, 0.08f, fz + 0.03f}, WOOD);
    k.ball(r, 0.035f, {0.72f, 0.62f, fz + 0.08f}, GOLD, 1.0f, 0.3f, 0.8f);
    front_window(k, r, -0.6f, 0.75f, fz);
    k.box(r, {0.75f, 0.12f, 0.18f}, {-0.6f, 0.6f, fz + 0.08f}, rgb(0xc86b8a));
    k.windows(r, 2.6f, 2.2f, 0.8f, 0, 1, 0.5f, 0.5f, GLASS, {0, 0, zc}, false);
    k.box(r, {0.6f, 0.02f, 0.9f}, {0.55f, 0.08f, fz + 0.5f}, STONE);
    k.bush(r, {-1.3f, 0.08f, 1.3f});
    k.bush(r, {1.35f, 0.08f, 1.25f}, 0.9f);
}

void bungalow(ModelKit& k, Node& r, float w, float d) {
    k.lot(r, w, d, GRASS);
    // The house sits back at -0.45 to leave room for the porch. Its front plane is at 0.65.
    const float zc = -0.45f, fz = zc + 1.1f;
    k.box(r, {3.0f, 1.3f, 2.2f}, {0, 0.08f, zc}, rgb(0xa9d3e8));
    // The roof is 0.9 deeper than the walls and shifted 0.4 forward, so it ends at z 1.5, just
    // past the porch deck's edge at 1.495.
    k.roof(r, 3.4f, 0.8f, 3.1f, {0, 1.38f, zc + 0.4f}, rgb(0x5a6270));
    // Wooden porch with white posts under the roof's overhang.
    k.box(r, {3.0f, 0.12f, 0.85f}, {0, 0.08f, fz + 0.42f}, WOOD);
    // Posts stand on the deck at 0.08 + 0.12 = 0.2 and end at 1.4, 0.02 inside the roof base at
    // 1.38, so no gap shows. The inner pair at 0.45 either side clears the door, whose half width
    // is 0.25.
    for (float x : {-1.4f, -0.45f, 0.45f, 1.4f})
        k.box(r, {0.08f, 1.2f, 0.08f}, {x, 0.2f, fz + 0.78f}, WHITE);
    k.box(r, {3.0f, 0.05f, 0.05f}, {0, 0.62f, fz + 0.78f}, WHITE);
    k.box(r, {0.5f, 1.0f, 0.06f}, {0.0f, 0.2f, fz + 0.03f}, WOOD);
    front_window(k, r, -0.95f, 0.75f, fz);
    front_window(k, r, 0.95f, 0.75f, fz);
    k.windows(r, 3.0f, 2.2f, 0.75f, 0, 1, 0.5f, 0.45f, GLASS, {0, 0, zc}, false);
    k.bush(r, {-1.4f, 0.08f, 1.55f});
    k.tree(r, {1.45f, 0.08f, 1.4f}, 0.6f);
}

void chalet(ModelKit& k, Node& r, float w, float d) {
    k.lot(r, w, d, GRASS);
    // One front plane serves both volumes. The garage is 2.0 deep but centred 0.1 further forward,
    // so its front is also at zc + 1.1.
    const float zc = -0.3f, fz = zc + 1.1f;
    const C blue = rgb(0x3e6fb0);
    // The main block spans x from -1.65 to 0.65, and the 1.3 wide garage centred on 1.3 begins at
    // that same 0.65. Widening either one means moving the other.
    k.box(r, {2.3f, 2.6f, 2.2f}, {-0.5f, 0.08f, zc}, WHITE);
    k.roof(r, 2.6f, 1.0f, 2.5f, {-0.5f, 2.68f, zc}, blue);
    // Garage annex with a flat blue roof and a grey door.
    k.box(r, {1.3f, 1.4f, 2.0f}, {1.3f, 0.08f, zc + 0.1f}, rgb(0xeeeae0));
    k.box(r, {1.42f, 0.12f, 2.1f}, {1.3f, 1.48f, zc + 0.1f}, blue);
    k.box(r, {1.0f, 1.0f, 0.05f}, {1.3f, 0.08f, zc + 1.12f}, rgb(0x8d9196));
    // Grooves lie at heights 0.28, 0.5, 0.72 and 0.94, below the door's top at 1.08.
    for (int i = 0; i < 4; ++i)
        k.box(r, {1.0f, 0.02f, 0.03f}, {1.3f, 0.28f + 0.22f * i, zc + 1.15f}, rgb(0x70757a));
    k.box(r, {0.5f, 1.0f, 0.06f}, {-0.9f, 0.08f, fz + 0.03f}, WOOD);
    front_window(k, r, -0.05f, 0.75f, fz);
    // Balcony on the upper floor.
    front_window(k, r, -0.5f, 1.75f, fz, 0.8f, 0.6f);
    // The slab runs from the wall to fz + 0.5 and ends at height 1.53, where the rail starts. Its
    // underside at 1.45 clears the window frame below, which ends at 1.35.
    k.box(r, {1.3f, 0.08f, 0.5f}, {-0.5f, 1.45f, fz + 0.25f}, WHITE);
    k.box(r, {1.3f, 0.35f, 0.04f}, {-0.5f, 1.53f, fz + 0.48f}, rgb(0x44484f), 0.5f, 0.5f);
    k.windows(r, 2.3f, 2.2f, 1.75f, 0, 1, 0.45f, 0.5f, GLASS, {-0.5f, 0, zc}, false);
    k.tree(r, {-1.5f, 0.08f, 1.45f}, 0.6f);
}

void adosados(ModelKit& k, Node& r, float w, float d) {
    k.lot(r, w, d, GRASS);
    const C walls[] = {rgb(0xf5c6a5), rgb(0xc8e6c1), rgb(0xd5c8ea)};
    const float zc = -0.45f, fz = zc + 1.2f, hw = 1.8f;
    for (int i = 0; i < 3; ++i) {
        // Subtracting 1 centres the row: i = 0, 1, 2 gives x = -1.82, 0, 1.82, with a 0.02 gap
        // between walls. Each roof is 1.86 wide, so neighbouring roofs overlap by 0.04 and cover
        // that gap.
        float x = (static_cast<float>(i) - 1.0f) * (hw + 0.02f);
        k.box(r, {hw, 2.3f, 2.4f}, {x, 0.08f, zc}, walls[i]);
        // Each house its own gable, its end to the street.
        k.roof(r, hw + 0.06f, 0.9f, 2.7f, {x, 2.38f, zc}, rgb(0x7a4a2e), false);
        // The chimney starts at 2.6, under the roof's slope at this x, so its foot stays hidden.
        // Its top at 3.3 just passes the ridge at 3.28.
        k.box(r, {0.26f, 0.7f, 0.26f}, {x + 0.5f, 2.6f, zc - 0.5f}, rgb(0x8e5a45));
        k.box(r, {0.48f, 1.0f, 0.06f}, {x - 0.45f, 0.08f, fz + 0.03f}, WOOD);
        front_window(k, r, x + 0.35f, 0.75f, fz, 0.5f, 0.5f);
        front_window(k, r, x, 1.7f, fz, 0.7f, 0.5f);
        k.box(r, {0.4f, 0.02f, 0.9f}, {x - 0.45f, 0.08f, 1.3f}, STONE);
        k.bush(r, {x + 0.45f, 0.08f, 1.3f}, 0.75f);
        k.bush(r, {x + 0.75f, 0.08f, 1.05f}, 0.55f);
    }
    // One white picket fence along the whole front.
    const float fence_z = 1.72f, span = w - 0.3f;
    for (float y : {0.25f, 0.45f}) k.box(r, {span, 0.06f, 0.04f}, {0, y, fence_z}, WHITE);
    // 25 posts make 24 gaps, hence the division by posts - 1: p = 0 lands on -span / 2, p = 12 on
    // 0 and p = 24 on span / 2. The count must stay above 1, or the division is by zero.
    const int posts = 25;
    for (int p = 0; p < posts; ++p)
        k.box(r, {0.06f, 0.55f, 0.05f},
              {-span / 2 + span * static_cast<float>(p) / (posts - 1), 0.08f, fence_z}, WHITE);
}

void apartamentos(ModelKit& k, Node& r, float w, float d) {
    k.lot(r, w, d, PAVING);
    // The same size goes to the box and to its window material, so the two stay matched when the
    // block is resized.
    const V size{3.2f, 7.4f, 3.0f};
    const float zc = -0.2f, fz = zc + size.z / 2;
    k.wbox(r, size, {0, 0.08f, zc}, k.win_mat(rgb(0xc66b4a), size, 1.2f));
    // Walls end at 0.08 + 7.4 = 7.48. This 0.15 slab brings the roof to 7.63, the base height of
    // the tank and machinery.
    k.box(r, {size.x + 0.12f, 0.15f, size.z + 0.12f}, {0, 7.48f, zc}, rgb(0x9a4f35));
    // Four front balconies in two columns.
    for (int i = 0; i < 4; ++i) {
        // The remainder picks the column and the integer quotient the storey, with the right
        // column raised by 1.2. So i = 0 to 3 gives heights 2.0, 3.2, 4.4 and 5.6, alternating
        // left and right.
        float x = i % 2 == 0 ? -0.8f : 0.8f,
              y = 2.0f + 2.4f * static_cast<float>(i / 2) + (i % 2) * 1.2f;
        k.box(r, {1.1f, 0.08f, 0.5f}, {x, y, fz + 0.25f}, WHITE);
        k.box(r, {1.1f, 0.4f, 0.04f}, {x, y + 0.08f, fz + 0.48f}, rgb(0x3c3f45), 0.5f, 0.5f);
        for (float sx : {-0.55f, 0.55f})
            k.box(r, {0.04f, 0.4f, 0.48f}, {x + sx, y + 0.08f, fz + 0.25f}, rgb(0x3c3f45), 0.5f,
                  0.5f);
    }
    // Rooftop tank and machinery.
    k.cyl(r, 0.45f, 0.45f, 0.9f, {-0.7f, 7.63f, zc - 0.4f}, rgb(0xdadada), 12, 0.5f, 0.4f);
    k.box(r, {0.9f, 0.6f, 0.7f}, {0.7f, 7.63f, zc + 0.3f}, rgb(0x8f959c), 0.6f, 0.4f);
    k.cyl(r, 0.18f, 0.18f, 0.1f, {0.7f, 8.23f, zc + 0.3f}, NEAR_BLACK, 10);
    k.box(r, {1.0f, 2.0f, 0.06f}, {0, 0.08f, fz + 0.02f}, rgb(0x4a3326));
    k.bush(r, {-1.5f, 0.08f, 1.6f});
    k.bush(r, {1.5f, 0.08f, 1.6f});
}

void mansion(ModelKit& k, Node& r, float w, float d) {
    k.lot(r, w, d, GRASS);
    const C slate = rgb(0x4a505a);
    // Both wings are 0.1 further forward but 0.2 shallower than the main block, so this one front
    // plane, z = 0.1, holds for the three volumes.
    const float zc = -1.3f, fz = zc + 1.4f;
    k.box(r, {3.2f, 3.0f, 2.8f}, {0, 0.08f, zc}, WHITE);
    k.roof(r, 3.5f, 1.2f, 3.1f, {0, 3.08f, zc}, slate);
    for (float side : {-1.0f, 1.0f}) {
        // At 2.65 a 2.1 wide wing starts at 1.6, exactly where the 3.2 wide main block ends.
        float x = side * 2.65f;
        k.box(r, {2.1f, 2.4f, 2.6f}, {x, 0.08f, zc + 0.1f}, rgb(0xf7f4ee));
        k.roof(r, 2.4f, 1.0f, 2.9f, {x, 2.48f, zc + 0.1f}, slate);
        k.windows(r, 2.1f, 2.6f, 0.9f, 2, 0, 0.45f, 0.6f, GLASS, {x, 0, zc + 0.1f}, false);
        k.windows(r, 2.1f, 2.6f, 1.8f, 2, 0, 0.45f, 0.5f, GLASS, {x, 0, zc + 0.1f}, false);
    }
    k.windows(r, 3.2f, 2.8f, 2.2f, 3, 0, 0.45f, 0.55f, GLASS, {0, 0, zc}, false);
    // Portico: four columns and a small pediment before the door.
    k.box(r, {2.2f, 0.15f, 1.1f}, {0, 0.08f, fz + 0.55f}, STONE);
    // The columns take their base height as the last argument: 0.08 + 0.15 = 0.23, the top of the
    // stone step. Adding their 2.0 height gives 2.23 for the slab, and 0.18 more gives 2.41 for
    // the pediment.
    k.column_row(r, 4, 2.0f, fz + 0.9f, 2.0f, 0.12f, WHITE, 0.23f);
    k.box(r, {2.3f, 0.18f, 1.2f}, {0, 2.23f, fz + 0.55f}, WHITE);
    k.roof(r, 2.3f, 0.5f, 1.2f, {0, 2.41f, fz + 0.55f}, rgb(0xeeeae0), false);
    k.box(r, {0.8f, 1.5f, 0.06f}, {0, 0.23f, fz + 0.03f}, WOOD);
    // Front path with a round pool and a gold jet.
    k.box(r, {1.0f, 0.02f, 2.6f}, {0, 0.08f, 2.6f}, STONE);
    k.cyl(r, 0.95f, 0.95f, 0.2f, {0, 0.08f, 2.45f}, STONE, 20);
    pond(k, r, 0.82f, {0, 0.12f, 2.45f}, 0.18f);
    k.cyl(r, 0.05f, 0.09f, 0.9f, {0, 0.25f, 2.45f}, GOLD, 8, 0.3f, 0.8f);
    // A ball is placed by its centre, not its base. At 1.2 with radius 0.14 it reaches down to
    // 1.06 and swallows the jet's tip at 1.15.
    k.ball(r, 0.14f, {0, 1.2f, 2.45f}, GOLD, 1.0f, 0.3f, 0.8f);
    for (float side : {-1.0f, 1.0f}) {
        // Each hedge covers 1.1 to 3.3 from the axis, leaving the path and the round basin free.
        k.box(r, {2.2f, 0.5f, 0.45f}, {side * 2.2f, 0.08f, 1.6f}, rgb(0x3f8a3a));
        k.tree(r, {side * 3.3f, 0.08f, 3.0f}, 1.0f);
    }
}

void villa(ModelKit& k, Node& r, float w, float d) {
    k.lot(r, w, d, GRASS);
    const C dark_glass = rgb(0x35505f);
    const float zc = -1.0f;
    k.box(r, {4.2f, 1.5f, 3.0f}, {0, 0.08f, zc}, WHITE);
    k.box(r, {3.6f, 1.1f, 0.05f}, {0.1f, 0.25f, zc + 1.52f}, dark_glass, 0.15f, 0.2f);
    k.box(r, {0.05f, 1.1f, 2.4f}, {2.12f, 0.25f, zc}, dark_glass, 0.15f, 0.2f);
    // Upper level set back, glass all round, with a wooden top.
    k.box(r, {3.0f, 0.1f, 2.6f}, {-0.5f, 1.58f, zc - 0.1f}, WHITE);
    // Levels stack as 1.58 + 0.1 = 1.68 for this glass and 1.68 + 1.1 = 2.78 for the wooden top.
    // Its front lies 0.6 behind the ground floor's.
    k.box(r, {2.8f, 1.1f, 2.2f}, {-0.5f, 1.68f, zc - 0.2f}, dark_glass, 0.15f, 0.2f);
    k.box(r, {3.3f, 0.25f, 2.7f}, {-0.5f, 2.78f, zc - 0.15f}, WOOD);
    // This wall overlaps the last 0.1 of the glass block, closing its right end.
    k.box(r, {0.3f, 1.1f, 2.2f}, {0.95f, 1.68f, zc - 0.2f}, WHITE);
    // Terrace pool with loungers and two palms.
    k.box(r, {4.0f, 0.12f, 2.4f}, {0, 0.08f, 1.55f}, rgb(0xe8e2d4));
    pool(k, r, {2.6f, 0.06f, 1.5f}, {-0.5f, 0.18f, 1.55f});
    for (int i = 0; i < 2; ++i) {
        float x = 1.3f + 0.55f * i;
        // The returned node is kept so the seat alone can be tilted. The steel base below it stays
        // level and ends at 0.2 + 0.15 = 0.35, the seat's height.
        Node* l = k.box(r, {0.4f, 0.08f, 1.0f}, {x, 0.35f, 1.5f}, WHITE, 0.7f);
        turn(l, -0.12f);
        k.box(r, {0.36f, 0.15f, 0.9f}, {x, 0.2f, 1.5f}, STEEL, 0.5f, 0.5f);
    }
    k.palm(r, {-2.1f, 0.08f, 2.1f}, 0.85f);
    k.palm(r, {2.0f, 0.08f, -2.0f}, 0.85f);
}

void torre(ModelKit& k, Node& r, float w, float d) {
    k.lot(r, w, d, PAVING);
    // Glass-fronted podium.
    k.box(r, {4.8f, 1.5f, 4.6f}, {0, 0.08f, 0}, rgb(0xdcd6cc));
    k.box(r, {4.2f, 1.1f, 0.06f}, {0, 0.2f, 2.31f}, GLASS, 0.15f, 0.2f);
    k.box(r, {4.9f, 0.12f, 4.7f}, {0, 1.58f, 0}, WHITE);
    // The tower starts at 1.7, the top of the podium's white slab (1.58 + 0.12), and ends at 16.2.
    // The bands, cornice and roof parts use fixed heights, so a taller tower means moving them as
    // well.
    const V size{3.4f, 14.5f, 3.4f};
    k.wbox(r, size, {0, 1.7f, 0}, k.win_mat(rgb(0xe9e2d6), size, 1.0f));
    // White floor bands every few floors.
    for (int i = 1; i <= 4; ++i)
        k.box(r, {size.x + 0.14f, 0.12f, size.z + 0.14f}, {0, 1.7f + 3.0f * i, 0}, WHITE);
    // The cornice starts 0.1 below the tower's top and ends at 16.3, the base of the parts on the
    // roof.
    k.box(r, {size.x + 0.2f, 0.2f, size.z + 0.2f}, {0, 16.1f, 0}, WHITE);
    k.box(r, {1.6f, 0.9f, 1.6f}, {0.4f, 16.3f, -0.3f}, rgb(0xcfc9bf));
    k.cyl(r, 0.04f, 0.06f, 2.2f, {-0.9f, 16.3f, 0.8f}, STEEL, 6, 0.4f, 0.6f);
    // The red light is centred 0.05 above the mast's end at 18.5, so the two join. Its last
    // argument makes it glow.
    k.ball(r, 0.12f, {-0.9f, 18.55f, 0.8f}, rgb(0xff2a2a), 1.0f, 0.5f, 0.0f, 2.5f);
    k.box(r, {1.2f, 1.2f, 0.06f}, {0, 0.08f, 2.36f}, rgb(0x2b3a4a), 0.15f, 0.2f);
}

}  // namespace

// The builders above have internal linkage, so other source files reach them through this
// registration. A new model needs its own line here, and its function must take the same four
// parameters.
void add_first_houses(RecipeBook& book) {
    book.add("casita", casita);
    book.add("bungalow", bungalow);
    book.add("chalet", chalet);
    book.add("adosados", adosados);
    book.add("apartamentos", apartamentos);
    book.add("mansion", mansion);
    book.add("villa", villa);
    book.add("torre", torre);
}

}  // namespace tevra::models
