// The HUD over the start town (at 1280 x 720 and 1920 x 1080, in Spanish, English and
// Catalan), the skip dialog with a second one queued, a toast, and the sheets of drawn icons
// and advisor portraits.
#include <epoxy/gl.h>

#include "core/format.h"
#include "core/tr.h"
#include "game/staging.h"
#include "hud_town.h"
#include "hud_town_shot.h"
#include "situation.h"
#include "ui/draw.h"
#include "ui/icon.h"
#include "ui/palette.h"
#include "ui/portrait.h"
#include "ui/widgets.h"

namespace tevra::pictures {

// The HUD drawn over the town in a picture of the shot's size; `act` runs once the HUD has
// settled, then a few more frames let dialogs and toasts finish fading in.
render::Image shoot_town_hud(Shot& shot, const std::string& locale,
                             const std::function<void(ui::HudTown&)>& act, bool welcome) {
    // The empty `lay_out` leaves the start town as it is. This overload only packs its arguments
    // into options and hands on, so a change to the frame sequence belongs in the overload below.
    return shoot_town_hud(shot, {.lay_out = {}, .locale = locale, .welcome = welcome}, act);
}

// Opens the toolkit and an off-screen target, runs the town through two stretches of frames with
// `act` between them, and reads the target back. If `open_hud` fails the result is an empty image,
// and `act` never runs.
render::Image shoot_town_hud(Shot& shot, const ui::HudTownOptions& options,
                             const std::function<void(ui::HudTown&)>& act) {
    ui::Toolkit ui;
    render::RenderTarget target;
    if (!open_hud(shot, ui, target)) return {};
    // The locale is global state and the options carry one of their own, so the current one is
    // kept here and put back at the end. Otherwise a Catalan picture could change the language of
    // the situations shot after it.
    const std::string before = current_locale();
    render::Image img;
    {
        // The inner block destroys the town before the locale is restored and while `ui`, which it
        // was built on, is still alive. The image is declared outside so that it outlives the
        // block.
        ui::HudTown town(ui, options);
        const render::Output out = target.output();
        for (int i = 0; i < 3; ++i) town.frame(1.0f / 60.0f, &shot.renderer, &out);
        // An empty `act` is allowed, as in the plain start pictures; the check matters because
        // calling an empty `std::function` throws.
        if (act) act(town);
        // Thirty steps of 1/60 s give the fades half a second of game time, however long the
        // frames really take to draw.
        for (int i = 0; i < 30; ++i) town.frame(1.0f / 60.0f, &shot.renderer, &out);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        img = target.read();
    }
    set_locale(before);
    return img;
}

namespace {

render::Image hud_start(Shot& shot) {
    return shoot_town_hud(shot, "es");
}

render::Image hud_start_1080(Shot& shot) {
    // Only the renderer and the size are given, so the density and safe area are the defaults of
    // `Shot` and not those of the shot passed in.
    Shot big{shot.renderer, 1920, 1080};
    return shoot_town_hud(big, "es");
}

render::Image hud_start_en(Shot& shot) {
    return shoot_town_hud(shot, "en");
}

render::Image hud_start_ca(Shot& shot) {
    return shoot_town_hud(shot, "ca");
}

render::Image hud_dialog(Shot& shot) {
    return shoot_town_hud(shot, "es", [](ui::HudTown& t) {
        Staging::skips(*t.game) = 1;
        // The count of skips was written straight into the game, so the top bar is refreshed by
        // hand before the dialog opens over it.
        t.hud->refresh_top();
        t.hud->ask_skip();
        t.game->level_up.emit(2, {});  // queued behind the skip dialog
    });
}

render::Image hud_toast(Shot& shot) {
    return shoot_town_hud(shot, "es", [](ui::HudTown& t) {
        // The 4 is given twice and must agree: `trn` uses it to choose between the singular and
        // plural text, and `strf` prints it in the last `%d`. No rent is collected; the figures
        // are fixed so that the picture stays the same.
        t.hud->toast(strf(trn("Cobrado: +%s monedas y +%d XP de %d edificio",
                              "Cobrado: +%s monedas y +%d XP de %d edificios", 4),
                          Game::fmt(1240), 18, 4));
    });
}

void backdrop(ui::Toolkit& ui) {
    // ImGui takes the corner colours clockwise from the upper left, so the first pair is the top
    // edge and the second the bottom, which makes a vertical gradient.
    ImGui::GetBackgroundDrawList()->AddRectFilledMultiColor({0, 0}, ui.viewport(),
                                                            ui::rgb(0x2b3560), ui::rgb(0x2b3560),
                                                            ui::rgb(0x1c2340), ui::rgb(0x1c2340));
}

// Every icon kind at 96, 48 and 24 px, named underneath, eleven to a row.
void icon_sheet(ui::Toolkit& ui) {
    backdrop(ui);
    ImDrawList* dl = ImGui::GetForegroundDrawList();
    const auto kinds = ui::icon_kinds();
    // Eleven cells end at 24 + 11 * 112 = 1256 px, which fits a picture 1280 wide. A wider cell
    // needs fewer columns in the loop below.
    constexpr float CELL_W = 112.0f, CELL_H = 250.0f, LEFT = 24.0f, TOP = 60.0f;
    dl->AddText(ui.font(ui::Font::Title), ui.font_size(ui::Font::Title), {LEFT, 14.0f},
                ui::rgb(ui::GOLD), "icons: 96 / 48 / 24 px");
    for (std::size_t i = 0; i < kinds.size(); ++i) {
        // The remainder gives the column and the whole quotient the row: icon 13 lands in column 2
        // of row 1, at x = 24 + 224 = 248 and y = 60 + 250 = 310.
        const float x = LEFT + static_cast<float>(i % 11) * CELL_W;
        const float y = TOP + static_cast<float>(i / 11) * CELL_H;
        ui::draw::rect(dl, {x, y}, {x + CELL_W - 8.0f, y + CELL_H - 10.0f}, ui::rgb(ui::NAVY, 0.9f),
                       10.0f);
        // The cell's box is 112 - 8 = 104 px wide, so each icon is centred by half of what it
        // leaves free: 4 px for 96, 28 for 48 and 40 for 24.
        ui::draw_icon(dl, kinds[i], {x + 4.0f, y + 6.0f}, 96.0f);
        ui::draw_icon(dl, kinds[i], {x + 28.0f, y + 108.0f}, 48.0f);
        ui::draw_icon(dl, kinds[i], {x + 40.0f, y + 162.0f}, 24.0f);
        const std::string name(kinds[i]);
        // The width is measured in the current font, then scaled by 18/22 for the smaller one it
        // is drawn in. A measured 66 px becomes 54, which leaves 50 of the 104 px and a left
        // margin of 25.
        const float w = ImGui::CalcTextSize(name.c_str()).x;
        dl->AddText(ui.font(ui::Font::Small), ui.font_size(ui::Font::Small),
                    {x + (CELL_W - 8.0f - w * 18.0f / 22.0f) * 0.5f, y + 200.0f},
                    ui::rgb(ui::MUTED), name.c_str());
    }
}

// Both advisors in every mood at the dialogs' 120 px, and small at 48 px.
void portrait_sheet(ui::Toolkit& ui) {
    backdrop(ui);
    ImDrawList* dl = ImGui::GetForegroundDrawList();
    constexpr const char* MOODS[] = {"happy", "ok", "worried"};
    for (int w = 0; w < 2; ++w) {
        const char* who = w == 0 ? "ivarn" : "lidra";
        // The two rows start at y = 70 and 390, with each advisor's name 50 px above its row.
        const float y = 70.0f + static_cast<float>(w) * 320.0f;
        const std::string name = ui::advisor_name(who);
        dl->AddText(ui.font(ui::Font::Title), ui.font_size(ui::Font::Title), {60.0f, y - 50.0f},
                    ui::rgb(ui::GOLD), name.c_str());
        for (int m = 0; m < 3; ++m) {
            const float x = 60.0f + static_cast<float>(m) * 300.0f;
            ui::draw_portrait(dl, who, MOODS[m], {x, y}, 200.0f);
            // Since 152 + 48 = 200, the small portrait's bottom edge lines up with that of the
            // large one beside it.
            ui::draw_portrait(dl, who, MOODS[m], {x + 210.0f, y + 152.0f}, 48.0f);
            dl->AddText(ui.font(ui::Font::Small), ui.font_size(ui::Font::Small),
                        {x + 70.0f, y + 210.0f}, ui::rgb(ui::MUTED), MOODS[m]);
        }
    }
}

render::Image icons(Shot& shot) {
    // The sheet keeps nothing between frames, so it is drawn whole in both, and the second is the
    // one read back.
    return shoot_hud(shot, icon_sheet, 2);
}

render::Image portraits(Shot& shot) {
    return shoot_hud(shot, portrait_sheet, 2);
}

}  // namespace

// Each entry gives a name, a description and the function that takes the shot. A new picture needs
// its own line here, since the functions above are local to this file.
void add_hud_situations(Situations& out) {
    out.add({"hud_start", "the HUD over the start town", hud_start});
    out.add({"hud_start_1080", "the HUD over the start town at 1920 x 1080", hud_start_1080});
    out.add({"hud_start_en", "the HUD over the start town in English", hud_start_en});
    out.add({"hud_start_ca", "the HUD over the start town in Catalan", hud_start_ca});
    out.add({"hud_dialog", "the skip dialog over the town, a level-up queued", hud_dialog});
    out.add({"hud_toast", "a collect-all toast over the town", hud_toast});
    out.add({"icons", "every drawn icon at 96, 48 and 24 px", icons});
    out.add({"portraits", "both advisors in every mood", portraits});
}

}  // namespace tevra::pictures
