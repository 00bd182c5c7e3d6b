#pragma once
// A street of buildings in every state the info panel tells apart, made through Game's
// operations and the manual clock (the HUD tests and the info pictures stand on it).
#include "core/clock.h"
#include "game/game.h"

namespace tevra::ui {

struct InfoStreet {
    int working = 0, ready = 0, expired = 0, idle = 0, damaged = 0, copper = 0, squatted = 0,
        evicting = 0, noroad = 0, nolink = 0, fund = 0, fund_free = 0, business = 0, landmark = 0,
        town_hall = 0;

    // Lays the street out on a new game; call it from HudTownOptions::lay_out.
    void lay_out(Game& g, ManualClock& clock);
};

}  // namespace tevra::ui
