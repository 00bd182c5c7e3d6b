// hud_toolkit: the HUD toolkit's sheet of controls (ui/showcase.h) at the shot's size.
#include <SDL.h>
#include <epoxy/gl.h>

#include "situation.h"
#include "ui/showcase.h"

namespace tevra::pictures {

bool open_hud(Shot& shot, ui::Toolkit& ui, render::RenderTarget& target) {
    // The tool's context lives in an SDL window; the HUD draws into a picture of the shot's size.
    if (!ui.init(SDL_GL_GetCurrentWindow(), SDL_GL_GetCurrentContext()) ||
        !target.create(shot.width, shot.height))
        return false;
    ui.set_target_size(shot.width, shot.height, shot.density);
    ui.set_safe_area(shot.safe);
    return true;
}

render::Image shoot_hud(Shot& shot, const std::function<void(ui::Toolkit&)>& draw, int frames) {
    ui::Toolkit ui;
    render::RenderTarget target;
    if (!open_hud(shot, ui, target)) return {};
    for (int frame = 0; frame < frames; ++frame) {
        ui.begin_frame(1.0f / 60.0f);
        draw(ui);
        glBindFramebuffer(GL_FRAMEBUFFER, target.output().fbo);
        glViewport(0, 0, shot.width, shot.height);
        glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        ui.end_frame();
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return target.read();
}

render::Image hud_toolkit(Shot& shot) {
    ui::Toast toast;
    // Auto-sized panels settle after one frame.
    return shoot_hud(
        shot, [&toast](ui::Toolkit& ui) { ui::draw_showcase(ui, toast); }, 3);
}

}  // namespace tevra::pictures
