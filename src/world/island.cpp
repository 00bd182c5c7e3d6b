// The island (sea, sand, lip, palms and beach) and the grounds of the land chunks.
#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "core/random.h"
#include "core/tr.h"
#include "render/texture_image.h"
#include "world/city.h"

namespace tevra::world {

namespace {

// World units rather than tiles: 144 across at 24 per chunk makes six chunks a side. The positions
// in the functions below are derived from these two.
constexpr float SIZE = static_cast<float>(MAP * TILE);       // 144
constexpr float CHUNK_W = static_cast<float>(CHUNK * TILE);  // 24

// Rough drawn size, in world units, of a label's capitals: its widest line and its lines.
glm::vec2 sign_text_size(const std::string& text, float font, float px, float outline) {
    // A character counts toward the line it stands on, and the widest line is updated as it goes,
    // so a text that doesn't end in a newline needs no closing step. An empty text still counts as
    // one line.
    int lines = 1, chars = 0, widest = 0;
    for (const char c : text) {
        // In UTF-8 the continuation bytes have the form 10xxxxxx, so skipping them counts an
        // accented letter or a currency sign once instead of two or three times.
        if (c == '\n') {
            ++lines;
            chars = 0;
        } else if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) {
            widest = std::max(widest, ++chars);
        }
    }
    // The outline adds to both ends, hence twice. With font 64, px 0.012 and outline 14, em is
    // 0.768 and rim 0.336, so two lines with a widest of 8 characters measure about 4.15 by 1.56.
    const float em = font * px, rim = 2.0f * outline * px;
    return {widest * 0.62f * em + rim, lines * 0.8f * em + rim};
}

// Seamless value noise: a lattice that wraps every `period` cells, smoothly interpolated.
struct WrapNoise {
    int period;
    std::vector<float> lattice;
    // The lattice takes period * period draws from the caller's generator, so the order in which
    // several noises are built decides their values.
    WrapNoise(int p, Random& rng) : period(p), lattice(static_cast<size_t>(p * p)) {
        for (float& v : lattice) v = static_cast<float>(rng.unit());
    }
    float at(int x, int y) const {
        // The second modulo brings negative cells back into range, as % keeps the sign in C++:
        // with period 8, x = -1 reads column 7 and x = 8 reads column 0.
        return lattice[static_cast<size_t>(((y % period + period) % period) * period +
                                           (x % period + period) % period)];
    }
    float sample(float x, float y) const {
        // floor, not a plain cast, keeps the fraction within 0 to 1 for negative coordinates too.
        const int ix = static_cast<int>(std::floor(x)), iy = static_cast<int>(std::floor(y));
        float fx = x - ix, fy = y - iy;
        // The smoothstep curve has zero slope at 0 and 1, so no creases show along the lattice
        // lines.
        fx = fx * fx * (3 - 2 * fx);
        fy = fy * fy * (3 - 2 * fy);
        const float a = at(ix, iy) + (at(ix + 1, iy) - at(ix, iy)) * fx;
        const float b = at(ix, iy + 1) + (at(ix + 1, iy + 1) - at(ix, iy + 1)) * fx;
        return a + (b - a) * fy;
    }
};

// 256 x 256 grass: three octaves of wrapping noise (base frequency about 0.03 per pixel)
// through a two-colour ramp.
render::TexturePtr grass_texture(const glm::vec4& from, const glm::vec4& to) {
    constexpr int N = 256;
    // The fixed seed gives the open and the locked grass the same pattern, in different colours.
    Random rng(3);
    // A braced list is evaluated left to right, so the three octaves share one generator and still
    // come out the same on each run.
    const std::array<WrapNoise, 3> octaves{WrapNoise(8, rng), WrapNoise(16, rng),
                                           WrapNoise(32, rng)};
    render::Image img;
    img.width = img.height = N;
    img.rgba.resize(static_cast<size_t>(N * N * 4));
    for (int y = 0; y < N; ++y)
        for (int x = 0; x < N; ++x) {
            float v = 0.0f, amp = 0.55f, total = 0.0f;
            for (const WrapNoise& o : octaves) {
                // Scales the 256 pixels to exactly one period: at period 32 pixel 255 samples
                // 31.875, between cell 31 and cell 32, which wraps to 0. The right edge therefore
                // runs on into the left one.
                const float s = static_cast<float>(o.period) / N;
                v += o.sample(x * s, y * s) * amp;
                total += amp;
                amp *= 0.5f;
            }
            // The amplitudes 0.55, 0.275 and 0.1375 add up to 0.9625; dividing by that sum spreads
            // the noise over the whole ramp.
            const glm::vec4 c = glm::mix(from, to, glm::clamp(v / total, 0.0f, 1.0f));
            uint8_t* p = &img.rgba[static_cast<size_t>((y * N + x) * 4)];
            for (int i = 0; i < 3; ++i) p[i] = static_cast<uint8_t>(std::lround(c[i] * 255.0f));
            p[3] = 255;
        }
    return std::make_shared<render::TextureImage>(std::move(img));
}

// Builds a new texture at each call, all 65,536 pixels of it, so build_chunk calls it once per
// look and keeps the mesh.
render::MaterialPtr grass_material(const char* from, const char* to) {
    auto m = render::make_material(glm::vec4(1.0f), 0.95f);
    m->texture = grass_texture(render::hex(from), render::hex(to));
    m->uv_scale = glm::vec2(3.0f);
    m->cast_shadow = false;
    return m;
}

}  // namespace

// Builds the scenery that stays, then the chunks. The grid material and the chunk root must exist
// before rebuild_chunks, because build_chunk hangs its nodes on the root and keeps the first grid
// mesh it makes, material included.
void City::build_island() {
    auto& kit = models_.kit();
    const glm::vec3 c{SIZE / 2, 0.0f, SIZE / 2};
    sea_mat_ = render::make_shader_material("sea");
    sea_mat_->set("island_center", glm::vec2(c.x, c.z));
    // Matches the sand box below: 72 + 7 = 79, half of its 158. Change the two together.
    sea_mat_->set("island_half", SIZE / 2 + 7.0f);
    sea_mat_->set("night", 0.0f);
    sea_mat_->cast_shadow = false;
    render::Node* sea = scene.root().add_new("Sea");
    sea->mesh = render::make_mesh(render::plane_data({1400.0f, 1400.0f}), sea_mat_);
    sea->position = c + glm::vec3(0, -0.7f, 0);

    render::Node* land = scene.root().add_new("Island");
    // Boxes stand on their given y, so the sand tops out at -0.06 and the lip at -0.05, both just
    // under the grounds at 0 and well above the sea at -0.7.
    kit.box(*land, {158.0f, 1.0f, 158.0f}, c + glm::vec3(0, -1.06f, 0), render::hex("#ecd9a6"),
            0.95f);
    kit.box(*land, {147.0f, 0.5f, 147.0f}, c + glm::vec3(0, -0.55f, 0), render::hex("#cdb98a"),
            0.95f);

    // One baked mesh per side of the island, so each draws the look its distance asks for: a
    // single mesh around the whole island always has a side close to the camera.
    render::Node* beach = scene.root().add_new("Beach");
    std::array<render::Node*, 4> sides{};
    for (render::Node*& n : sides) n = beach->add_new("Side");
    // A fixed seed, so the beach looks the same on each run. Adding or reordering draws moves all
    // that is placed after them.
    Random rng(7);
    for (int i = 0; i < 40; ++i) {
        // Ten palms a side, in the order north, south, west, east. The parasols below rely on
        // index 1 being the south side.
        const int side = i % 4;
        const float t = static_cast<float>(rng.uniform(0.03, 0.97)) * SIZE;
        // Beyond the map's edge but within the 7 units of sand around it.
        const float off = static_cast<float>(rng.uniform(2.5, 5.5));
        const float s = static_cast<float>(rng.uniform(0.8, 1.2));
        const glm::vec2 at = side == 0   ? glm::vec2(t, -off)
                             : side == 1 ? glm::vec2(t, SIZE + off)
                             : side == 2 ? glm::vec2(-off, t)
                                         : glm::vec2(SIZE + off, t);
        kit.palm(*sides[static_cast<size_t>(side)], {at.x, -0.06f, at.y}, s);
    }
    for (int i = 0; i < 10; ++i) {
        const float px = static_cast<float>(rng.uniform(0.0, SIZE));
        const glm::vec3 p{px, -0.06f, SIZE + static_cast<float>(rng.uniform(2.0, 6.0))};
        render::Node& south = *sides[1];
        kit.box(south, {0.6f, 0.06f, 1.4f}, p, render::hex(i % 2 ? "#ffffff" : "#ff7f50"));
        kit.cyl(south, 0.0f, 0.9f, 0.35f, p + glm::vec3(0.6f, 1.5f, 0),
                render::hex(i % 3 == 0 ? "#2a9d8f" : "#e63946"), 10);
        kit.cyl(south, 0.03f, 0.03f, 1.6f, p + glm::vec3(0.6f, 0, 0), render::hex("#dddddd"), 4);
    }
    // Baked last, once the south side has its towels and parasols as well as its palms.
    for (render::Node* side : sides) kit.bake(*side);

    grid_mat_ = render::make_shader_material("grid");
    grid_mat_->transparent = true;
    grid_mat_->cast_shadow = false;
    chunks_root_ = scene.root().add_new("Chunks");
    rebuild_chunks();
}

void City::rebuild_chunks() {
    for (int cx = 0; cx < CHUNKS; ++cx)
        for (int cz = 0; cz < CHUNKS; ++cz) build_chunk(cx, cz);
    // Comes after the loop because building a chunk replaces its node, and with it any sign it
    // carried.
    update_chunk_signs();
}

// Replaces one chunk's ground, so it serves both the first build and a later change such as an
// unlocking. The old node leaves the root before its map entry goes, since that entry holds the
// pointer.
void City::build_chunk(int cx, int cz) {
    if (auto it = chunk_nodes_.find({cx, cz}); it != chunk_nodes_.end()) {
        chunks_root_->remove(it->second);
        chunk_nodes_.erase(it);
    }
    auto ground = std::make_unique<render::Node>("Ground");
    ground->position = {(cx + 0.5f) * CHUNK_W, 0.0f, (cz + 0.5f) * CHUNK_W};
    const bool open = game_.unlocked().count({cx, cz}) > 0;
    // One mesh per look, shared by every chunk, so all grounds draw as one batch.
    auto& grass = open ? grass_open_ : grass_locked_;
    // Made on first use and kept through the reference, so rebuilding a chunk costs no new
    // texture.
    if (!grass)
        grass = render::make_mesh(
            render::plane_data({CHUNK_W, CHUNK_W}),
            open ? grass_material("#5fae3e", "#82c95a") : grass_material("#7d9a5e", "#94ad73"));
    ground->add_new("Grass")->mesh = grass;
    if (open) {
        render::Node* grid = ground->add_new("Grid");
        if (!grid_mesh_)
            grid_mesh_ = render::make_mesh(render::plane_data({CHUNK_W, CHUNK_W}), grid_mat_);
        grid->mesh = grid_mesh_;
        // Lifted a little off the grass, so the two planes don't flicker through each other.
        grid->position.y = 0.03f;
        // A chunk rebuilt while the grids are showing must come up with its grid on.
        grid->visible = grids_;
    } else {
        dress_locked(*ground, cx, cz);
    }
    chunk_nodes_[{cx, cz}] = chunks_root_->add(std::move(ground));
}

void City::dress_locked(render::Node& ground, int cx, int cz) {
    auto& kit = models_.kit();
    render::Node* plants = ground.add_new("Plants");
    plants->layer = render::Layer::Plants;
    // Seeded by the chunk's place, so a rebuild brings back the same plants. Two chunks would
    // share a seed only if cx differed by 7 and cz by 31, more than six chunks a side allow.
    Random rng(static_cast<std::uint64_t>(cx * 31 + cz * 7));
    // 10.8 of the 12 units from centre to edge, which keeps the stems clear of the neighbouring
    // chunks.
    const double reach = 0.45 * CHUNK_W;
    for (int i = 0; i < 14; ++i) {
        const glm::vec3 p{static_cast<float>(rng.uniform(-reach, reach)), 0.0f,
                          static_cast<float>(rng.uniform(-reach, reach))};
        if (rng.chance(0.5))
            kit.tree(*plants, p, static_cast<float>(rng.uniform(0.8, 1.4)), render::hex("#5a9a48"));
        else
            kit.bush(*plants, p, static_cast<float>(rng.uniform(0.8, 1.6)));
    }
    kit.bake(*plants);
    // The sign hangs on the ground, not on the plants, which are already baked at this point.
    if (game_.can_buy_chunk({cx, cz})) add_sign(ground);
}

void City::add_sign(render::Node& ground) {
    auto& kit = models_.kit();
    const std::string said = std::string(tr("EN VENTA")) + "\n" + Game::fmt(game_.chunk_cost());
    constexpr float FONT = 64.0f, PX = 0.012f, OUTLINE = 14.0f;
    // The price in its size is wider than a 2.2 board: the board grows to hold the text, so
    // the sign reads as red letters on a white board rather than letters in the air.
    const glm::vec2 text = sign_text_size(said, FONT, PX, OUTLINE);
    // With 8 characters in the widest of two lines the board is about 4.35 by 1.66; shorter texts
    // never take it below 2.2 by 1.1.
    const float bw = std::max(2.2f, text.x + 0.2f), bh = std::max(1.1f, text.y + 0.1f);
    // The posts move out with the board, to 0.45 inside its ends: about 1.72 for a width of 4.35.
    const float post_x = std::max(0.8f, bw / 2 - 0.45f), top = 1.4f + bh;
    render::Node* sign = ground.add_new("Sign");
    sign->layer = render::Layer::Plants;  // with the dressing of the land for sale
    for (float x : {-post_x, post_x})
        kit.box(*sign, {0.12f, top - 0.3f, 0.12f}, {x, 0, 0}, models::WOOD);
    kit.box(*sign, {bw, bh, 0.1f}, {0, 1.4f, 0}, render::hex("#ffffff"));
    kit.box(*sign, {bw + 0.1f, 0.15f, 0.12f}, {0, top, 0}, render::hex("#d62e2e"));
    // Baked before the price node is added, so the label stays a node of its own.
    kit.bake(*sign);
    render::Node* price = sign->add_new("Price");
    // Half the board's thickness is 0.05 and half the red bar's 0.06, so 0.07 puts the text just
    // in front of both.
    price->position = {0.0f, 1.4f + bh / 2, 0.07f};
    auto label = std::make_unique<render::Label>();
    label->text = said;
    label->font_size = FONT;
    label->pixel_size = PX;
    label->outline = OUTLINE;
    label->colour = render::hex("#d62e2e");
    label->outline_colour = glm::vec4(1.0f);
    label->fit.dim = 0.5f;  // into the fog with the board, yet readable: it is for sale
    price->label = std::move(label);
    // Enlarges board, posts and label together about the sign's foot, so the sizes above are
    // before scaling.
    sign->scale = glm::vec3(2.2f);
    sign->set_yaw(rig.yaw);
}

}  // namespace tevra::world
