#pragma once
// History: the city's figures over time, one point every quarter of an hour of play, thinned
// as the points age so that years of play stay a small part of the save.
#include <array>
#include <cstddef>
#include <nlohmann/json.hpp>
#include <span>
#include <string_view>
#include <vector>

namespace tevra {

// The figures a point holds, in the order the statistics screen shows them.
enum class Figure {
    Coins,
    Lux,
    Population,
    Capacity,
    Income,
    Happiness,
    Crime,
    Level,
    Xp,
    Buildings,
    Power,
    Water,
};
inline constexpr std::size_t FIGURE_COUNT = 12;
// The key of each figure in the save.
std::string_view figure_name(Figure f);
inline constexpr std::array<Figure, FIGURE_COUNT> FIGURES = {
    Figure::Coins,  Figure::Lux,       Figure::Population, Figure::Capacity,
    Figure::Income, Figure::Happiness, Figure::Crime,      Figure::Level,
    Figure::Xp,     Figure::Buildings, Figure::Power,      Figure::Water};

// One point: the game time and every figure as a whole number (happiness, crime and the
// supplies in percent).
struct HistoryPoint {
    double t = 0.0;
    std::array<long long, FIGURE_COUNT> v{};

    long long operator[](Figure f) const { return v[static_cast<std::size_t>(f)]; }
    long long& operator[](Figure f) { return v[static_cast<std::size_t>(f)]; }
};

class History {
  public:
    static constexpr double EVERY = 900.0;               // a point every quarter of an hour
    static constexpr double KEEP_ALL = 2 * 86400.0;      // every point of the last two days
    static constexpr double KEEP_HOURLY = 30 * 86400.0;  // then one an hour for a month
    static constexpr std::size_t MAX_POINTS = 1500;      // then one a day, up to this many

    const std::vector<HistoryPoint>& points() const { return points_; }
    bool empty() const { return points_.empty(); }
    // Nothing to save: no point and no collection in the last hour.
    bool blank() const { return points_.empty() && income_.empty(); }
    void clear();

    // True when the last point is a quarter of an hour old (or there is none).
    bool due(double now) const;
    // Appends a point later than the last one (an earlier one, from a clock set back, is
    // refused) and thins the older points against its time.
    bool add(const HistoryPoint& p);
    // Coins collected at time t, summed by the minute for the income of the last hour.
    void add_income(double t, long long coins);
    long long income_last_hour(double now) const;

    // The points from time `from` on (all of them for a `from` before the first).
    std::span<const HistoryPoint> since(double from) const;

    // The save's "history" value: figures as columns of whole numbers, each after the first
    // written as the change from the one before, so that slow figures cost a digit a point.
    nlohmann::json to_json() const;
    // Reads a saved value; anything malformed is skipped and counted. Returns the count.
    int from_json(const nlohmann::json& v);

  private:
    void thin(double now);

    std::vector<HistoryPoint> points_;
    // Collected coins by minute (minute number, coins), oldest first, the last hour only.
    std::vector<std::array<long long, 2>> income_;
};

}  // namespace tevra
