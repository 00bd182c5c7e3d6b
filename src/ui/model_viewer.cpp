/*
 * Shows one model full screen on a ground disc, with a camera that orbits it. The constructor
 * builds the scene and measures the model; frame works out the distance at which it fits, and
 * apply turns yaw, pitch and distance into a camera position. Drags, wheel, keys, buttons and
 * pinches end in turn or zoom, which also restart the idle time that holds back the automatic spin
 * in update. watch must receive the finger events, as draw relies on its touch list to tell a drag
 * from a pinch.
 */
#include "ui/model_viewer.h"

#include <imgui_internal.h>

#include <algorithm>
#include <cmath>

#include "core/tr.h"
#include "render/material.h"
#include "ui/thumbnails.h"
#include "ui/widgets.h"

namespace tevra::ui {
namespace {

constexpr float HEAD_H = BTN_H + 24.0f;

}  // namespace

ModelViewer::ModelViewer(models::ModelLibrary& models, const std::string& id, int up,
                         std::string title)
    : title_(std::move(title)) {
    render::Stage& s = stage_;
    // The thumbnails' light, over a background, with shadows.
    Thumbnails::light(s);
    s.env.background = render::Environment::Background::Colour;
    s.env.background_colour = render::hex("#2b3560");
    s.env.ambient_energy = 0.75f;
    s.env.ssao = true;
    s.sun.shadows = true;
    // Starts from a preset level, then overrides three settings; the order matters, as the preset
    // would overwrite them.
    render::Quality q = render::Quality::level(2);
    q.msaa = 2;
    q.glow = false;
    q.shadow_distance = 60.0f;
    s.viewport.quality = q;
    s.camera.fov_y_deg = FOV;

    render::NodePtr model = models.build(id, up);
    std::optional<models::Box3> b = model ? models::bounds(*model) : std::nullopt;
    // With no model or no bounds, a cube of side 2 stands in, so the sizes below are never zero.
    if (!b) b = models::Box3{glm::vec3(-1.0f), glm::vec3(1.0f)};
    centre_ = (b->first + b->second) * 0.5f;
    const glm::vec3 size = b->second - b->first;
    const float radius = std::max(0.1f, glm::length(size) * 0.5f);
    // The bounds had to be taken before this, because the move leaves the pointer empty.
    if (model) s.scene.root().add(std::move(model));
    // The ground disc, its top just under the model's base.
    const float r = std::max(size.x, size.z) * 0.75f + 0.5f;
    models.kit().cyl(s.scene.root(), r, r, 0.1f, {centre_.x, b->first.y - 0.16f, centre_.z},
                     render::hex("#7cc35a"), 40);
    // Frame the disc's rim as well as the model, so neither is cut at the picture's edges.
    const float below = centre_.y - (b->first.y - 0.16f);
    // For the fallback cube the disc's radius is 2 and its depth below the centre 1.16, so its rim
    // lies 2.31 away, further than the cube's own 1.73.
    frame_radius_ = std::max(radius, std::hypot(r, below));
    disc_radius_ = r;
    min_dist_ = radius * 0.6f;
    s.camera.near = std::max(0.02f, radius * 0.02f);
    // A provisional framing for a 720-high 16:9 window, so the camera is valid before the first
    // draw, which frames again for the real size.
    frame(HEAD_H / 720.0f, 16.0f / 9.0f);
}

void ModelViewer::frame(float head_share, float aspect) {
    head_share_ = head_share;
    framed_for_ = {head_share, aspect};
    // The half angle the sphere must fit: of the height left under the head row, or of the
    // width on a window taller than wide.
    const float room = std::clamp(std::min(1.0f - head_share, aspect), 0.1f, 1.0f);
    const float half = std::atan(std::tan(glm::radians(FOV * 0.5f)) * room);
    // Dividing by the sine puts the view's edge tangent to the sphere: for a half angle of 30
    // degrees that is twice the radius, plus 5% of margin.
    dist_ = frame_radius_ / std::sin(half) * 1.05f;
    max_dist_ = dist_ * 3.0f;
    // The far plane is set from the largest zoom distance, so zooming out fully does not clip the
    // disc. apply comes last because it clamps to max_dist_.
    stage_.camera.far = max_dist_ + frame_radius_ * 4.0f + disc_radius_ * 2.0f;
    apply();
}

ModelViewer::~ModelViewer() = default;

// Every change of angle or distance ends here, so the limits hold for all inputs. With yaw and
// pitch at zero the camera looks from +Z.
void ModelViewer::apply() {
    pitch_ = std::clamp(pitch_, PITCH_MIN, PITCH_MAX);
    dist_ = std::clamp(dist_, min_dist_, max_dist_);
    const glm::vec3 dir{std::sin(yaw_) * std::cos(pitch_), std::sin(pitch_),
                        std::cos(yaw_) * std::cos(pitch_)};
    stage_.camera.position = centre_ + dir * dist_;
    stage_.camera.look_at(centre_);
    // The model sits in the middle of the area under the head row, not of the whole picture.
    stage_.camera.v_offset = dist_ * std::tan(glm::radians(FOV * 0.5f)) * head_share_;
}

void ModelViewer::zoom(float f) {
    // From now on draw no longer reframes on a window resize, so the user's chosen distance is
    // kept.
    zoomed_ = true;
    dist_ *= f;
    idle_ = 0.0f;
    apply();
}

// A drag of 100 points turns the model by 1 radian sideways or tilts it by 0.6, before the pitch
// limits.
void ModelViewer::turn(float dx, float dy) {
    yaw_ -= 0.01f * dx;
    pitch_ += 0.006f * dy;
    idle_ = 0.0f;
    apply();
}

void ModelViewer::update(float dt) {
    idle_ += dt;
    if (auto_ && idle_ > SPIN_AFTER) {
        yaw_ += SPIN * dt;
        apply();
    }
    stage_.scene.update(dt);
}

void ModelViewer::watch(const SDL_Event& e, ImVec2 points) {
    if (e.type != SDL_FINGERDOWN && e.type != SDL_FINGERUP && e.type != SDL_FINGERMOTION) return;
    // SDL gives finger positions as fractions of the window, so they are scaled to the same points
    // the interface uses.
    const ImVec2 at{e.tfinger.x * points.x, e.tfinger.y * points.y};
    if (e.type == SDL_FINGERDOWN)
        touches_[e.tfinger.fingerId] = at;
    else if (e.type == SDL_FINGERUP)
        touches_.erase(e.tfinger.fingerId);
    else if (touches_.size() >= 2)
        pinch(static_cast<int>(e.tfinger.fingerId), at);
    else if (touches_.count(e.tfinger.fingerId))
        touches_[e.tfinger.fingerId] = at;
}

void ModelViewer::pinch(int finger, ImVec2 at) {
    auto me = touches_.find(finger);
    if (me == touches_.end()) return;
    // Compares this finger with the first other one on record, then stops. Moving from 100 to 200
    // points apart gives a factor of 0.5, halving the camera distance. Below 10 points the ratio
    // would jump wildly, so no zoom is made, but the position is still stored.
    for (const auto& [id, p] : touches_) {
        if (id == finger) continue;
        const float d0 = std::hypot(me->second.x - p.x, me->second.y - p.y);
        const float d1 = std::hypot(at.x - p.x, at.y - p.y);
        if (d0 > 10.0f && d1 > 10.0f) zoom(d0 / d1);
        break;
    }
    me->second = at;
}

void ModelViewer::draw(Toolkit& ui, render::Renderer* r) {
    const ImVec2 vp = ui.viewport();
    const float scale = ui.ui_scale();
    const glm::ivec2 px{std::max(1, static_cast<int>(vp.x * scale)),
                        std::max(1, static_cast<int>(vp.y * scale))};
    const glm::vec2 room{HEAD_H / std::max(1.0f, vp.y), vp.x / std::max(1.0f, vp.y)};
    if (room != framed_for_ && !zoomed_) frame(room.x, room.y);
    if (r && px != target_size_) {
        // A failed creation stores zero. As px is at least 1 each way, that never matches: nothing
        // is rendered or shown, and the next frame tries again.
        target_size_ = target_.create(px.x, px.y, r->garbage()) ? px : glm::ivec2(0);
    }
    if (r && target_size_ == px) {
        r->set_time(stage_.scene.time());
        r->render(stage_.viewport, stage_.scene, stage_.camera, stage_.env, stage_.sun,
                  target_.output());
    }

    ImGui::SetNextWindowPos({0.0f, 0.0f});
    ImGui::SetNextWindowSize(vp);
    ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, {0.0f, 0.0f});
    ImGui::PushStyleVar(ImGuiStyleVar_WindowRounding, 0.0f);
    ImGui::PushStyleColor(ImGuiCol_WindowBg, rgb(0x2b3560));
    ImGui::Begin("##viewer", nullptr,
                 ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoMove |
                     ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoNav |
                     ImGuiWindowFlags_NoScrollWithMouse);
    ImGui::BringWindowToDisplayFront(ImGui::GetCurrentWindow());
    ImDrawList* dl = ImGui::GetWindowDrawList();
    if (target_size_ == px)
        dl->AddImage(reinterpret_cast<ImTextureID>(static_cast<std::intptr_t>(target_.texture())),
                     {0.0f, 0.0f}, vp, {0.0f, 1.0f}, {1.0f, 0.0f});

    // The 3D area under the head row takes drags and the wheel.
    ImGui::SetCursorPos({0.0f, HEAD_H});
    ImGui::InvisibleButton("##viewer_area", {vp.x, std::max(1.0f, vp.y - HEAD_H)},
                           ImGuiButtonFlags_MouseButtonLeft | ImGuiButtonFlags_MouseButtonRight);
    const ImGuiIO& io = ImGui::GetIO();
    // Motion counts from where the press landed: a touch's pointer jumps there on the press
    // frame, and that jump is no drag.
    if (ImGui::IsItemActive()) {
        if (!ImGui::IsItemActivated() && touches_.size() < 2 &&
            (io.MousePos.x != drag_at_.x || io.MousePos.y != drag_at_.y))
            turn(io.MousePos.x - drag_at_.x, io.MousePos.y - drag_at_.y);
        // Updated during a pinch too, so turning resumes without a jump when one finger is left.
        drag_at_ = io.MousePos;
    }
    if (ImGui::IsItemHovered() && io.MouseWheel != 0.0f) zoom(io.MouseWheel > 0.0f ? 0.88f : 1.14f);
    // Keys: arrows turn, + and - zoom.
    const float dt = io.DeltaTime;
    const auto down = [](ImGuiKey k) { return ImGui::IsKeyDown(ImGui::GetKeyIndex(k)); };
    // Scaled by the frame time so speed does not depend on frame rate: about 1.8 radians per
    // second sideways and 1.08 up or down.
    if (down(ImGuiKey_LeftArrow)) turn(-180.0f * dt, 0.0f);
    if (down(ImGuiKey_RightArrow)) turn(180.0f * dt, 0.0f);
    if (down(ImGuiKey_UpArrow)) turn(0.0f, 180.0f * dt);
    if (down(ImGuiKey_DownArrow)) turn(0.0f, -180.0f * dt);
    // The factors 0.8 and 1.25 are inverses, so one step in and one step out return to the same
    // distance unless a limit was hit.
    if (ImGui::IsKeyPressed(SDL_SCANCODE_KP_PLUS) || ImGui::IsKeyPressed(SDL_SCANCODE_EQUALS))
        zoom(0.8f);
    if (ImGui::IsKeyPressed(SDL_SCANCODE_KP_MINUS) || ImGui::IsKeyPressed(SDL_SCANCODE_MINUS))
        zoom(1.25f);
    // Closing just sets a flag; the rest of the frame is still drawn, which keeps the ImGui calls
    // balanced.
    if (ImGui::IsKeyPressed(ImGui::GetKeyIndex(ImGuiKey_Escape))) closed_ = true;

    // The head row: a dark band with the title and the buttons.
    dl->AddRectFilled({0.0f, 0.0f}, {vp.x, HEAD_H}, rgb(NAVY, 0.88f));
    ImGui::SetCursorPos({20.0f, (HEAD_H - ui.font_size(Font::Title)) * 0.5f});
    label(ui, title_, GOLD, Font::Title);
    const float bw = 120.0f, sw = 64.0f, gap = 10.0f;
    // Counts back from the right edge: a margin of 20, two wide buttons, two narrow ones and three
    // gaps, 418 in all.
    ImGui::SetCursorPos({vp.x - 20.0f - bw * 2.0f - sw * 2.0f - gap * 3.0f, 12.0f});
    if (btn(ui, tr("Girar"), bw, auto_ ? Style::Green : Style::Navy)) auto_ = !auto_;
    ImGui::SameLine(0.0f, gap);
    if (btn(ui, "−##viewer_out", sw)) zoom(1.25f);
    ImGui::SameLine(0.0f, gap);
    if (btn(ui, "+##viewer_in", sw)) zoom(0.8f);
    ImGui::SameLine(0.0f, gap);
    if (btn(ui, tr("Cerrar"), bw, Style::Red)) closed_ = true;
    ImGui::End();
    ImGui::PopStyleColor();
    ImGui::PopStyleVar(2);
}

}  // namespace tevra::ui
