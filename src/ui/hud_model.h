#pragma once
// What the HUD frame shows, worked out from Game and Director into plain texts and colours:
// the top bar and its second row, the goal panel and the main buttons. Drawing only reads
// these, so every figure can be checked without a window.
#include <cstdint>
#include <string>
#include <vector>

#include "director/director.h"
#include "game/game.h"

namespace tevra::ui {

// 2 500 000 000 -> "2.5 MM", 1 000 000 -> "1.0 M", below a million the grouped form.
std::string short_number(long long n);
// Share of a need that is covered, 0 to 100; a need of zero or less is fully covered.
int supply_percent(double have, double need);
std::uint32_t supply_color(int percent);
// Light red once the residents fill every place.
std::uint32_t population_color(int population, int capacity);
std::uint32_t happiness_color(int happiness);
std::uint32_t mood_color(Mood mood);

struct EventChip {
    std::string id;
    std::string text;  // translated name, two spaces, time left
    bool good = false;
};

struct TopBar {
    // Level badge and XP bar.
    int level = 1;
    float xp_fraction = 0.0f;
    std::string xp_caption;
    // The four pills.
    std::string coins, lux, pop, worth;
    std::uint32_t pop_color = 0;
    // Second row.
    std::vector<EventChip> chips;
    int bills = 0;
    std::uint32_t bills_color = 0;
    int power = 100, water = 100;
    std::string weather, weather_name;
    bool weather_real = false;
    std::string mood, mood_word;
    std::uint32_t mood_color = 0;
    int happiness = 0;
    std::uint32_t happiness_color = 0;
};

void read_level_and_money(TopBar& t, const Game& g);
void read_supplies(TopBar& t, const Game& g);
// Weather, mood and the event chips (rebuilt from the running events).
void read_weather(TopBar& t, const Director& d);
void read_mood(TopBar& t, const Director& d);
void read_chip_times(TopBar& t, const Director& d);

struct GoalPanel {
    bool visible = false;
    int index = -1;
    std::string text, progress;
    float fraction = 0.0f;  // of the target reached
    bool claimable = false;
};
GoalPanel read_goal(const Game& g);

struct SkipButton {
    std::string label;
    bool enabled = false;
};
SkipButton read_skip(const Game& g);

}  // namespace tevra::ui
