#pragma once
// What a building view shows for a building state: which signs are up, the tag's text and
// colour, whether the model was struck, and the countdown's time. Pure functions of the record,
// its state and the clock, so the view only draws what they decide.
#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "game/game.h"
#include "render/label.h"

namespace tevra::world {

// The tag's text (already translated) and colour (sRGB).
struct Tag {
    std::string text;
    glm::vec4 colour{1.0f};
};

// The signs for one state.
struct Signs {
    bool site = false;  // construction site instead of the model
    bool coin = false;
    bool alert = false;
    glm::vec4 alert_colour{1.0f};
    std::string alert_text = "!";
    bool tag = false;
    Tag tag_text;
    bool struck = false;  // quake, fire or explosion damage: the model leans and smokes
};

// What is true of the building besides its state.
struct SignFacts {
    bool crisis = false;     // an idle house during a property crisis is for sale
    bool desokupa = false;   // a Desokupa crew is evicting the squatters
    bool fund_free = false;  // the fund's years are over: the house can be expropriated
    // The player asked for colours safe for red-green colour blindness: states also differ
    // by their mark, not by colour alone.
    bool safe_colours = false;
};

bool is_landmark(const Building& b);
// The crew stands in front while a Desokupa eviction is under way.
bool desokupa_under_way(const Game& game, const Building& b, BuildingState state);
bool fund_free(const Game& game, const Building& b, BuildingState state);

Signs signs_for(const Building& b, BuildingState state, const SignFacts& facts);
// The tag of a state (meaningful where signs_for shows one).
Tag tag_for(const Building& b, BuildingState state, const SignFacts& facts);

// Seconds the countdown shows, or -1 for none. Construction always shows its time; the other
// timers only with `show_all` (the building is selected or every timer is shown).
double time_left(const Game& game, const Building& b, BuildingState state, bool show_all);

// One sign of a building's stack: the height the rules give it, and how far its drawing
// reaches below and above that point, in world units across the screen.
struct StackedSign {
    float nominal = 0.0f;
    float below = 0.0f, above = 0.0f;
};

// Heights of signs listed bottom to top: each at least its nominal height, raised where it
// would touch the one below it on screen while the camera looks down at `pitch` radians
// (seen from above, heights shrink by the cosine of the pitch; billboards do not).
std::vector<float> stack_signs(const std::vector<StackedSign>& signs, float pitch);

// What a sign says, for how it ranks among the signs of other buildings on screen (the
// higher gives way to none below it) and how far away it fades or turns into a dot.
enum class SignKind {
    Road = 1,   // "SIN CALLE", "SIN CONEXIÓN", "SIN RÍO"
    Countdown,  // the time left
    Attention,  // an idle building's "!", a house for sale in a crisis
    Trouble,    // damage, squatters, the fund, an expired income; the coin
    Coin,       // the coin's place among the texts (a mesh, always drawn)
};
// The selected building's signs stand above all the others; floating texts above those.
constexpr int SELECTED_RANK = 6, FLOATING_RANK = 7;

// The kind of the tag a state shows (meaningful where signs_for shows one).
SignKind tag_kind(BuildingState state, const SignFacts& facts);
SignKind alert_kind(BuildingState state);
// Rank, size limits, fading and dots of a building's sign of this kind and font size; the
// selected building's signs never fade, never make dots and dim least.
render::LabelFit sign_fit(SignKind kind, float font_size, bool selected);

// Reach of a billboard text of capitals and digits, its outline included, around its anchor.
StackedSign label_reach(const render::Label& l, float nominal);

// Length of the works now under way: the item's construction for a new building, the upgrade's
// works (half the construction per level, 10 s to UPGRADE_MAX_SECS) for an upgraded one.
double works_total(const Building& b, int up);

}  // namespace tevra::world
