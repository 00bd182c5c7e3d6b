/*
 * Drives the overhead camera rig with key states, direct calls and fixed frames, then checks where
 * it ends up. The rig keeps goals for distance and yaw apart from the values in use: update eases
 * towards the goals, while snap jumps to them, which is why tests call focus and then snap before
 * measuring. apply places the camera from the current values, and the conversions between screen
 * and ground work from that camera. The key table is tested on its own, with a made-up keyboard
 * state.
 */
#include "world/camera_rig.h"

#include <gtest/gtest.h>

#include <glm/gtc/constants.hpp>

namespace tevra::world {
namespace {

constexpr float DEG = glm::pi<float>() / 180.0f;

// Holds the same keys for the whole time at 60 frames a second; with no keys it just lets the
// easing run out.
void settle(CameraRig& rig, float secs = 3.0f, RigKeys keys = {}) {
    for (float t = 0; t < secs; t += 1.0f / 60.0f) rig.update(1.0f / 60.0f, keys);
}

TEST(CameraRig, DistanceGoalStaysInsideItsLimits) {
    // The limits are 14 and 110. 14 x 0.5 = 7 is held at 14 and 46 x 10 = 460 at 110, while 46 x
    // 0.5 = 23 lies between them and passes unchanged.
    struct Case {
        float start, factor, expect;
    } cases[] = {
        {14.0f, 0.5f, 14.0f}, {110.0f, 2.0f, 110.0f}, {46.0f, 0.5f, 23.0f}, {46.0f, 10.0f, 110.0f}};
    for (const auto& c : cases) {
        CameraRig rig;
        rig.focus({0, 0, 0}, c.start);
        rig.snap();
        rig.zoom_now(c.factor);
        EXPECT_FLOAT_EQ(rig.distance, c.expect) << c.start << " x " << c.factor;
    }
}

TEST(CameraRig, KeysZoomNoFurtherThanTheLimits) {
    CameraRig rig;
    RigKeys in;
    in.zoom_in = true;
    settle(rig, 20.0f, in);
    EXPECT_NEAR(rig.distance, CameraRig::MIN_DIST, 1e-3);
    // The pitch is tied to the distance: 42 degrees at the nearest and 60 at the farthest.
    EXPECT_NEAR(rig.pitch, 42.0f * DEG, 1e-4);
    RigKeys out;
    out.zoom_out = true;
    settle(rig, 20.0f, out);
    EXPECT_NEAR(rig.distance, CameraRig::MAX_DIST, 1e-3);
    EXPECT_NEAR(rig.pitch, 60.0f * DEG, 1e-4);
}

TEST(CameraRig, PanningStopsAtTheIslandEdge) {
    CameraRig rig;
    rig.bounds = {{0, 0}, {144, 144}};
    rig.focus({72, 0, 72});
    rig.snap();
    RigKeys k;
    k.back = true;  // at yaw 45 the camera looks north-west, so back is south-east
    // At this yaw x and z change alike, so from the middle, (72, 72), the rig ends up in a corner
    // and not just at one edge.
    settle(rig, 30.0f, k);
    EXPECT_NEAR(rig.position.x, 144.0f, 1e-3);
    EXPECT_NEAR(rig.position.z, 144.0f, 1e-3);
    RigKeys back;
    back.forward = true;
    settle(rig, 30.0f, back);
    EXPECT_NEAR(rig.position.x, 0.0f, 1e-3);
    EXPECT_NEAR(rig.position.z, 0.0f, 1e-3);
}

TEST(CameraRig, ManyTurnsAreApproachedAlongTheShorterArc) {
    CameraRig rig;
    // This rig serves to read the starting yaw; the turning is done by the second one.
    const float start = rig.yaw;
    rig.rotate_now(0.0f);
    // Ten full turns and a little more: the goal sits 0.3 rad past the start.
    RigKeys none;
    rig.focus(rig.position);
    rig.rotate_now(0.0f);
    CameraRig turned;
    RigKeys q;
    q.turn_right = true;
    // The 1.6 is the turning speed in radians per second and must match the rig's own: (62.83 +
    // 0.3) / 1.6 is about 39.5 s.
    const float secs = (10.0f * glm::two_pi<float>() + 0.3f) / 1.6f;
    const int frames = static_cast<int>(secs * 600.0f);
    // Dividing by the truncated frame count makes the steps add up to secs again.
    for (int i = 0; i < frames; ++i) turned.update(secs / frames, q);
    float before = turned.yaw;
    float max_step = 0.0f;
    for (int i = 0; i < 300; ++i) {
        turned.update(1.0f / 60.0f, none);
        max_step = std::max(max_step, std::abs(turned.yaw - before));
        before = turned.yaw;
    }
    EXPECT_LT(max_step, 0.2f);  // never a swing through many turns
    // remainder brings the difference into -pi to pi, so whole turns drop out and only the
    // direction is compared.
    EXPECT_NEAR(std::remainder(turned.yaw - turned.yaw_goal(), glm::two_pi<float>()), 0.0f, 1e-3);
    EXPECT_NEAR(std::remainder(turned.yaw - (start + 0.3f), glm::two_pi<float>()), 0.0f, 0.02);
}

TEST(CameraRig, DragKeepsTheGroundPointUnderThePointer) {
    CameraRig rig;
    rig.bounds = {{0, 0}, {144, 144}};
    rig.focus({72, 0, 68}, 46.0f);
    rig.snap();
    const glm::vec2 from{400, 300}, to{700, 500};
    const auto before = rig.screen_to_ground(from);
    ASSERT_TRUE(before);
    rig.drag(from, to);
    // Looks under the pointer's new pixel, where the ground point first seen at the old pixel
    // should now be.
    const auto after = rig.screen_to_ground(to);
    ASSERT_TRUE(after);
    EXPECT_NEAR(glm::distance(*before, *after), 0.0f, 1e-2);
}

// A ground point shows where the ray through that pixel meets the ground.
TEST(CameraRig, WorldToScreenInvertsScreenToGround) {
    CameraRig rig;
    rig.focus({72, 0, 68}, 46.0f);
    rig.snap();
    for (const glm::vec2 px : {glm::vec2(640, 360), glm::vec2(10, 700), glm::vec2(1270, 5)}) {
        const auto g = rig.screen_to_ground(px);
        ASSERT_TRUE(g);
        const auto back = rig.world_to_screen(*g);
        ASSERT_TRUE(back);
        EXPECT_NEAR(glm::distance(*back, px), 0.0f, 0.05f);
    }
    // A point behind the camera has no pixel; projecting it without a check would mirror it into
    // the picture.
    EXPECT_FALSE(rig.world_to_screen(rig.cam.position - rig.cam.forward() * 10.0f));
}

TEST(CameraRig, EveryScreenCornerMeetsTheGround) {
    // The top corners look farthest towards the horizon, so at each distance the pitch must be
    // steep enough for their rays to come down.
    for (float d : {CameraRig::MIN_DIST, 46.0f, CameraRig::MAX_DIST}) {
        CameraRig rig;
        rig.focus({72, 0, 72}, d);
        rig.snap();
        rig.apply();
        for (glm::vec2 px :
             {glm::vec2(0, 0), glm::vec2(1280, 0), glm::vec2(0, 720), glm::vec2(1280, 720)})
            EXPECT_TRUE(rig.screen_to_ground(px)) << d;
    }
}

TEST(CameraRig, PointedStraightAlongTheGroundMissesIt) {
    CameraRig rig;
    // Sets the camera directly and does not call apply, which would place it anew from the rig's
    // own values.
    rig.cam.position = {0, 5, 0};
    rig.cam.look_at({10, 5, 0});
    // The pixel is the middle of a 1280 x 720 picture, so its ray follows the view direction,
    // level at height 5, and has no crossing with the ground.
    EXPECT_FALSE(rig.screen_to_ground({640, 360}));
    rig.cam.look_at({10, 8, 0});  // up into the sky: the plane is behind
    EXPECT_FALSE(rig.screen_to_ground({640, 360}));
}

TEST(CameraRig, TextFocusSwallowsTheKeys) {
    CameraRig rig;
    rig.text_focus = [] { return true; };
    const RigKeys k = rig.read_keys();
    EXPECT_FALSE(k.forward || k.back || k.left || k.right || k.turn_left || k.turn_right ||
                 k.zoom_in || k.zoom_out);
}

// Each key held alone, as the overhead camera and the walker read it: the side arrows pan the
// camera but turn the walker, and the zoom keys do nothing on foot.
TEST(KeyMap, EachModeReadsTheKeysItsOwnWay) {
    using K = bool RigKeys::*;
    const struct {
        SDL_Scancode key;
        K camera, walk;  // nullptr: no action
    } cases[] = {
        {SDL_SCANCODE_UP, &RigKeys::forward, &RigKeys::forward},
        {SDL_SCANCODE_DOWN, &RigKeys::back, &RigKeys::back},
        {SDL_SCANCODE_LEFT, &RigKeys::left, &RigKeys::turn_left},
        {SDL_SCANCODE_RIGHT, &RigKeys::right, &RigKeys::turn_right},
        {SDL_SCANCODE_A, &RigKeys::left, &RigKeys::left},
        {SDL_SCANCODE_Q, &RigKeys::turn_left, &RigKeys::turn_left},
        {SDL_SCANCODE_KP_PLUS, &RigKeys::zoom_in, nullptr},
        {SDL_SCANCODE_MINUS, &RigKeys::zoom_out, nullptr},
        {SDL_SCANCODE_R, nullptr, nullptr},
    };
    const K all[] = {&RigKeys::forward, &RigKeys::back,      &RigKeys::left,
                     &RigKeys::right,   &RigKeys::turn_left, &RigKeys::turn_right,
                     &RigKeys::zoom_in, &RigKeys::zoom_out};
    for (const auto& c : cases) {
        Uint8 state[SDL_NUM_SCANCODES] = {};
        // SDL's keyboard state is an array indexed by scancode, with 1 for a key held down.
        state[c.key] = 1;
        for (const auto& [mode, want] :
             {std::pair{KeyMode::Camera, c.camera}, std::pair{KeyMode::Walk, c.walk}}) {
            const RigKeys k = keys_of(mode, state);
            // Checks all eight flags, so a key that sets an extra one fails too. A nullptr equals
            // none of them, which means every flag must stay false.
            for (const K f : all)
                EXPECT_EQ(k.*f, f == want)
                    << SDL_GetScancodeName(c.key) << (mode == KeyMode::Walk ? " walking" : "");
        }
    }
}

TEST(CameraRig, PhotoModeGoesDownToTheStreetButNeverUnderTheGround) {
    CameraRig rig;
    rig.set_photo(true);
    for (float d : {110.0f, 46.0f, 14.0f, 6.0f, 2.5f}) {
        rig.focus({10, 0, 10}, d);
        rig.snap();
        rig.apply();  // the pitch follows the distance on the next placement
        EXPECT_GE(rig.cam.position.y, CameraRig::PHOTO_EYE - 1e-3f) << d;
    }
    // 2.5 x 0.01 = 0.025 is far below the photo limit, so the distance stops there.
    rig.zoom_now(0.01f);
    EXPECT_FLOAT_EQ(rig.distance, CameraRig::PHOTO_MIN_DIST);
    rig.apply();
    EXPECT_LT(rig.pitch, 20.0f * DEG);  // looking along the street
    EXPECT_LT(rig.cam.position.y, 1.0f);
    // Leaving photo mode takes the goal back to play's limits.
    rig.set_photo(false);
    // Only the goal is checked: it is pulled up to the limit at once, without an update in
    // between.
    EXPECT_FLOAT_EQ(rig.dist_goal(), CameraRig::MIN_DIST);
}

TEST(CameraRig, LessMotionNeverShakesThePicture) {
    CameraRig rig;
    // Set before the shake is asked for; the request must then leave no strength behind, hence the
    // exact comparison with 0.
    rig.calm = true;
    rig.shake(0.5f, 2.0f);
    settle(rig, 0.5f);
    EXPECT_EQ(rig.shake_strength(), 0.0f);
    EXPECT_EQ(rig.cam.h_offset, 0.0f);
}

}  // namespace
}  // namespace tevra::world
