/*
 * Sails a changing set of boats over water tiles that carry no road. At intervals update lets sync
 * compare the wanted numbers with the boats present; it then steps each boat, shrinks the
 * departing ones and redraws. A change to water or roads runs check at once, without waiting for
 * the next update. Live boats sit in boats_ and departing copies in fading_: both are drawn, but
 * only live ones count towards the targets. Random choices come from rng_, so the order of draws
 * is part of what a seed reproduces.
 */
#include "world/boats.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/constants.hpp>

namespace tevra::world {

namespace {

constexpr float T = static_cast<float>(TILE);

glm::vec3 centre(Tile t) {
    return {(static_cast<float>(t.x) + 0.5f) * T, WATER_Y, (static_cast<float>(t.z) + 0.5f) * T};
}

// fmod keeps the sign of its input, hence the correction for negatives. A turn from 170 to -170
// degrees differs by -340, which becomes 20, the short way round.
float wrap_angle(float a) {
    a = std::fmod(a + glm::pi<float>(), glm::two_pi<float>());
    return (a < 0.0f ? a + glm::two_pi<float>() : a) - glm::pi<float>();
}

// Overshooting eases: out grows past 1 and settles, in swells a touch before falling.
constexpr float C1 = 1.70158f, C3 = C1 + 1.0f;
// Runs from 0 at x = 0 to 1 at x = 1, peaking near 1.1 at about x = 0.58.
float back_out(float x) {
    const float u = x - 1.0f;
    return 1.0f + C3 * u * u * u + C1 * u * u;
}
// The mirror image of back_out: it dips to about -0.1 near x = 0.42, so a departing boat swells to
// about 1.1 before it shrinks.
float back_in(float x) {
    return C3 * x * x * x - C1 * x * x;
}

}  // namespace

// rng_ reads setup_, so setup_ has to be declared before it in the class. The sync at the end
// gives each wanted kind its first boat without waiting for the clock.
Boats::Boats(Game& game, models::ModelKit& kit, render::Node& parent, BoatsSetup setup)
    : game_(game),
      setup_(setup),
      rng_(setup_.seed ? Random(*setup_.seed) : Random::from_entropy()),
      looks_(kit, parent) {
    water_link_ = game.water_changed.connect([this](const std::vector<Tile>&) { check(); });
    roads_link_ = game.roads_changed.connect([this](const std::vector<Tile>&) { check(); });
    sync();
    draw();
}

Boats::~Boats() = default;

bool Boats::navigable(const Game& game, Tile t) {
    return game.water.contains(t) && !game.roads.contains(t);
}

Boats::Neighbours Boats::neighbours(Tile t) const {
    Neighbours out;
    for (const Tile d : {Tile{1, 0}, Tile{-1, 0}, Tile{0, 1}, Tile{0, -1}}) {
        const Tile n{t.x + d.x, t.z + d.z};
        if (navigable(game_, n)) out.tile[static_cast<size_t>(out.n++)] = n;
    }
    return out;
}

// Rowing boats depend on open water alone: 3 to 7 tiles give one, 20 give 20 / 8 + 1 = 3, and the
// cap of 5 is reached at 32. The other kinds need buildings that are built and working. Caps apply
// after the sum, so four jet ski rentals ask for 8 and get 6.
std::array<int, BOAT_KINDS> Boats::targets() const {
    std::array<int, BOAT_KINDS> want{};
    int nav = 0;
    for (const Tile& t : game_.water) nav += !game_.roads.contains(t);
    if (nav < 3) return want;
    const auto add = [&](BoatKind k, int n) { want[static_cast<size_t>(k)] += n; };
    add(BoatKind::Barca, nav / 8 + 1);
    for (const Building& b : game_.buildings) {
        if (b.id != "alquiler_motos" && b.id != "puerto_deportivo" && b.id != "puerto_comercial")
            continue;
        if (!game_.is_built(b) || !game_.works(b)) continue;
        if (b.id == "alquiler_motos") {
            add(BoatKind::Moto, 2);
        } else if (b.id == "puerto_deportivo") {
            add(BoatKind::Moto, 1);
            add(BoatKind::Velero, 1);
            add(BoatKind::Yate, 1);
        } else {
            add(BoatKind::Barcaza, 1);
        }
    }
    for (BoatKind k : ALL_BOAT_KINDS)
        want[static_cast<size_t>(k)] = std::min(want[static_cast<size_t>(k)], boat_info(k).max);
    return want;
}

int Boats::count(BoatKind kind) const {
    return static_cast<int>(std::count_if(boats_.begin(), boats_.end(),
                                          [kind](const Boat& b) { return b.kind == kind; }));
}

void Boats::update(float dt) {
    time_ += dt;
    sync_clock_ += dt;
    if (sync_clock_ > SYNC_SECS) {
        // Reset to zero, not reduced by the interval, so one long frame causes a single sync and
        // no burst of them.
        sync_clock_ = 0.0f;
        sync();
    }
    for (Boat& b : boats_) step(b, dt);
    for (Fading& f : fading_) {
        f.age += dt;
        f.b.scale = std::max(0.0f, 1.0f - back_in(std::min(1.0f, f.age / FADE_SECS)));
        // A turn of 0 freezes heading and sideways offset, while the boat keeps bobbing where it
        // left off.
        place(f.b, 0.0f);
    }
    std::erase_if(fading_, [](const Fading& f) { return f.age >= FADE_SECS; });
    draw();
}

// Adds or removes at most one boat of a kind per pass, so the fleet changes gradually.
void Boats::sync() {
    if (!setup_.spawning) return;
    const auto want = targets();
    for (BoatKind k : ALL_BOAT_KINDS) {
        const int have = count(k), n = want[static_cast<size_t>(k)];
        if (have < n)
            spawn(k);
        else if (have > n)
            remove(k);
    }
}

void Boats::spawn(BoatKind kind) {
    // A one-tile pond leads nowhere; only water with a way on takes a boat.
    std::vector<Tile> candidates;
    for (const Tile& t : game_.water)
        if (!game_.roads.contains(t) && neighbours(t).n > 0) candidates.push_back(t);
    if (candidates.empty()) return;
    std::sort(candidates.begin(), candidates.end());  // seeded runs pick the same tile
    const Tile from = candidates[static_cast<size_t>(
        rng_.range(0, static_cast<long long>(candidates.size()) - 1))];
    const Neighbours nb = neighbours(from);
    const Tile to = nb.tile[static_cast<size_t>(rng_.range(0, nb.n - 1))];
    const float k = static_cast<float>(rng_.uniform(0.0, 1.0));
    Boat& b = put(kind, from, to, k, static_cast<int>(rng_.range(0, BOAT_VARIANTS - 1)));
    const BoatKindInfo& info = boat_info(kind);
    b.speed = info.speed * static_cast<float>(rng_.uniform(0.85, 1.15));
    b.lane = info.lane > 0.0f ? static_cast<float>(rng_.uniform(-info.lane, info.lane)) : 0.0f;
    b.phase = static_cast<float>(rng_.uniform(0.0, glm::two_pi<double>()));
    b.side = {0.0f, 0.0f};
    // put placed the boat while its lane was still 0. Placing it again with a turn of 1 snaps it
    // to its lane; the zero age and scale then let step grow it in.
    place(b, 1.0f);
    b.age = 0.0f;
    b.scale = 0.0f;
}

// The boat starts full-grown, since its age is already GROW_SECS. The returned reference holds
// only until boats_ next changes, as another push_back may move the elements.
Boat& Boats::put(BoatKind kind, Tile from, Tile to, float k, int look) {
    Boat b;
    b.kind = kind;
    b.from = from;
    b.to = to;
    b.k = k;
    b.speed = boat_info(kind).speed;
    b.look = look;
    b.scale = 1.0f;
    b.age = GROW_SECS;
    place(b, 1.0f);
    boats_.push_back(b);
    return boats_.back();
}

void Boats::remove(BoatKind kind) {
    for (size_t i = 0; i < boats_.size(); ++i)
        if (boats_[i].kind == kind) return fade_out(i);
}

// The copy must be taken before the erase, which shifts every later boat down one index.
void Boats::fade_out(size_t i) {
    fading_.push_back({boats_[i], 0.0f});
    boats_.erase(boats_.begin() + static_cast<std::ptrdiff_t>(i));
}

void Boats::check() {
    // Runs backwards because fade_out erases: going forwards, the boat that slid into the freed
    // slot would be skipped.
    for (size_t i = boats_.size(); i-- > 0;)
        if (!navigable(game_, boats_[i].from) || !navigable(game_, boats_[i].to)) fade_out(i);
}

void Boats::step(Boat& b, float dt) {
    b.k += b.speed * dt;
    // A loop, because a long frame can cross several tiles. The remainder carries over: k = 0.9 at
    // speed 1.4 for 0.25 s makes 1.25, so the boat starts the next leg at 0.25.
    while (b.k >= 1.0f) {
        b.k -= 1.0f;
        const Tile came = b.from;
        b.from = b.to;
        Neighbours nb = neighbours(b.from);
        int n = 0;
        // Drops the tile just left by packing the others forward in place; n never passes i, so no
        // unread entry is overwritten.
        for (int i = 0; i < nb.n; ++i)
            if (nb.tile[static_cast<size_t>(i)] != came)
                nb.tile[static_cast<size_t>(n++)] = nb.tile[static_cast<size_t>(i)];
        // With no way on and no way back, the boat stays with from equal to to and looks for an
        // exit again each time k reaches 1.
        if (n > 0)
            b.to = nb.tile[static_cast<size_t>(rng_.range(0, n - 1))];
        else
            b.to = navigable(game_, came) ? came : b.from;  // the end of an arm: back again
    }
    if (b.age < GROW_SECS) {
        b.age = std::min(GROW_SECS, b.age + dt);
        b.scale = back_out(b.age / GROW_SECS);
    }
    // The cap keeps a frame longer than 0.25 s from turning the boat past its target.
    place(b, std::min(1.0f, 4.0f * dt));
}

// turn is the share of the remaining change in offset and yaw applied now: 0 keeps both, 1 snaps
// to the target.
void Boats::place(Boat& b, float turn) {
    const glm::vec3 a = centre(b.from), c = centre(b.to);
    const glm::vec2 d(c.x - a.x, c.z - a.z);
    // A boat waiting on one tile has no direction, and normalising a zero vector would spread NaN
    // into its pose.
    const glm::vec2 dir = glm::length(d) < 0.01f ? glm::vec2(0.0f, 1.0f) : glm::normalize(d);
    const glm::vec2 left(dir.y, -dir.x);
    // The sideways offset swings over with the bow instead of jumping at a turn.
    b.side += (left * b.lane - b.side) * turn;
    const glm::vec3 on = a + (c - a) * b.k;
    b.pos = {on.x + b.side.x, WATER_Y + 0.025f * std::sin(2.0f * time_ + b.phase), on.z + b.side.y};
    b.yaw += wrap_angle(std::atan2(dir.x, dir.y) - b.yaw) * turn;
    b.roll = 0.04f * std::sin(1.6f * time_ + b.phase);
}

// Redraws at once, so the change shows without waiting for update.
void Boats::hide_near(const glm::vec3& eye, float radius) {
    eye_.hide_near(eye, radius);
    draw();
}

void Boats::show_all() {
    eye_.show_all();
    draw();
}

bool Boats::shown(const Boat& b) const {
    return eye_.shows(b.pos);
}

void Boats::draw() {
    looks_.begin();
    for (const Boat& b : boats_)
        if (shown(b)) looks_.add(b);
    for (const Fading& f : fading_)
        if (shown(f.b)) looks_.add(f.b);
}

}  // namespace tevra::world
