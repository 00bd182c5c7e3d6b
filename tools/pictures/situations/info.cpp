// The info panel of a house in each state along the info street, a business, a landmark, in
// Spanish, English and Catalan; the contract pickers; the action bar while placing, painting
// roads and signing with the brush; the street with every timer shown under the panels.
#include <epoxy/gl.h>

#include "core/tr.h"
#include "game/staging.h"
#include "hud_town.h"
#include "info_street.h"
#include "situation.h"
#include "ui/screens.h"

namespace tevra::pictures {
namespace {

using Act = std::function<void(ui::HudTown&, const ui::InfoStreet&)>;

// The HUD over the info street; `act` runs once it has settled.
render::Image shoot_street(Shot& shot, const std::string& locale, const Act& act) {
    ui::Toolkit ui;
    render::RenderTarget target;
    if (!open_hud(shot, ui, target)) return {};
    const std::string before = current_locale();
    render::Image img;
    {
        ui::InfoStreet street;
        ui::HudTown town(ui, {.lay_out = [&](Game& g, ManualClock& c) { street.lay_out(g, c); },
                              .locale = locale});
        const render::Output out = target.output();
        for (int i = 0; i < 3; ++i) town.frame(1.0f / 60.0f, &shot.renderer, &out);
        act(town, street);
        for (int i = 0; i < 30; ++i) town.frame(1.0f / 60.0f, &shot.renderer, &out);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        img = target.read();
    }
    set_locale(before);
    return img;
}

std::function<render::Image(Shot&)> info_of(int ui::InfoStreet::*which, std::string locale = "es") {
    return [which, locale](Shot& shot) {
        return shoot_street(shot, locale, [which](ui::HudTown& t, const ui::InfoStreet& s) {
            t.city->interaction().select(s.*which);
        });
    };
}

// Every countdown up: the street's signs and timers run on under the goal and info panels.
render::Image info_timers(Shot& shot) {
    return shoot_street(shot, "es", [](ui::HudTown& t, const ui::InfoStreet& s) {
        t.hud->toggle_timers();
        t.city->interaction().select(s.working);
        // The street from its west end, which passes under the goal panel.
        t.city->rig.focus({31.0f * TILE, 0.0f, 44.0f * TILE});
        t.city->rig.snap();
    });
}

render::Image contract_picker(Shot& shot) {
    return shoot_street(shot, "es", [](ui::HudTown& t, const ui::InfoStreet& s) {
        Staging::coins(*t.game) = 200;  // the dearer investments greyed out
        t.hud->screens().picker().show_contracts(s.business);
    });
}

render::Image area_contract_picker(Shot& shot) {
    return shoot_street(shot, "es",
                        [](ui::HudTown& t, const ui::InfoStreet&) { t.hud->ask_area_contract(); });
}

render::Image action_bar_place(Shot& shot) {
    return shoot_street(shot, "es", [](ui::HudTown& t, const ui::InfoStreet&) {
        // The ghost beside a lone piece of street: it fits, but warns it will not work yet.
        t.game->place_road({30, 39});
        t.city->interaction().start_place("cafeteria");
        const std::optional<glm::vec2> px =
            t.city->rig.world_to_screen({31.5f * TILE, 0.0f, 38.5f * TILE});
        if (!px) return;
        SDL_Event e{};
        e.type = SDL_MOUSEMOTION;
        e.motion.x = static_cast<int>(px->x);
        e.motion.y = static_cast<int>(px->y);
        t.city->interaction().handle_event(e);
    });
}

render::Image action_bar_road(Shot& shot) {
    return shoot_street(shot, "es", [](ui::HudTown& t, const ui::InfoStreet&) {
        t.city->interaction().start_road();
    });
}

render::Image action_bar_contract(Shot& shot) {
    return shoot_street(shot, "es", [](ui::HudTown& t, const ui::InfoStreet&) {
        t.city->interaction().start_area_contract(2);
    });
}

}  // namespace

void add_info_situations(Situations& out) {
    using S = ui::InfoStreet;
    const std::vector<std::pair<const char*, int S::*>> states = {
        {"working", &S::working},   {"ready", &S::ready},      {"expired", &S::expired},
        {"idle", &S::idle},         {"damaged", &S::damaged},  {"squatted", &S::squatted},
        {"noroad", &S::noroad},     {"nolink", &S::nolink},    {"fund", &S::fund},
        {"business", &S::business}, {"landmark", &S::landmark}};
    for (const auto& [name, which] : states)
        out.add(
            {std::string("info_") + name, std::string("the info panel: ") + name, info_of(which)});
    out.add({"info_working_en", "the info panel of a working house in English",
             info_of(&S::working, "en")});
    out.add({"info_working_ca", "the info panel of a working house in Catalan",
             info_of(&S::working, "ca")});
    out.add({"info_timers", "every timer shown, the signs passing under the panels", info_timers});
    out.add(
        {"contract_picker", "a business's contract cards, the dear ones greyed", contract_picker});
    out.add({"area_contract_picker", "the area contract cards", area_contract_picker});
    out.add({"action_bar_place", "the action bar while placing a shop", action_bar_place});
    out.add({"action_bar_road", "the action bar while painting roads", action_bar_road});
    out.add({"action_bar_contract", "the action bar while signing with the brush",
             action_bar_contract});
}

}  // namespace tevra::pictures
