#include "world/signs.h"

#include <algorithm>
#include <cmath>

#include "core/tr.h"
#include "data/catalog.h"
#include "render/label.h"
#include "render/material.h"

namespace tevra::world {

namespace {

bool any_of(BuildingState s, std::initializer_list<BuildingState> list) {
    return std::find(list.begin(), list.end(), s) != list.end();
}

}  // namespace

bool is_landmark(const Building& b) {
    return b.item().cat == Category::Landmark;
}

bool desokupa_under_way(const Game& game, const Building& b, BuildingState state) {
    return state == BuildingState::Squatted && b.evict_how == "desokupa" &&
           game.evict_left(b) > 0.0;
}

bool fund_free(const Game& game, const Building& b, BuildingState state) {
    return state == BuildingState::Fund && game.fund_left(b) <= 0.0;
}

Tag tag_for(const Building& b, BuildingState state, const SignFacts& facts) {
    using render::hex;
    if (state == BuildingState::Damaged) {
        const glm::vec4 red = hex("#ff6b5e");
        if (b.damage_kind == "cobre") return {tr("SIN COBRE"), red};
        if (b.damage_kind == "placas") return {tr("SIN PLACAS"), red};
        return {tr("REPARAR"), red};
    }
    if (state == BuildingState::Squatted) {
        // The firm's own name, never translated.
        if (facts.desokupa) return {"DESOKUPA", glm::vec4(1.0f)};
        if (b.id == "campamento") return {tr("CAMPAMENTO"), hex("#c77dff")};
        return {tr("OCUPAS"), hex("#c77dff")};
    }
    if (state == BuildingState::NoRoad) return {tr("SIN CALLE"), hex("#ffd23f")};
    if (state == BuildingState::NoLink) return {tr("SIN CONEXIÓN"), hex("#ff9f43")};
    if (state == BuildingState::NoWater) return {tr("SIN RÍO"), hex("#4cc9f0")};
    if (state == BuildingState::Fund) {
        if (facts.fund_free) return {tr("EXPROPIAR"), hex("#ffb300")};
        return {tr("FONDO BUITRE"), hex("#b8b8c8")};
    }
    return {tr("SE VENDE"), hex("#ff9f6b")};
}

Signs signs_for(const Building& b, BuildingState state, const SignFacts& facts) {
    Signs s;
    s.site = state == BuildingState::Building;
    s.coin = any_of(state, {BuildingState::Ready, BuildingState::Expired});
    s.alert =
        any_of(state, {BuildingState::Idle, BuildingState::Expired, BuildingState::Squatted}) ||
        (state == BuildingState::Fund && facts.fund_free);
    const bool expired = state == BuildingState::Expired;
    if (facts.safe_colours) {
        // Vermilion against yellow keeps apart in every kind of colour vision, and the
        // doubled mark tells an expired contract from an idle building without colour.
        s.alert_colour = render::hex(expired ? "#d55e00" : "#f0e442");
        s.alert_text = expired ? "!!" : "!";
    } else {
        s.alert_colour = render::hex(expired ? "#ff4d4d" : "#ffb300");
    }
    s.tag = any_of(state, {BuildingState::Damaged, BuildingState::NoRoad, BuildingState::NoLink,
                           BuildingState::NoWater, BuildingState::Squatted, BuildingState::Fund}) ||
            facts.crisis;
    if (s.tag) s.tag_text = tag_for(b, state, facts);
    // A theft leaves the building standing; only a disaster knocks it askew.
    s.struck = state == BuildingState::Damaged && b.damage_kind.empty();
    return s;
}

double time_left(const Game& game, const Building& b, BuildingState state, bool show_all) {
    if (state == BuildingState::Building) return game.seconds_left(b);
    if (!show_all) return -1.0;
    if (state == BuildingState::Working || state == BuildingState::Waiting)
        return game.seconds_left(b);
    if (state == BuildingState::Ready) return is_landmark(b) ? -1.0 : game.grace_left(b);
    if (state == BuildingState::Squatted) {
        const double left = game.evict_left(b);
        return left > 0.0 ? left : -1.0;
    }
    if (state == BuildingState::Fund) {
        const double left = game.fund_left(b);
        return left > 0.0 ? left : -1.0;
    }
    return -1.0;
}

SignKind tag_kind(BuildingState state, const SignFacts& facts) {
    if (any_of(state, {BuildingState::NoRoad, BuildingState::NoLink, BuildingState::NoWater}))
        return SignKind::Road;
    if (any_of(state, {BuildingState::Damaged, BuildingState::Squatted, BuildingState::Fund}))
        return SignKind::Trouble;
    return facts.crisis ? SignKind::Attention : SignKind::Trouble;
}

SignKind alert_kind(BuildingState state) {
    return state == BuildingState::Idle ? SignKind::Attention : SignKind::Trouble;
}

render::LabelFit sign_fit(SignKind kind, float font_size, bool selected) {
    // Smallest legible text, and the size the texts have from close by, as font sizes of a
    // 56-pixel tag; bigger texts keep their proportion so a stack scales as one.
    constexpr float MIN_PX = 13.0f, MAX_PX = 56.0f, TAG_PX = 56.0f;
    struct Far {
        int rank;
        float dot_from, fade_from, fade_to;
    };
    // The less it matters, the sooner it turns into a dot and fades out with distance.
    static constexpr Far FAR[] = {
        {0, 0, 0, 0},       // (none)
        {2, 60, 100, 135},  // Road
        {3, 70, 115, 155},  // Countdown
        {4, 85, 160, 210},  // Attention
        {5, 100, 0, 0},     // Trouble
        {5, 0, 0, 0},       // Coin
    };
    const Far& f = FAR[static_cast<int>(kind)];
    render::LabelFit fit;
    fit.rank = selected ? SELECTED_RANK : f.rank;
    fit.kind = static_cast<int>(kind);
    fit.dim = selected ? 0.3f : 1.0f;
    if (kind == SignKind::Coin) return fit;  // a mesh keeps its own size
    fit.min_px = MIN_PX * font_size / TAG_PX;
    fit.max_px = MAX_PX * font_size / TAG_PX;
    if (selected) return fit;
    fit.dot_from = f.dot_from;
    fit.fade_from = f.fade_from;
    fit.fade_to = f.fade_to;
    return fit;
}

std::vector<float> stack_signs(const std::vector<StackedSign>& signs, float pitch) {
    constexpr float GAP = 0.12f;  // clear space between two signs on screen
    const float shrink = std::max(0.2f, std::cos(pitch));
    std::vector<float> out;
    out.reserve(signs.size());
    for (size_t i = 0; i < signs.size(); ++i) {
        float y = signs[i].nominal;
        if (i > 0)
            y = std::max(y, out[i - 1] + (signs[i - 1].above + signs[i].below + GAP) / shrink);
        out.push_back(y);
    }
    return out;
}

StackedSign label_reach(const render::Label& l, float nominal) {
    // The text block is centred on the anchor; capitals sit a little above its middle, and
    // accents reach higher still.
    const float px = l.pixel_size;
    return {nominal, (0.3f * l.font_size + l.outline) * px, (0.45f * l.font_size + l.outline) * px};
}

double works_total(const Building& b, int up) {
    const double build = b.item().build;
    if (up <= 0) return std::max(1.0, build);
    return std::clamp(build * 0.5 * up, 10.0, UPGRADE_MAX_SECS);
}

}  // namespace tevra::world
