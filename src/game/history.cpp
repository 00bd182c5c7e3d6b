// The city's history: recording, thinning with age, and its compact form in the save.
#include "game/history.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/enum_names.h"

namespace tevra {

using json = nlohmann::json;

namespace {

constexpr std::array<std::string_view, FIGURE_COUNT> FIGURE_NAMES = {
    "coins", "lux",   "population", "capacity",  "income", "happiness",
    "crime", "level", "xp",         "buildings", "power",  "water"};

constexpr double HOUR = 3600.0, DAY = 86400.0;

// A whole number from a JSON value; false for anything else or beyond what a point holds.
bool whole_of(const json& v, long long& out) {
    if (v.is_number_integer()) {
        if (v.is_number_unsigned() &&
            v.get<unsigned long long>() >
                static_cast<unsigned long long>(std::numeric_limits<long long>::max()))
            return false;
        out = v.get<long long>();
        return true;
    }
    if (!v.is_number()) return false;
    const double d = v.get<double>();
    if (!std::isfinite(d) || std::fabs(d) > 9.0e15) return false;
    out = static_cast<long long>(std::llround(d));
    return true;
}

// Rebuilds a delta-written column; false when an entry is not a whole number or overflows.
bool read_column(const json& arr, std::size_t n, std::vector<long long>& out) {
    out.assign(n, 0);
    long long acc = 0;
    const std::size_t have = std::min(n, arr.size());
    for (std::size_t i = 0; i < have; ++i) {
        long long d = 0;
        if (!whole_of(arr[i], d) || __builtin_add_overflow(acc, d, &acc)) return false;
        out[i] = acc;
    }
    // A shorter column (a figure this save did not know) keeps its last value.
    for (std::size_t i = have; i < n; ++i) out[i] = acc;
    return true;
}

}  // namespace

std::string_view figure_name(Figure f) {
    return enum_name(FIGURE_NAMES, f);
}

void History::clear() {
    points_.clear();
    income_.clear();
}

bool History::due(double now) const {
    return points_.empty() || now - points_.back().t >= EVERY;
}

bool History::add(const HistoryPoint& p) {
    if (!std::isfinite(p.t) || (!points_.empty() && p.t <= points_.back().t)) return false;
    points_.push_back(p);
    thin(p.t);
    return true;
}

void History::thin(double now) {
    // Past two days, the first point of each hour stays; past a month, the first of each day.
    // A first point of a day is also the first of its hour, so a kept point stays kept as it
    // ages from one tier to the next.
    long long last_bucket = std::numeric_limits<long long>::min();
    int last_tier = -1;
    const auto keep = [&](const HistoryPoint& p) {
        const double age = now - p.t;
        if (age <= KEEP_ALL) return true;
        const int tier = age <= KEEP_HOURLY ? 1 : 2;
        const auto bucket = static_cast<long long>(std::floor(p.t / (tier == 1 ? HOUR : DAY)));
        if (tier == last_tier && bucket == last_bucket) return false;
        last_tier = tier;
        last_bucket = bucket;
        return true;
    };
    points_.erase(std::remove_if(points_.begin(), points_.end(),
                                 [&](const HistoryPoint& p) { return !keep(p); }),
                  points_.end());
    // Years of play: the oldest stretch loses every other point, so the first day stays.
    if (points_.size() > MAX_POINTS) {
        const std::size_t span = std::min(points_.size(), 2 * (points_.size() - MAX_POINTS) + 1);
        std::size_t w = 0;
        for (std::size_t i = 0; i < points_.size(); ++i)
            if (i >= span || i % 2 == 0) points_[w++] = points_[i];
        points_.resize(w);
    }
}

void History::add_income(double t, long long coins) {
    if (!std::isfinite(t) || coins <= 0) return;
    const auto minute = static_cast<long long>(std::floor(t / 60.0));
    if (!income_.empty() && income_.back()[0] == minute)
        income_.back()[1] += coins;
    else if (income_.empty() || income_.back()[0] < minute)
        income_.push_back({minute, coins});
    else
        return;  // a clock set back: the hour's sum waits until it catches up
    const long long oldest = minute - 60;
    income_.erase(income_.begin(), std::find_if(income_.begin(), income_.end(),
                                                [oldest](const auto& m) { return m[0] > oldest; }));
}

long long History::income_last_hour(double now) const {
    const auto minute = static_cast<long long>(std::floor(now / 60.0));
    long long sum = 0;
    for (const auto& m : income_)
        if (m[0] > minute - 60 && m[0] <= minute) sum += m[1];
    return sum;
}

std::span<const HistoryPoint> History::since(double from) const {
    const auto it = std::lower_bound(points_.begin(), points_.end(), from,
                                     [](const HistoryPoint& p, double t) { return p.t < t; });
    return std::span<const HistoryPoint>(points_).subspan(
        static_cast<std::size_t>(it - points_.begin()));
}

json History::to_json() const {
    json out = json::object();
    const auto column = [this](auto value) {
        json a(json::value_t::array);
        auto& arr = a.get_ref<json::array_t&>();
        arr.reserve(points_.size());
        long long prev = 0;
        for (const HistoryPoint& p : points_) {
            const long long v = value(p);
            arr.emplace_back(v - prev);
            prev = v;
        }
        return a;
    };
    out["t"] = column([](const HistoryPoint& p) { return std::llround(p.t); });
    for (Figure f : FIGURES)
        out[std::string(figure_name(f))] = column([f](const HistoryPoint& p) { return p[f]; });
    json hour = json::array();
    for (const auto& m : income_) hour.push_back({m[0], m[1]});
    out["hour"] = std::move(hour);
    return out;
}

int History::from_json(const json& v) {
    clear();
    if (!v.is_object()) return 1;
    const auto t_it = v.find("t");
    if (t_it == v.end() || !t_it->is_array()) return 1;
    // A save never holds more than the cap; a longer column was not written by the game.
    const std::size_t n = std::min<std::size_t>(t_it->size(), 4 * MAX_POINTS);
    int problems = t_it->size() > n ? 1 : 0;
    std::vector<long long> times;
    if (!read_column(*t_it, n, times)) return problems + 1;
    std::array<std::vector<long long>, FIGURE_COUNT> cols;
    for (Figure f : FIGURES) {
        auto& col = cols[static_cast<std::size_t>(f)];
        const auto it = v.find(std::string(figure_name(f)));
        if (it == v.end()) {
            col.assign(n, 0);
            continue;
        }
        if (!it->is_array() || !read_column(*it, n, col)) {
            ++problems;
            col.assign(n, 0);
        }
    }
    points_.reserve(n);
    for (std::size_t i = 0; i < n; ++i) {
        HistoryPoint p;
        p.t = static_cast<double>(times[i]);
        for (std::size_t k = 0; k < FIGURE_COUNT; ++k) p.v[k] = cols[k][i];
        // Out of order means a damaged column; the point is dropped, the rest kept.
        if (!points_.empty() && p.t <= points_.back().t) {
            ++problems;
            continue;
        }
        points_.push_back(p);
    }
    if (!points_.empty()) thin(points_.back().t);
    if (const auto h = v.find("hour"); h != v.end() && h->is_array()) {
        for (const json& m : *h) {
            long long minute = 0, coins = 0;
            if (!m.is_array() || m.size() != 2 || !whole_of(m[0], minute) ||
                !whole_of(m[1], coins) || minute > (1LL << 40)) {
                ++problems;
                continue;
            }
            add_income(static_cast<double>(minute) * 60.0, coins);
        }
    }
    return problems;
}

}  // namespace tevra
