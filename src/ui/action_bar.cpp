/*
 * Turns the current mode into a stored label and row of buttons, then draws that stored view each
 * frame. fill() builds it and notes the mode in filled_mode_; draw() refills when the two differ,
 * so entering a mode needs no call, while a change inside one, such as another paint, does.
 * ghost_moved() adjusts the filled view in place for a new ghost position. Presses are handed on
 * to the interaction or the host, and the next draw picks up whatever mode results.
 */
#include "ui/action_bar.h"

#include <imgui_internal.h>

#include <algorithm>

#include "core/format.h"
#include "core/tr.h"
#include "data/catalog.h"

namespace tevra::ui {

void ActionBar::fill() {
    world::Interaction& modes = modes_;
    Game& g = game_;
    const world::Mode m = modes.mode();
    // Set before the rest because the ghost_moved() call at the end returns early unless it
    // matches the mode.
    filled_mode_ = static_cast<int>(m);
    view_ = {};
    const auto erase = [&] {
        view_.buttons.push_back({modes.road_erase ? tr("Borrar: sí") : tr("Borrar: no"),
                                 modes.road_erase ? Style::Red : Style::Navy, true,
                                 BarAction::Erase});
        view_.buttons.push_back({tr("Listo"), Style::Navy, true, BarAction::Done});
    };
    const auto ghost_buttons = [&] {
        view_.buttons.push_back({tr("Girar"), Style::Navy, true, BarAction::Rotate});
        view_.buttons.push_back({tr("Colocar"), Style::Gold, true, BarAction::Place});
        view_.buttons.push_back({tr("Cancelar"), Style::Red, true, BarAction::Cancel});
    };
    switch (m) {
        case world::Mode::Road: {
            const std::string price =
                Game::fmt(g.price_of(std::string(catalog::paint_name(modes.paint))));
            if (modes.paint == catalog::Paint::River)
                view_.label = strf(tr("Ríos: arrastra por el suelo (%s cada casilla). Con una "
                                      "calle encima es un puente."),
                                   price);
            else if (modes.paint == catalog::Paint::Wall)
                view_.label = strf(tr("Muros: arrastra por el suelo (%s cada tramo). Con Borrar "
                                      "los quitas y te devuelven lo que costaron."),
                                   price);
            else
                view_.label = strf(tr("Calles: arrastra por el suelo (%s cada tramo). Las "
                                      "rojizas no llegan al ayuntamiento: conéctalas."),
                                   price);
            erase();
            break;
        }
        case world::Mode::Walk:
            // The walking help is a toast and the label stays empty, so every call of fill() in
            // this mode shows the toast again.
            host_.toast(world::Walker::touch()
                            ? tr("Paseando: joystick para andar, arrastra a la derecha para mirar.")
                            : tr("Paseando: WASD o flechas para andar, arrastra con el ratón para "
                                 "mirar."));
            view_.buttons.push_back({tr("Salir"), Style::Gold, true, BarAction::Exit});
            break;
        case world::Mode::Contract: {
            // There may be no contract for the current choice; the name in the label is then
            // blank.
            const catalog::Contract* c = contract_at(modes.area_contract());
            view_.label = strf(tr("Contrato de %s: toca las casas y negocios para firmarlo en el "
                                  "cuadrado."),
                               c ? tr(c->name) : "");
            view_.buttons.push_back({tr("Cambiar"), Style::Navy, true, BarAction::Change});
            view_.buttons.push_back({tr("Listo"), Style::Gold, true, BarAction::Done});
            break;
        }
        case world::Mode::Move:
            view_.label = strf(tr("Mover %s"), tr(catalog::item(modes.ghost_id()).name));
            ghost_buttons();
            break;
        case world::Mode::Place: {
            const catalog::Item& it = catalog::item(modes.ghost_id());
            // An item with a lux price shows that amount and its currency, even if it also has a
            // cost in coins.
            view_.label =
                strf(tr("%s · %s %s"), tr(it.name), Game::fmt(it.lux > 0 ? it.lux : it.cost),
                     it.lux > 0 ? tr("Morenetes") : tr("monedas"));
            ghost_buttons();
            break;
        }
        case world::Mode::None:
            break;
    }
    // Keeps the label without a warning, so each ghost move rebuilds from it instead of stacking
    // warnings. It must be set before the call below.
    first_line_ = view_.label;
    // The buttons start enabled, so a fresh bar has to take over the ghost's present state at
    // once.
    if (m == world::Mode::Place || m == world::Mode::Move) ghost_moved(modes.ghost_valid());
}

void ActionBar::ghost_moved(bool ok) {
    world::Interaction& modes = modes_;
    const world::Mode m = modes.mode();
    // A move can be reported before the bar is filled for a new mode. The old view is then left
    // alone, as the coming fill() asks for the validity itself.
    if (static_cast<int>(m) != filled_mode_) return;
    // ok alone decides whether the button works; the warnings below never disable it, so a
    // building without a street can still be placed.
    for (BarButton& b : view_.buttons)
        if (b.action == BarAction::Place) b.enabled = ok;
    if (m != world::Mode::Place && m != world::Mode::Move) return;
    // The warning is for the tile, item and turn the ghost stands on now.
    Building b;
    // A temporary building stands in for the ghost so the game's own water and road checks can be
    // asked about it; it is not added to the city here.
    b.set_id(modes.ghost_id());
    b.x = modes.ghost_tile().x;
    b.z = modes.ghost_tile().z;
    b.rot = modes.ghost_rot();
    b.uid = modes.move_uid();
    const Game& g = game_;
    std::string warn;
    // One warning at most, water before road: an item lacking both shows the water one until it
    // touches a river.
    if (catalog::needs_water(b.item()) && !g.has_water(b))
        warn = tr("⚠ Tiene que tocar un río: traza uno en Agua");
    else if (catalog::needs_road(b.item()) && !g.has_road(b))
        warn = g.touches_road(b)
                   ? tr("⚠ Esa calle no llega al ayuntamiento: no funcionará hasta que la conectes")
                   : tr("⚠ Sin calle al lado: no funcionará hasta que pongas una");
    view_.label = warn.empty() ? first_line_ : first_line_ + "\n" + warn;
    view_.tint = warn.empty() ? TEXT : YELLOW;
}

void ActionBar::press(BarAction a) {
    world::Interaction& modes = modes_;
    switch (a) {
        case BarAction::Erase:
            modes.road_erase = !modes.road_erase;
            // The button's text and colour show the erase state, so the view has to be rebuilt
            // after the flip.
            fill();
            break;
        case BarAction::Done:
        case BarAction::Exit:
        case BarAction::Cancel:
            modes.cancel_mode();
            break;
        case BarAction::Change:
            host_.ask_area_contract();
            break;
        case BarAction::Rotate:
            modes.rotate_ghost();
            break;
        case BarAction::Place:
            modes.confirm_ghost();
            break;
    }
}

std::optional<ImVec2> ActionBar::work_point() const {
    const world::Interaction& modes = modes_;
    // While painting streets a ghost is ignored and the pointer counts instead.
    if (const world::Ghost* g = modes.ghost(); g && modes.mode() != world::Mode::Road) {
        // The footprint depends on the turn, so the centre does too: a 2 by 3 ghost on tile (4, 6)
        // is centred at (5, 7.5) tiles.
        const auto [fw, fd] = catalog::footprint(modes.ghost_id(), modes.ghost_rot());
        const Tile t = modes.ghost_tile();
        const float T = static_cast<float>(TILE);
        const glm::vec3 c{(t.x + fw * 0.5f) * T, 0.0f, (t.z + fd * 0.5f) * T};
        if (const auto s = rig_.world_to_screen(c)) {
            // Screen pixels are brought to the interface's scaled units: at scale 2, (800, 600)
            // becomes (400, 300).
            const float k = ui_.ui_scale();
            return ImVec2(s->x / k, s->y / k);
        }
        // A ghost that cannot be projected gives no point, rather than falling back to the
        // pointer; the label then stays where it is.
        return std::nullopt;
    }
    const ImGuiIO& io = ImGui::GetIO();
    if (!ImGui::IsMousePosValid(&io.MousePos)) return std::nullopt;
    // Painting: where the finger or the pressed mouse goes; a hovering mouse only points.
    if (modes.mode() == world::Mode::Road && !io.MouseDown[0]) return std::nullopt;
    return io.MousePos;
}

void ActionBar::draw() {
    world::Interaction& modes = modes_;
    if (modes.mode() == world::Mode::None) return;
    if (static_cast<int>(modes.mode()) != filled_mode_) fill();
    Toolkit& ui = ui_;
    const ImVec2 vp = ui.viewport();
    const FrameLayout& l = host_.layout();
    const float gap = 10.0f, bar_h = BTN_H + 24.0f;
    // At least one, so an empty bar does not divide by zero below.
    const float n = static_cast<float>(std::max<std::size_t>(1, view_.buttons.size()));
    // Upright, the buttons share the screen's width.
    const float bw =
        l.portrait ? std::min(150.0f, (l.right - l.left - 24.0f - gap * (n - 1.0f)) / n) : 150.0f;
    const float bottom = l.portrait ? l.bottom : vp.y - host_.inset_bottom() - 12.0f;
    // The instructions sit above the buttons and let every press through to the city, so the
    // bar takes no more of the ground than its buttons. When the player works under them
    // (paints a street, drags the ghost there) they go to the top of the screen instead, and
    // come back once the work is under the top spot.
    label_box_ = {};
    if (!view_.label.empty() && modes.mode() != world::Mode::Walk) {
        const float w = l.portrait ? l.right - l.left : std::min(900.0f, vp.x - 2.0f * 280.0f);
        ImGui::PushFont(ui.font(Font::Bold));
        // Measured with the bold font pushed, as that is what draws it. The 28 is the window's
        // side padding, and the extra unit keeps the longest line from wrapping through rounding.
        const float text_w = std::min(w - 28.0f, ImGui::CalcTextSize(view_.label.c_str()).x + 1.0f);
        ImGui::PopFont();
        const float bottom_y = bottom - bar_h - 6.0f;
        const float top_y = host_.box_of("weather").max.y + 8.0f;
        auto spot = [&](bool top) {
            // The window sizes itself to its text, so its size comes from the last time it was
            // drawn; before the first time a height of 60 is assumed.
            const ImGuiWindow* last = ImGui::FindWindowByName("##action_label");
            const ImVec2 size = last ? last->Size : ImVec2(text_w + 28.0f, 60.0f);
            const float y0 = top ? top_y : bottom_y - size.y;
            return Box{{vp.x * 0.5f - size.x * 0.5f - 40.0f, y0 - 40.0f},
                       {vp.x * 0.5f + size.x * 0.5f + 40.0f, y0 + size.y + 40.0f}};
        };
        if (const std::optional<ImVec2> p = work_point()) {
            // Only the spot in use is tested, with its margin of 40. Leaving the other spot does
            // not move the label back, which stops it flickering between the two.
            const Box here = spot(label_top_);
            if (p->x >= here.min.x && p->x <= here.max.x && p->y >= here.min.y &&
                p->y <= here.max.y)
                label_top_ = !label_top_;
        }
        // The pivots differ so that a second line grows away from the edge: downwards from the top
        // spot, upwards from the bottom one.
        if (label_top_)
            ImGui::SetNextWindowPos({vp.x * 0.5f, top_y}, ImGuiCond_Always, {0.5f, 0.0f});
        else
            ImGui::SetNextWindowPos({vp.x * 0.5f, bottom_y}, ImGuiCond_Always, {0.5f, 1.0f});
        ImGui::SetNextWindowBgAlpha(0.8f);
        ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, {14.0f, 8.0f});
        ImGui::Begin("##action_label", nullptr,
                     ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoMove |
                         ImGuiWindowFlags_NoInputs | ImGuiWindowFlags_AlwaysAutoResize |
                         ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoFocusOnAppearing);
        // Centred in the width of its longest line, so the box hugs the text.
        label_wrapped(ui, view_.label, text_w, view_.tint, Font::Bold, true);
        cover_window(ui);
        // Read before End(), while these calls still refer to the label's window.
        const ImVec2 at = ImGui::GetWindowPos(), sz = ImGui::GetWindowSize();
        label_box_ = {at, {at.x + sz.x, at.y + sz.y}};
        ImGui::End();
        ImGui::PopStyleVar();
    }
    ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, {12.0f, 12.0f});
    begin_panel("##action_bar", {vp.x * 0.5f, bottom}, {.pivot = {0.5f, 1.0f}});
    boxes_.clear();
    const std::vector<BarButton> buttons = view_.buttons;  // a press may refill the bar
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        if (i > 0) ImGui::SameLine(0.0f, gap);
        const BarButton& b = buttons[i];
        // ImGui does not show the text from ## on; the index keeps buttons with equal labels
        // apart.
        const std::string id = b.label + "##bar" + std::to_string(i);
        const bool hit = btn(ui, id.c_str(), bw, b.style, b.enabled);
        // Must directly follow the button, since it reads the rectangle of the last item drawn.
        boxes_.push_back({ImGui::GetItemRectMin(), ImGui::GetItemRectMax()});
        if (hit) press(b.action);
    }
    end_panel();
    ImGui::PopStyleVar();
}

}  // namespace tevra::ui
