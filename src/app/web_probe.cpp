// What the page can read of the running game, for the browser test and for anyone looking at
// the page from its console: Module.ccall("tevra_web_probe", "string") gives one JSON line.
#include "app/web_probe.h"

#include <emscripten.h>

#include <nlohmann/json.hpp>
#include <string>

#include "app/app.h"
#include "world/building_views.h"

namespace tevra {

std::string web_probe(App& app) {
    nlohmann::json j;
    Game& g = app.game();
    j["coins"] = g.coins;
    j["collects"] = g.stat("collects");
    j["buildings"] = g.buildings.size();
    j["dirty"] = g.is_dirty();  // changes not yet saved
    const world::City* city = app.city();
    j["town"] = city && !city->covered();
    nlohmann::json controls = nlohmann::json::array();
    if (app.hud() && app.ui())
        for (const auto& c : app.ui()->controls())
            controls.push_back({{"label", c.label},
                                {"x", (c.min.x + c.max.x) * 0.5f},
                                {"y", (c.min.y + c.max.y) * 0.5f},
                                {"enabled", c.enabled}});
    j["hud"] = controls;
    j["modal"] = app.hud() && app.hud()->blocking();
    // The visible dialog as the player reads it (translated).
    j["dialog"] = nullptr;
    if (app.hud() && app.hud()->dialogs().visible()) {
        const ui::DialogRequest& d = app.hud()->dialogs().current();
        j["dialog"] = {{"title", d.title}, {"text", d.body.text}};
    }
    nlohmann::json ready = nullptr;
    if (city) {
        for (int uid : g.buildings.uids()) {
            const Building* b = g.get(uid);
            if (!b || g.state_of(*b) != BuildingState::Ready) continue;
            const world::BuildingView* v = city->views().view(uid);
            if (!v) continue;
            const auto at =
                city->rig.world_to_screen(v->position + glm::vec3(0.0f, v->height * 0.5f, 0.0f));
            if (!at) continue;
            ready = {{"uid", uid}, {"id", b->id}, {"x", at->x}, {"y", at->y}};
            break;
        }
    }
    j["ready"] = ready;
    return j.dump();
}

}  // namespace tevra
