// What the player is told about saves: a lasting warning while the game cannot be saved, the
// question before leaving unsaved, a damaged save found at start, and a PIN that was lost.
#include <gtest/gtest.h>

#include <filesystem>

#include "core/fs.h"
#include "core/tr.h"
#include "hud_fixture.h"
#include "ui/screens.h"

namespace tevra::ui {
namespace {

class SaveWarning : public HudFixture {
  protected:
    bool save_on_a_full_disk() { return town_->save_on_a_full_disk(); }
    bool drawn(const std::string& control) {
        const Box b = hud().box_of(control);
        return b.max.x > b.min.x;
    }
};

TEST_F(SaveWarning, AFailedSaveIsShownWithItsReasonUntilASaveSucceeds) {
    EXPECT_FALSE(drawn("unsaved"));
    ASSERT_FALSE(save_on_a_full_disk());
    // Lasting: still there long after a toast would have faded.
    town_->frames(8, 1.0f);  // the game itself retries after 10 s
    ASSERT_TRUE(drawn("unsaved"));
    tap("unsaved");
    ASSERT_EQ(hud().dialogs().title(), tr("Partida sin guardar"));
    EXPECT_NE(hud().dialogs().current().body.text.find(tr("el disco está lleno")),
              std::string::npos);
    ASSERT_EQ(hud().dialogs().current().buttons[0].label, tr("Reintentar ahora"));
    tap_dialog_button(0);  // the disk has room again
    EXPECT_EQ(hud().toast_label().text(), tr("Partida guardada"));
    EXPECT_FALSE(game().is_dirty());
    town_->frames(2);
    EXPECT_FALSE(drawn("unsaved"));
}

TEST_F(SaveWarning, LeavingUnsavedIsAskedOnceAndOnlyLeavesWhenTheAnswerIsYes) {
    ASSERT_FALSE(save_on_a_full_disk());
    town_->frames(2);
    hud().ask_quit_unsaved();
    hud().ask_quit_unsaved();  // a second close while the question is open
    ASSERT_EQ(hud().dialogs().title(), tr("Partida sin guardar"));
    EXPECT_EQ(hud().dialogs().queued(), 0u);
    const std::string body = hud().dialogs().current().body.text;
    EXPECT_EQ(body.rfind(strf(tr("No se ha podido guardar: %s. ¿Salir igualmente?"),
                              std::string(tr("el disco está lleno"))),
                         0),
              0u)
        << body;
    tap_dialog_button(1);  // "Seguir jugando"
    EXPECT_FALSE(town_->quit_unsaved);
    EXPECT_FALSE(hud().dialogs().visible());
    hud().ask_quit_unsaved();
    ASSERT_TRUE(hud().dialogs().visible());
    tap_dialog_button(0);  // "Salir sin guardar"
    EXPECT_TRUE(town_->quit_unsaved);
}

class DamagedSaveAtStart : public HudFixture {
  protected:
    HudTownOptions options() override {
        HudTownOptions o;
        o.save_text = R"({"version": 2, "coins": 5, "buildings": [)";  // torn
        o.welcome = true;
        return o;
    }
};

TEST_F(DamagedSaveAtStart, ADialogSaysSoAndNamesTheFileKeptAside) {
    ASSERT_TRUE(game().set_aside());
    const std::string kept = game().set_aside()->path;
    EXPECT_TRUE(std::filesystem::exists(kept));
    ASSERT_EQ(hud().dialogs().title(), tr("Partida dañada"));
    const std::string body = hud().dialogs().current().body.text;
    EXPECT_NE(body.find(kept), std::string::npos) << body;
    EXPECT_NE(body.find("pueblo nuevo"), std::string::npos) << body;
    tap_dialog_button(0);  // "Copiar ruta"
    EXPECT_EQ(ui_.clipboard(), kept);
    EXPECT_FALSE(game().set_aside());
    // Told once: a rebuilt HUD does not say it again.
    town_->rebuild_hud();
    town_->frames(2);
    EXPECT_NE(hud().dialogs().title(), tr("Partida dañada"));
}

class LostPin : public HudFixture {
  protected:
    HudTownOptions options() override {
        HudTownOptions o;
        o.cloud_id = "123456789";
        o.credentials_text = "{\"123456789\": \"12";  // torn
        return o;
    }
};

TEST_F(LostPin, TheCloudScreenAsksForThePinAgain) {
    const std::string kept = town_->cloud->pin_lost();
    ASSERT_FALSE(kept.empty());
    EXPECT_EQ(read_file(kept), "{\"123456789\": \"12");
    hud().screens().cloud().show(false);
    town_->frames(12);
    const Toolkit::Control* retype = nullptr;
    for (const Toolkit::Control& c : ui_.controls())
        if (c.label == tr("Escribir el PIN")) retype = &c;
    ASSERT_NE(retype, nullptr);
    press({(retype->min.x + retype->max.x) * 0.5f, (retype->min.y + retype->max.y) * 0.5f});
    town_->frames(2);
    EXPECT_EQ(hud().dialogs().title(), tr("PIN de la nube"));
}

}  // namespace
}  // namespace tevra::ui
