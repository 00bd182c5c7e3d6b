// The shop on every tab with all its pictures, the land tab, a newcomer facing the landmarks,
// the house tab in English and Catalan, and the model viewer on a house and two landmarks.
#include "ui/shop.h"

#include <epoxy/gl.h>

#include "core/tr.h"
#include "game/staging.h"
#include "hud_town.h"
#include "situation.h"
#include "ui/model_viewer.h"
#include "ui/shop_cards.h"
#include "ui/thumbnails.h"

namespace tevra::pictures {
namespace {

// Registers pictures of the shop's tabs and of the model viewer. shoot_shop builds a town with the
// scene's level, coins and locale, makes all thumbnails, runs the action, lets the HUD settle and
// reads the image back. open_tab and view only build such actions; they touch no HUD until
// shoot_shop calls them. The locale is shared by the whole program, so it is put back after each
// picture.
struct ShopScene {
    int level = 14;
    long long coins = 900'000;
    std::string locale = "es";
};

// The HUD over the town after `act` ran, with every thumbnail already made.
render::Image shoot_shop(Shot& shot, const ShopScene& s,
                         const std::function<void(ui::HudTown&)>& act) {
    ui::Toolkit ui;
    render::RenderTarget target;
    // Leaves with an empty image before the locale has been touched, so there is nothing to
    // restore.
    if (!open_hud(shot, ui, target)) return {};
    const std::string before = current_locale();
    // Declared outside the block so that it outlives the town, which is destroyed before the
    // locale is restored.
    render::Image img;
    {
        ui::HudTown town(ui, {.lay_out =
                                  [&s](Game& g, ManualClock& clock) {
                                      clock.set(1'699'999'210.0);  // a sunny morning
                                      Staging::level(g) = s.level;
                                      Staging::coins(g) = s.coins;
                                      Staging::lux(g) = 12;
                                  },
                              .locale = s.locale,
                              .renderer = &shot.renderer});
        const render::Output out = target.output();
        town.hud->refresh_top();
        // Three frames lay out the HUD before thumbnails are made and the action runs.
        for (int i = 0; i < 3; ++i) town.frame(1.0f / 60.0f, &shot.renderer, &out);
        if (ui::Thumbnails* th = town.hud->thumbs())
            while (!th->done()) th->step();
        act(town);
        // Half a second of frames, 30 at 1/60, for what the action opened to settle.
        for (int i = 0; i < 30; ++i) town.frame(1.0f / 60.0f, &shot.renderer, &out);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        img = target.read();
    }
    set_locale(before);
    return img;
}

// The tab is copied into the action, which runs long after this returns. A new HUD has its shop
// closed, so one toggle opens it.
std::function<void(ui::HudTown&)> open_tab(const std::string& tab) {
    return [tab](ui::HudTown& t) {
        t.hud->toggle_shop();
        t.hud->shop().set_tab(tab);
    };
}

std::function<void(ui::HudTown&)> view(const std::string& id, int up) {
    return [id, up](ui::HudTown& t) { t.hud->show_model(id, up); };
}

}  // namespace

void add_shop_situations(Situations& out) {
    // Follows the shop's own list, so a tab added there gets a picture too.
    for (const std::string& tab : ui::shop_tabs()) {
        out.add({"shop_" + tab, "the shop on its " + tab + " tab, every picture made",
                 [tab](Shot& s) { return shoot_shop(s, {}, open_tab(tab)); }});
    }
    out.add({"shop_locked", "a level-1 player looking at the landmarks tab", [](Shot& s) {
                 // Fields not named keep their defaults, so the locale stays "es".
                 return shoot_shop(s, {.level = 1, .coins = 5000}, open_tab("landmark"));
             }});
    // Strings rather than char pointers, so + joins them and the lambda owns its copy.
    for (const std::string loc : {"en", "ca"})
        out.add({"shop_house_" + loc, "the house tab in " + loc,
                 [loc](Shot& s) { return shoot_shop(s, {.locale = loc}, open_tab("house")); }});
    const std::vector<std::pair<std::string, int>> models = {
        {"casita", 0}, {"casa_batllo", 0}, {"sagrada_familia", 5}};
    // Both values are copied into the lambda, since `models` ends with this function.
    for (const auto& [id, up] : models)
        out.add({"viewer_" + id, "the model viewer on " + id,
                 [id, up](Shot& s) { return shoot_shop(s, {}, view(id, up)); }});
}

}  // namespace tevra::pictures
