#pragma once
// The HUD over the start town, for the pictures of its screens.
#include <functional>
#include <string>

#include "hud_town.h"
#include "situation.h"

namespace tevra::pictures {

// The HUD drawn over the town in a picture of the shot's size; `act` runs once the HUD has
// settled, then a few more frames let dialogs and toasts finish fading in. With `welcome` the
// HUD keeps its welcome sequence.
render::Image shoot_town_hud(Shot& shot, const std::string& locale,
                             const std::function<void(ui::HudTown&)>& act = {},
                             bool welcome = false);
// The same from the town's full options (a debug build, ...).
render::Image shoot_town_hud(Shot& shot, const ui::HudTownOptions& options,
                             const std::function<void(ui::HudTown&)>& act);

}  // namespace tevra::pictures
