// The interaction modes: placing and moving with a ghost, painting roads, rivers and walls,
// signing contracts with the brush, walking; selection, picking and taps. Every change goes
// through Game; the HUD hears of each mode change, ghost move and selection.
#include "world/interaction.h"

#include <cmath>
#include <cstdlib>
#include <optional>

#include "core/format.h"
#include "core/tr.h"
#include "data/catalog.h"
#include "world/building_views.h"
#include "world/markers.h"
#include "world/road_line.h"

namespace tevra::world {

namespace {

constexpr float PICK_REACH = 500.0f;
constexpr float EXPIRED_ABOVE = 2.4f, EXPIRED_DELAY = 0.3f;
constexpr float BRUSH_TEXT_ABOVE = 4.0f;
const Tile PLACE_FALLBACK{24, 24};

bool ghost_mode(Mode m) {
    return m == Mode::Place || m == Mode::Move;
}

}  // namespace

Interaction::Interaction(Game& game, models::ModelLibrary& models, render::Scene& scene,
                         CameraRig& rig, BuildingViews& views, InteractionHooks hooks)
    : game_(game),
      models_(models),
      scene_(scene),
      rig_(rig),
      views_(views),
      hooks_(std::move(hooks)),
      markers_(std::make_unique<Markers>(scene.root())) {}

Interaction::~Interaction() = default;

void Interaction::log(const std::string& s) const {
    if (hooks_.log) hooks_.log(s);
}

// mode_ is assigned first because place_selection_marker() reads it, and the HUD is told last so
// that it finds markers and grids already switched. Callers set area_center_ before entering
// Contract, as the brush is shown there.
void Interaction::set_mode(Mode m) {
    mode_ = m;
    markers_->show_brush(m == Mode::Contract, area_center_);
    hooks_.show_grids(ghost_mode(m) || m == Mode::Road);
    place_selection_marker();
    hud->on_mode_changed();
}

Tile Interaction::middle_tile(Tile fallback) const {
    return screen_tile(rig_.screen * 0.5f).value_or(fallback);
}

// The first view keeps the town beside the panels rather than under the middle of the window,
// so the middle may be land the player does not own; the ghost then starts at the nearest spot
// whose tiles are all free, where it can be placed. Needs ghost_id_ set.
Tile Interaction::place_start() const {
    const Tile mid = middle_tile(PLACE_FALLBACK);
    // Plain copies: clang before 16 cannot capture structured bindings.
    const auto size = catalog::footprint(ghost_id_, ghost_rot_);
    const int fw = size.first, fd = size.second;
    const auto fits = [&](Tile c) {
        // Uses the same offset as centre_ghost(), so the tiles tested are the ones the ghost will
        // cover. A width of 4 runs from c.x - 1 to c.x + 2.
        for (int z = 0; z < fd; ++z)
            for (int x = 0; x < fw; ++x)
                if (!game_.is_free({c.x - (fw - 1) / 2 + x, c.z - (fd - 1) / 2 + z})) return false;
        return true;
    };
    // Searches outwards in square rings. Requiring dx or dz to equal r in size visits only the
    // ring's edge, so no tile is tried twice. If nothing fits, the middle is returned and the
    // ghost starts there anyway.
    if (!game_.is_unlocked_tile(mid) || !fits(mid))
        for (int r = 1; r < MAP; ++r)
            for (int dz = -r; dz <= r; ++dz)
                for (int dx = -r; dx <= r; ++dx) {
                    const Tile t{mid.x + dx, mid.z + dz};
                    if ((std::abs(dx) == r || std::abs(dz) == r) && fits(t)) return t;
                }
    return mid;
}

void Interaction::start_place(const std::string& id) {
    log(strf(N_("Colocar %s"), id));
    // Whatever mode was active is undone first, so an unknown id leaves the scene in None.
    cancel_mode();
    if (const std::optional<catalog::Paint> p = catalog::paint_from_name(id)) {
        start_road(*p);
        return;
    }
    if (catalog::item(id).empty()) return;
    make_ghost(id);
    // make_ghost() has to come first: place_start() needs its id and rotation for the footprint.
    centre_ghost(place_start());
    select(0);
    set_mode(Mode::Place);
}

void Interaction::start_move(int uid) {
    const Building* b = game_.get(uid);
    if (!b) return;
    // Copied out before cancel_mode(), which calls into the HUD, so nothing below depends on the
    // pointer.
    const std::string id = b->id;
    const int x = b->x, z = b->z, rot = b->rot;
    log(strf(N_("Mover #%d %s"), uid, id));
    cancel_mode();
    make_ghost(id);
    // Position, rotation and uid are set after make_ghost(), which resets the last two, and before
    // update_ghost(), whose validity check uses all of them.
    ghost_x_ = x;
    ghost_z_ = z;
    ghost_rot_ = rot;
    move_uid_ = uid;
    update_ghost();
    // The ghost stands in for the building during the move; cancel_mode() shows the view again,
    // whether the move was confirmed or dropped.
    if (BuildingView* v = views_.get(uid)) v->visible = false;
    select(0);
    set_mode(Mode::Move);
}

void Interaction::start_road(catalog::Paint p) {
    cancel_mode();
    paint = p;
    road_erase = false;
    select(0);
    set_mode(Mode::Road);
}

void Interaction::start_area_contract(int idx) {
    cancel_mode();
    area_contract_ = idx;
    select(0);
    // Sets area_center_ and lights up the area before set_mode(), which draws the brush there.
    centre_brush(middle_tile({ORIGIN.x + 24, ORIGIN.z + 24}));
    set_mode(Mode::Contract);
}

void Interaction::apply_area_contract() {
    const AreaSigning r = game_.sign_area(area_center_, area_contract_);
    for (int uid : game_.area_uids(area_center_))
        if (BuildingView* v = views_.get(uid)) v->pop();
    if (r.coins > 0) {
        const float T = static_cast<float>(TILE);
        hooks_.float_text(glm::vec3(area_center_.x * T, BRUSH_TEXT_ABOVE, area_center_.z * T),
                          "+" + Game::fmt(r.coins), render::hex("#ffd23f"), 0.0f);
    }
    // Reported even when no coins came in; only the floating text depends on an amount.
    hud->on_area_signed(r);
}

bool Interaction::start_walk() {
    cancel_mode();
    select(0);
    walker_ = std::make_unique<Walker>(game_, models_.kit(), scene_.root());
    walker_->screen = rig_.screen;
    walker_->text_focus = rig_.text_focus;
    // Without a road to start on, the walker is dropped while the rig is still active, so the
    // normal camera simply goes on. The rig is switched off only after a successful start.
    if (!walker_->start(rig_.position)) {
        walker_.reset();
        hud->toast(tr("Primero pon alguna calle para pasear"));
        return false;
    }
    log(N_("Pasear"));
    rig_.active = false;
    set_mode(Mode::Walk);
    return true;
}

void Interaction::stop_walk() {
    rig_.active = true;
    if (walker_) {
        // The camera returns to where the walk ended, so the position must be read before the
        // walker is destroyed.
        rig_.focus(walker_->position);
        rig_.snap();
    }
    walker_.reset();
    if (hooks_.walk_ended) hooks_.walk_ended();
}

// Every start function calls this first, and it does no harm when no mode is active. The cleanup
// goes by the old mode_ and move_uid_, so both are reset only after use. The HUD hears of a change
// only if there was a mode to leave.
void Interaction::cancel_mode() {
    if (mode_ == Mode::Walk) stop_walk();
    if (mode_ == Mode::Contract) highlight_area(false);
    ghost_.reset();
    if (BuildingView* v = views_.get(move_uid_)) v->visible = true;
    move_uid_ = 0;
    ghost_id_.clear();
    if (mode_ != Mode::None) set_mode(Mode::None);
}

void Interaction::make_ghost(const std::string& id) {
    ghost_id_ = id;
    ghost_rot_ = 0;
    move_uid_ = 0;
    ghost_ = std::make_unique<Ghost>(scene_.root(), models_, *markers_, id);
    ghost_->safe = game_.prefs.safe_colours;
}

// The centre is the middle tile for odd sizes and the one just north-west of it for even.
void Interaction::centre_ghost(Tile t) {
    const auto [fw, fd] = catalog::footprint(ghost_id_, ghost_rot_);
    // A width of 3 puts the corner at t.x - 1, while a width of 2 puts it at t.x itself.
    ghost_x_ = t.x - (fw - 1) / 2;
    ghost_z_ = t.z - (fd - 1) / 2;
    update_ghost();
}

// Every change of position or rotation ends here, which keeps the ghost's look and the HUD's
// button in agreement about validity.
void Interaction::update_ghost() {
    if (!ghost_) return;
    const bool ok = ghost_valid();
    ghost_->place(ghost_x_, ghost_z_, ghost_rot_, ok);
    hud->on_ghost_moved(ok);
}

bool Interaction::ghost_valid() const {
    // move_uid_ is 0 for a new building and otherwise names the one being moved.
    return ghost_ && game_.can_place(ghost_id_, ghost_x_, ghost_z_, ghost_rot_, move_uid_);
}

void Interaction::rotate_ghost() {
    if (!ghost_) return;
    log(strf(N_("Girar %s"), ghost_id_));
    const auto [fw, fd] = catalog::footprint(ghost_id_, ghost_rot_);
    // Turning about the middle tile prevents drift. If a 4 x 2 footprint at (10, 10) turns into 2
    // x 4, its middle (11, 10) stays and the corner becomes (11, 9).
    const Tile centre{ghost_x_ + (fw - 1) / 2, ghost_z_ + (fd - 1) / 2};
    ghost_rot_ = (ghost_rot_ + 1) % 4;
    centre_ghost(centre);
    game_.play(Sound::Click);
}

bool Interaction::confirm_ghost() {
    if (!ghost_) return false;
    log(strf(N_("Confirmar %s en (%d,%d) giro %d"), ghost_id_, ghost_x_, ghost_z_, ghost_rot_));
    if (mode_ == Mode::Move) {
        // Saved because cancel_mode() sets move_uid_ to 0 before the building is selected again. A
        // refused move returns early and keeps the ghost for another try.
        const int uid = move_uid_;
        if (!game_.move_building(uid, ghost_x_, ghost_z_, ghost_rot_)) return false;
        cancel_mode();
        select(uid);
        return true;
    }
    if (game_.buy(ghost_id_, ghost_x_, ghost_z_, ghost_rot_) == 0) return false;
    // Decorations go down in a row while the money lasts; the ghost stays (red) where it was.
    if (catalog::item(ghost_id_).cat == Category::Deco &&
        game_.buy_block_reason(ghost_id_).allowed())
        update_ghost();
    else
        cancel_mode();
    return true;
}

void Interaction::select(int uid) {
    // The old view loses its timer before the new one gains it, so selecting the same building
    // twice leaves the timer on. A uid of 0 clears the selection, without pop or click.
    if (BuildingView* old = views_.get(selected_)) {
        old->show_timer = false;
        old->refresh();
    }
    selected_ = uid;
    BuildingView* v = views_.get(uid);
    if (v) {
        v->show_timer = true;
        v->refresh();
    }
    place_selection_marker();
    hud->show_info(uid);
    if (hooks_.selected) hooks_.selected(uid);
    if (uid != 0 && v) {
        v->pop();
        game_.play(Sound::Click);
    }
}

void Interaction::place_selection_marker() {
    // The marker is hidden in every other mode even if selected_ is kept, and set_mode() calls
    // this again on the way back to None.
    markers_->show_selection(mode_ == Mode::None && selected_ != 0 ? game_.get(selected_)
                                                                   : nullptr);
}

void Interaction::centre_brush(Tile t) {
    area_center_ = t;
    markers_->show_brush(true, t);
    highlight_area(true);
}

void Interaction::highlight_area(bool on) {
    // All views are cleared before the new area is lit, so the brush can move without remembering
    // which buildings it covered.
    for (int uid : views_.uids())
        if (BuildingView* v = views_.get(uid)) v->highlight(false);
    if (!on) return;
    for (int uid : game_.area_uids(area_center_))
        if (BuildingView* v = views_.get(uid)) v->highlight(true);
}

std::optional<Tile> Interaction::screen_tile(const glm::vec2& px) const {
    const std::optional<glm::vec3> g = rig_.screen_to_ground(px);
    if (!g) return std::nullopt;
    const float T = static_cast<float>(TILE);
    // floor() instead of a plain cast, which rounds towards zero: -0.25 must become tile -1, not
    // 0.
    return Tile{static_cast<int>(std::floor(g->x / T)), static_cast<int>(std::floor(g->z / T))};
}

int Interaction::pick_building(const glm::vec2& px) const {
    // The ray divides by the screen size, so a zero size skips it.
    if (rig_.screen.x > 0.0f && rig_.screen.y > 0.0f) {
        glm::vec3 o, d;
        rig_.cam.ray(px / rig_.screen, rig_.screen.x / rig_.screen.y, o, d);
        if (const auto hit = scene_.raycast(o, glm::normalize(d), PICK_REACH))
            if (game_.get(static_cast<int>(hit->tag))) return static_cast<int>(hit->tag);
    }
    const std::optional<Tile> t = screen_tile(px);
    return t ? game_.building_at(*t) : 0;
}

void Interaction::tap(glm::vec2 px, bool touch) {
    if (photo) return;  // the photographer only steers the camera
    const std::optional<Tile> t = screen_tile(px);
    switch (mode_) {
        case Mode::Place:
        case Mode::Move:
            if (!t) return;
            centre_ghost(*t);
            // The finger's tap has already moved the ghost; only a mouse click goes on to confirm
            // or to sound the error.
            if (touch) return;  // a finger confirms with the HUD's place button
            if (ghost_valid())
                confirm_ghost();
            else
                game_.play(Sound::Error);
            return;
        case Mode::Contract:
            if (!t) return;
            centre_brush(*t);
            apply_area_contract();
            return;
        case Mode::Road:  // painted on press
        case Mode::Walk:
            return;
        case Mode::None:
            break;
    }
    if (const int uid = pick_building(px)) {
        tap_building(uid);
        return;
    }
    // Negative tiles are shut out before the division, which rounds towards zero: tile -1 would
    // otherwise count as part of chunk 0.
    if (t && t->x >= 0 && t->z >= 0) {
        const Tile chunk{t->x / CHUNK, t->z / CHUNK};
        if (game_.can_buy_chunk(chunk)) {
            select(0);
            hud->ask_chunk(chunk);
            return;
        }
    }
    select(0);
}

// Ready and expired income is collected at a tap; anything else is selected_.
void Interaction::tap_building(int uid) {
    const Building* b = game_.get(uid);
    if (!b) return;
    const BuildingState st = game_.state_of(*b);
    if (st != BuildingState::Ready && st != BuildingState::Expired) {
        select(uid);
        return;
    }
    // The text is placed before collecting, while the state just read still holds.
    if (st == BuildingState::Expired)
        if (const BuildingView* v = views_.view(uid))
            hooks_.float_text(v->position + glm::vec3(0.0f, v->height + EXPIRED_ABOVE, 0.0f),
                              tr("Caducado"), render::hex("#ff6b5e"), EXPIRED_DELAY);
    hooks_.collect(uid);
    if (uid == selected_) hud->refresh_info();
}

void Interaction::road_at(Tile t) {
    switch (paint) {
        case catalog::Paint::River:
            // Placing water or road asks the game first, whereas walls and all removals are passed
            // straight on.
            if (road_erase)
                game_.remove_water(t);
            else if (game_.can_water(t))
                game_.place_water(t);
            break;
        case catalog::Paint::Wall:
            road_erase ? game_.remove_wall(t) : game_.place_wall(t);
            break;
        case catalog::Paint::Road:
            if (road_erase)
                game_.remove_road(t);
            else if (game_.can_road(t))
                game_.place_road(t);
            break;
    }
}

void Interaction::paint_line(Tile from, Tile to) {
    for (const Tile t : world::road_line(from, to)) road_at(t);
}

void Interaction::selection_changed() {
    // selected_ itself stays as it is; the marker looks the building up again and the panel
    // refreshes, so both follow its current state.
    place_selection_marker();
    hud->refresh_info();
}

}  // namespace tevra::world
