// What the page can read of the running game, for the browser tests and for anyone looking at
// the page from its console: Module.ccall("tevra_web_probe", "string") gives one JSON line.
// Every position is in page (CSS) pixels, where a pointer or a finger lands.
#include "app/web_probe.h"

#include <emscripten.h>

#include <algorithm>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <string>

#include "app/app.h"
#include "data/catalog.h"
#include "synth/sounds.h"
#include "ui/screens.h"
#include "ui/shop.h"
#include "world/building_views.h"

namespace tevra {

namespace {

constexpr const char* MODE_NAMES[] = {"none", "place", "move", "road", "contract", "walk"};

// A point of the world on the page; `clear` when it lies in the window and under no panel of
// the HUD, so a tap there reaches the city.
nlohmann::json on_page(const world::City& city, glm::vec3 p) {
    const auto at = city.rig.world_to_screen(p);
    if (!at) return nullptr;
    bool clear =
        at->x >= 0.0f && at->y >= 0.0f && at->x < city.rig.screen.x && at->y < city.rig.screen.y;
    for (const world::ScreenRect& r : city.hud_panels)
        if (at->x >= r.min.x && at->x <= r.max.x && at->y >= r.min.y && at->y <= r.max.y)
            clear = false;
    return {{"x", at->x}, {"y", at->y}, {"clear", clear}};
}

nlohmann::json building(const Game& g, const world::City& city, int uid) {
    const Building* b = g.get(uid);
    const world::BuildingView* v = city.views().view(uid);
    if (!b || !v) return nullptr;
    nlohmann::json j = on_page(city, v->position + glm::vec3(0.0f, v->height * 0.5f, 0.0f));
    if (j.is_null()) return nullptr;
    j["uid"] = uid;
    j["id"] = b->id;
    j["state"] = std::string(state_name(g.state_of(*b)));
    return j;
}

// The middle of a footprint whose top-left tile is t, on the ground.
glm::vec3 footprint_middle(const std::string& id, Tile t, int rot) {
    const auto [fw, fd] = catalog::footprint(id, rot);
    return {(t.x + fw * 0.5f) * 2.0f, 0.0f, (t.z + fd * 0.5f) * 2.0f};
}

// In placement: the nearest spot to the ghost where its item can go and works (beside a road
// of the town hall's network), as its middle tile on the page.
nlohmann::json place_spot(const Game& g, const world::City& city) {
    const world::Interaction& in = city.interaction();
    const std::string& id = in.ghost_id();
    const int rot = in.ghost_rot();
    const auto [fw, fd] = catalog::footprint(id, rot);
    const Tile ghost = in.ghost_tile();
    nlohmann::json best = nullptr;
    int best_d = 0;
    for (const Tile r : g.linked_roads())
        for (const Tile d : {Tile{1, 0}, Tile{-fw, 0}, Tile{0, 1}, Tile{0, -fd}}) {
            const Tile t{r.x + d.x, r.z + d.z};
            if (!g.can_place(id, t.x, t.z, rot)) continue;
            nlohmann::json at = on_page(city, footprint_middle(id, t, rot));
            if (at.is_null() || !at["clear"]) continue;
            const int dist = std::abs(t.x - ghost.x) + std::abs(t.z - ghost.z);
            if (!best.is_null() && dist >= best_d) continue;
            at["tile"] = {t.x + (fw - 1) / 2, t.z + (fd - 1) / 2};
            best = at, best_d = dist;
        }
    return best;
}

}  // namespace

std::string web_probe(App& app) {
    nlohmann::json j;
    Game& g = app.game();
    j["coins"] = g.coins();
    j["collects"] = g.stat("collects");
    j["contracts"] = g.stat("contracts");
    j["buildings"] = g.buildings.size();
    j["dirty"] = g.is_dirty();  // changes not yet saved
    // The sounds the page has made and the sound device holds.
    nlohmann::json sounds = nlohmann::json::array();
    for (const std::string& name : sfx::sound_names())
        if (name == "music" ? app.audio().has_music() : app.audio().has_effect(name))
            sounds.push_back(name);
    j["sounds"] = sounds;
    const world::City* city = app.city();
    j["town"] = city && !city->covered();
    const float scale = app.ui() ? app.ui()->ui_scale() : 1.0f;  // page pixels per HUD unit
    nlohmann::json controls = nlohmann::json::array();
    if (app.hud() && app.ui())
        for (const auto& c : app.ui()->controls())
            controls.push_back({{"label", c.label},
                                {"x", (c.min.x + c.max.x) * 0.5f * scale},
                                {"y", (c.min.y + c.max.y) * 0.5f * scale},
                                {"w", (c.max.x - c.min.x) * scale},
                                {"h", (c.max.y - c.min.y) * scale},
                                {"enabled", c.enabled}});
    j["hud"] = controls;
    j["modal"] = app.hud() && app.hud()->blocking();
    j["shop"] = app.hud() && app.hud()->shop().open();
    j["panel"] = app.hud() && app.hud()->screens().info_open();
    // The visible dialog as the player reads it (translated).
    j["dialog"] = nullptr;
    if (app.hud() && app.hud()->dialogs().visible()) {
        const ui::DialogRequest& d = app.hud()->dialogs().current();
        // alpha: 0 while it settles unseen (and takes no taps), 1 once fully faded in.
        j["dialog"] = {
            {"title", d.title}, {"text", d.body.text}, {"alpha", app.hud()->dialogs().alpha()}};
    }
    int w = 0, h = 0, pw = 0, ph = 0;
    if (SDL_Window* win = app.window()) {
        SDL_GetWindowSize(win, &w, &h);
        SDL_GL_GetDrawableSize(win, &pw, &ph);
    }
    j["window"] = {{"w", w}, {"h", h}, {"pw", pw}, {"ph", ph}};
    nlohmann::json ready = nullptr, newest = nullptr, camera = nullptr, ghost = nullptr;
    nlohmann::json panels = nlohmann::json::array();
    if (city) {
        for (int uid : g.buildings.uids()) {
            const Building* b = g.get(uid);
            if (!b || g.state_of(*b) != BuildingState::Ready) continue;
            ready = building(g, *city, uid);
            if (!ready.is_null()) break;
        }
        const std::vector<int> uids = g.buildings.uids();
        if (!uids.empty()) newest = building(g, *city, *std::max_element(uids.begin(), uids.end()));
        const glm::vec3 at = city->rig.target_goal();
        camera = {{"distance", city->rig.dist_goal()},
                  {"yaw", city->rig.yaw_goal()},
                  {"x", at.x},
                  {"z", at.z}};
        const world::Interaction& in = city->interaction();
        j["mode"] = MODE_NAMES[static_cast<int>(in.mode())];
        j["selected"] = in.selected();
        if (!in.ghost_id().empty()) {
            ghost =
                on_page(*city, footprint_middle(in.ghost_id(), in.ghost_tile(), in.ghost_rot()));
            if (!ghost.is_null()) {
                const auto [fw, fd] = catalog::footprint(in.ghost_id(), in.ghost_rot());
                ghost["id"] = in.ghost_id();
                ghost["valid"] = in.ghost_valid();
                ghost["tile"] = {in.ghost_tile().x + (fw - 1) / 2,
                                 in.ghost_tile().z + (fd - 1) / 2};
                ghost["spot"] = place_spot(g, *city);
            }
        }
        for (const world::ScreenRect& r : city->hud_panels)
            panels.push_back({r.min.x, r.min.y, r.max.x, r.max.y});
    }
    j["ready"] = ready;
    j["newest"] = newest;
    j["camera"] = camera;
    j["ghost"] = ghost;
    j["panels"] = panels;
    return j.dump();
}

}  // namespace tevra
