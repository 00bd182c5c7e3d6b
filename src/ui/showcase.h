#pragma once
// A sheet of every HUD control over a plain sky: the four button styles, bars, a scroll area
// of bill rows, the vector shapes icons are made of and a fade, so the toolkit can be looked
// at on its own (the pictures tool, a debug screen).
#include "ui/toolkit.h"
#include "ui/widgets.h"

namespace tevra::ui {

// Draws the sheet into the current frame, with a message in `toast` near the top.
void draw_showcase(Toolkit& ui, Toast& toast);

}  // namespace tevra::ui
