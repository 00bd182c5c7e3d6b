#include "world/river_flow.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <unordered_map>
#include <vector>

#include "game/game.h"

namespace tevra::world {

namespace {

constexpr Tile SIDES[] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};

Tile step(Tile t, Tile d) {
    return {t.x + d.x, t.z + d.z};
}

// Distance of t from the island's middle, squared, in tile units.
int from_middle(Tile t) {
    const int dx = 2 * t.x + 1 - MAP, dz = 2 * t.z + 1 - MAP;
    return dx * dx + dz * dz;
}

bool nearer_middle(Tile a, Tile b) {
    const int da = from_middle(a), db = from_middle(b);
    if (da != db) return da < db;
    return a.x != b.x ? a.x < b.x : a.z < b.z;
}

// Tiles of the river holding `start`, nearest it first.
std::vector<Tile> river_of(const TileSet& water, Tile start, TileSet& seen) {
    std::vector<Tile> out{start};
    seen.insert(start);
    for (size_t i = 0; i < out.size(); ++i)
        for (const Tile d : SIDES) {
            const Tile n = step(out[i], d);
            if (water.count(n) && seen.insert(n).second) out.push_back(n);
        }
    return out;
}

uint8_t encode(float v) {
    return static_cast<uint8_t>(std::lround(std::clamp(v * 0.5f + 0.5f, 0.0f, 1.0f) * 255.0f));
}

}  // namespace

render::Image river_flow_map(const TileSet& water) {
    render::Image img;
    img.width = img.height = MAP;
    img.rgba.assign(static_cast<size_t>(MAP) * MAP * 4, 0);
    for (size_t i = 0; i < img.rgba.size(); i += 4) img.rgba[i] = img.rgba[i + 1] = 128;
    for (size_t i = 3; i < img.rgba.size(); i += 4) img.rgba[i] = 255;

    TileSet seen;
    std::vector<Tile> sorted(water.begin(), water.end());
    std::sort(sorted.begin(), sorted.end(), nearer_middle);  // the same answer every time
    for (const Tile first : sorted) {
        if (seen.count(first) || !on_map(first)) continue;
        const std::vector<Tile> river = river_of(water, first, seen);
        // The source: the river's end nearest the middle, or its tile nearest the middle
        // when it has no end (a ring or a lake).
        const auto ends = [&](Tile t) {
            int n = 0;
            for (const Tile d : SIDES) n += water.count(step(t, d)) ? 1 : 0;
            return n <= 1;
        };
        const Tile source = *std::min_element(river.begin(), river.end(), [&](Tile a, Tile b) {
            if (ends(a) != ends(b)) return ends(a);
            return nearer_middle(a, b);
        });
        // Steps along the river from its source.
        std::unordered_map<Tile, int> dist{{source, 0}};
        std::deque<Tile> queue{source};
        while (!queue.empty()) {
            const Tile t = queue.front();
            queue.pop_front();
            for (const Tile d : SIDES) {
                const Tile n = step(t, d);
                if (water.count(n) && dist.emplace(n, dist[t] + 1).second) queue.push_back(n);
            }
        }
        for (const Tile t : river) {
            if (!on_map(t)) continue;
            glm::vec2 dir(0.0f);
            int open = 0;
            for (const Tile d : SIDES) {
                const auto it = dist.find(step(t, d));
                if (it == dist.end()) continue;
                ++open;
                dir += glm::vec2(d.x, d.z) * static_cast<float>(it->second - dist[t]);
            }
            const float len = glm::length(dir);
            // A river is fastest where it is narrow; wide water barely moves.
            const float speed = open <= 2 ? 1.0f : open == 3 ? 0.6f : 0.3f;
            if (len > 0.0f) dir *= speed / len;
            uint8_t* px = &img.rgba[(static_cast<size_t>(t.z) * MAP + t.x) * 4];
            px[0] = encode(dir.x);
            px[1] = encode(dir.y);
            px[2] = 255;
        }
    }
    return img;
}

glm::vec2 flow_at(const render::Image& map, Tile t) {
    const uint8_t* px = map.at(t.x, t.z);
    return {px[0] / 255.0f * 2.0f - 1.0f, px[1] / 255.0f * 2.0f - 1.0f};
}

}  // namespace tevra::world
