// Collecting from the scene: the game pays, the view pops and floating texts rise.
#include <algorithm>

#include "core/format.h"
#include "data/catalog.h"
#include "models/models.h"
#include "world/building_views.h"
#include "world/city.h"

namespace tevra::world {

namespace {

// With no delay, a text has climbed all 3 units at 1.3 s while its fade, begun at 0.5 s, still
// leaves about 0.38 opacity; it reaches zero at 1.8 s.
constexpr float RISE = 3.0f, RISE_SECS = 1.3f, FADE_AFTER = 0.5f, FADE_SECS = 1.3f;
constexpr float ABOVE_ROOF = 1.5f;  // coins text over the building
constexpr float XP_BELOW = 0.9f;    // experience text under the coins
constexpr float XP_DELAY = 0.15f;
const glm::vec4 COINS_COLOUR = render::hex("#ffd23f");
const glm::vec4 XP_COLOUR = render::hex("#7fd4ff");

}  // namespace

bool City::collect(int uid) {
    CollectedAll sum;
    return collect_one(uid, false, sum);
}

CollectedAll City::collect_all() {
    CollectedAll sum;
    for (int uid : game_.collectable()) collect_one(uid, true, sum);
    // The payouts ran quietly, so one sound stands for all of them, and an open selection is
    // refreshed once after the loop instead of per building.
    if (sum.n > 0) {
        game_.play(Sound::Cash);
        if (interaction_->selected() != 0) interaction_->selection_changed();
    }
    return sum;
}

// Adds to the caller's running sum, which collect() discards. The result tells whether the game
// paid, not whether anything was drawn.
bool City::collect_one(int uid, bool quiet, CollectedAll& sum) {
    const std::optional<Collected> got = game_.collect(uid, quiet);
    if (!got) return false;
    sum.coins += got->coins;
    sum.xp += got->xp;
    ++sum.n;
    BuildingView* v = views_->get(uid);
    // The payment is already made and counted here, so a building without a view still reports
    // success.
    if (!v) return true;
    v->pop();
    // A view 4 units high puts the coins at 5.5 and the experience text at 4.6.
    const glm::vec3 top{v->position.x, v->height + ABOVE_ROOF, v->position.z};
    // The texts of one collect never push each other; the building's own signs give way to
    // them while they rise.
    const long long group = -static_cast<long long>(uid);
    float_text(top, "+" + Game::fmt(got->coins), COINS_COLOUR)->label->fit.group = group;
    if (got->xp > 0)
        float_text(top - glm::vec3(0.0f, XP_BELOW, 0.0f),
                   strf(tr("+%d XP"), static_cast<int>(got->xp)), XP_COLOUR, XP_DELAY)
            ->label->fit.group = group;
    return true;
}

// The node removes itself after the fade, so callers may adjust it right away but must not keep
// the pointer.
render::Node* City::float_text(const glm::vec3& at, const std::string& text,
                               const glm::vec4& colour, float delay) {
    render::Node* n = scene.root().add_new("FloatText");
    n->position = at;
    auto l = std::make_unique<render::Label>();
    l->text = text;
    l->font_size = 72.0f;
    l->pixel_size = 0.014f;
    l->outline = 16.0f;
    l->outline_colour = render::hex("#1b1b2a");
    l->colour = colour;
    l->billboard = true;
    l->no_depth_test = true;
    l->priority = 10;  // above the building labels
    l->fit.rank = FLOATING_RANK;
    l->fit.min_px = 16.0f;
    l->fit.max_px = 72.0f;
    l->fit.dim = 0.3f;
    n->label = std::move(l);
    // Each text carries its own clock and start point, and its height is worked out from them
    // afresh, so frame steps add no drift. During the delay it stands still at full opacity rather
    // than hidden.
    n->on_update = [at, delay, t = 0.0f](render::Node& self, float dt) mutable {
        t += dt;
        const float s = std::clamp((t - delay) / RISE_SECS, 0.0f, 1.0f);
        // Cubic ease-out: halfway through the time, 0.875 of the climb is done, 2.625 units.
        const float ease = 1.0f - (1.0f - s) * (1.0f - s) * (1.0f - s);
        self.position = at + glm::vec3(0.0f, RISE * ease, 0.0f);
        const float f = std::clamp((t - delay - FADE_AFTER) / FADE_SECS, 0.0f, 1.0f);
        self.label->opacity = 1.0f - f;
        if (t >= delay + FADE_AFTER + FADE_SECS) self.queue_free();
    };
    return n;
}

}  // namespace tevra::world
