#include "ui/screens.h"

#include "core/format.h"
#include "core/tr.h"
#include "data/catalog.h"
#include "data/weather_events.h"
#include "ui/hud.h"
#include "ui/shop.h"

namespace tevra::ui {

void Screens::plain(const std::string& title, const std::string& text) {
    hud_.dialog(title, text, {{tr("Entendido"), {}, Style::Gold}});
}

void Screens::settings() {
    hud_.dialog("Tevra",
                tr("Toca una casa con moneda para cobrar. Los negocios necesitan un contrato. Las "
                   "decoraciones suben los ingresos de lo que tienen cerca. Con ratón: arrastra "
                   "para mover, rueda para zoom, botón derecho para girar, R gira el edificio, T "
                   "enseña los tiempos."),
                {{tr("Cerrar"), {}, Style::Gold}});
}

void Screens::toggle_shop() {
    hud_.shop_->toggle();
}

bool Screens::shop_open() const {
    return hud_.shop_->open();
}

void Screens::show_info(int uid) {
    Game& g = hud_.game();
    const Building* b = uid ? g.get(uid) : nullptr;
    if (!b) return;
    const std::string st = g.state_of(*b);
    std::string text;
    if (st == "building")
        text = strf(tr("En obras: %s"), Game::fmt_time(g.seconds_left(*b)));
    else if (st == "idle")
        text = tr("Sin contrato: elige uno");
    else if (st == "noroad")
        text = tr("Sin calle: pon una carretera al lado");
    else if (st == "nolink")
        text = tr("No conectado con el ayuntamiento: su calle no llega hasta él");
    else if (st == "nowater")
        text = tr("Sin agua: tiene que tocar un río");
    else
        text = strf(tr("Al terminar cobrarás %s monedas"), Game::fmt(g.income_of(*b)));
    hud_.dialog(tr(catalog::item(b->id).name), text,
                {{tr("Cerrar"), [this] { hud_.city().select(0); }, Style::Gold}});
}

void Screens::area_contract() {
    std::vector<DialogButton> buttons;
    for (std::size_t i = 0; i < 3 && i < catalog::CONTRACTS.size(); ++i)
        buttons.push_back({tr(catalog::CONTRACTS[i].name),
                           [this, i] {
                               hud_.close_panels();
                               hud_.city().start_area_contract(static_cast<int>(i));
                           },
                           Style::Green});
    buttons.push_back({tr("Cancelar"), {}, Style::Red});
    hud_.dialog(tr("Firmar en zona"), "", std::move(buttons));
}

void Screens::chunk(Tile c) {
    Game& g = hud_.game();
    hud_.dialog(
        tr("Terreno en venta"),
        strf(tr("Amplía la ciudad con un terreno nuevo de %d x %d casillas."), CHUNK, CHUNK) +
            "\n" +
            strf(tr("Precio: %s monedas · Nivel %d"), Game::fmt(g.chunk_cost()), g.chunk_level()),
        {{tr("Comprar"), [this, c] { hud_.game().buy_chunk(c); }, Style::Gold},
         {tr("Ahora no"), {}, Style::Navy}});
}

void Screens::draw_action_bar() {
    world::City& city = hud_.city();
    Toolkit& ui = hud_.ui();
    const world::Mode m = city.mode();
    const ImVec2 vp = ui.viewport();
    begin_panel("##action_bar", {vp.x * 0.5f, vp.y - 12.0f}, {.pivot = {0.5f, 1.0f}});
    if (m == world::Mode::Place || m == world::Mode::Move) {
        if (btn(ui, tr("Girar"), 150.0f)) city.rotate_ghost();
        ImGui::SameLine();
        if (btn(ui, tr("Colocar"), 150.0f, Style::Gold, ghost_ok_)) city.confirm_ghost();
        ImGui::SameLine();
        if (btn(ui, tr("Cancelar"), 150.0f, Style::Red)) city.cancel_mode();
    } else if (m == world::Mode::Walk) {
        if (btn(ui, tr("Salir"), 150.0f, Style::Gold)) city.cancel_mode();
    } else {
        if (btn(ui, tr("Listo"), 150.0f, Style::Gold)) city.cancel_mode();
    }
    end_panel();
}

}  // namespace tevra::ui
