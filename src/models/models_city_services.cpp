// City-expansion services: health centre, secondary school, courthouse, prison and the
// security booth.
#include <cmath>

#include "models/recipe_parts.h"

namespace tevra::models {

namespace {

// c is the centre of the cross. Because boxes are placed by their base, each bar is lowered by
// half its height: with s = 1 and c.y = 2.2 the bars span 2.1 to 2.3 and 1.9 to 2.5. The depth
// does not scale with s.
void green_cross(ModelKit& k, Node& r, const V& c, float s) {
    const C green = rgb(0x20d060);
    k.box(r, {0.6f * s, 0.2f * s, 0.08f}, c - V(0, 0.1f * s, 0), green, 0.4f, 0.0f, 2.0f);
    k.box(r, {0.2f * s, 0.6f * s, 0.08f}, c - V(0, 0.3f * s, 0), green, 0.4f, 0.0f, 2.0f);
}

void cap(ModelKit& k, Node& r, float w, float d) {
    k.lot(r, w, d, PAVING);
    const V size{3.4f, 2.6f, 2.6f};
    const float zc = -0.5f, fz = zc + size.z / 2;
    const C blue = rgb(0x1f6fc0);
    k.wbox(r, size, {0, 0.08f, zc}, k.win_mat(WHITE, size, 1.1f, rgb(0x6f9fc8)));
    // Slabs 0.1 larger than the walls both ways wrap the building as two bands, each standing 0.05
    // proud.
    for (float y : {0.9f, 2.4f}) k.box(r, {3.5f, 0.2f, 2.7f}, {0, y, zc}, blue);
    k.box(r, {3.5f, 0.1f, 2.7f}, {0, 2.68f, zc}, rgb(0xd8dde2));
    k.box(r, {1.0f, 0.5f, 0.08f}, {-0.6f, 1.7f, fz + 0.05f}, blue);
    sign(k, r, "CAP", {-0.6f, 1.96f, fz + 0.12f}, 44.0f);
    green_cross(k, r, {0.8f, 2.2f, fz + 0.06f}, 1.0f);
    k.box(r, {1.0f, 1.5f, 0.06f}, {0.8f, 0.08f, fz + 0.03f}, rgb(0x2b3a4a), 0.15f, 0.2f);
    k.tree(r, {-1.5f, 0.08f, 1.5f}, 0.7f);
}

void instituto(ModelKit& k, Node& r, float w, float d) {
    k.lot(r, w, d, PAVING);
    const V size{5.2f, 3.2f, 2.6f};
    // Taking fz from size.z keeps the entrance block against the wall when the depth changes; the
    // roof slab's 5.3 by 2.7 is a literal and does not follow.
    const float zc = -1.5f, fz = zc + size.z / 2;
    k.wbox(r, size, {0, 0.08f, zc}, k.win_mat(rgb(0xb0432f), size, 1.1f));
    k.box(r, {5.3f, 0.15f, 2.7f}, {0, 3.28f, zc}, rgb(0xe8e2d4));
    // White entrance block with the sign.
    k.box(r, {1.8f, 2.2f, 0.6f}, {0, 0.08f, fz + 0.3f}, WHITE);
    // The block's front is at fz + 0.6. Plate, door and text step forward from there, at 0.61,
    // 0.62 and 0.66, so none is buried in the one behind.
    k.box(r, {1.6f, 0.42f, 0.04f}, {0, 1.74f, fz + 0.61f}, rgb(0xb0432f));
    k.box(r, {0.9f, 1.5f, 0.06f}, {0, 0.08f, fz + 0.62f}, rgb(0x2b3a4a), 0.15f, 0.2f);
    sign(k, r, "INSTITUT", {0, 1.95f, fz + 0.66f}, 34.0f, WHITE, rgb(0x6a2418));
    // Basketball court with a hoop and three students.
    k.box(r, {3.0f, 0.02f, 2.4f}, {-1.3f, 0.08f, 1.6f}, rgb(0x2f7d6a));
    // The court is 0.02 thick on ground at 0.08, so the line starts at 0.1, on its surface.
    line(k, r, {2.8f, 0.01f, 0.04f}, {-1.3f, 0.1f, 1.6f});
    k.cyl(r, 0.05f, 0.06f, 2.0f, {-2.7f, 0.08f, 1.6f}, STEEL, 8, 0.4f, 0.6f);
    k.box(r, {0.05f, 0.5f, 0.7f}, {-2.6f, 1.7f, 1.6f}, WHITE);
    // The hoop's back edge, at -2.38 - 0.18 = -2.56, just clears the board's face at -2.575.
    k.cyl(r, 0.18f, 0.18f, 0.03f, {-2.38f, 1.75f, 1.6f}, rgb(0xff5a1a), 12);
    k.ball(r, 0.1f, {-1.6f, 0.9f, 1.8f}, rgb(0xf07a22));
    const C shirts[] = {rgb(0x3a86ff), rgb(0xffd23f), rgb(0xff4f79)};
    for (int i = 0; i < 3; ++i) {
        Node* s = k.person(r, {1.0f + 0.6f * i, 0.08f, 1.6f + 0.3f * (i % 2)}, shirts[i],
                           i == 1 ? rgb(0xe0b050) : rgb(0x2b1d14));
        s->set_yaw(-0.5f + 0.5f * i);
    }
}

void juzgados(ModelKit& k, Node& r, float w, float d) {
    k.lot(r, w, d, PAVING);
    const float zc = -1.0f, fz = zc + 1.7f;
    k.box(r, {5.0f, 3.2f, 3.4f}, {0, 0.08f, zc}, STONE);
    k.box(r, {5.2f, 0.2f, 3.6f}, {0, 3.28f, zc}, lighten(STONE, 0.15f));
    k.box(r, {4.4f, 0.2f, 1.4f}, {0, 0.08f, fz + 0.7f}, lighten(STONE, 0.1f));
    // The portico stacks exactly: the platform's top is 0.28, columns 2.9 high end at 3.18 where
    // the beam starts, and the beam's 0.25 carries the gable at 3.43. A change to one height must
    // be passed on to those above.
    k.column_row(r, 6, 4.0f, fz + 1.1f, 2.9f, 0.16f, WHITE, 0.28f);
    k.box(r, {4.5f, 0.25f, 1.5f}, {0, 3.18f, fz + 0.7f}, WHITE);
    k.roof(r, 4.5f, 0.9f, 1.5f, {0, 3.43f, fz + 0.7f}, rgb(0xf2eee4), false);
    sign(k, r, "JUSTÍCIA", {0, 3.3f, fz + 1.5f}, 24.0f, GOLD, rgb(0x3a3328));
    k.box(r, {1.0f, 1.9f, 0.06f}, {0, 0.28f, fz + 0.03f}, WOOD);
    // Gold scales of justice on the roof.
    const V s{0, 3.48f, zc - 0.3f};
    k.cyl(r, 0.35f, 0.45f, 0.2f, s, GOLD, 12, 0.3f, 0.8f);
    k.cyl(r, 0.06f, 0.06f, 1.6f, s + V(0, 0.2f, 0), GOLD, 8, 0.3f, 0.8f);
    k.box(r, {1.8f, 0.08f, 0.08f}, s + V(0, 1.7f, 0), GOLD, 0.3f, 0.8f);
    k.ball(r, 0.1f, s + V(0, 1.85f, 0), GOLD, 1.0f, 0.3f, 0.8f);
    for (float x : {-0.85f, 0.85f}) {
        // Each cord runs from the pan's rim at 1.1 up to the underside of the beam at 1.7.
        k.cyl(r, 0.01f, 0.01f, 0.6f, s + V(x, 1.1f, 0), GOLD, 4, 0.3f, 0.8f);
        k.cyl(r, 0.3f, 0.1f, 0.1f, s + V(x, 1.0f, 0), GOLD, 12, 0.3f, 0.8f);
    }
}

void carcel(ModelKit& k, Node& r, float w, float d) {
    k.box(r, {w, 0.08f, d}, {0, 0, 0}, rgb(0x9a9a98));
    const C wall = rgb(0xa9a6a0), steel = rgb(0x5a6068);
    // hw and hd are the centre lines of the walls, 0.45 in from the lot's edge, so the tower
    // shafts, reaching 0.35 out, stay on the ground slab.
    const float hw = w / 2 - 0.45f, hd = d / 2 - 0.45f, h = 2.4f;
    k.box(r, {2 * hw, h, 0.35f}, {0, 0.08f, -hd}, wall);
    for (float x : {-hw, hw}) k.box(r, {0.35f, h, 2 * hd}, {x, 0.08f, 0}, wall);
    // The front wall is split around a gate 1.8 wide. With w = 8, hw is 3.55, so each piece is
    // 2.65 long, centred 2.225 out, and covers 0.9 to 3.55. The lot must be wider than 2.7, or the
    // length drops to zero or below.
    for (float side : {-1.0f, 1.0f})
        k.box(r, {hw - 0.9f, h, 0.35f}, {side * (0.9f + (hw - 0.9f) / 2), 0.08f, hd}, wall);
    // Steel gate with bars.
    k.box(r, {1.8f, 0.3f, 0.4f}, {0, 2.18f, hd}, steel, 0.5f, 0.6f);
    for (int i = 0; i < 8; ++i)
        k.box(r, {0.05f, 2.1f, 0.05f}, {-0.8f + 0.23f * i, 0.08f, hd}, steel, 0.4f, 0.7f);
    k.box(r, {2.2f, 0.5f, 0.08f}, {0, 2.6f, hd + 0.2f}, NEAR_BLACK);
    sign(k, r, "PRESÓ", {0, 2.85f, hd + 0.26f}, 40.0f);
    // Four watchtowers.
    for (float x : {-hw, hw})
        for (float z : {-hd, hd}) {
            k.box(r, {0.7f, 3.6f, 0.7f}, {x, 0.08f, z}, wall);
            k.box(r, {1.0f, 0.6f, 1.0f}, {x, 3.68f, z}, rgb(0x6d6a66));
            k.box(r, {1.02f, 0.25f, 1.02f}, {x, 3.85f, z}, GLASS, 0.15f, 0.2f);
            // A cone with four sides is a pyramid, and the eighth of a turn lines its edges up
            // with the square cabin. Its 0.85 radius reaches the corners, so the sides lie about
            // 0.6 out, 0.1 past the cabin.
            Node* top = k.cyl(r, 0.0f, 0.85f, 0.5f, {x, 4.28f, z}, rgb(0x3c3f45), 4);
            turn(top, 0, PI / 4);
        }
    // Barred cell block in the yard.
    const float zc = -1.6f;
    k.box(r, {4.0f, 2.2f, 2.0f}, {0, 0.08f, zc}, rgb(0xc2beb6));
    k.box(r, {4.1f, 0.15f, 2.1f}, {0, 2.28f, zc}, rgb(0x8a8782));
    for (int row = 0; row < 2; ++row)
        for (int i = 0; i < 5; ++i) {
            float x = -1.6f + 0.8f * i, y = 0.5f + 0.9f * row;
            // The dark pane ends at zc + 1.03 and the bars are centred at 1.04, so they stand out
            // in front of it.
            k.box(r, {0.4f, 0.45f, 0.04f}, {x, y, zc + 1.01f}, NEAR_BLACK);
            for (int b = 0; b < 3; ++b)
                k.box(r, {0.03f, 0.45f, 0.05f}, {x - 0.1f + 0.1f * b, y, zc + 1.04f}, steel, 0.4f,
                      0.7f);
        }
    k.box(r, {0.8f, 0.02f, 3.0f}, {0, 0.08f, 1.9f}, rgb(0x7d7b78));
}

void caseta_seguridad(ModelKit& k, Node& r, float w, float d) {
    k.lot(r, w, d, PAVING);
    // Painted road strip with the barrier across it.
    k.box(r, {2.3f, 0.02f, d - 0.2f}, {0.75f, 0.08f, 0}, ASPHALT);
    for (int i = 0; i < 3; ++i)
        line(k, r, {0.5f, 0.01f, 0.1f}, {0.0f + 0.75f * i, 0.1f, 0.55f}, rgb(0xffd21f));
    const C navy = rgb(0x1f2f5c);
    k.box(r, {1.3f, 2.1f, 1.2f}, {-1.25f, 0.08f, 0}, WHITE);
    k.box(r, {1.5f, 0.18f, 1.4f}, {-1.25f, 2.18f, 0}, navy);
    k.box(r, {1.0f, 0.6f, 0.05f}, {-1.25f, 1.1f, 0.61f}, GLASS, 0.15f, 0.2f);
    // This second window is on the side facing the road strip.
    k.box(r, {0.05f, 0.6f, 0.8f}, {-0.59f, 1.1f, 0}, GLASS, 0.15f, 0.2f);
    k.cyl(r, 0.13f, 0.13f, 0.22f, {-1.25f, 2.36f, 0}, rgb(0xff9a1a), 10, 0.4f, 0.0f, 2.2f);
    k.box(r, {1.5f, 0.32f, 0.06f}, {-1.25f, 1.72f, 0.62f}, navy);
    sign(k, r, "SEGURETAT", {-1.25f, 1.88f, 0.66f}, 24.0f);
    // Barrier post and striped arm.
    k.box(r, {0.25f, 0.9f, 0.25f}, {-0.35f, 0.08f, 0.3f}, rgb(0xd62828));
    // Six pieces 0.35 long join end to end. The first starts at -0.05 - 0.175 = -0.225, the post's
    // right face, and the last ends at 1.875, just short of the strip's edge at 1.9.
    for (int i = 0; i < 6; ++i)
        k.box(r, {0.35f, 0.1f, 0.1f}, {-0.05f + 0.35f * i, 0.85f, 0.3f},
              i % 2 ? WHITE : rgb(0xd62828));
}

}  // namespace

// Each key must stay in step with whatever looks the models up by name, since the compiler does
// not check the strings.
void add_city_services(RecipeBook& book) {
    book.add("cap", cap);
    book.add("instituto", instituto);
    book.add("juzgados", juzgados);
    book.add("carcel", carcel);
    book.add("caseta_seguridad", caseta_seguridad);
}

}  // namespace tevra::models
