// The settings (also in English and Catalan), the cloud screens unlinked and linked, the PIN
// keypad part typed, the conflict and kicked dialogs, and the debug panel of debug builds.
#include "hud_town_shot.h"
#include "ui/screens.h"

namespace tevra::pictures {
namespace {

using Act = std::function<void(ui::HudTown&)>;

// Registers the settings, cloud and debug screens as situations, each built from a name, a text
// and an action on a running town. shot_of packs these into a lambda that opens the HUD when the
// picture is taken. Actions for a linked device call link first and open the screen or raise the
// event afterwards, so the linked state is already there.
Situation shot_of(std::string name, std::string about, Act act, std::string locale = "es",
                  bool debug = false) {
    // The action and locale are moved into the lambda, which then owns them. It passes them on
    // without moving them out, so the same situation can be shot more than once.
    return {std::move(name), std::move(about),
            [act = std::move(act), locale = std::move(locale), debug](Shot& shot) {
                return shoot_town_hud(shot,
                                      ui::HudTownOptions{.lay_out = {},
                                                         .locale = locale,
                                                         .renderer = nullptr,
                                                         .welcome = false,
                                                         .debug_build = debug},
                                      act);
            }};
}

// A device linked to an account that saved a quarter of an hour ago.
void link(ui::HudTown& t) {
    // The fields are written directly, with no account created. The PIN is left alone, so a case
    // that needs one sets it itself.
    t.cloud->id = "482913576";
    // The time is cut to whole seconds before 900 is taken off: 1700000000.6 gives 1699999100.
    t.cloud->synced_at = static_cast<long long>(t.game->server_time()) - 900;
}

void settings(ui::HudTown& t) {
    t.hud->show_settings();
}

}  // namespace

void add_settings_situations(Situations& out) {
    out.add(shot_of("settings", "the settings screen", settings));
    out.add(shot_of("settings_en", "the settings screen in English", settings, "en"));
    out.add(shot_of("settings_ca", "the settings screen in Catalan", settings, "ca"));
    out.add(shot_of(
        "settings_linked", "the settings of a device linked to the cloud, debug build",
        [](ui::HudTown& t) {
            link(t);
            t.hud->show_settings();
        },
        "es", true));
    out.add(shot_of("cloud_unlinked", "the cloud screen of a device without an account",
                    [](ui::HudTown& t) { t.hud->screens().cloud().show(); }));
    out.add(shot_of("cloud_keypad", "the PIN keypad with three digits typed", [](ui::HudTown& t) {
        t.hud->screens().cloud().create();
        // Frames run between opening the keypad and typing, so the keys reach a screen already on
        // show.
        t.frames(2);
        // No Return follows, so the entry stays part typed.
        for (SDL_Keycode k : {SDLK_4, SDLK_2, SDLK_7}) t.hud->screens().cloud().key(k);
    }));
    out.add(shot_of("cloud_keypad_id", "the account id keypad, grouped as typed, after a short OK",
                    [](ui::HudTown& t) {
                        t.hud->screens().cloud().enter();
                        t.frames(2);
                        // Seven digits and then Return: the id used in link has nine, so this one
                        // is too short to be accepted.
                        for (SDL_Keycode k :
                             {SDLK_4, SDLK_8, SDLK_2, SDLK_9, SDLK_1, SDLK_3, SDLK_5, SDLK_RETURN})
                            t.hud->screens().cloud().key(k);
                    }));
    out.add(shot_of("cloud_linked", "the cloud screen of a linked device", [](ui::HudTown& t) {
        link(t);
        t.hud->screens().cloud().show();
    }));
    // Linked, but the start's claim found no server: automatic saving waits, said in words.
    for (const char* l : {"es", "en", "ca"}) {
        // A std::string, so that the names and texts below can be joined with +. Spanish keeps the
        // plain name "cloud_waiting"; the others get a suffix, as in "cloud_waiting_ca".
        const std::string code = l;
        out.add(shot_of(
            code == "es" ? "cloud_waiting" : "cloud_waiting_" + code,
            "the cloud screen while automatic saving waits for the server (" + code + ")",
            [](ui::HudTown& t) {
                link(t);
                // The PIN is set before the claim that is made with it, and the frames after the
                // claim come before the screen opens.
                t.cloud->pin = "1234";
                t.cloud->claim();
                t.frames(2);
                t.hud->screens().cloud().show();
            },
            code));
    }
    out.add(shot_of(
        "cloud_linked_en", "the cloud screen of a linked device in English",
        [](ui::HudTown& t) {
            link(t);
            t.hud->screens().cloud().show();
        },
        "en"));
    out.add(shot_of(
        "cloud_keypad_ca", "the PIN keypad in Catalan after a short OK",
        [](ui::HudTown& t) {
            t.hud->screens().cloud().create();
            t.frames(2);
            // Two digits and Return, against the four of the PIN used for the waiting screen.
            for (SDL_Keycode k : {SDLK_4, SDLK_2, SDLK_RETURN}) t.hud->screens().cloud().key(k);
        },
        "ca"));
    out.add(shot_of("cloud_conflict", "a newer city in the cloud than on this device",
                    [](ui::HudTown& t) {
                        link(t);
                        // Emitting the signal stands in for a server's answer. The cloud's city is
                        // 420 seconds old and this device last synced 900 seconds ago, so the
                        // cloud's is newer by eight minutes.
                        t.cloud->conflict.emit(static_cast<long long>(t.game->server_time()) - 420);
                    }));
    out.add(shot_of("cloud_kicked", "the account opened on another device", [](ui::HudTown& t) {
        link(t);
        // The settings are opened first, so the event arrives while a screen is up.
        t.hud->show_settings();
        t.cloud->kicked.emit();
    }));
    out.add(shot_of(
        "debug_panel", "the debug panel of a debug build",
        [](ui::HudTown& t) {
            // The debug panel is opened from the settings, and the `true` below makes this a debug
            // build.
            t.hud->show_settings();
            t.hud->screens().debug().show();
        },
        "es", true));
}

}  // namespace tevra::pictures
