#pragma once
// Named situations the pictures tool can shoot. Each situation gets the renderer and the
// picture size and returns the picture; later situations (the city, the model sheets...) add
// themselves in situations.cpp without touching the tool.
#include <functional>
#include <string>
#include <vector>

#include "render/renderer.h"
#include "render/texture_image.h"
#include "ui/toolkit.h"

namespace tevra::pictures {

struct Shot {
    render::Renderer& renderer;
    int width, height;
    // Pixels per window point (a phone's device pixel ratio) and the window's safe area in
    // points: the HUD is laid out for width / density x height / density points.
    float density = 1.0f;
    ui::Toolkit::Insets safe = {};
};

struct Situation {
    std::string name;
    std::string about;  // one line for --list
    std::function<render::Image(Shot&)> shoot;
};

class Situations {
  public:
    void add(Situation s) { list_.push_back(std::move(s)); }
    const std::vector<Situation>& all() const { return list_; }
    const Situation* find(const std::string& name) const;

  private:
    std::vector<Situation> list_;
};

// Readies a HUD toolkit on the tool's GL context laid out for a picture of the shot's size,
// and a target of that size to draw into; false when either fails.
bool open_hud(Shot& shot, ui::Toolkit& ui, render::RenderTarget& target);

// A HUD-only picture: `draw` lays out the HUD for each of `frames` frames over black.
render::Image shoot_hud(Shot& shot, const std::function<void(ui::Toolkit&)>& draw, int frames);

// Fills the registry with every known situation.
void add_all_situations(Situations& out);

}  // namespace tevra::pictures
