// What the player is told about saves: the lasting chip while the game cannot be saved with
// its dialog, the question before leaving unsaved, a damaged save found at start, and the
// cloud screen after the stored PIN was lost.
#include "hud_town_shot.h"
#include "ui/screens.h"

namespace tevra::pictures {
namespace {

// Registers pictures of saving and loading gone wrong, reached in two ways. For a save that fails,
// the town starts normally, fail_a_save brings the failure about and a HUD call may then open a
// dialog over it. For damaged files, the broken text goes in through HudTownOptions, so the
// trouble is there from the start.
void fail_a_save(ui::HudTown& t) {
    t.save_on_a_full_disk();
    t.frames(2);
}

}  // namespace

void add_save_situations(Situations& out) {
    out.add({"save_failed", "the red chip while the game cannot be saved (a full disk)",
             [](Shot& shot) { return shoot_town_hud(shot, "es", fail_a_save); }});
    out.add({"dialog_save_failed", "why the game cannot be saved, with a button to retry",
             [](Shot& shot) {
                 return shoot_town_hud(shot, "es", [](ui::HudTown& t) {
                     fail_a_save(t);
                     // The failure has to exist before its dialog is opened, so fail_a_save comes
                     // first here and in the quit cases.
                     t.hud->show_save_problem();
                 });
             }});
    out.add({"dialog_quit_unsaved", "closing the window while the changes cannot be saved",
             [](Shot& shot) {
                 return shoot_town_hud(shot, "es", [](ui::HudTown& t) {
                     fail_a_save(t);
                     t.hud->ask_quit_unsaved();
                 });
             }});
    out.add({"dialog_quit_unsaved_en", "the same in English", [](Shot& shot) {
                 return shoot_town_hud(shot, "en", [](ui::HudTown& t) {
                     fail_a_save(t);
                     t.hud->ask_quit_unsaved();
                 });
             }});
    out.add(
        {"dialog_damaged_save", "the start after a damaged save was kept aside", [](Shot& shot) {
             ui::HudTownOptions o;
             // The text breaks off inside the buildings array, so it is not valid JSON as a whole.
             o.save_text = R"({"version": 2, "coins": 5, "buildings": [)";
             o.welcome = true;
             // No action is passed: the start itself has to bring up what the picture shows.
             return shoot_town_hud(shot, o, {});
         }});
    out.add(
        {"dialog_damaged_save_ca", "the same in Catalan, a save loaded in part", [](Shot& shot) {
             ui::HudTownOptions o;
             o.locale = "ca";
             o.welcome = true;
             // Unlike the Spanish case this is complete JSON. Only "coins" has the wrong type,
             // text instead of a number, while the building's entry is whole and can still be
             // read.
             o.save_text =
                 R"({"version":2,"coins":"muchas","buildings":[{"uid":1,"id":"ayuntamiento",)"
                 R"("x":12,"z":12,"rot":0,"built_at":1,"ready_at":0,"contract":-1}]})";
             return shoot_town_hud(shot, o, {});
         }});
    out.add({"cloud_pin_lost", "the cloud screen after the stored PIN's file was damaged",
             [](Shot& shot) {
                 ui::HudTownOptions o;
                 o.cloud_id = "123456789";
                 // The PIN's string is never closed, so the text cannot be parsed. Its key is the
                 // same id as cloud_id, so the device has an account but no readable PIN.
                 o.credentials_text = R"({"123456789": "12)";
                 return shoot_town_hud(shot, o,
                                       [](ui::HudTown& t) { t.hud->screens().cloud().show(); });
             }});
}

}  // namespace tevra::pictures
