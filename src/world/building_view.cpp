/*
 * Turns one building's record into what stands on the map: a model or a construction site, the
 * signs above it and the way they are posed. setup() makes the signs, then the model, then places
 * it, and ends with a forced refresh, because refresh() reads both signs and model. After that
 * refresh() does the work: it rebuilds the model if the level or wall shape moved on, gathers
 * facts from the game and calls decide() when something shown would differ. The countdown, the
 * sign heights and the growing core are brought up to date even when decide() is skipped.
 */
#include "world/building_view.h"

#include <algorithm>
#include <glm/gtc/constants.hpp>

#include "core/format.h"
#include "core/tr.h"
#include "data/catalog.h"
#include "director/director.h"
#include "render/particles.h"
#include "world/signs.h"

namespace tevra::world {

namespace {

constexpr float SITE_TOP = 2.6f;    // where the signs float over a construction site
constexpr float SIGNS_UP = 1.2f;    // signs start this far above the top
constexpr float LEAN = 0.06f;       // radians a struck building leans
constexpr float CORE_MAX = 4.0f;    // the growing core never rises above this
constexpr float SLAB_TOP = 0.12f;   // the site's slab, where the core stands
constexpr float COIN_SPOT = 1.24f;  // the coin's width and height on screen, at any turn

bool is_wall(const std::string& id) {
    return id == "muro";
}

}  // namespace

const catalog::Item& BuildingView::item() const {
    return catalog::item(id);
}

glm::vec2 BuildingView::footprint() const {
    const auto& it = item();
    return {static_cast<float>(std::max(1, it.sx)) * static_cast<float>(TILE),
            static_cast<float>(std::max(1, it.sz)) * static_cast<float>(TILE)};
}

void BuildingView::setup(const Building& b) {
    uid = b.uid;
    id = b.id;
    name = "View";
    make_signs();
    build_model(b);
    // build_model() turned the model by the yaw known so far, 0 for a new view; place() works out
    // the real one and turns the model again.
    place(b);
    refresh(true);
}

void BuildingView::place(const Building& b) {
    // This footprint is already rotated, so b.x and b.z stay the corner with the lowest
    // coordinates. A building 2 wide and 3 deep at tile (4, 6) has its centre at (5, 7.5) tiles.
    const auto [fw, fd] = catalog::footprint(b.id, b.rot);
    const float T = static_cast<float>(TILE);
    position = {(static_cast<float>(b.x) + static_cast<float>(fw) * 0.5f) * T, 0.0f,
                (static_cast<float>(b.z) + static_cast<float>(fd) * 0.5f) * T};
    // A wall's shape comes from its neighbours, never from a rotation.
    yaw_ = is_wall(b.id) ? 0.0f : -glm::half_pi<float>() * static_cast<float>(b.rot);
    if (model) model->set_euler({0.0f, yaw_, struck_ ? LEAN : 0.0f});
    for (render::Node* n : {site, crew, banner, glow})
        if (n) n->set_yaw(yaw_);
}

void BuildingView::build_model(const Building& b) {
    if (model) remove(model);
    // The level and the wall mask built here are what refresh() compares with the record to tell
    // whether the model is out of date.
    _up = b.up;
    render::NodePtr m;
    if (is_wall(b.id)) {
        _mask = ctx_.game.wall_mask(b);
        m = ctx_.models.wall(_mask);
    } else {
        m = ctx_.models.build(b.id, b.up);
    }
    // An unknown model leaves an empty node, so the other methods can use the model without
    // testing for null. Where no bounds are found, the height falls back to 1.
    if (!m) m = std::make_unique<render::Node>(b.id);
    const auto box = models::bounds(*m);
    height = std::max(1.0f, box ? box->second.y : 0.0f);
    // The pick box sits on the model node and turns with it, hence the unrotated footprint. It
    // ends 0.1 units short of each edge, so boxes of adjoining buildings do not touch.
    const glm::vec2 fp = footprint();
    m->pick = render::PickBox{{0.0f, height * 0.5f, 0.0f},
                              {(fp.x - 0.2f) * 0.5f, height * 0.5f, (fp.y - 0.2f) * 0.5f},
                              b.uid};
    model = add(std::move(m));
    model->set_euler({0.0f, yaw_, struck_ ? LEAN : 0.0f});
    // A model rebuilt under the same state keeps what that state shows.
    model->visible = _state != BuildingState::Building;
}

void BuildingView::refresh(bool force) {
    const Game& g = ctx_.game;
    const Building* b = g.get(uid);
    if (!b) return;
    // A wall's mask comes from its neighbours, so it can change while the wall's own record stays
    // the same.
    if (b->up != _up || (is_wall(id) && g.wall_mask(*b) != _mask)) {
        build_model(*b);
        place(*b);
    }
    const BuildingState st = g.state_of(*b);
    SignFacts facts;
    facts.crisis = st == BuildingState::Idle && item().cat == Category::House && ctx_.director &&
                   ctx_.director->has_event("crisis");
    facts.desokupa = desokupa_under_way(g, *b, st);
    facts.fund_free = fund_free(g, *b, st);
    facts.safe_colours = g.prefs.safe_colours;
    show_crew(facts.desokupa);
    // Signs are decided again only when something they show has changed.
    const bool selling = tag->visible && tag->label->text == tr("SE VENDE");
    // The sale tag and the alert double as the memory of the last crisis and fund decisions. An
    // empty _state never equals st, so the first refresh decides even without force.
    if (st != _state || force || facts.crisis != selling || facts.safe_colours != _safe ||
        (st == BuildingState::Fund && facts.fund_free != alert->visible))
        decide(*b, st, facts, force);
    // The countdown comes before place_signs(), which stacks the visible signs and needs to know
    // whether the timer is one of them.
    show_countdown(*b);
    place_signs();
    if (_state == BuildingState::Building) grow_core(*b);
}

void BuildingView::decide(const Building& b, BuildingState st, const SignFacts& facts, bool force) {
    // The first decision has no earlier state to report, so it logs nothing.
    if (_state && st != *_state && ctx_.log)
        ctx_.log(strf(N_("Estado #%d %s: %s -> %s"), uid, id, std::string(state_name(*_state)),
                      std::string(state_name(st))));
    _state = st;
    _safe = facts.safe_colours;
    const Signs s = signs_for(b, st, facts);
    model->visible = !s.site;
    if (s.site && !site) make_site();
    // With force the site gives way to the model without the pop and dust.
    if (!s.site && site) {
        remove_site();
        if (!force) pop(true);  // the works just ended
    }
    coin->visible = s.coin;
    alert_kind_ = alert_kind(st);
    tag_kind_ = tag_kind(st, facts);
    alert->visible = s.alert;
    alert->label->colour = s.alert_colour;
    alert->label->text = s.alert_text;
    tag->visible = s.tag;
    // A hidden tag keeps its old text, which is why refresh() tests its visibility along with the
    // words.
    if (s.tag) {
        tag->label->text = s.tag_text.text;
        tag->label->colour = s.tag_text.colour;
    }
    set_struck(s.struck);
}

void BuildingView::place_signs() {
    // Heights the rules give each sign, bottom to top of the stack: tag, coin, "!", countdown.
    const float top = (_state == BuildingState::Building ? SITE_TOP : height) + SIGNS_UP;
    const bool building = _state == BuildingState::Building;
    // A model 5 high puts top at 6.2: the timer asks for 8.3 above a coin or tag and 7.2 without
    // them. Over a site it asks for 2.6 + 1.2 = 3.8.
    float timer_y = top + 2.1f;
    if (building)
        timer_y = top;
    else if (!coin->visible && !tag->visible)
        timer_y = top + 1.0f;
    constexpr float COIN_REACH = 0.62f;  // rim and thickness, at any turn of its spin
    // The two lists run in parallel, so ys[i] is the height for nodes[i]. Hidden signs are left
    // out of both and take no room in the stack.
    std::vector<render::Node*> nodes;
    std::vector<StackedSign> stack;
    const auto add = [&](render::Node* n, StackedSign s) {
        if (!n->visible) return;
        nodes.push_back(n);
        stack.push_back(s);
    };
    add(tag, label_reach(*tag->label, top + 0.2f));
    add(coin, {top + 0.3f, COIN_REACH, COIN_REACH});
    add(alert, label_reach(*alert->label, top + (tag->visible ? 1.5f : 0.6f)));
    add(timer, label_reach(*timer->label, timer_y));
    const std::vector<float> ys = stack_signs(stack, ctx_.pitch);
    for (size_t i = 0; i < nodes.size(); ++i) nodes[i]->position.y = ys[i];
    placed_pitch_ = ctx_.pitch;
    // Comes last because the lift of each label is measured from its final height.
    fit_signs(top);
}

void BuildingView::fit_signs(float top) {
    const auto fit = [&](render::Node* n, SignKind kind) {
        render::LabelFit& f = n->label->fit;
        // This replaces the whole fit, so group, lift and the coin's spot have to be written again
        // after it.
        f = sign_fit(kind, n->label->font_size, show_timer);
        f.group = uid;
        // The stack grows and shrinks about the top of the building.
        f.lift = kind == SignKind::Coin ? 0.0f : n->position.y - top;
    };
    fit(alert, alert_kind_);
    fit(tag, tag_kind_);
    fit(timer, SignKind::Countdown);
    fit(coin, SignKind::Coin);
    coin->label->fit.spot = glm::vec2(COIN_SPOT);
}

void BuildingView::show_countdown(const Building& b) {
    const bool show_all = show_timer || ctx_.game.show_timers;
    // A negative time means there is no countdown to show. _state is read without a test, so
    // decide() must have run once before.
    const double left = time_left(ctx_.game, b, *_state, show_all);
    timer->visible = left >= 0.0;
    if (!timer->visible) return;
    timer->label->text = Game::fmt_time(left);
    timer->label->colour =
        _state == BuildingState::Ready ? render::hex("#ffb36b") : glm::vec4(1.0f);
}

void BuildingView::grow_core(const Building& b) {
    if (!site) return;
    render::Node* core = site->find("Core", false);
    if (!core) return;
    const double total = works_total(b, _up);
    const double left = ctx_.game.seconds_left(b);
    // Works of 60 s with 45 s left give p = 0.25, and a core 1 high under a model of 4 or more.
    // The lower limit keeps a sliver standing at the start and the scale above zero.
    const float p = static_cast<float>(std::clamp(1.0 - left / total, 0.05, 1.0));
    const float h = p * std::min(height, CORE_MAX);
    // The core's origin is its base: scaled to h it is centred at SLAB_TOP + h / 2.
    core->scale.y = h;
    core->position.y = SLAB_TOP;
}

void BuildingView::set_struck(bool on) {
    struck_ = on;
    model->set_euler({0.0f, yaw_, on ? LEAN : 0.0f});
    if (on && !smoke) make_smoke();
    if (smoke) {
        // Set on each call, since a rebuilt model may have another height. The smoke node is kept
        // after the first strike and merely stops emitting.
        smoke->position.y = height * 0.8f;
        smoke->emitter->set_emitting(on);
    }
}

}  // namespace tevra::world
