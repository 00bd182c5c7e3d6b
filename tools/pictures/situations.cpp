/*
 * Builds the registry that the pictures tool lists, searches and shoots from. Single pictures are
 * registered here as a name, a line of description and a function, while groups are handed the
 * registry and append their own entries. Registering draws nothing: a picture's function runs when
 * the tool calls shoot with a Shot. The order of registration is the order of the list and of a
 * run in which no name is given.
 */
#include "render/stage.h"
#include "situation.h"

namespace tevra::pictures {

// Compares whole names, case included, and returns nullptr when none matches. The pointer leads
// into the vector, so a later add may move the entries and leave it dangling. With duplicate names
// the first entry wins and the later one cannot be reached by name.
const Situation* Situations::find(const std::string& name) const {
    for (const auto& s : list_)
        if (s.name == name) return &s;
    return nullptr;
}

namespace {

// The stage is built anew for each call and dropped after the picture, so the scene carries
// nothing over from one shot to the next.
render::Image test_scene(Shot& shot) {
    render::Stage stage;
    render::build_showcase(stage);
    // A few frames so particles and animations settle.
    return stage.shoot(shot.renderer, shot.width, shot.height, 3);
}

}  // namespace

// These are declared by hand, outside the unnamed namespace, so that they link to definitions in
// other source files. A definition whose parameters change without its line here changing fails at
// link time.
render::Image hud_toolkit(Shot& shot);              // situations/hud_toolkit.cpp
// Functions that take the registry instead of a Shot add entries themselves, so a new picture in
// such a group needs no change here.
void add_model_situations(Situations& out);         // situations/models.cpp
render::Image start_town(Shot& shot);               // situations/city.cpp
render::Image start_town_night(Shot& shot);         // situations/city.cpp
render::Image crowded_city(Shot& shot);             // situations/city.cpp
render::Image crowded_street(Shot& shot);           // situations/city.cpp
render::Image road_network(Shot& shot);             // situations/city.cpp
render::Image bridge_close(Shot& shot);             // situations/city.cpp
render::Image loading_cover(Shot& shot);            // situations/city.cpp
render::Image app_icon(Shot& shot);                 // situations/city.cpp
render::Image signed_states(Shot& shot);            // situations/signed_states.cpp
render::Image signs_colour_safe(Shot& shot);        // situations/signed_states.cpp
render::Image signs_close(Shot& shot);              // situations/city.cpp
void add_hud_situations(Situations& out);           // situations/hud.cpp
void add_shop_situations(Situations& out);          // situations/shop.cpp
void add_weather_situations(Situations& out);       // situations/weather.cpp
render::Image traffic_day(Shot& shot);              // situations/traffic.cpp
render::Image traffic_night(Shot& shot);            // situations/traffic.cpp
render::Image traffic_junction(Shot& shot);         // situations/traffic.cpp
render::Image boats_river(Shot& shot);              // situations/boats.cpp
render::Image boats_close(Shot& shot);              // situations/boats.cpp
render::Image walk_street(Shot& shot);              // situations/traffic.cpp
render::Image walk_look_down(Shot& shot);           // situations/traffic.cpp
render::Image walk_stand_down(Shot& shot);          // situations/traffic.cpp
void add_interaction_situations(Situations& out);   // situations/interaction.cpp
void add_event_screen_situations(Situations& out);  // situations/event_screens.cpp
void add_info_situations(Situations& out);          // situations/info.cpp
void add_settings_situations(Situations& out);      // situations/settings.cpp
void add_label_situations(Situations& out);         // situations/labels.cpp
void add_stats_situations(Situations& out);         // situations/stats.cpp
void add_player_situations(Situations& out);        // situations/stats.cpp
void add_save_situations(Situations& out);          // situations/save_screens.cpp
void add_portrait_situations(Situations& out);      // situations/portrait.cpp

// Expects an empty registry: add does not look for duplicates, so a second call would append
// everything again.
void add_all_situations(Situations& out) {
    // The name is also the command-line argument and the stem of the PNG file. It must not begin
    // with a dash, which the tool reads as an option, nor hold a slash, which would point into
    // another folder. Names over 24 characters push the --list columns out of line.
    out.add({"test_scene", "every renderer feature at once", test_scene});
    out.add({"hud_toolkit", "HUD controls: button styles, bars, scrolling, shapes, a toast",
             hud_toolkit});
    // Groups are called in between the single entries because their place here decides where their
    // pictures appear in the list.
    add_model_situations(out);
    out.add({"start_town", "the start town from the start camera", start_town});
    out.add({"start_town_night", "the start town at night, windows lit", start_town_night});
    out.add({"crowded_city", "hundreds of buildings on every land chunk, from high above",
             crowded_city});
    out.add({"crowded_street", "the crowded city from close by", crowded_street});
    out.add(
        {"road_network", "bridges over a river with a bend, and a cut-off district", road_network});
    out.add({"bridge_close", "a street bridge over a river from close by", bridge_close});
    // Drawn by the HUD alone at a fixed 35 % of progress, with no city built behind it.
    out.add({"loading_cover", "the loading cover while the scene warms up", loading_cover});
    // The one entry here whose size is fixed by its description: the function ignores its Shot and
    // always draws 256 pixels, whatever --size says.
    out.add({"app_icon", "the window icon, 256 pixels square", app_icon});
    out.add({"signed_states", "a street of buildings in every signed state", signed_states});
    out.add({"signs_colour_safe", "the signed street in colours safe for colour blindness",
             signs_colour_safe});
    // Advances its city by 151 steps of a thirtieth of a second, about five seconds, before it
    // draws a single frame.
    out.add({"signs_close", "one building with every sign at once, the crew, smoke; start camera",
             signs_close});
    add_hud_situations(out);
    add_shop_situations(out);
    // Adds one dialog for each event in the catalogue, among others, so the length of the list
    // follows the game's data.
    add_event_screen_situations(out);
    add_info_situations(out);
    add_settings_situations(out);
    add_stats_situations(out);
    add_player_situations(out);
    add_save_situations(out);
    add_portrait_situations(out);
    add_weather_situations(out);
    out.add({"traffic_day", "the crowded city's streets with all their traffic", traffic_day});
    out.add({"traffic_night", "the same streets at night, thinned out", traffic_night});
    out.add({"traffic_junction", "cars and pedestrians yielding at a crossing", traffic_junction});
    out.add({"boats_river", "every kind of boat on a river beside working harbours", boats_river});
    out.add({"boats_close", "one boat of each kind seen from the river bank", boats_close});
    out.add({"walk_street", "walk mode: the walker's eye on a busy street", walk_street});
    out.add({"walk_look_down", "walk mode looking down at the walker's own body", walk_look_down});
    out.add({"walk_stand_down", "walk mode standing still, looking down at both feet",
             walk_stand_down});
    add_interaction_situations(out);
    add_label_situations(out);
}

}  // namespace tevra::pictures
