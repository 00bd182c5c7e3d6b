#pragma once
// A JSON line of what the running game shows: coins, collections, whether the town is up, the
// HUD's controls (label and centre on the page), whether a dialog holds the screen, where on
// the page the first ready building, the newest building and the ghost are, the camera, the
// mode and the selection, and the window's size.
#include <string>

namespace tevra {

class App;
std::string web_probe(App& app);

}  // namespace tevra
