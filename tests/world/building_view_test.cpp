/*
 * Puts a building into a given state through the game and its director, reads the view's nodes
 * back as one short line of text, and compares that with the expected line. Each row of the table
 * supplies a function that runs against the test's own fixture and hands back the building's uid;
 * the views are then refreshed and the signs collected. Because whole strings are compared, a sign
 * too many fails a row just as a missing one does.
 */
#include <glm/gtc/constants.hpp>

#include "core/format.h"
#include "render/particles.h"
#include "views_fixture.h"

namespace tevra::world {
namespace {

using render::hex;

// Turns the label's channels, 0 to 1, back into the hex form used in the table and leaves alpha
// out. Rounding to the nearest matters: 179 / 255 times 255 may come out just under 179, and
// cutting it off would give b2 instead of b3.
std::string colour_of(const render::Node* n) {
    const glm::vec4 c = n->label->colour;
    const auto byte = [](float f) { return static_cast<int>(std::lround(f * 255.0f)); };
    return strf("#%02x%02x%02x", byte(c.r), byte(c.g), byte(c.b));
}

// What a view shows, read from its nodes: "site", "coin", "alert#colour", "tag:TEXT#colour",
// "crew", "smoke", "lean", in that order.
std::string shown(const BuildingView& v) {
    // The order of the tests below is the order of the words in the expected strings, so moving
    // one breaks the rows that show both signs.
    std::vector<std::string> out;
    // The site node alone is not enough: the finished model must be hidden too.
    if (v.site && !v.model->visible) out.push_back("site");
    if (v.coin->visible) out.push_back("coin");
    if (v.alert->visible) out.push_back("alert" + colour_of(v.alert));
    if (v.tag->visible) out.push_back("tag:" + v.tag->label->text + colour_of(v.tag));
    // Crew and smoke, like site, may be null and are tested first; coin, alert and tag must exist
    // in every view passed in.
    if (v.crew && v.crew->visible) out.push_back("crew");
    if (v.smoke && v.smoke->emitter->emitting()) out.push_back("smoke");
    // Lean is a tilt of 0.06 rad about z, compared with a tolerance because the angle is a float.
    if (std::abs(v.model->euler().z - 0.06f) < 1e-4f) out.push_back("lean");
    std::string s;
    // Puts one space between words and none at the ends, so a view without signs gives an empty
    // string.
    for (const auto& w : out) s += (s.empty() ? "" : " ") + w;
    return s;
}

struct SignCase {
    // Becomes part of the test's name, so it must be unique and hold only letters, digits and
    // underscores.
    const char* name;
    // Makes the building through Game's operations and returns its uid.
    std::function<int(ViewsTest&)> make;
    // The exact text from shown(); empty means that no sign may be showing.
    const char* expect;
};

// The rows' functions are plain lambdas that receive the fixture from outside, so the members they
// use, such as game and director, must be public.
class SignsTest : public ViewsTest, public ::testing::WithParamInterface<SignCase> {};

TEST_P(SignsTest, EachStateShowsItsSigns) {
    const SignCase& c = GetParam();
    const int uid = c.make(*this);
    ASSERT_GT(uid, 0);
    // What the next refresh in rotation finds, whatever happened since the last notification.
    views->refresh_all();
    // Stops the row here when there is no view, since the next line dereferences it.
    ASSERT_NE(view(uid), nullptr);
    EXPECT_EQ(shown(*view(uid)), c.expect);
}

// No contract is started, so rows built on this also expect the amber alert of an idle building.
int squatted(ViewsTest& t) {
    const int uid = t.built();
    t.game->squat(uid);
    return uid;
}

// Unlike a squatted building, one held by the fund shows no amber alert until the fund's years are
// over.
int fund_held(ViewsTest& t) {
    const int uid = t.built();
    t.game->sell_to_fund(uid, 1000);
    return uid;
}

INSTANTIATE_TEST_SUITE_P(
    States, SignsTest,
    ::testing::Values(SignCase{"site", [](ViewsTest& t) { return t.north("casita"); }, "site"},
                      SignCase{"idle", [](ViewsTest& t) { return t.built(); }, "alert#ffb300"},
                      SignCase{"for_sale",
                               [](ViewsTest& t) {
                                   const int uid = t.built();
                                   // The crisis adds the SE VENDE tag and leaves the idle alert in
                                   // place.
                                   t.director->trigger("crisis");
                                   return uid;
                               },
                               "alert#ffb300 tag:SE VENDE#ff9f6b"},
                      SignCase{"idle_shop_in_crisis",
                               [](ViewsTest& t) {
                                   const int uid = t.north("cafeteria");
                                   // north() leaves a building site, so the wait lets the shop be
                                   // finished first. In the same crisis it gets the idle alert but
                                   // no SE VENDE tag.
                                   t.wait(60.0);
                                   t.director->trigger("crisis");
                                   return uid;
                               },
                               "alert#ffb300"},
                      SignCase{"working",
                               [](ViewsTest& t) {
                                   const int uid = t.built();
                                   // Starting a contract clears the idle alert and puts nothing in
                                   // its place.
                                   t.game->start_contract(uid, 0);
                                   return uid;
                               },
                               ""},
                      SignCase{"ready",
                               [](ViewsTest& t) {
                                   const int uid = t.built();
                                   t.game->start_contract(uid, 0);
                                   // One second past the contract's 180 s.
                                   t.wait(181.0);
                                   return uid;
                               },
                               "coin"},
                      SignCase{"expired",
                               [](ViewsTest& t) {
                                   const int uid = t.built();
                                   t.game->start_contract(uid, 0);
                                   // The contract's 180 s, another 300 s left uncollected, and one
                                   // second over. The coin stays and a red alert joins it.
                                   t.wait(180.0 + 300.0 + 1.0);
                                   return uid;
                               },
                               "coin alert#ff4d4d"},
                      SignCase{"copper",
                               [](ViewsTest& t) {
                                   const int uid = t.built();
                                   // This building has no contract either, yet no amber alert is
                                   // expected: after a theft the tag stands alone.
                                   t.game->steal(uid, "cobre");
                                   return uid;
                               },
                               "tag:SIN COBRE#ff6b5e"},
                      SignCase{"panels",
                               [](ViewsTest& t) {
                                   const int uid = t.built();
                                   t.game->steal(uid, "placas");
                                   return uid;
                               },
                               "tag:SIN PLACAS#ff6b5e"},
                      SignCase{"quake",
                               [](ViewsTest& t) {
                                   const int uid = t.built();
                                   // Damage also replaces the idle alert, and it is the one state
                                   // here that shows smoke and the tilted model.
                                   t.game->damage(uid);
                                   return uid;
                               },
                               "tag:REPARAR#ff6b5e smoke lean"},
                      SignCase{"squatters", [](ViewsTest& t) { return squatted(t); },
                               "alert#ffb300 tag:OCUPAS#c77dff"},
                      SignCase{"desokupa",
                               [](ViewsTest& t) {
                                   const int uid = squatted(t);
                                   // This way of evicting changes the tag and brings the crew,
                                   // while the court case further down leaves the signs as they
                                   // were under squatting.
                                   t.game->start_eviction(uid, "desokupa");
                                   return uid;
                               },
                               "alert#ffb300 tag:DESOKUPA#ffffff crew"},
                      SignCase{"court_case",
                               [](ViewsTest& t) {
                                   const int uid = squatted(t);
                                   t.game->start_eviction(uid, "juicio");
                                   return uid;
                               },
                               "alert#ffb300 tag:OCUPAS#c77dff"},
                      SignCase{"camp", [](ViewsTest& t) { return t.game->spawn_camp(); },
                               "alert#ffb300 tag:CAMPAMENTO#c77dff"},
                      SignCase{"no_street",
                               [](ViewsTest& t) {
                                   const int uid = t.game->buy("casita", 28, 37, 0);
                                   // Long enough for the casita to be finished; otherwise the row
                                   // would read "site".
                                   t.wait(10.0);
                                   return uid;
                               },
                               "tag:SIN CALLE#ffd23f"},
                      SignCase{"no_link",
                               [](ViewsTest& t) {
                                   // A lone road tile by the plot turns SIN CALLE into SIN
                                   // CONEXIÓN: there is a street, but it does not link up.
                                   t.game->place_road({25, 35});
                                   const int uid = t.game->buy("casita", 25, 36, 0);
                                   t.wait(10.0);
                                   return uid;
                               },
                               "tag:SIN CONEXIÓN#ff9f43"},
                      SignCase{"no_river",
                               [](ViewsTest& t) {
                                   // Built on the river, which was filled in afterwards.
                                   const Tile river{31, STREET_Z - 3};
                                   t.game->place_water(river);
                                   const int uid = t.north("alquiler_motos");
                                   // The rental has to be finished while the water is still there;
                                   // the river is filled in only after that.
                                   t.wait(400.0);
                                   t.game->remove_water(river);
                                   return uid;
                               },
                               "tag:SIN RÍO#4cc9f0"},
                      SignCase{"vulture_fund", [](ViewsTest& t) { return fund_held(t); },
                               "tag:FONDO BUITRE#b8b8c8"},
                      SignCase{"fund_years_over",
                               [](ViewsTest& t) {
                                   const int uid = fund_held(t);
                                   // Taken from the catalogue, so the row still lands one second
                                   // after the end if the number of years changes.
                                   t.wait(catalog::FUND.years * YEAR_SECS + 1.0);
                                   return uid;
                               },
                               "alert#ffb300 tag:EXPROPIAR#ffb300"},
                      SignCase{"decoration", [](ViewsTest& t) { return t.north("arbol"); }, ""}),
    [](const ::testing::TestParamInfo<SignCase>& i) { return std::string(i.param.name); });

}  // namespace
}  // namespace tevra::world
