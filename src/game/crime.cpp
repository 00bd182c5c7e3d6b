// Local crime: humble housing and nomad camps breed it; police stations, jails and security
// booths hold it down. Sources count from the moment they stand, whatever their state.
#include <algorithm>
#include <array>
#include <optional>
#include <string_view>
#include <vector>

#include "data/catalog.h"
#include "game/footprint.h"
#include "game/game.h"

namespace tevra {

namespace {

using namespace std::string_view_literals;  // compares lengths first: most ids differ there

// The source entry of one building; its reach stays negative when it is no source.
CrimeSource source_of(const Building& b) {
    CrimeSource s;
    if (is_humble(b.id)) {
        s.reach = 6, s.weight = 1.0;
    } else if (b.id == "campamento"sv) {
        s.reach = 6, s.weight = 2.0;
    } else if (b.id == "comisaria"sv) {
        s.reach = 10, s.police = 0.5;
    } else if (b.id == "carcel"sv) {
        s.reach = 16, s.police = 0.4;
    } else if (b.id == "caseta_seguridad"sv) {
        s.reach = b.item().guard, s.police = 0.3;
    } else {
        return s;
    }
    const TileBox box = box_of(b);
    s.uid = b.uid;
    s.x0 = box.x0, s.z0 = box.z0, s.x1 = box.x1, s.z1 = box.z1;
    return s;
}

TileBox box_of(const CrimeSource& s) {
    return {s.x0, s.z0, s.x1, s.z1};
}

constexpr int SIDE = MAP + 1;  // prefix sums carry a zero row and column

}  // namespace

// Sources grouped by kind (size, reach and strength). Within a kind, the sources in reach of a
// box are exactly those whose corner lies in one rectangle, so a 2-D prefix sum of corner counts
// answers in constant time per kind instead of walking every source. Sources anchored off the
// map (only a damaged save could hold one) are walked one by one.
struct CrimeIndex {
    struct Kind {
        int w = 0, d = 0, reach = 0;
        double weight = 0.0, police = 0.0;
        std::vector<int> sum;  // sum[z * SIDE + x]: corners in [0, x) x [0, z)
        int count(int x0, int z0, int x1, int z1) const {
            x0 = std::max(x0, 0), z0 = std::max(z0, 0);
            x1 = std::min(x1, MAP - 1), z1 = std::min(z1, MAP - 1);
            if (x0 > x1 || z0 > z1) return 0;
            auto at = [&](int x, int z) { return sum[static_cast<std::size_t>(z * SIDE + x)]; };
            return at(x1 + 1, z1 + 1) - at(x0, z1 + 1) - at(x1 + 1, z0) + at(x0, z0);
        }
    };
    std::vector<Kind> kinds;
    std::vector<CrimeSource> loose;
    mutable std::optional<double> city_mean;  // crime_level() of this layout, once asked

    explicit CrimeIndex(const std::vector<CrimeSource>& sources) {
        for (const CrimeSource& s : sources) {
            if (s.reach < 0) continue;
            if (!on_map({s.x0, s.z0})) {
                loose.push_back(s);
                continue;
            }
            kind_for(s).sum[static_cast<std::size_t>((s.z0 + 1) * SIDE + s.x0 + 1)] += 1;
        }
        for (Kind& k : kinds)
            for (int z = 1; z < SIDE; ++z)
                for (int x = 1; x < SIDE; ++x) {
                    const auto i = static_cast<std::size_t>(z * SIDE + x);
                    k.sum[i] += k.sum[i - 1] + k.sum[i - SIDE] - k.sum[i - SIDE - 1];
                }
    }

    Kind& kind_for(const CrimeSource& s) {
        const int w = s.x1 - s.x0 + 1, d = s.z1 - s.z0 + 1;
        for (Kind& k : kinds)
            if (k.w == w && k.d == d && k.reach == s.reach && k.weight == s.weight &&
                k.police == s.police)
                return k;
        kinds.push_back({w, d, s.reach, s.weight, s.police,
                         std::vector<int>(static_cast<std::size_t>(SIDE * SIDE), 0)});
        return kinds.back();
    }

    // Weight and police strength of every source within reach of `b`.
    std::pair<double, double> near(const TileBox& b) const {
        double weight = 0.0, police = 0.0;
        for (const Kind& k : kinds) {
            // gap <= reach  <=>  corner x in [b.x0 - reach - (w - 1), b.x1 + reach], same on z.
            const int n = k.count(b.x0 - k.reach - (k.w - 1), b.z0 - k.reach - (k.d - 1),
                                  b.x1 + k.reach, b.z1 + k.reach);
            weight += n * k.weight;
            police += n * k.police;
        }
        for (const CrimeSource& s : loose) {
            if (box_gap(box_of(s), b) > s.reach) continue;
            weight += s.weight;
            police += s.police;
        }
        return {weight, police};
    }
};

bool is_humble(std::string_view id) {
    return std::find(HUMBLE.begin(), HUMBLE.end(), id) != HUMBLE.end();
}

const std::vector<CrimeSource>& Game::_crime_sources() const {
    if (cache_.crime_src.fresh(_layout)) return cache_.crime_src.value().list;
    Sources& src = cache_.crime_src.under(_layout);
    for (const Building& b : buildings) {
        const CrimeSource s = source_of(b);
        if (s.reach >= 0) src.list.push_back(s);
    }
    // A city without sources keeps one skipped marker, so the list is not rescanned per call.
    if (src.list.empty()) src.list.push_back(CrimeSource{});
    src.index = std::make_shared<const CrimeIndex>(src.list);
    cache_.crime.under(_layout).reserve(buildings.size());
    return src.list;
}

double Game::crime_of(const Building& b) const {
    // Only the stored record itself is cached: a copy moved elsewhere (a ghost) must not
    // stand in for the building it came from.
    const Building* stored = b.uid ? buildings.find(b.uid) : nullptr;
    const bool cache = stored && stored->id == b.id && stored->x == b.x && stored->z == b.z &&
                       stored->rot == b.rot;
    auto& cached = cache_.crime.under(_layout);
    if (cache) {
        if (const auto it = cached.find(b.uid); it != cached.end()) return it->second;
    }
    _crime_sources();
    const auto [weight, police] = cache_.crime_src.value().index->near(box_of(b));
    const double crime = weight < 2.0 ? 0.0 : std::clamp((weight - 1.0) * 0.25 - police, 0.0, 1.0);
    if (cache) cached[b.uid] = crime;
    return crime;
}

double Game::crime_level() const {
    // The director reads this every second; it holds until the next layout change, which
    // rebuilds the index.
    _crime_sources();
    const CrimeIndex& index = *cache_.crime_src.value().index;
    if (index.city_mean) return *index.city_mean;
    double sum = 0.0;
    int houses = 0;
    for (const Building& b : buildings) {
        if (b.item().cat != Category::House) continue;
        sum += crime_of(b);
        ++houses;
    }
    index.city_mean = houses == 0 ? 0.0 : sum / houses;
    return *index.city_mean;
}

}  // namespace tevra
