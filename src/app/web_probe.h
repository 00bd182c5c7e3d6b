#pragma once
// A JSON line of what the running game shows: coins, collections, whether the town is up, the
// HUD's controls (label and centre on the page), whether a dialog holds the screen, and where
// on the page the first ready building is.
#include <string>

namespace tevra {

class App;
std::string web_probe(App& app);

}  // namespace tevra
