// The scene's share of the input, after the HUD has taken what lies on its controls: walk
// mode first, then fingers (two-finger gestures), mouse buttons and motion (taps, drags,
// painting, the ghost) and the scene's keys. Camera moves go through the rig_.
#include <algorithm>
#include <cmath>
#include <glm/gtc/constants.hpp>

#include "data/catalog.h"
#include "world/interaction.h"
#include "world/markers.h"

namespace tevra::world {

namespace {

glm::vec2 at(Sint32 x, Sint32 y) {
    return {static_cast<float>(x), static_cast<float>(y)};
}

// Angle from a to b wrapped into [-pi, pi).
float turn(glm::vec2 from, glm::vec2 to) {
    // The difference of two atan2 results jumps where the angle passes pi. From 170 to -170
    // degrees it is -340, which the wrap turns into +20, so the camera makes the short turn.
    float d = std::atan2(to.y, to.x) - std::atan2(from.y, from.x);
    const float pi = glm::pi<float>();
    while (d >= pi) d -= 2.0f * pi;
    while (d < -pi) d += 2.0f * pi;
    return d;
}

// The far edges are excluded: a size of 2 from x = 5 covers tiles 5 and 6.
bool inside(Tile t, Tile top_left, std::pair<int, int> size) {
    return t.x >= top_left.x && t.x < top_left.x + size.first && t.z >= top_left.z &&
           t.z < top_left.z + size.second;
}

void toggle_fullscreen(Uint32 window_id) {
    SDL_Window* w = SDL_GetWindowFromID(window_id);
    // The event's window may be gone or unknown; the window of the current GL context then stands
    // in.
    if (!w) w = SDL_GL_GetCurrentWindow();
    if (!w) return;
    // SDL's desktop fullscreen flag includes this bit, so the test recognises both kinds of
    // fullscreen.
    const bool on = (SDL_GetWindowFlags(w) & SDL_WINDOW_FULLSCREEN) != 0;
    SDL_SetWindowFullscreen(w, on ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

}  // namespace

void Interaction::handle_event(const SDL_Event& e) {
    // While walking, the walker gets every event and the scene's own handling is skipped. Escape
    // is the exception: it ends the walk, and its repeats are swallowed.
    if (mode_ == Mode::Walk && walker_) {
        if (e.type == SDL_KEYDOWN && e.key.keysym.sym == SDLK_ESCAPE) {
            if (!e.key.repeat) cancel_mode();
        } else {
            // Refreshed before each event, so the walker never works with the size of a window
            // that has since been resized.
            walker_->screen = rig_.screen;
            walker_->handle(e);
        }
        return;
    }
    switch (e.type) {
        case SDL_FINGERDOWN:
        case SDL_FINGERUP:
        case SDL_FINGERMOTION:
            if (real_finger(e.tfinger)) on_finger(e.tfinger, e.type);
            return;
        case SDL_MOUSEWHEEL: {
            if (!real_mouse(e.wheel.which)) return;
            // A flipped wheel reports the opposite sign; undoing that keeps positive as zooming
            // in. Each event is one fixed step, however large y is.
            const int y = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -e.wheel.y : e.wheel.y;
            if (y > 0) rig_.zoom(WHEEL_IN);
            if (y < 0) rig_.zoom(WHEEL_OUT);
            return;
        }
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            // Not filtered by real_mouse(), unlike the wheel: a lone finger's press also arrives
            // as a button event, and on_left() receives the difference as its touch flag.
            on_button(e.button, e.type == SDL_MOUSEBUTTONDOWN);
            return;
        case SDL_MOUSEMOTION:
            on_motion(e.motion);
            return;
        case SDL_KEYDOWN:
            if (!e.key.repeat) on_key(e.key);
            return;
        default:
            return;
    }
}

void Interaction::on_finger(const SDL_TouchFingerEvent& f, Uint32 type) {
    auto& touches = input_.touches;
    // SDL gives finger positions as fractions of the window, so they are scaled to match
    // rig_.screen.
    const glm::vec2 px{f.x * rig_.screen.x, f.y * rig_.screen.y};
    auto it = std::find_if(touches.begin(), touches.end(),
                           [&f](const auto& t) { return t.first == f.fingerId; });
    if (type == SDL_FINGERDOWN) {
        if (it == touches.end())
            touches.emplace_back(f.fingerId, px);
        else
            it->second = px;
        if (touches.size() >= 2) {  // a gesture: the press in progress is no tap or drag
            input_.gesture = true;
            input_.down = input_.dragging = false;
        }
        return;
    }
    if (type == SDL_FINGERUP) {
        if (it != touches.end()) touches.erase(it);
        // Lifting one of two fingers does not end the gesture, so the finger left behind cannot
        // start a drag or a tap.
        if (touches.empty()) input_.gesture = false;
        return;
    }
    if (it == touches.end()) return;
    if (touches.size() >= 2) {
        const auto other = std::find_if(touches.begin(), touches.end(),
                                        [&f](const auto& t) { return t.first != f.fingerId; });
        // Each event moves one finger, so the other is taken as still and a two-finger move adds
        // up over successive events. With three or more down, the partner is the earliest finger
        // that is not this one.
        const glm::vec2 a0 = it->second, a1 = px, b = other->second;
        const float d0 = glm::length(a0 - b), d1 = glm::length(a1 - b);
        // Spreading from 100 to 125 px gives 100 / 125 = 0.8, which zooms in like WHEEL_IN. The
        // limit also keeps the divisor away from zero.
        if (d0 > PINCH_MIN_PX && d1 > PINCH_MIN_PX) rig_.zoom_now(d0 / d1);
        rig_.rotate_now(turn(a0 - b, a1 - b));
        // Pans by the midpoint, so one finger moving 20 px drags the view by 10.
        rig_.drag((a0 + b) * 0.5f, (a1 + b) * 0.5f);
    }
    // Stored last, because the steps above need the finger's previous position.
    it->second = px;
}

void Interaction::on_button(const SDL_MouseButtonEvent& b, bool down) {
    const glm::vec2 px = at(b.x, b.y);
    input_.pointer = px;
    switch (b.button) {
        case SDL_BUTTON_RIGHT:
            input_.rmb = down;
            if (down) {
                input_.rmb_pos = px;
            } else if (mode_ != Mode::None && glm::length(px - input_.rmb_pos) < DRAG_PX) {
                // The right button also turns the camera, so it leaves the mode only if released
                // near where it was pressed.
                cancel_mode();
            }
            return;
        case SDL_BUTTON_MIDDLE:
            input_.mmb = down;
            return;
        case SDL_BUTTON_LEFT:
            on_left(px, down, !real_mouse(b.which));
            return;
        default:
            return;
    }
}

void Interaction::on_left(glm::vec2 px, bool down, bool touch) {
    PointerInput& in = input_;
    if (in.gesture) {
        // The release must still be noted during a gesture, or the next motion would count as a
        // drag.
        if (!down) in.down = false;
        return;
    }
    if (!down) {
        // The distance is measured again here, since the release may lie further off than the last
        // motion event showed.
        const bool tapped = in.down && !in.dragging && glm::length(px - in.down_pos) <= DRAG_PX;
        in.down = in.dragging = false;
        if (tapped) tap(px, touch);
        return;
    }
    in.down = true;
    in.down_pos = in.last_pos = px;
    in.dragging = false;
    // Panning is the default; the kind is chosen once, at the press, and holds for the whole drag.
    // A press beside the ghost therefore pans instead of moving it.
    in.kind = DragKind::Pan;
    const std::optional<Tile> t = screen_tile(px);
    if ((mode_ == Mode::Place || mode_ == Mode::Move) && ghost_ && t &&
        inside(*t, ghost_tile(), catalog::footprint(ghost_id_, ghost_rot_))) {
        in.kind = DragKind::Ghost;
    } else if (mode_ == Mode::Road && t) {
        in.kind = DragKind::Road;
        in.last_road_tile = *t;
        // Painting starts at the press, so a click without a drag still paints one tile, and the
        // drag continues from it.
        road_at(*t);
    }
}

void Interaction::on_motion(const SDL_MouseMotionEvent& m) {
    const glm::vec2 px = at(m.x, m.y);
    const glm::vec2 prev = input_.pointer;
    input_.pointer = px;
    // A held right button wins over the middle one, and both win over a gesture or a left drag.
    if (input_.rmb) {
        rig_.rotate_now(-TURN_PER_PX * static_cast<float>(m.xrel));
        return;
    }
    if (input_.mmb) {
        rig_.drag(prev, px);
        return;
    }
    if (input_.gesture) return;
    if (!input_.down) {  // hovering
        const std::optional<Tile> t = screen_tile(px);
        if (!t) return;
        const bool mouse = real_mouse(m.which);
        if (mouse && ghost_ && (mode_ == Mode::Place || mode_ == Mode::Move)) {
            const auto [fw, fd] = catalog::footprint(ghost_id_, ghost_rot_);
            // ghost_x_ and ghost_z_ are the corner, so the middle tile is worked out first: a
            // width of 3 at x = 10 has its middle at 11. The ghost is updated only when the
            // pointer enters another tile.
            if (Tile{ghost_x_ + (fw - 1) / 2, ghost_z_ + (fd - 1) / 2} != *t) centre_ghost(*t);
        } else if (mode_ == Mode::Contract && *t != area_center_) {
            centre_brush(*t);
        }
        return;
    }
    // Once set, this lasts until the release, even if the pointer comes back within DRAG_PX. As
    // last_pos is still the press position, the first drag step makes up the whole distance so
    // far.
    if (!input_.dragging && glm::length(px - input_.down_pos) > DRAG_PX) input_.dragging = true;
    if (input_.dragging) on_drag(px);
}

void Interaction::on_drag(glm::vec2 px) {
    switch (input_.kind) {
        case DragKind::Pan:
            rig_.drag(input_.last_pos, px);
            break;
        case DragKind::Ghost:
            if (const std::optional<Tile> t = screen_tile(px); t && ghost_) centre_ghost(*t);
            break;
        case DragKind::Road:
            if (const std::optional<Tile> t = screen_tile(px);
                t && mode_ == Mode::Road && *t != input_.last_road_tile) {
                // Fast motion skips tiles between events, so the line from the last painted tile
                // is filled in. The mode is checked above because it can change while the button
                // is held.
                paint_line(input_.last_road_tile, *t);
                input_.last_road_tile = *t;
            }
            break;
    }
    input_.last_pos = px;
}

void Interaction::on_key(const SDL_KeyboardEvent& k) {
    switch (k.keysym.sym) {
        case SDLK_r:
            rotate_ghost();
            return;
        case SDLK_ESCAPE:
            if (mode_ != Mode::None)
                cancel_mode();
            else
                hud->close_panels();
            return;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
        case SDLK_SPACE:
            if (mode_ == Mode::Place || mode_ == Mode::Move) confirm_ghost();
            return;
        case SDLK_b:
            hud->toggle_shop();
            return;
        case SDLK_t:
            hud->toggle_timers();
            return;
        case SDLK_p:
            hud->toggle_photo();
            return;
        case SDLK_F11:
            toggle_fullscreen(k.windowID);
            return;
        case SDLK_HOME:
            hooks_.fly_home();
            return;
        default:
            return;
    }
}

}  // namespace tevra::world
