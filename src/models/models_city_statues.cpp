// City-expansion statues and monuments, the torii gate and the nomad camp.
#include <cmath>

#include "models/recipe_parts.h"

namespace tevra::models {

namespace {

// Lighter and darker shades of one metal so a statue's parts stay readable.
C shade(const C& c, float f) {
    return f >= 0 ? lighten(c, f) : darken(c, -f);
}

void estatua_tevra(ModelKit& k, Node& r, float, float) {
    plinth(k, r, "TEVRA");
    const C b = BRONZE;
    // Everything added below hangs from the node returned by figure, not from r. Its coordinates
    // are therefore local to the person and keep following it if the figure is moved, turned or
    // scaled.
    Node* f = figure(k, r, b, shade(b, -0.25f), shade(b, -0.15f), shade(b, 0.12f));
    // Beard, hat and walking stick, in the person's own frame.
    k.rbox(*f, {0.26f, 0.14f, 0.1f}, {0, 0.4f, 0.13f}, shade(b, -0.3f), 0.6f);
    // The brim fills 0.7 to 0.73 and the crown starts at 0.72, so they overlap a little and leave
    // no slit.
    k.cyl(*f, 0.24f, 0.24f, 0.03f, {0, 0.7f, 0}, shade(b, -0.35f), 14);
    k.cyl(*f, 0.15f, 0.16f, 0.16f, {0, 0.72f, 0}, shade(b, -0.35f), 14);
    k.cyl(*f, 0.012f, 0.012f, 0.3f, {0.22f, 0.0f, 0.08f}, shade(b, -0.4f), 6);
    k.ball(*f, 0.025f, {0.22f, 0.3f, 0.08f}, shade(b, -0.4f));
}

void estatua_quenz(ModelKit& k, Node& r, float, float) {
    plinth(k, r, "QUENZ");
    const C g = GOLD;
    Node* f = figure(k, r, g, rgb(0x1b1410), shade(g, -0.15f), shade(g, 0.15f));
    // Upturned moustache and a cane with a gold knob.
    for (float side : {-1.0f, 1.0f}) {
        // Each half is 0.09 wide and centred 0.045 from the middle, so the two meet at x = 0.
        Node* m = k.box(*f, {0.09f, 0.02f, 0.02f}, {side * 0.045f, 0.49f, 0.155f}, rgb(0x1b1410));
        // The angle takes the sign of the side, which lifts the outer end of both halves. The same
        // sign on both would tilt the moustache like a plank.
        turn(m, 0, 0, side * 0.5f);
    }
    k.cyl(*f, 0.01f, 0.01f, 0.3f, {0.22f, 0.0f, 0.08f}, rgb(0x2b1d14), 6);
    k.ball(*f, 0.03f, {0.22f, 0.31f, 0.08f}, GOLD, 1.0f, 0.3f, 0.8f);
}

void estatua_morvak(ModelKit& k, Node& r, float, float) {
    plinth(k, r, "MORVAK");
    const C navy = rgb(0x1f2f5c);
    Node* f = figure(k, r, WHITE, NO_HAIR, rgb(0x2b2d42), rgb(0xf1c9a5));
    // Each stripe is a single box around the torso, so it shows on the front, back and sides. With
    // a pitch of 0.055 and a height of 0.025, 0.03 of shirt stays visible between stripes.
    for (int i = 0; i < 4; ++i)
        k.box(*f, {0.312f, 0.025f, 0.232f}, {0, 0.2f + 0.055f * i, 0}, navy);
}

void estatua_telvi(ModelKit& k, Node& r, float, float) {
    plinth(k, r, "TELVI");
    // One tile material is shared by the body and the head, so both carry the same pattern. It
    // goes in through cylm and ballm, which take a material where cyl and ball take a colour.
    MaterialPtr tiles = k.tren(rgb(0xd62828), rgb(0xffd21f), rgb(0x14a3a0), rgb(0x1f2f5c), 0.12f);
    const float top = PLINTH_TOP;
    k.cylm(r, 0.3f, 0.38f, 1.8f, {0, top, 0}, tiles, 14);
    // The head's lowest point is 2.2 - 0.45 = 1.75 above the plinth, slightly inside the body,
    // which ends at 1.8.
    k.ballm(r, 0.45f, {0, top + 2.2f, 0}, tiles);
    // Moon disc (yellow with a red crescent) and black star rays behind the ball.
    const V c{0, top + 2.2f, -0.5f};
    cyl_z(k, r, 0.75f, 0.06f, c, rgb(0xffd21f), 20);
    // This disc is 0.07 deep against 0.06 for the yellow one, so it stands proud on both faces.
    // The sideways offset leaves a yellow edge showing on one side.
    cyl_z(k, r, 0.6f, 0.07f, c + V(0.22f, 0.1f, 0.0f), rgb(0xd62828), 20);
    for (int i = 0; i < 8; ++i) {
        float a = PI * i / 4.0f;
        Node* ray = k.box(r, {0.06f, 0.55f, 0.04f}, {0, 0, 0}, NEAR_BLACK);
        // Using sine for x and cosine for y makes angle 0 point straight up and later rays go
        // clockwise, which is why the turn is -a. Each ray is centred at 1.05 and 0.55 long, so it
        // starts at 0.775, just outside the disc's radius of 0.75.
        ray->position = c + V(std::sin(a) * 1.05f, std::cos(a) * 1.05f, -0.04f);
        turn(ray, 0, 0, -a);
    }
}

void estatua_barsk(ModelKit& k, Node& r, float w, float d) {
    k.lot(r, w, d, PAVING);
    // Stepped base with four bronze balls.
    const float steps[] = {3.4f, 2.8f, 2.2f};
    // The steps are 0.3 high and end at 0.98, where the pedestal block starts. That block is 0.9
    // tall, which gives the column its base of 1.88.
    for (int i = 0; i < 3; ++i)
        k.box(r, {steps[i], 0.3f, steps[i]}, {0, 0.08f + 0.3f * i, 0}, STONE);
    // The balls rest on the first step, 0.6 - 0.22 = 0.38, and swell out of the corners of the
    // second one, whose sides are at 1.4.
    for (float x : {-1.3f, 1.3f})
        for (float z : {-1.3f, 1.3f}) k.ball(r, 0.22f, {x, 0.6f, z}, BRONZE, 1.0f, 0.5f, 0.4f);
    k.box(r, {1.4f, 0.9f, 1.4f}, {0, 0.98f, 0}, lighten(STONE, 0.1f));
    sign(k, r, "BARSK", {0, 1.43f, 0.71f}, 34.0f, rgb(0x4a2c17), rgb(0x2a180c));
    // The tall column with a gold capital and globe, the pointing figure on top.
    const float base = 1.88f;
    k.cyl(r, 0.3f, 0.38f, 6.0f, {0, base, 0}, rgb(0x8a9a8c), 14, 0.6f, 0.2f);
    k.cyl(r, 0.5f, 0.32f, 0.35f, {0, base + 6.0f, 0}, GOLD, 14, 0.3f, 0.8f);
    // The globe spans 6.33 to 7.17 above base. It dips into the capital, which ends at 6.35, and
    // the figure's feet at 7.1 sink slightly into the globe, so no gap shows between them.
    k.ball(r, 0.42f, {0, base + 6.75f, 0}, GOLD, 1.0f, 0.3f, 0.8f);
    statue_body(k, r, {0, base + 7.1f, 0}, 0.7f, BRONZE, 0.5f, 0.4f, true);
}

void estatua_hachiko(ModelKit& k, Node& r, float, float) {
    plinth(k, r, "HACHIKŌ");
    const C b = BRONZE, dk = darken(BRONZE, 0.2f);
    const float y = PLINTH_TOP;
    // A seated dog: haunches, upright chest, head with ears and snout, curled tail.
    k.rbox(r, {0.6f, 0.4f, 0.7f}, {0, y, -0.15f}, b, 0.6f);
    k.rbox(r, {0.5f, 0.65f, 0.4f}, {0, y + 0.2f, 0.15f}, b, 0.6f);
    for (float x : {-0.15f, 0.15f}) k.rbox(r, {0.12f, 0.5f, 0.12f}, {x, y, 0.3f}, b, 0.6f);
    k.rbox(r, {0.42f, 0.38f, 0.4f}, {0, y + 0.8f, 0.2f}, b, 0.6f);
    k.rbox(r, {0.22f, 0.18f, 0.22f}, {0, y + 0.85f, 0.45f}, b, 0.6f);
    // The nose is centred on the front face of the snout, 0.45 + 0.11 = 0.56, so half of it
    // protrudes.
    k.ball(r, 0.045f, {0, y + 0.98f, 0.56f}, dk);
    for (float x : {-0.13f, 0.13f}) {
        Node* ear = k.rbox(r, {0.1f, 0.16f, 0.06f}, {x, y + 1.15f, 0.18f}, dk, 0.5f);
        // The angle's sign is opposite to the side's, which makes both ears lean outwards.
        turn(ear, 0, 0, x > 0 ? -0.25f : 0.25f);
        // Scaling x by 0.7 sets the eyes closer together than the ears. Their depth of 0.41 is
        // just past the front of the head at 0.4.
        k.ball(r, 0.03f, {x * 0.7f, y + 1.05f, 0.41f}, rgb(0x151515));
    }
    Node* tail = k.rbox(r, {0.12f, 0.12f, 0.3f}, {0.2f, y + 0.3f, -0.5f}, dk, 0.6f);
    turn(tail, 0.6f, 0.5f);
}

void torii(ModelKit& k, Node& r, float w, float d) {
    k.lot(r, w, d, PAVING);
    const C red = rgb(0xd7263d), black = rgb(0x1b1b1b);
    for (float x : {-1.2f, 1.2f}) {
        k.cyl(r, 0.2f, 0.2f, 0.35f, {x, 0.08f, 0}, black, 12);
        // The posts run from the top of their feet, 0.43, up to 3.53. They end inside the red top
        // beam, which covers 3.4 to 3.62, so their tops stay hidden.
        k.cyl(r, 0.14f, 0.16f, 3.1f, {x, 0.43f, 0}, red, 12);
    }
    k.box(r, {3.1f, 0.2f, 0.22f}, {0, 2.6f, 0}, red);
    k.box(r, {3.4f, 0.22f, 0.34f}, {0, 3.4f, 0}, red);
    k.box(r, {3.5f, 0.16f, 0.4f}, {0, 3.62f, 0}, black);
    for (float side : {-1.0f, 1.0f}) {
        Node* tip = k.box(r, {0.6f, 0.16f, 0.4f}, {0, 0, 0}, black);
        // Each tip covers x from about 1.6 to 2.2 before turning and overlaps the black lintel,
        // which ends at 1.75. The signed turn then raises both outer ends.
        tip->position = {side * 1.9f, 3.74f, 0};
        turn(tip, 0, 0, side * 0.3f);
    }
    // The black name plate with its gold lettering.
    k.box(r, {0.5f, 0.8f, 0.1f}, {0, 2.7f, 0.13f}, black);
    for (int i = 0; i < 3; ++i)
        k.box(r, {0.22f, 0.05f, 0.02f}, {0, 2.88f + 0.2f * i, 0.19f}, GOLD, 0.3f, 0.8f);
}

void campamento(ModelKit& k, Node& r, float w, float d) {
    k.box(r, {w, 0.08f, d}, {0, 0, 0}, rgb(0x9b8a6c));
    // Two worn caravans with rust patches.
    const C faded[] = {rgb(0xd8d0bc), rgb(0xb9c7c2)};
    for (int i = 0; i < 2; ++i) {
        // The second caravan stands 2.3 to the right and 0.4 nearer the front: the two positions
        // are (-1.3, -1.6) and (1.0, -1.2) in x and z.
        V p{-1.3f + 2.3f * i, 0.25f, -1.6f + 0.4f * i};
        Node* c = k.rbox(r, {2.0f, 1.1f, 1.0f}, p, faded[i], 0.8f);
        turn(c, 0, 0.15f - 0.35f * i);
        k.box(r, {0.5f, 0.3f, 0.04f}, p + V(-0.4f, 0.6f, 0.51f), rgb(0x4a5a5a), 0.15f, 0.2f);
        k.box(r, {0.4f, 0.3f, 0.03f}, p + V(0.5f, 0.2f, 0.51f), rgb(0x8a5a3b));
        cyl_z(k, r, 0.18f, 0.9f, p + V(0, 0.0f, 0), NEAR_BLACK, 10);
    }
    // Tarpaulin shelters on poles.
    const C tarps[] = {rgb(0x2f6fd0), rgb(0x4f8a3a)};
    for (int i = 0; i < 2; ++i) {
        V p{-2.0f + 3.4f * i, 0.08f, 1.1f};
        for (float x : {-0.6f, 0.6f})
            for (float z : {-0.5f, 0.5f})
                k.cyl(r, 0.03f, 0.03f, 1.4f - (z > 0 ? 0.3f : 0.0f), p + V(x, 0, z), WOOD, 5);
        Node* t = k.box(r, {1.4f, 0.03f, 1.2f}, p + V(0, 1.3f, 0), tarps[i], 0.9f);
        turn(t, 0.25f);
    }
    // Old car, barrel fire, tyres, washing line and a person.
    k.car(r, {0.1f, 0.08f, 2.2f}, rgb(0x8a6a4e), PI / 2 + 0.2f);
    k.cyl(r, 0.25f, 0.25f, 0.7f, {0.2f, 0.08f, 0.2f}, rgb(0x5a4a3a), 12, 0.6f, 0.5f);
    k.cyl(r, 0.0f, 0.2f, 0.5f, {0.2f, 0.78f, 0.2f}, rgb(0xff8a1a), 8, 0.5f, 0.0f, 2.5f);
    k.cyl(r, 0.0f, 0.1f, 0.35f, {0.2f, 0.8f, 0.2f}, rgb(0xffe14a), 8, 0.5f, 0.0f, 3.0f);
    for (int i = 0; i < 3; ++i)
        k.cyl(r, 0.3f, 0.3f, 0.15f, {2.4f, 0.08f + 0.15f * i, 2.3f}, NEAR_BLACK, 12);
    // This loose tyre stands upright: its centre at 0.38 is one radius above the ground at 0.08.
    // The three before it lie flat, stacked by their thickness of 0.15.
    cyl_x(k, r, 0.3f, 0.15f, {-2.6f, 0.38f, 2.4f}, NEAR_BLACK, 12);
    for (float x : {-2.8f, -0.9f}) k.cyl(r, 0.03f, 0.03f, 1.5f, {x, 0.08f, -0.2f}, WOOD, 5);
    // The line is 1.9 long around x = -1.85, exactly the distance between the poles at -2.8 and
    // -0.9. The clothes start at 1.2 and are 0.3 tall, so their tops meet it at 1.5.
    k.box(r, {1.9f, 0.01f, 0.01f}, {-1.85f, 1.5f, -0.2f}, WHITE);
    const C clothes[] = {rgb(0xd62828), rgb(0xffd23f), WHITE, rgb(0x3a86ff)};
    for (int i = 0; i < 4; ++i)
        k.box(r, {0.25f, 0.3f, 0.02f}, {-2.5f + 0.42f * i, 1.2f, -0.2f}, clothes[i]);
    Node* p = k.person(r, {1.0f, 0.08f, 0.6f}, rgb(0x6b4a2b), rgb(0x2b1d14));
    p->set_yaw(-0.8f);
}

}  // namespace

// The strings are the names the recipes are registered under. A recipe written above stays
// unreachable from outside this file until it gets a line here.
void add_city_statues(RecipeBook& book) {
    book.add("estatua_tevra", estatua_tevra);
    book.add("estatua_quenz", estatua_quenz);
    book.add("estatua_morvak", estatua_morvak);
    book.add("estatua_telvi", estatua_telvi);
    book.add("estatua_barsk", estatua_barsk);
    book.add("estatua_hachiko", estatua_hachiko);
    book.add("torii", torii);
    book.add("campamento", campamento);
}

}  // namespace tevra::models
