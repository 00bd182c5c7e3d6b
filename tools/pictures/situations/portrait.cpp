// The HUD on phones held upright, at 390 x 844 and 412 x 915 points at device pixel ratio 3
// (notches and home bars as safe-area insets), in Spanish, English and Catalan: the town, the
// shop open, a building's info panel, a dialog and the goal panel opened.
#include <string>

#include "core/format.h"
#include "game/staging.h"
#include "hud_town.h"
#include "hud_town_shot.h"
#include "situation.h"
#include "ui/screens.h"
#include "ui/shop.h"
#include "ui/thumbnails.h"

namespace tevra::pictures {
namespace {

// Registers a picture for each pairing of phone, screen and locale, 2 x 6 x 3 = 36 in all.
// add_portrait_situations only fills the list; nothing is drawn until a stored lambda is called
// with a Shot. shoot_phone then opens the town HUD at the phone's size in pixels, makes the
// thumbnails and runs the screen's action on it.
struct Phone {
    int w, h;
    ui::Toolkit::Insets safe;
};

// An iPhone with its notch and home bar; an Android phone with its status bar.
constexpr Phone PHONES[] = {{390, 844, {0.0f, 47.0f, 0.0f, 34.0f}},
                            {412, 915, {0.0f, 24.0f, 0.0f, 16.0f}}};
// Points times this give pixels: 390 x 844 becomes 1170 x 2532, and 412 x 915 becomes 1236 x 2745.
constexpr float DENSITY = 3.0f;

// Falls back to the first building when there is no "casita", so the game must hold at least one
// building.
int first_house(const Game& g) {
    for (const Building& b : g.buildings)
        if (b.id == "casita") return b.uid;
    return g.buildings.begin()->uid;
}

using Act = std::function<void(ui::HudTown&)>;

render::Image shoot_phone(Shot& shot, const Phone& p, const std::string& locale, const Act& act) {
    // Only the renderer is taken from the caller's shot. The size is scaled to pixels, while the
    // insets are passed on in points, beside the density.
    Shot phone{shot.renderer, static_cast<int>(static_cast<float>(p.w) * DENSITY),
               static_cast<int>(static_cast<float>(p.h) * DENSITY), DENSITY, p.safe};
    return shoot_town_hud(phone,
                          {.lay_out = [](Game& g, ManualClock&) { Staging::lux(g) = 12; },
                           .locale = locale,
                           .renderer = &shot.renderer,
                           .mobile = true},
                          [&](ui::HudTown& t) {
                              // Runs the thumbnail queue to its end before the action, so a shop
                              // opened by it has its pictures.
                              if (ui::Thumbnails* th = t.hud->thumbs())
                                  while (!th->done()) th->step();
                              // The "town" screen has an empty action, and calling an empty
                              // std::function throws.
                              if (act) act(t);
                          });
}

struct Screen {
    const char* name;
    const char* about;
    Act act;
};

}  // namespace

void add_portrait_situations(Situations& out) {
    const Screen screens[] = {
        {"town", "the HUD over the town", {}},
        {"shop", "the shop open on its house tab", [](ui::HudTown& t) { t.hud->toggle_shop(); }},
        {"info", "the info panel of a house",
         [](ui::HudTown& t) { t.city->interaction().select(first_house(*t.game)); }},
        {"dialog", "the skip dialog",
         [](ui::HudTown& t) {
             Staging::skips(*t.game) = 1;
             t.hud->refresh_top();
             t.hud->ask_skip();
         }},
        {"goal", "the goal panel opened", [](ui::HudTown& t) { t.hud->set_goal_open(true); }},
        {"contracts", "the contract cards of a house",
         [](ui::HudTown& t) {
             const int uid = first_house(*t.game);
             // A running contract is dropped first, so the cards are offered for a house without
             // one.
             t.game->cancel_contract(uid);
             t.city->interaction().select(uid);
             t.frames(2);
             t.hud->screens().picker().show_contracts(uid);
         }},
    };
    for (const Phone& p : PHONES)
        for (const Screen& s : screens)
            for (const char* locale : {"es", "en", "ca"}) {
                // Gives names such as "portrait_shop_390_ca". Phones are told apart by width
                // alone, so two of equal width would share names.
                const std::string name = strf("portrait_%s_%d_%s", s.name, p.w, locale);
                const std::string about =
                    strf("%s on a %d x %d phone held upright (%s)", s.about, p.w, p.h, locale);
                // Everything is captured by value, because `screens` is gone by the time the
                // lambda runs.
                out.add({name, about, [p, act = s.act, lang = std::string(locale)](Shot& shot) {
                             return shoot_phone(shot, p, lang, act);
                         }});
            }
}

}  // namespace tevra::pictures
