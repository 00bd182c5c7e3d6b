// Model sheets: every item's model, the cathedral's phases and the wall pieces, each framed
// in its own cell under its name, by day or by night.
#include <algorithm>
#include <cmath>
#include <functional>
#include <glm/gtc/constants.hpp>

#include "data/catalog.h"
#include "models/library.h"
#include "render/stage.h"
#include "situation.h"

namespace tevra::pictures {

namespace {

// A caption with the model it belongs to. The cell owns the model until `shoot_cell` moves it into
// a scene, so a cell can be shot only once.
struct Cell {
    std::string caption;
    render::NodePtr model;
};

// Replaces the day look that a new stage starts with: dark blue sky and fog colours, weaker
// ambient light and a dim, bluish sun. It doesn't touch the models' own materials; those follow
// `set_night` on the kit.
void night_sky(render::Stage& s) {
    s.env.sky_top = {0.02f, 0.03f, 0.09f};
    s.env.sky_horizon = {0.10f, 0.12f, 0.24f};
    s.env.ground_horizon = {0.08f, 0.09f, 0.17f};
    s.env.ground_bottom = {0.03f, 0.03f, 0.07f};
    s.env.ambient_energy = 0.35f;
    s.env.fog_colour = {0.07f, 0.08f, 0.16f};
    s.sun.colour = {0.55f, 0.65f, 1.0f};
    s.sun.energy = 0.3f;
}

// Frames one model from the front-right and above, its caption under it.
render::Image shoot_cell(Shot& shot, Cell& cell, int w, int h, bool night,
                         const std::optional<models::Box3>& frame) {
    // Every cell gets a stage of its own, so no light, model or caption carries over to the next
    // one.
    render::Stage s;
    s.viewport.quality = render::Quality::level(2);
    // Set after the quality level, because assigning the level replaces the whole structure and
    // would undo it.
    s.viewport.quality.shadow_distance = 60.0f;
    s.env.fog = false;
    if (night) night_sky(s);
    // A shared `frame` takes the place of the model's own bounds, which keeps several cells at one
    // scale. With neither, as for a model without geometry, the box runs from -1 to 1 on each
    // axis.
    auto box = frame ? frame : models::bounds(*cell.model);
    glm::vec3 lo = box ? box->first : glm::vec3(-1), hi = box ? box->second : glm::vec3(1);
    glm::vec3 centre = (lo + hi) * 0.5f;
    // Half the diagonal is the radius of a sphere around the box, so the model fits from any
    // direction. A box of 4 x 6 x 3 gives about 3.9. The floor of 0.8 keeps tiny models from being
    // blown up to fill the cell.
    float radius = std::max(0.8f, glm::length(hi - lo) * 0.5f);
    s.camera.fov_y_deg = 30.0f;
    glm::vec3 dir = glm::normalize(glm::vec3(0.55f, 0.5f, 1.0f));
    float aspect = static_cast<float>(w) / static_cast<float>(h);
    // A sphere touches the edge of the view at radius / sin(half the angle), and half of 30
    // degrees is 15. A cell narrower than it is high sees less sideways, so its aspect shrinks the
    // fit and pushes the camera back. In a square cell, radius 3.9 gives 3.9 / 0.259 * 1.02, about
    // 15.4.
    float fit = std::sin(glm::radians(15.0f)) * std::min(1.0f, aspect);
    float dist = radius / fit * 1.02f;
    centre.y -= radius * 0.08f;  // leave room for the caption
    // The position and the target both use the lowered centre, so the view slides down without
    // tilting and the model rises in the picture.
    s.camera.position = centre + dir * dist;
    s.camera.look_at(centre);
    // The far plane grows with the distance, so a large model seen from far off isn't cut away.
    s.camera.far = dist * 4.0f;
    s.sun.pitch_deg = -48.0f;
    s.sun.yaw_deg = 35.0f;
    auto& ground = *s.scene.root().add_new("Ground");
    ground.mesh = render::make_mesh(
        render::plane_data({400.0f, 400.0f}),
        render::make_material(
            night ? glm::vec4(0.2f, 0.22f, 0.26f, 1) : glm::vec4(0.78f, 0.8f, 0.76f, 1), 0.95f));
    // Just under zero, so that model faces lying at height 0 don't flicker against the ground.
    ground.position.y = -0.01f;
    // Leaves `cell.model` empty, so the bounds have to be taken before this.
    s.scene.root().add(std::move(cell.model));
    // The caption: screen-facing text a fixed share of the picture high.
    float view_h = 2.0f * dist * std::tan(glm::radians(15.0f));
    auto& cap = *s.scene.root().add_new("Caption");
    // The lower edge of the view is half of `view_h` below the centre, so 0.43 puts the caption
    // just inside it. The camera's up vector is used, and not the world's, because the camera
    // looks down; `look_at` must have run by now.
    cap.position = centre - s.camera.up() * view_h * 0.43f;
    cap.label = std::make_unique<render::Label>();
    cap.label->text = cell.caption;
    cap.label->font_size = 40.0f;
    // Makes 40 units of font 0.075 of the view's height, so captions come out the same size under
    // a bush and under a cathedral.
    cap.label->pixel_size = view_h * 0.075f / 40.0f;
    cap.label->colour = night ? glm::vec4(1) : glm::vec4(0.1f, 0.1f, 0.12f, 1);
    cap.label->outline = 8.0f;
    cap.label->outline_colour = night ? glm::vec4(0, 0, 0, 1) : glm::vec4(1);
    cap.label->billboard = true;
    // Without this the ground or the model's base could cover the caption, which hangs in the
    // scene at the depth of the centre.
    cap.label->no_depth_test = true;
    cap.label->priority = 10;
    return s.shoot(shot.renderer, w, h, 1);
}

// Cells laid out in a grid as square as the picture allows.
render::Image sheet(Shot& shot, std::vector<Cell> cells, bool night, bool same_frame = false) {
    // Needs at least one cell, since the number of rows divides the height below.
    int n = static_cast<int>(cells.size());
    float aspect = static_cast<float>(shot.width) / static_cast<float>(shot.height);
    // Sixteen cells at 1280 x 720 give sqrt(16 * 1.78) = 5.3, so 6 columns and 3 rows. The width
    // of 213 px is raised to 240 and the height is 240, so the sheet comes out 1440 x 720.
    int cols = std::max(1, static_cast<int>(std::ceil(std::sqrt(n * aspect))));
    int rows = (n + cols - 1) / cols;
    // Cells stay big enough to read their captions; the sheet grows past the asked size if
    // it must.
    int cw = std::max(shot.width / cols, 240), ch = std::max(shot.height / rows, 200);
    std::optional<models::Box3> frame;
    // Joins the bounds of all the models into one box, skipping those that have none. It has to
    // happen before the loop below, which empties the cells as it shoots them.
    if (same_frame)
        for (const auto& c : cells)
            if (auto b = models::bounds(*c.model))
                frame = frame ? models::Box3{glm::min(frame->first, b->first),
                                             glm::max(frame->second, b->second)}
                              : *b;
    render::Image out;
    out.width = cw * cols;
    out.height = ch * rows;
    // Cells left over at the end take the colour of an empty corner of the first one.
    out.rgba.assign(static_cast<size_t>(out.width) * out.height * 4, 255);
    bool filled = false;
    for (int i = 0; i < n; ++i) {
        render::Image img = shoot_cell(shot, cells[static_cast<size_t>(i)], cw, ch, night, frame);
        // One failed cell gives up the whole sheet, so the caller gets either a complete picture
        // or an empty one.
        if (img.empty()) return {};
        // Done once, before the first cell is copied in; a later fill would wipe out the cells
        // already placed.
        if (!filled) {
            const uint8_t* px = img.at(0, 0);
            for (size_t p = 0; p < out.rgba.size(); p += 4) std::copy_n(px, 4, &out.rgba[p]);
            filled = true;
        }
        // Cells run left to right, then down: with 6 columns of 240 px, cell 7 starts at x = 240,
        // y = 240. It is copied a line at a time because a line of the sheet is longer than a line
        // of the cell.
        int x0 = (i % cols) * cw, y0 = (i / cols) * ch;
        for (int y = 0; y < ch; ++y)
            std::copy_n(img.at(0, y), static_cast<size_t>(cw) * 4,
                        &out.rgba[(static_cast<size_t>(y0 + y) * out.width + x0) * 4]);
    }
    return out;
}

std::vector<Cell> every_model(models::ModelLibrary& lib) {
    std::vector<Cell> cells;
    // Items that `layer_drawn` reports are left out; the others are built in catalogue order with
    // their id as the caption.
    for (const auto& item : catalog::ITEMS())
        if (!models::layer_drawn(item.id)) cells.push_back({item.id, lib.build(item.id)});
    return cells;
}

render::Image models_sheet(Shot& shot) {
    models::ModelLibrary lib;
    return sheet(shot, every_model(lib), false);
}

render::Image models_sheet_night(Shot& shot) {
    models::ModelLibrary lib;
    auto cells = every_model(lib);
    // Two switches make a night sheet and must agree: this one for the kit's materials, and the
    // flag given to `sheet` for the sky, sun, ground and caption. It comes after the models are
    // built but before any is shot.
    lib.kit().set_night(1.0f);
    return sheet(shot, std::move(cells), true);
}

render::Image landmarks(Shot& shot, bool night) {
    models::ModelLibrary lib;
    std::vector<Cell> cells;
    // Takes the items the `tevra_group` knows, and the cathedral by its id. The cathedral is built
    // at 5, the last of its phases, and the rest at 0.
    for (const auto& item : catalog::ITEMS())
        if (lib.tevra_group().knows(item.id) || item.id == "sagrada_familia")
            cells.push_back({item.id, lib.build(item.id, item.id == "sagrada_familia" ? 5 : 0)});
    lib.kit().set_night(night ? 1.0f : 0.0f);
    return sheet(shot, std::move(cells), night);
}

// The facade, mosaic and river materials up close, by day and by night.
render::Image materials(Shot& shot) {
    models::ModelLibrary lib;
    models::ModelKit& k = lib.kit();
    // Runs `draw` on an empty node and bakes it once all its parts are in, then returns it as a
    // cell.
    auto sample = [&](const std::string& caption, auto draw) {
        Cell c{caption, std::make_unique<render::Node>()};
        draw(*c.model);
        k.bake(*c.model);
        return c;
    };
    std::vector<Cell> day;
    day.push_back(sample("windows", [&](render::Node& n) {
        // The size is written twice, for the box and for its window material; change both
        // together.
        k.wbox(n, {4, 6, 3}, {}, k.win_mat(models::rgb(0xd9c7a0), {4, 6, 3}));
    }));
    day.push_back(sample("windows glassiness 0.7", [&](render::Node& n) {
        k.wbox(n, {4, 6, 3}, {},
               k.win_mat(models::rgb(0xe8e8e8), {4, 6, 3}, 0.8f, models::rgb(0x4f7fa8), 0.8f, 0.7f,
                         0.9f));
    }));
    day.push_back(sample("tren", [&](render::Node& n) {
        k.ballm(n, 1.6f, {0, 1.6f, 0},
                k.tren(models::rgb(0xc8352f), models::rgb(0xf2c230), models::rgb(0xf4f1ea),
                       models::rgb(0x2f9c95)));
        k.cylm(n, 0.8f, 1.0f, 2.5f, {2.4f, 0, 0},
               k.tren(models::rgb(0x2f6fb8), models::rgb(0x4fae8a), models::rgb(0x8a5fb0),
                      models::rgb(0x9fd0e0), 0.12f));
    }));
    day.push_back(sample("water", [&](render::Node& n) {
        k.box(n, {6, 0.3f, 4}, {0, 0, 0}, models::rgb(0x7a6a50));
        // The water is 0.4 smaller than the box on both sides, which leaves a rim of 0.2 all
        // round, and it lies a little above the box's height of 0.3 so that the top doesn't hide
        // it.
        render::Node* w = n.add_new();
        w->mesh = render::make_mesh(render::plane_data({5.6f, 3.6f}), k.water_mat());
        w->position.y = 0.33f;
    }));
    std::vector<render::Image> halves;
    for (bool night : {false, true}) {
        std::vector<Cell> cells;
        // Clones are shot because `sheet` uses up its cells, and the same samples are needed again
        // for the night pass.
        for (const auto& c : day) cells.push_back({c.caption, c.model->clone()});
        // The kit is switched just before each pass. The day half is already finished pixels when
        // night is set, so the change can't reach it.
        k.set_night(night ? 1.0f : 0.0f);
        Shot half{shot.renderer, shot.width, shot.height / 2};
        halves.push_back(sheet(half, std::move(cells), night));
    }
    // Appending the bytes stacks the night half under the day half. This works because the lines
    // are stored top to bottom without gaps and both halves have the same width, coming from the
    // same number of cells and the same size.
    render::Image out = halves[0];
    out.height += halves[1].height;
    out.rgba.insert(out.rgba.end(), halves[1].rgba.begin(), halves[1].rgba.end());
    return out;
}

// The small shared pieces: greenery, a car, people, the Desokupa crew, a building site.
render::Image toolkit_parts(Shot& shot) {
    models::ModelLibrary lib;
    models::ModelKit& k = lib.kit();
    std::vector<Cell> cells;
    // Like `sample` in `materials`, but it puts the baked cell straight into the list, so the
    // order of the calls is the order on the sheet.
    auto add = [&](const std::string& caption, auto draw) {
        Cell c{caption, std::make_unique<render::Node>()};
        draw(*c.model);
        k.bake(*c.model);
        cells.push_back(std::move(c));
    };
    add("tree bush palm", [&](render::Node& n) {
        k.tree(n, {-1.2f, 0, 0});
        k.bush(n, {0, 0, 0.6f});
        k.palm(n, {1.0f, 0, 0});
    });
    add("car", [&](render::Node& n) { k.car(n, {}, models::rgb(0xd03a2a), 0.6f); });
    add("person", [&](render::Node& n) {
        k.person(n, {-0.3f, 0, 0}, models::rgb(0x3f7fc0), models::rgb(0x4a3020));
        k.person(n, {0.3f, 0, 0}, models::rgb(0xe0a030), models::rgb(0xd9b060),
                 models::rgb(0x2b2d42), models::rgb(0xc08a60), true);
    });
    add("desokupa", [&](render::Node& n) { k.desokupa(n, {}, 0.3f); });
    add("rbox column_row", [&](render::Node& n) {
        k.rbox(n, {1.2f, 0.8f, 0.8f}, {-1.0f, 0, 0}, models::GOLD);
        k.column_row(n, 4, 2.0f, 0.0f, 1.6f, 0.14f, models::WHITE);
    });
    // The kit returns the building site as a whole node, so it goes in directly and not through
    // `add`.
    Cell site{"construction", k.construction(4.0f, 4.0f, 6.0f)};
    cells.push_back(std::move(site));
    return sheet(shot, std::move(cells), false);
}

render::Image sagrada_phases(Shot& shot) {
    models::ModelLibrary lib;
    std::vector<Cell> cells;
    // The last argument of `sheet` below frames all six phases by their joint bounds, so the
    // building is seen to grow from cell to cell. Framed one by one, each phase would fill its
    // cell.
    for (int up = 0; up <= 5; ++up)
        cells.push_back(
            {"sagrada_familia " + std::to_string(up), lib.build("sagrada_familia", up)});
    return sheet(shot, std::move(cells), false, true);
}

render::Image walls(Shot& shot) {
    models::ModelLibrary lib;
    std::vector<Cell> cells;
    // Four bits, one for each neighbour, make the masks 0 to 15; mask 5 is 0101, a wall with two
    // neighbours. The shared frame keeps the pieces at one scale and in the same place in their
    // cells.
    for (int mask = 0; mask < 16; ++mask)
        cells.push_back({"muro " + std::to_string(mask), lib.wall(mask)});
    return sheet(shot, std::move(cells), false, true);
}

// Palms from close by, where the shape of the fronds and the trunk shows.
render::Image palms_close(Shot& shot) {
    models::ModelLibrary lib;
    models::ModelKit& k = lib.kit();
    std::vector<Cell> cells;
    // Each vector holds a position in x, y and z, and in w the value handed to `palm` after it.
    // All the palms of one call go into one node, so they are baked and framed as a group.
    auto palms = [&](const std::string& caption, std::vector<glm::vec4> at) {
        Cell c{caption, std::make_unique<render::Node>()};
        for (const glm::vec4& p : at) k.palm(*c.model, glm::vec3(p), p.w);
        k.bake(*c.model);
        cells.push_back(std::move(c));
    };
    palms("palm", {{0.0f, 0.0f, 0.0f, 1.0f}});
    // The catalogue's own palm, built by the library, stands between the kit's single palm and the
    // group for comparison.
    cells.push_back({"palmera", lib.build("palmera")});
    palms("beach group",
          {{-0.9f, 0.0f, 0.2f, 1.1f}, {0.7f, 0.0f, -0.4f, 0.85f}, {0.2f, 0.0f, 0.9f, 0.7f}});
    return sheet(shot, std::move(cells), false);
}

}  // namespace

// `landmarks` takes a night flag that a situation's function has no room for, so two small lambdas
// fix it to day and night.
void add_model_situations(Situations& out) {
    out.add({"models_sheet", "every item's model at upgrade 0, with its id", models_sheet});
    out.add({"models_sheet_night", "every item's model at night", models_sheet_night});
    out.add({"landmarks", "the modernist landmarks, larger",
             [](Shot& s) { return landmarks(s, false); }});
    out.add({"landmarks_night", "the modernist landmarks at night",
             [](Shot& s) { return landmarks(s, true); }});
    out.add({"model_materials", "facades, mosaic and river water by day and by night", materials});
    out.add({"toolkit_parts", "greenery, a car, people, the Desokupa crew, a building site",
             toolkit_parts});
    out.add(
        {"palms_close", "palms from close by: alone, the deco item, a beach group", palms_close});
    out.add({"sagrada_phases", "the Sagrada Família in its phases 0 to 5", sagrada_phases});
    out.add({"walls", "the wall piece of each of the sixteen neighbour masks", walls});
}

}  // namespace tevra::pictures
