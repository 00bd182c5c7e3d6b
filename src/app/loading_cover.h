#pragma once
// The loading cover over the world while the city scene warms up: the game's emblem pulsing,
// its name, the status line and a progress bar on a night-blue screen. While it shows it takes
// every press, so nothing reaches the world behind it.
#include <string>

#include "render/renderer.h"
#include "render/texture_image.h"
#include "ui/toolkit.h"

namespace tevra {

class LoadingCover {
  public:
    static constexpr float ICON = 220.0f;  // emblem side, HUD units
    static constexpr float PULSE = 0.6f;   // seconds from rest to the largest size
    static constexpr float PULSE_GROW = 0.05f;

    // Advances the pulse by dt; call once per frame while the cover shows.
    void update(float dt) { t_ += dt; }
    // Draws the whole cover in the current HUD frame.
    void draw(ui::Toolkit& ui, const std::string& status, float progress) const;
    // The emblem's scale now: 1.0 at rest, 1.05 at the top of the pulse.
    float pulse_scale() const;

  private:
    float t_ = 0.0f;
};

// The game's emblem (also the application icon) in a square of side `side` at `centre`.
void draw_emblem(ImDrawList* dl, ImVec2 centre, float side);

// The emblem as a picture `size` pixels square on a transparent ground, drawn through the
// HUD into an off-screen target (needs the HUD's GL context current); empty on failure.
// `maskable` fills the whole square with the cover's night blue and keeps the emblem inside
// the middle circle (80% of the side across) that launchers may crop such an icon to.
render::Image emblem_picture(ui::Toolkit& ui, int size, bool maskable = false);

}  // namespace tevra
