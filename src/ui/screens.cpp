/*
 * Opens the HUD's dialogs and panels and passes the game's news on to them. The shop, info panel,
 * settings, contract picker and action bar do their own work behind these calls, while the simple
 * dialogs are built here from translated text. Work that must wait until the dialogs have drawn
 * collects in a queue that the end-of-frame call empties.
 */
#include "ui/screens.h"

#include "core/format.h"
#include "core/tr.h"
#include "data/catalog.h"
#include "data/weather_events.h"
#include "ui/shop.h"

namespace tevra::ui {

void Screens::plain(const std::string& title, const std::string& text) {
    host_.dialog(title, text, {{tr("Entendido"), {}, Style::Gold}});
}

void Screens::settings() {
    settings_.show();
}

// Swapping the queue out first lets a callback queue more work without disturbing the loop; what
// it adds waits for the next call.
void Screens::after_frame() {
    picker_.after_frame();
    std::vector<std::function<void()>> run;
    run.swap(later_);
    for (const auto& f : run) f();
}

void Screens::toggle_shop() {
    shop_.toggle();
}

bool Screens::shop_open() const {
    return shop_.open();
}

void Screens::show_info(int uid) {
    info_.show(uid);
}

void Screens::area_signed(const AreaSigning& r) {
    picker_.on_area_signed(r);
    if (city_.interaction().mode() == world::Mode::Contract) bar_.fill();
}

void Screens::chunk(Tile c) {
    Game& g = game_;
    host_.dialog(tr("Terreno en venta"),
                 strf(trn("Amplía la ciudad con un terreno nuevo de %d x %d casilla.",
                          "Amplía la ciudad con un terreno nuevo de %d x %d casillas.", CHUNK),
                      CHUNK, CHUNK) +
                     "\n" +
                     strf(trn("Precio: %s moneda · Nivel %d", "Precio: %s monedas · Nivel %d",
                              g.chunk_cost()),
                          Game::fmt(g.chunk_cost()), g.chunk_level()),
                 {{tr("Comprar"), [this, c] { game_.buy_chunk(c); }, Style::Gold},
                  {tr("Ahora no"), {}, Style::Navy}});
}

}  // namespace tevra::ui
