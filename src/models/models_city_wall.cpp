// The wall piece: a stone post and a half-segment towards each neighbouring wall.
#include "models/recipe_parts.h"

namespace tevra::models {

void wall_piece(ModelKit& k, Node& r, int mask) {
    // A lone piece reads as a straight wall along x.
    if ((mask & 15) == 0) mask = 3;
    const C wall = rgb(0xd8cdb6), cap = rgb(0xb3a88f), hedge = rgb(0x3f8a3a);
    k.box(r, {0.46f, 1.75f, 0.46f}, {0, 0, 0}, STONE);
    k.box(r, {0.56f, 0.1f, 0.56f}, {0, 1.75f, 0}, cap);
    k.ball(r, 0.13f, {0, 1.95f, 0}, cap);
    // Bits: 1 = +x, 2 = -x, 4 = +z, 8 = -z; each half-segment runs from the post to the edge.
    const V dirs[] = {{1, 0, 0}, {-1, 0, 0}, {0, 0, 1}, {0, 0, -1}};
    for (int bit = 0; bit < 4; ++bit) {
        if (!(mask & (1 << bit))) continue;
        const V& dir = dirs[bit];
        const bool along_x = dir.x != 0.0f;
        const V centre = dir * 0.615f;  // from the post's face (0.23) to the tile edge (1.0)
        auto sized = [&](float len, float h, float t) {
            return along_x ? V(len, h, t) : V(t, h, len);
        };
        Node* seg = k.box(r, sized(0.77f, 1.5f, 0.3f), centre, wall);
        seg->name = "Segment";
        k.box(r, sized(0.77f, 0.08f, 0.38f), centre + V(0, 1.5f, 0), cap);
        k.box(r, sized(0.77f, 0.22f, 0.32f), centre + V(0, 1.58f, 0), hedge);
    }
}

// The wall as a catalogue item (shop card, ghost, thumbnail): a lone straight piece.
void muro(ModelKit& k, Node& r, float, float) {
    wall_piece(k, r, 0);
}

}  // namespace tevra::models
