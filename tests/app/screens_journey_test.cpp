// A player who expects the screen to keep out of the way, in the real game off-screen: the
// model viewer turns only by a drag's own travel, Escape leaves what a cancel would, the
// account offer put off with "Más tarde" stays away across a language change, and the session
// log tells the scenes apart in Spanish, closing once.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>

#include "core/format.h"
#include "core/tr.h"
#include "player.h"
#include "ui/hud.h"
#include "ui/model_viewer.h"

using namespace tevra;
using namespace tevra::testkit;

namespace {

std::vector<std::string> log_lines(const std::string& dir) {
    std::ifstream in(dir + "/session.log");
    std::vector<std::string> out;
    for (std::string l; std::getline(in, l);) out.push_back(l);
    return out;
}

int lines_ending(const std::vector<std::string>& lines, const std::string& text) {
    return static_cast<int>(std::count_if(lines.begin(), lines.end(), [&](const std::string& l) {
        return l.size() >= text.size() && l.compare(l.size() - text.size(), text.size(), text) == 0;
    }));
}

}  // namespace

TEST(ScreensJourney, TheViewerTurnsOnlyByADragsOwnTravel) {
    Player p;
    ASSERT_TRUE(p.start());
    p.skip_welcome();
    ASSERT_TRUE(p.press(tr("Construir")));
    p.frame();
    ASSERT_TRUE(p.press(tr("Casas")));
    p.frame();
    ASSERT_TRUE(p.press(tr("Ampliar")));
    p.frame();
    ui::ModelViewer* v = p.hud().viewer();
    ASSERT_NE(v, nullptr);
    ASSERT_TRUE(p.press(tr("Girar")));  // no spin, so only the player turns it
    p.frame();

    // A still tap by a finger: the pointer jumps to it on the press frame, and stays there.
    const glm::vec2 mid = p.screen_size() * 0.5f;
    const float yaw = v->yaw(), pitch = v->pitch();
    p.touch(mid + glm::vec2(-200.0f, 150.0f));
    p.frames(2);
    EXPECT_FLOAT_EQ(v->yaw(), yaw);
    EXPECT_FLOAT_EQ(v->pitch(), pitch);

    // A level drag that starts far from where the pointer was turns the yaw only.
    p.touch_drag(mid + glm::vec2(0.0f, -100.0f), mid + glm::vec2(120.0f, -100.0f));
    p.frames(2);
    EXPECT_NEAR(v->yaw(), yaw - 0.01f * 120.0f, 1e-4f);
    EXPECT_FLOAT_EQ(v->pitch(), pitch);
    // A vertical mouse drag turns the pitch only.
    const float turned = v->yaw();
    p.drag(mid + glm::vec2(300.0f, 0.0f), mid + glm::vec2(300.0f, -50.0f));
    p.frames(2);
    EXPECT_FLOAT_EQ(v->yaw(), turned);
    EXPECT_NEAR(v->pitch(), pitch - 0.006f * 50.0f, 1e-4f);

    // Escape closes it as "Cerrar" does.
    p.key(SDLK_ESCAPE);
    p.frames(2);
    EXPECT_EQ(p.hud().viewer(), nullptr);
}

TEST(ScreensJourney, MasTardeHoldsAcrossALanguageChangeAndTheLogTellsTheScenesApart) {
    Player p;
    ASSERT_TRUE(p.start());
    const std::string log_dir = p.app().session_log().dir();
    // The welcome advice, the daily reward, then the account offer, put off.
    for (int i = 0; i < 10 && p.hud().dialogs().title() != tr("Tu cuenta"); ++i) {
        ASSERT_TRUE(p.hud().dialogs().visible());
        p.frames(12);
        p.key(SDLK_ESCAPE);  // each closes by its own way out
        p.frames(2);
    }
    ASSERT_EQ(p.hud().dialogs().title(), tr("Tu cuenta"));
    ASSERT_TRUE(p.press_dialog(tr("Más tarde")));
    EXPECT_FALSE(p.hud().dialogs().visible());

    // Placing, turning and confirming a house are logged in Spanish whatever the language.
    ASSERT_TRUE(p.press(tr("Menú")));
    p.frames(12);
    ASSERT_TRUE(p.press("English"));
    ASSERT_TRUE(p.start());
    EXPECT_EQ(current_locale(), "en");
    // The settings come back in English, and Escape closes them; no account offer follows.
    p.frames(30);
    ASSERT_TRUE(p.hud().dialogs().visible());
    EXPECT_EQ(p.hud().dialogs().title(), "Tevra");
    p.key(SDLK_ESCAPE);
    p.frames(60);
    EXPECT_FALSE(p.hud().dialogs().visible()) << p.hud().dialogs().title();

    ASSERT_TRUE(p.press(tr("Pasear")));
    p.frames(4);
    p.key(SDLK_ESCAPE);
    p.frames(4);

    // The window's close box.
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    p.app().handle_event(quit);
    p.app().handle_event(quit);
    const auto lines = log_lines(log_dir);
    EXPECT_EQ(lines_ending(lines, "Escena city"), 2) << "one more after the restart";
    EXPECT_EQ(lines_ending(lines, "Pasear"), 1) << "in Spanish, not \"Walk\"";
    EXPECT_EQ(lines_ending(lines, "Cierre normal"), 1);
    set_locale("es");
}
