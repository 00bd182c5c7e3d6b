// Hoarded money: the threshold above which it draws crime, the daily theft and the heist, and
// the police coverage that damps both.
#include <algorithm>
#include <cmath>
#include <limits>

#include "core/format.h"
#include "core/tr.h"
#include "data/catalog.h"
#include "data/tables.h"
#include "game/game.h"

namespace tevra {

namespace {

// Weighs the coins in hand against what the city earns, and turns the excess into crime and
// losses. income_per_hour feeds wealth_threshold, while police_coverage feeds wealth_guard, which
// lowers wealth_crime, wealth_theft and heist alike. Income and coverage are cached under
// _stamp(). rob and gift change _coins alone, without the mark_dirty and _after_change that
// wealth_theft and heist end with.
constexpr double HOUR = 3600.0;

bool covered_kind(Category cat) {
    return cat == Category::House || cat == Category::Business || cat == Category::Landmark;
}

}  // namespace

long long Game::income_per_hour() const {
    const double t = now();
    const Stamp key = _stamp();
    // The stamp is not enough here, because a building starts to earn when its works end, with no
    // edit to mark it. If the last one finished at 500 and the next is due at 800, the value holds
    // for 500 <= t < 800; the lower bound matters if the clock steps back.
    if (const Income& c = cache_.income.value();
        cache_.income.fresh(key) && t >= c.from && t < c.until)
        return c.value;
    // The latest construction finished by now and the next one due bound the cached span.
    double from = -std::numeric_limits<double>::infinity();
    double until = std::numeric_limits<double>::infinity();
    double sum = 0.0;
    for (const Building& b : buildings) {
        if (t < b.built_at) {
            until = std::min(until, b.built_at);
            continue;
        }
        from = std::max(from, b.built_at);
        if (b.damaged || b.fund || is_camp(b) || !works(b)) continue;
        const catalog::Item& it = b.item();
        double per_hour = 0.0;
        // Rent is paid per cycle, so 50 every 600 seconds counts as 300 an hour. A business's base
        // counts per 300 seconds, so 10 becomes 120. The cycle check also prevents a division by
        // zero.
        if ((it.cat == Category::House || it.cat == Category::Landmark) && it.cycle > 0)
            per_hour = static_cast<double>(it.rent) / it.cycle * HOUR;
        else if (it.cat == Category::Business)
            per_hour = static_cast<double>(it.base) / 300.0 * HOUR;
        sum += per_hour * (1.0 + 0.3 * b.up);
    }
    const auto value = static_cast<long long>(std::trunc(sum));
    cache_.income.keep(key, {from, until, value});
    return value;
}

long long Game::wealth_threshold() const {
    const auto& w = catalog::WEALTH;
    // The floor grows with the level, and a city that earns well may keep several hours of income
    // instead if that is more.
    const double floor = w.floor * std::pow(std::max(1, _level), w.floor_pow);
    return static_cast<long long>(
        std::trunc(std::max(floor, w.hours * static_cast<double>(income_per_hour()))));
}

double Game::police_coverage() const {
    const Stamp key = _stamp();
    if (cache_.coverage.fresh(key)) return cache_.coverage.value();
    std::vector<const CrimeSource*> police;
    for (const CrimeSource& s : _crime_sources())
        if (s.reach >= 0 && s.police > 0.0) police.push_back(&s);
    int total = 0, covered = 0;
    for (const Building& b : buildings) {
        if (!covered_kind(b.item().cat)) continue;
        ++total;
        const auto [w, d] = catalog::footprint(b.item(), b.rot);
        const int x1 = b.x + w - 1, z1 = b.z + d - 1;
        const bool reached = std::any_of(police.begin(), police.end(), [&](const CrimeSource* s) {
            // Gap between the two footprints along x, zero where they overlap: a source on x 4 to
            // 5 is 8 - 5 = 3 from a building starting at 8. The larger of both gaps is compared,
            // so the reach is square.
            const int gx = std::max({0, s->x0 - x1, b.x - s->x1});
            const int gz = std::max({0, s->z0 - z1, b.z - s->z1});
            return std::max(gx, gz) <= s->reach;
        });
        covered += reached;
    }
    // Three of four buildings in reach give 0.75. A map without any that count gives 0 rather than
    // a division by zero.
    const double c = total == 0 ? 0.0 : static_cast<double>(covered) / total;
    return cache_.coverage.keep(key, c);
}

double Game::wealth_guard() const {
    return catalog::WEALTH.police * police_coverage();
}

double Game::wealth_crime() const {
    const auto& w = catalog::WEALTH;
    if (_level < w.level) return 0.0;
    const double ratio =
        static_cast<double>(_coins) / static_cast<double>(std::max(1LL, wealth_threshold()));
    if (ratio <= 1.0) return 0.0;
    // The cap comes before the police reduction, so coverage still helps someone far above the
    // threshold. At twice the threshold the factor (ratio - 1) is 1.
    return std::min(w.max_crime, w.crime * (ratio - 1.0)) * (1.0 - wealth_guard());
}

double Game::crime_total() const {
    return std::clamp(crime_level() + wealth_crime(), 0.0, 1.0);
}

long long Game::wealth_theft(int days) {
    const auto& w = catalog::WEALTH;
    if (_level < w.level || days <= 0) return 0;
    const long long excess = _coins - wealth_threshold();
    if (excess <= 0) return 0;
    const double rate = w.steal * (1.0 - wealth_guard());
    // The daily rate compounds on what is left: a rate of 0.1 over 3 days takes 1 - 0.9^3 = 0.271
    // of the excess, or 2710 of 10000. max_days limits the loss after a long absence.
    const double share = 1.0 - std::pow(1.0 - rate, std::min(days, w.max_days));
    const long long stolen = round_to_tens(static_cast<double>(excess) * share);
    if (stolen <= 0) return 0;
    _coins -= stolen;
    _stat("wealth_stolen", stolen);
    mark_dirty();
    toast.emit(strf(trn("Te han robado %s moneda: tanto dinero en mano atrae a los ladrones. "
                        "Gástalo o pon comisarías y casetas de seguridad.",
                        "Te han robado %s monedas: tanto dinero en mano atrae a los ladrones. "
                        "Gástalo o pon comisarías y casetas de seguridad.",
                        stolen),
                    fmt(stolen)));
    _after_change();
    return stolen;
}

long long Game::rob(double frac) {
    if (_coins <= 0) return 0;
    const long long stolen =
        std::clamp(round_to_tens(static_cast<double>(_coins) * frac), 0LL, _coins);
    _coins -= stolen;
    return stolen;
}

void Game::gift(long long n) {
    _coins += n;
}

long long Game::heist(double frac) {
    const long long excess = _coins - wealth_threshold();
    if (excess <= 0) return 0;
    // A single take from the excess only, so a heist never starts on coins below the threshold.
    const long long stolen = std::clamp(
        round_to_tens(static_cast<double>(excess) * frac * (1.0 - wealth_guard())), 0LL, _coins);
    if (stolen <= 0) return 0;
    _coins -= stolen;
    _stat("wealth_stolen", stolen);
    mark_dirty();
    _after_change();
    return stolen;
}

int Game::year() const {
    // Counts from 1: half a year after start_at is still year 1, one and a half years after it is
    // year 2.
    return static_cast<int>(std::trunc((now() - stat("start_at")) / YEAR_SECS)) + 1;
}

}  // namespace tevra
