// City-expansion transport: bus stop, car parks, tram, EV charging, railway station and the
// airport.
#include <cmath>

#include "models/recipe_parts.h"

namespace tevra::models {

namespace {

const C RAIL = rgb(0x7d848c);

// Two rails on sleepers along x at depth z.
void track(ModelKit& k, Node& r, float len, float z, float y) {
    // The cast drops the fraction, so a length of 3.4 gives six sleepers from the left end and
    // leaves the last 0.4 bare. Below 0.5 there are none, though the rails are still laid.
    const int n = static_cast<int>(len / 0.5f);
    for (int i = 0; i < n; ++i)
        k.box(r, {0.18f, 0.05f, 1.0f}, {-len / 2 + 0.25f + 0.5f * i, y, z}, WOOD);
    for (float dz : {-0.32f, 0.32f})
        k.box(r, {len, 0.06f, 0.06f}, {0, y + 0.05f, z + dz}, RAIL, 0.4f, 0.7f);
}

// A square sign board on a post with one big letter or short text.
void post_sign(ModelKit& k, Node& r, const V& pos, float h, const C& bg, const std::string& text,
               float size = 70.0f) {
    k.cyl(r, 0.05f, 0.05f, h, pos, STEEL, 8, 0.4f, 0.6f);
    k.box(r, {0.8f, 0.8f, 0.08f}, pos + V(0, h, 0), bg, 0.5f);
    // The text is centred on the 0.8 board by the 0.4 and placed 0.02 ahead of its front face,
    // which is at 0.04.
    sign(k, r, text, pos + V(0, h + 0.4f, 0.06f), size);
}

void parada_bus(ModelKit& k, Node& r, float w, float d) {
    k.lot(r, w, d, PAVING);
    const C red = rgb(0xd62828);
    const float z = -0.55f;
    // The second argument of rgb makes the pane half transparent. It is 2.2 wide around x = -0.6,
    // so its edges fall on the two posts at -1.7 and 0.5.
    k.box(r, {2.2f, 1.6f, 0.05f}, {-0.6f, 0.2f, z - 0.3f}, rgb(0xbfe6ff, 0.5f), 0.15f, 0.2f);
    for (float x : {-1.7f, 0.5f})
        k.box(r, {0.06f, 1.9f, 0.06f}, {x, 0.08f, z - 0.3f}, STEEL, 0.4f, 0.6f);
    Node* roof = k.box(r, {2.5f, 0.08f, 0.8f}, {-0.6f, 1.98f, z}, red);
    turn(roof, -0.08f);
    k.box(r, {1.6f, 0.06f, 0.3f}, {-0.6f, 0.5f, z - 0.1f}, WOOD);
    // The legs rise from 0.08 to 0.5, exactly the underside of the seat.
    for (float x : {-1.2f, 0.0f}) k.box(r, {0.05f, 0.42f, 0.05f}, {x, 0.08f, z - 0.1f}, STEEL);
    post_sign(k, r, {1.2f, 0.08f, z}, 1.9f, red, "BUS", 34.0f);
    bus(k, r, {0.1f, 0.08f, 0.5f}, red, 3.4f);
}

void parking(ModelKit& k, Node& r, float w, float d) {
    k.box(r, {w - 0.1f, 0.08f, d - 0.1f}, {0, 0, 0}, ASPHALT);
    for (int i = 0; i < 5; ++i) line(k, r, {0.06f, 0.01f, 1.4f}, {-1.6f + 0.8f * i, 0.08f, -0.9f});
    for (int i = 0; i < 5; ++i) line(k, r, {0.06f, 0.01f, 1.4f}, {-1.6f + 0.8f * i, 0.08f, 1.0f});
    const C cars[] = {rgb(0xd64545), rgb(0xf0f0f0), rgb(0x3f7cd6)};
    k.car(r, {-1.2f, 0.08f, -0.9f}, cars[0]);
    k.car(r, {0.4f, 0.08f, -0.9f}, cars[1]);
    k.car(r, {-0.4f, 0.08f, 1.0f}, cars[2], PI);
    post_sign(k, r, {1.7f, 0.08f, 1.7f}, 1.6f, rgb(0x1f5fbf), "P");
}

void tranvia(ModelKit& k, Node& r, float w, float d) {
    k.lot(r, w, d, PAVING);
    k.box(r, {w - 0.2f, 0.04f, 1.6f}, {0, 0.08f, 0.1f}, rgb(0x6fae4f));
    // The track starts at 0.12, the top of the grass strip, and has the strip's length and depth
    // centre.
    track(k, r, w - 0.2f, 0.1f, 0.12f);
    // Platform and the green shelter.
    k.box(r, {w - 1.0f, 0.3f, 0.9f}, {0, 0.08f, -1.35f}, rgb(0xcfc9bf));
    const C green = rgb(0x2e8b57);
    // The posts stand on the platform, 0.08 + 0.3 = 0.38, and end at 1.98, where the shelter roof
    // begins.
    for (float x : {-2.2f, -0.2f}) k.box(r, {0.08f, 1.6f, 0.08f}, {x, 0.38f, -1.6f}, green);
    k.box(r, {2.4f, 0.1f, 0.8f}, {-1.2f, 1.98f, -1.4f}, green);
    k.box(r, {2.0f, 1.2f, 0.04f}, {-1.2f, 0.55f, -1.72f}, rgb(0xbfe6ff, 0.5f), 0.15f, 0.2f);
    k.box(r, {1.2f, 0.4f, 0.06f}, {-1.2f, 2.08f, -1.0f}, green);
    sign(k, r, "TRAM", {-1.2f, 2.28f, -0.95f}, 34.0f);
    // White tram with a green stripe and a pantograph under the wire.
    Node* t = r.add_new("Tram");
    t->position = {0.6f, 0.2f, 0.1f};
    k.rbox(*t, {5.0f, 1.1f, 0.95f}, {0, 0.05f, 0}, WHITE, 0.85f);
    // The stripe is 0.02 longer and wider than the body, which makes it stand 0.01 proud all round
    // and keeps the surfaces from coinciding.
    k.box(*t, {5.02f, 0.14f, 0.97f}, {0, 0.3f, 0}, green);
    k.box(*t, {4.6f, 0.35f, 0.97f}, {0, 0.6f, 0}, rgb(0x2b3a4a), 0.15f);
    for (float x : {-2.52f, 2.52f})
        k.box(*t, {0.04f, 0.45f, 0.7f}, {x, 0.55f, 0}, rgb(0x2b3a4a), 0.15f);
    // The two struts share the elbow at (0.4, 1.6) and end at local height 2.05. With the node at
    // 0.2 the contact bar starts at 2.25 and meets the overhead wire at 2.26. Raising the tram or
    // the wire alone breaks that contact.
    strut(k, *t, {0, 1.15f, 0}, {0.4f, 1.6f, 0}, 0.04f, NEAR_BLACK);
    strut(k, *t, {0.4f, 1.6f, 0}, {0.0f, 2.05f, 0}, 0.04f, NEAR_BLACK);
    k.box(*t, {0.1f, 0.04f, 0.5f}, {0, 2.05f, 0}, NEAR_BLACK);
    for (float x : {-w / 2 + 0.4f, w / 2 - 0.4f}) {
        k.cyl(r, 0.05f, 0.06f, 2.6f, {x, 0.08f, 1.2f}, STEEL, 8, 0.4f, 0.6f);
        // The arm covers z from 0.1 to 1.2, reaching from the pole to directly above the wire and
        // the track.
        k.box(r, {0.05f, 0.05f, 1.1f}, {x, 2.6f, 0.65f}, STEEL);
    }
    k.box(r, {w - 0.8f, 0.02f, 0.02f}, {0, 2.26f, 0.1f}, NEAR_BLACK, 0.4f, 0.6f);
}

void parking_cubierto(ModelKit& k, Node& r, float w, float d) {
    k.lot(r, w, d, CONCRETE);
    const C slab = CONCRETE;
    // The deck is smaller than the plot, and slabs, railings, columns and the big sign are derived
    // from fw and fd. The cars keep fixed places, so a narrow plot would leave them overhanging.
    const float fw = w - 0.6f, fd = d - 0.8f;
    const C cars[] = {rgb(0xd64545), rgb(0x3f7cd6), rgb(0xf0f0f0),
                      rgb(0xf2c14e), rgb(0x2e8b57), rgb(0x7d7d7d)};
    for (int f = 0; f < 3; ++f) {
        float y = 0.08f + 1.3f * f;
        // y is the driving surface of a storey, so the slab hangs 0.2 below it. The ground floor
        // needs none because it uses the lot. The surfaces are at 0.08, 1.38 and 2.68.
        if (f > 0) k.box(r, {fw, 0.2f, fd}, {0, y - 0.2f, -0.2f}, slab);
        // The middle car is shifted forwards and turned half round, and the outer two stand
        // further back. The colour index counts cars across storeys, so with six colours the third
        // storey repeats the first.
        for (int i = 0; i < 3; ++i)
            k.car(r, {-1.6f + 1.6f * i, y, -0.2f + (i % 2 ? 0.6f : -0.6f)}, cars[(f * 3 + i) % 6],
                  (i % 2) * PI);
        k.box(r, {fw, 0.22f, 0.12f}, {0, y + 1.0f, -0.2f + fd / 2}, rgb(0x9a968e));
    }
    k.box(r, {fw, 0.25f, fd}, {0, 3.98f, -0.2f}, slab);
    k.box(r, {fw, 0.22f, 0.12f}, {0, 4.23f, -0.2f + fd / 2}, rgb(0x9a968e));
    // The columns run unbroken through the storeys from 0.08 to 3.98, the underside of the roof
    // slab. The -0.2 added to z is the deck's own offset, and the extra 0.2 in the second value
    // holds the front row back from the railing.
    for (float x : {-fw / 2 + 0.15f, 0.0f, fw / 2 - 0.15f})
        for (float z : {-fd / 2 + 0.15f, fd / 2 - 0.15f - 0.2f})
            k.box(r, {0.25f, 3.9f, 0.25f}, {x, 0.08f, z - 0.2f}, slab);
    // Big blue P on the corner.
    k.box(r, {1.2f, 1.2f, 0.12f}, {fw / 2 - 0.7f, 4.6f, -0.2f + fd / 2}, rgb(0x1f5fbf), 0.5f, 0.0f,
          0.4f);
    sign(k, r, "P", {fw / 2 - 0.7f, 5.2f, -0.2f + fd / 2 + 0.08f}, 100.0f);
}

void carga_solar(ModelKit& k, Node& r, float w, float d) {
    k.box(r, {w - 0.1f, 0.08f, d - 0.1f}, {0, 0, 0}, ASPHALT);
    for (float x : {-1.0f, 0.0f, 1.0f})
        line(k, r, {0.06f, 0.01f, 1.8f}, {x, 0.08f, -0.2f}, rgb(0x2ed573));
    k.car(r, {-0.5f, 0.08f, -0.2f}, rgb(0xf0f0f0));
    k.car(r, {0.5f, 0.08f, -0.2f}, rgb(0x3f7cd6));
    // Solar canopy on posts.
    for (float x : {-1.5f, 1.5f})
        k.box(r, {0.12f, 2.1f, 0.12f}, {x, 0.08f, -1.4f}, STEEL, 0.4f, 0.6f);
    Node* canopy = k.box(r, {3.6f, 0.1f, 2.6f}, {0, 2.2f, -0.4f}, PANEL, 0.25f, 0.6f);
    turn(canopy, 0.12f);
    for (int i = 0; i < 5; ++i) {
        // The strips are a little thicker than the panel and placed so that they show above it.
        // They share its depth centre and tilt, and a different angle would make them sink in at
        // one end.
        Node* l = k.box(r, {0.03f, 0.11f, 2.6f}, {-1.5f + 0.75f * i, 2.205f, -0.4f}, rgb(0xcfd6dc));
        turn(l, 0.12f);
    }
    // Charging posts with glowing screens, and the sign.
    for (float x : {-1.0f, 1.0f}) {
        // Multiplying by 1.55 puts the posts outside the marked bays. The screen uses the same
        // factor and sits on the post's front face at z = 1.025.
        k.box(r, {0.3f, 1.1f, 0.25f}, {x * 1.55f, 0.08f, 0.9f}, WHITE);
        k.box(r, {0.2f, 0.18f, 0.02f}, {x * 1.55f, 0.85f, 1.03f}, rgb(0x2ed573), 0.4f, 0.0f, 1.8f);
    }
    k.box(r, {1.4f, 0.5f, 0.08f}, {0, 1.2f, 1.4f}, rgb(0x1b5e20));
    for (float x : {-0.6f, 0.6f}) k.box(r, {0.05f, 1.1f, 0.05f}, {x, 0.08f, 1.38f}, STEEL);
    sign(k, r, "EV ⚡", {0, 1.45f, 1.46f}, 36.0f, WHITE, rgb(0x0b3a12));
}

void estacion_tren(ModelKit& k, Node& r, float w, float d) {
    k.lot(r, w, d, PAVING);
    const C brick = rgb(0xd7b98a);
    // Station building with a clock tower at the back.
    k.box(r, {5.0f, 2.6f, 1.8f}, {-0.5f, 0.08f, -1.9f}, brick);
    k.roof(r, 5.3f, 0.9f, 2.1f, {-0.5f, 2.68f, -1.9f}, rgb(0x8a4a35));
    k.windows(r, 5.0f, 1.8f, 1.1f, 5, 0, 0.45f, 0.9f, GLASS, {-0.5f, 0, -1.9f}, false);
    k.box(r, {1.2f, 4.6f, 1.2f}, {2.6f, 0.08f, -2.1f}, brick);
    // As a four-sided cone turned by 45 degrees, the spire has a base about 1.34 wide, so it
    // overhangs the 1.2 tower by roughly 0.07 on each side.
    Node* top = k.cyl(r, 0.0f, 0.95f, 1.1f, {2.6f, 4.68f, -2.1f}, rgb(0x8a4a35), 4);
    turn(top, 0, PI / 4);
    // The tower's front wall is at -2.1 + 0.6 = -1.5, so the clock sits 0.03 ahead of it.
    clock_face(k, r, {2.6f, 3.9f, -1.47f}, 0.42f);
    k.box(r, {2.6f, 0.5f, 0.08f}, {-0.5f, 2.0f, -0.96f}, rgb(0x1f2f5c));
    sign(k, r, "ESTACIÓ", {-0.5f, 2.25f, -0.9f}, 40.0f);
    // Platform under a long canopy, rails and the train.
    k.box(r, {w - 0.4f, 0.3f, 1.0f}, {0, 0.08f, -0.45f}, rgb(0xcfc9bf));
    // The posts rise from the platform's top at 0.38 to 2.38, the underside of the canopy before
    // its slight tilt. They span a fixed 8.0, while platform and canopy follow the plot width.
    for (int i = 0; i < 5; ++i)
        k.box(r, {0.08f, 2.0f, 0.08f}, {-4.0f + 2.0f * i, 0.38f, -0.2f}, STEEL, 0.4f, 0.6f);
    Node* canopy = k.box(r, {w - 0.6f, 0.1f, 1.3f}, {0, 2.38f, -0.4f}, rgb(0x8a9aa8), 0.5f, 0.4f);
    turn(canopy, 0.1f);
    track(k, r, w - 0.2f, 1.2f, 0.08f);
    const C red = rgb(0xd62828);
    // Cars 2.9 long at a pitch of 3.05 leave gaps of 0.15, with centres at -3.0, 0.05 and 3.1. The
    // first one swaps body and stripe colours to stand out as the engine.
    for (int c = 0; c < 3; ++c) {
        float x = -3.0f + 3.05f * c;
        k.rbox(r, {2.9f, 1.1f, 0.95f}, {x, 0.28f, 1.2f}, c == 0 ? red : WHITE, 0.85f);
        k.box(r, {2.92f, 0.2f, 0.97f}, {x, 0.45f, 1.2f}, c == 0 ? WHITE : red);
        k.box(r, {2.5f, 0.32f, 0.97f}, {x, 0.85f, 1.2f}, rgb(0x2b3a4a), 0.15f);
    }
}

void aeropuerto(ModelKit& k, Node& r, float w, float d) {
    k.box(r, {w, 0.08f, d}, {0, 0, 0}, rgb(0x8fb86a));
    // Dark runway with white marks, a taxiway to the apron.
    k.box(r, {w - 0.4f, 0.02f, 2.4f}, {0, 0.08f, 3.9f}, rgb(0x2e3036));
    // The marks lie at 0.1, the top of the runway layer, 0.08 + 0.02. At ground height they would
    // be buried in it.
    for (int i = 0; i < 10; ++i) line(k, r, {0.7f, 0.01f, 0.12f}, {-5.0f + 1.1f * i, 0.1f, 3.9f});
    // These end marks reach x = 5.7 on both sides, while the runway is w - 0.4 long, so they stay
    // on it only if w is at least 11.8.
    for (float x : {-5.4f, 5.4f})
        for (int i = 0; i < 4; ++i) line(k, r, {0.6f, 0.01f, 0.12f}, {x, 0.1f, 3.1f + 0.5f * i});
    k.box(r, {1.2f, 0.02f, 2.6f}, {-3.0f, 0.08f, 1.5f}, rgb(0x3a3d44));
    k.box(r, {w - 1.0f, 0.02f, 2.2f}, {0, 0.08f, 0.2f}, rgb(0x9a9ea6));
    line(k, r, {0.08f, 0.01f, 2.6f}, {-3.0f, 0.1f, 1.5f}, rgb(0xffd21f));
    // Terminal with a glass facade under a barrel roof.
    const V size{7.0f, 2.4f, 2.6f};
    const float zc = -2.6f;
    k.wbox(r, size, {0.4f, 0.08f, zc},
           k.win_mat(rgb(0xdfe3e8), size, 1.2f, rgb(0x6fb4e0), 0.8f, 0.8f, 0.0f));
    Node* vault = k.cyl(r, 1.5f, 1.5f, 7.3f, {0, 0, 0}, rgb(0xd0d6dc), 18, 0.4f, 0.5f);
    // The centre is level with the top of the walls, 0.08 + 2.4 = 2.48, so only the upper half
    // shows as a vault. The quarter turn lays the cylinder along x, where its 7.3 length overhangs
    // the 7.0 building by 0.15 at each end.
    vault->position = {0.4f, 2.48f, zc};
    vault->scale = {1.0f, 1.0f, 0.45f};
    turn(vault, 0, 0, PI / 2);
    k.box(r, {2.8f, 0.55f, 0.1f}, {0.4f, 1.7f, zc + 1.36f}, rgb(0x1f2f5c));
    sign(k, r, "AEROPORT", {0.4f, 1.97f, zc + 1.44f}, 40.0f);
    // Control tower.
    k.cyl(r, 0.35f, 0.45f, 5.0f, {-4.8f, 0.08f, -3.8f}, rgb(0xe8e8e8), 12);
    k.cyl(r, 0.85f, 0.6f, 0.8f, {-4.8f, 5.08f, -3.8f}, rgb(0x5f8fb8), 12, 0.15f, 0.2f);
    k.cyl(r, 0.9f, 0.9f, 0.15f, {-4.8f, 5.88f, -3.8f}, rgb(0xe8e8e8), 12);
    k.cyl(r, 0.02f, 0.02f, 0.8f, {-4.8f, 6.03f, -3.8f}, STEEL, 4);
    k.ball(r, 0.07f, {-4.8f, 6.85f, -3.8f}, rgb(0xff2a2a), 1.0f, 0.5f, 0.0f, 2.5f);
    // White airliner with a red tail on the apron.
    Node* p = r.add_new("Airliner");
    p->position = {2.5f, 0.6f, 0.6f};
    p->set_yaw(0.2f);
    cyl_x(k, *p, 0.32f, 4.0f, {0, 0, 0}, WHITE, 12, 0.4f, 0.2f);
    Node* nose = k.ball(*p, 0.32f, {2.0f, 0, 0}, WHITE, 1.0f, 0.4f, 0.2f);
    // The ball has the fuselage's radius and sits on its end at x = 2.0. Stretching it only along
    // x gives a pointed nose reaching about 2.51 without a step at the joint.
    nose->scale = {1.6f, 1.0f, 1.0f};
    Node* tailcone = k.cyl(*p, 0.32f, 0.1f, 0.9f, {0, 0, 0}, WHITE, 12, 0.4f, 0.2f);
    tailcone->position = {-2.45f, 0.08f, 0};
    turn(tailcone, 0, 0, PI / 2);
    Node* wing = k.box(*p, {1.0f, 0.06f, 4.2f}, {0.1f, -0.12f, 0}, rgb(0xdfe3e8), 0.5f, 0.3f);
    turn(wing, 0, -0.25f);
    k.box(*p, {0.5f, 0.05f, 1.5f}, {-2.5f, 0.1f, 0}, rgb(0xdfe3e8));
    Node* fin = k.box(*p, {0.7f, 0.9f, 0.06f}, {-2.45f, 0.15f, 0}, rgb(0xd62828));
    // A positive turn about z leans the top of the fin backwards, towards -x.
    turn(fin, 0, 0, 0.35f);
    for (float z : {-0.9f, 0.9f})
        cyl_x(k, *p, 0.13f, 0.5f, {0.35f, -0.22f, z}, rgb(0xb8bec6), 10, 0.4f, 0.5f);
    k.box(*p, {3.2f, 0.08f, 0.66f}, {0.2f, 0.06f, 0}, rgb(0x2b3a4a), 0.15f);
    // The legs reach down to -0.52, which with the node at 0.6 is 0.08, the top of the ground
    // slab. Changing the aircraft's height needs a matching change here.
    for (float x : {-0.2f, 1.5f}) k.cyl(*p, 0.03f, 0.03f, 0.45f, {x, -0.52f, 0}, NEAR_BLACK, 6);
}

}  // namespace

// Helpers such as track and post_sign are not registered, since they are parts with their own
// parameters and not complete recipes.
void add_city_transport(RecipeBook& book) {
    book.add("parada_bus", parada_bus);
    book.add("parking", parking);
    book.add("tranvia", tranvia);
    book.add("parking_cubierto", parking_cubierto);
    book.add("carga_solar", carga_solar);
    book.add("estacion_tren", estacion_tren);
    book.add("aeropuerto", aeropuerto);
}

}  // namespace tevra::models
