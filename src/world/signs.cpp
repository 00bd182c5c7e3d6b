#include "world/signs.h"

#include <algorithm>
#include <cmath>

#include "core/tr.h"
#include "data/catalog.h"
#include "render/label.h"
#include "render/material.h"

namespace tevra::world {

namespace {

bool any_of(const std::string& s, std::initializer_list<const char*> list) {
    return std::any_of(list.begin(), list.end(), [&](const char* x) { return s == x; });
}

}  // namespace

bool is_landmark(const Building& b) {
    return b.item().cat == "landmark";
}

bool desokupa_under_way(const Game& game, const Building& b, const std::string& state) {
    return state == "squatted" && b.evict_how == "desokupa" && game.evict_left(b) > 0.0;
}

bool fund_free(const Game& game, const Building& b, const std::string& state) {
    return state == "fund" && game.fund_left(b) <= 0.0;
}

Tag tag_for(const Building& b, const std::string& state, const SignFacts& facts) {
    using render::hex;
    if (state == "damaged") {
        const glm::vec4 red = hex("#ff6b5e");
        if (b.damage_kind == "cobre") return {tr("SIN COBRE"), red};
        if (b.damage_kind == "placas") return {tr("SIN PLACAS"), red};
        return {tr("REPARAR"), red};
    }
    if (state == "squatted") {
        // The firm's own name, never translated.
        if (facts.desokupa) return {"DESOKUPA", glm::vec4(1.0f)};
        if (b.id == "campamento") return {tr("CAMPAMENTO"), hex("#c77dff")};
        return {tr("OCUPAS"), hex("#c77dff")};
    }
    if (state == "noroad") return {tr("SIN CALLE"), hex("#ffd23f")};
    if (state == "nolink") return {tr("SIN CONEXIÓN"), hex("#ff9f43")};
    if (state == "nowater") return {tr("SIN RÍO"), hex("#4cc9f0")};
    if (state == "fund") {
        if (facts.fund_free) return {tr("EXPROPIAR"), hex("#ffb300")};
        return {tr("FONDO BUITRE"), hex("#b8b8c8")};
    }
    return {tr("SE VENDE"), hex("#ff9f6b")};
}

Signs signs_for(const Building& b, const std::string& state, const SignFacts& facts) {
    Signs s;
    s.site = state == "building";
    s.coin = any_of(state, {"ready", "expired"});
    s.alert =
        any_of(state, {"idle", "expired", "squatted"}) || (state == "fund" && facts.fund_free);
    s.alert_colour = render::hex(state == "expired" ? "#ff4d4d" : "#ffb300");
    s.tag = any_of(state, {"damaged", "noroad", "nolink", "nowater", "squatted", "fund"}) ||
            facts.crisis;
    if (s.tag) s.tag_text = tag_for(b, state, facts);
    // A theft leaves the building standing; only a disaster knocks it askew.
    s.struck = state == "damaged" && b.damage_kind.empty();
    return s;
}

double time_left(const Game& game, const Building& b, const std::string& state, bool show_all) {
    if (state == "building") return game.seconds_left(b);
    if (!show_all) return -1.0;
    if (state == "working" || state == "waiting") return game.seconds_left(b);
    if (state == "ready") return is_landmark(b) ? -1.0 : game.grace_left(b);
    if (state == "squatted") {
        const double left = game.evict_left(b);
        return left > 0.0 ? left : -1.0;
    }
    if (state == "fund") {
        const double left = game.fund_left(b);
        return left > 0.0 ? left : -1.0;
    }
    return -1.0;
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
