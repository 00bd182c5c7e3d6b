// First-town big venues: office tower, skyscraper, marina, stadium and metro entrance.
#include <cmath>

#include "models/recipe_parts.h"

namespace tevra::models {

namespace {

void oficinas(ModelKit& k, Node& r, float w, float d) {
    k.lot(r, w, d, PAVING);
    k.box(r, {5.0f, 1.3f, 5.0f}, {0, 0.08f, 0}, rgb(0x59606b));
    k.box(r, {4.4f, 0.9f, 0.06f}, {0, 0.2f, 2.51f}, GLASS, 0.15f, 0.2f);
    const V size{3.6f, 11.4f, 3.6f};
    k.wbox(r, size, {0, 1.38f, 0},
           k.win_mat(rgb(0x2a3442), size, 0.95f, rgb(0x3d5a78), 0.7f, 0.8f, 0.0f));
    // Glowing cyan crown band and the antenna with its red light.
    k.box(r, {3.7f, 0.35f, 3.7f}, {0, 12.45f, 0}, rgb(0x40e0ff), 0.4f, 0.0f, 1.6f);
    k.box(r, {3.6f, 0.3f, 3.6f}, {0, 12.8f, 0}, rgb(0x2a3442));
    k.cyl(r, 0.04f, 0.07f, 2.0f, {0.8f, 13.1f, -0.8f}, STEEL, 6, 0.4f, 0.6f);
    k.ball(r, 0.12f, {0.8f, 15.15f, -0.8f}, rgb(0xff2a2a), 1.0f, 0.5f, 0.0f, 2.5f);
    k.box(r, {1.2f, 0.1f, 0.8f}, {0, 1.2f, 2.8f}, rgb(0x2a3442));
}

void rascacielos(ModelKit& k, Node& r, float w, float d) {
    k.lot(r, w, d, PAVING);
    const C wall = rgb(0xdfe6ee), glass = rgb(0x4f86b8);
    // Three facade blocks set back one above the other, gold bands between.
    const float widths[] = {4.8f, 3.6f, 2.4f}, heights[] = {10.0f, 9.0f, 7.0f};
    float y = 0.08f;
    for (int i = 0; i < 3; ++i) {
        const V size{widths[i], heights[i], widths[i]};
        k.wbox(r, size, {0, y, 0},
               k.win_mat(wall, size, 1.0f, glass, 0.7f, 0.5f, i == 0 ? 0.8f : 0.0f));
        y += heights[i];
        k.box(r, {widths[i] + 0.16f, 0.22f, widths[i] + 0.16f}, {0, y, 0}, GOLD, 0.3f, 0.8f);
        y += 0.22f;
    }
    Node* spire = k.cyl(r, 0.0f, 1.6f, 3.2f, {0, y, 0}, GOLD, 4, 0.3f, 0.8f);
    turn(spire, 0, PI / 4);
    k.cyl(r, 0.03f, 0.05f, 1.4f, {0, y + 3.2f, 0}, GOLD, 6, 0.3f, 0.8f);
    // Gold canopy over the entrance.
    k.box(r, {2.4f, 0.12f, 1.0f}, {0, 1.6f, 2.75f}, GOLD, 0.3f, 0.8f);
    k.box(r, {1.4f, 1.5f, 0.06f}, {0, 0.08f, 2.33f}, rgb(0x2b3a4a), 0.15f, 0.2f);
    for (float x : {-1.1f, 1.1f})
        k.cyl(r, 0.04f, 0.04f, 1.52f, {x, 0.08f, 3.15f}, GOLD, 8, 0.3f, 0.8f);
}

void puerto(ModelKit& k, Node& r, float w, float d) {
    k.box(r, {w, 0.08f, d}, {0, 0, 0}, STONE);
    // Blue basin open to the front, wooden piers reaching into it.
    k.wbox(r, {w - 1.2f, 0.04f, d - 2.2f}, {0, 0.06f, 0.9f}, k.water_mat());
    k.box(r, {w - 1.0f, 0.25f, 0.3f}, {0, 0.0f, -d / 2 + 1.45f}, CONCRETE);
    for (float x : {-1.6f, 1.2f}) {
        k.box(r, {0.6f, 0.1f, 4.6f}, {x, 0.16f, 0.9f}, WOOD);
        for (int i = 0; i < 4; ++i)
            k.cyl(r, 0.06f, 0.06f, 0.35f, {x + 0.33f, 0.0f, -1.0f + 1.3f * i}, rgb(0x6b4a2b), 6);
    }
    sailboat(k, r, {-2.6f, 0.1f, 1.2f}, 1.0f);
    sailboat(k, r, {-0.2f, 0.1f, 2.0f}, 0.9f, 0.1f);
    hull(k, r, {2.6f, 0.1f, 1.0f}, 2.0f, 0.7f, 0.3f, WHITE);
    k.box(r, {0.5f, 0.35f, 0.8f}, {2.6f, 0.4f, 0.6f}, rgb(0xdfe6ec));
    k.box(r, {0.52f, 0.12f, 0.5f}, {2.6f, 0.6f, 0.8f}, rgb(0x2b3a4a), 0.15f);
    // Marina office sign on the quay, palms behind.
    k.box(r, {2.6f, 0.7f, 0.12f}, {0, 0.9f, -d / 2 + 0.8f}, rgb(0x1f4fa0), 0.5f);
    for (float x : {-1.2f, 1.2f}) k.box(r, {0.08f, 0.9f, 0.08f}, {x, 0.08f, -d / 2 + 0.8f}, STEEL);
    sign(k, r, "MARINA", {0, 1.25f, -d / 2 + 0.88f}, 52.0f);
    k.palm(r, {-3.0f, 0.08f, -3.0f}, 1.0f);
    k.palm(r, {2.6f, 0.08f, -3.0f}, 1.0f);
    k.palm(r, {1.6f, 0.08f, -3.1f}, 0.8f);
}

void estadio(ModelKit& k, Node& r, float w, float d) {
    k.box(r, {w, 0.08f, d}, {0, 0, 0}, PAVING);
    const float rx = w / 2 - 0.5f, rz = d / 2 - 1.3f;
    stadium_bowl(k, r, rx, rz, 2.2f, rgb(0x9aa0a8), rgb(0xd0392b));
    // Pitch with mown stripes and its white markings inside the bowl.
    Node* grass = k.cyl(r, 1.0f, 1.0f, 0.1f, {0, 0.08f, 0}, rgb(0x3f9a3a), 28);
    grass->scale = {rx - 0.2f, 1.0f, rz - 0.2f};
    for (int i = 0; i < 5; ++i)
        k.box(r, {1.04f, 0.01f, 3.2f}, {-2.08f + 1.04f * i, 0.18f, 0},
              i % 2 ? rgb(0x4fb04a) : rgb(0x3f9a3a));
    line(k, r, {5.0f, 0.01f, 0.05f}, {0, 0.19f, 1.5f});
    line(k, r, {5.0f, 0.01f, 0.05f}, {0, 0.19f, -1.5f});
    line(k, r, {0.05f, 0.01f, 3.0f}, {0, 0.19f, 0});
    line(k, r, {0.05f, 0.01f, 3.0f}, {2.5f, 0.19f, 0});
    line(k, r, {0.05f, 0.01f, 3.0f}, {-2.5f, 0.19f, 0});
    k.cyl(r, 0.5f, 0.5f, 0.012f, {0, 0.185f, 0}, WHITE, 20);
    k.cyl(r, 0.45f, 0.45f, 0.014f, {0, 0.188f, 0}, rgb(0x3f9a3a), 20);
    for (float x : {-2.5f, 2.5f}) k.box(r, {0.08f, 0.4f, 0.9f}, {x, 0.18f, 0}, WHITE);
    for (float x : {-1.0f, 1.0f})
        for (float z : {-1.0f, 1.0f})
            floodlight(k, r, {x * (rx - 0.3f), 0.08f, z * (rz + 0.2f)}, 4.2f,
                       x * z > 0 ? -0.8f : 0.8f);
    // The name board stands on two posts above the rim, clear of it.
    for (float x : {-1.2f, 1.2f}) k.box(r, {0.1f, 0.75f, 0.1f}, {x, 2.28f, rz + 0.3f}, STEEL);
    k.box(r, {3.2f, 0.8f, 0.12f}, {0, 2.95f, rz + 0.3f}, rgb(0x1f2f5c), 0.5f);
    sign(k, r, "ESTADIO", {0, 3.35f, rz + 0.4f}, 60.0f);
}

void metro(ModelKit& k, Node& r, float w, float d) {
    k.lot(r, w, d, PAVING);
    const C red = rgb(0xd62828);
    // A raised pavement around the stair well so the steps can go down into it.
    k.box(r, {w - 0.2f, 0.5f, 1.0f}, {0, 0.0f, -d / 2 + 0.6f}, PAVING);
    for (float side : {-1.0f, 1.0f})
        k.box(r, {1.6f, 0.5f, d - 1.2f}, {side * (w / 2 - 0.9f), 0.0f, 0.5f}, PAVING);
    k.box(r, {2.4f, 0.04f, d - 1.2f}, {0, 0.0f, 0.5f}, NEAR_BLACK);
    for (int i = 0; i < 6; ++i)
        k.box(r, {2.4f, 0.5f - 0.08f * i, 0.35f}, {0, 0.0f, 1.5f - 0.35f * i}, rgb(0x8d8f94));
    k.box(r, {2.4f, 0.9f, 0.1f}, {0, 0.0f, -d / 2 + 1.15f}, NEAR_BLACK);
    // Red side walls with glass above, a glass canopy on posts.
    for (float side : {-1.0f, 1.0f}) {
        k.box(r, {0.15f, 0.9f, d - 1.0f}, {side * 1.3f, 0.5f, 0.5f}, red, 0.6f);
        for (float z : {-0.4f, 1.5f})
            k.box(r, {0.06f, 1.8f, 0.06f}, {side * 1.3f, 1.4f, z}, STEEL, 0.4f, 0.6f);
    }
    k.box(r, {2.9f, 0.06f, 2.4f}, {0, 3.2f, 0.55f}, rgb(0x9fd0e8, 0.55f), 0.15f, 0.2f);
    k.box(r, {3.0f, 0.08f, 0.08f}, {0, 3.14f, 1.75f}, red);
    // The M sign on a post at the street.
    k.cyl(r, 0.05f, 0.05f, 2.6f, {2.3f, 0.5f, 1.5f}, STEEL, 8, 0.4f, 0.6f);
    Node* board = k.box(r, {0.8f, 0.8f, 0.1f}, {0, 0, 0}, red, 0.5f, 0.0f, 0.4f);
    board->position = {2.3f, 3.3f, 1.5f};
    turn(board, 0, 0, PI / 4);
    sign(k, r, "M", {2.3f, 3.3f, 1.57f}, 70.0f);
}

}  // namespace

void add_first_venues(RecipeBook& book) {
    book.add("oficinas", oficinas);
    book.add("rascacielos", rascacielos);
    book.add("puerto", puerto);
    book.add("estadio", estadio);
    book.add("metro", metro);
}

}  // namespace tevra::models
