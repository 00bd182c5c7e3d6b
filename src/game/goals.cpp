// The chain of goals the player claims one by one, and the reward for the first visit of each
// day with its seven-day streak.
#include <cmath>
#include <ctime>

#include "core/format.h"
#include "core/tr.h"
#include "data/catalog.h"
#include "game/game.h"

namespace tevra {

namespace {

// Measures the current goal against the live game state, pays it out, and hands over the daily
// reward. goal_progress turns a goal kind into one number, goal_done compares it with the target,
// and claim_goal moves the index on and pays. check_daily keeps its memory in stats, as the last
// date and the streak, so both travel with the other stats. Both paths that pay end in mark_dirty
// and then _after_change, once the new balances are in place.
constexpr double DAY = 86400.0;
constexpr int STREAK_DAYS = 7;

// The UTC date of a game time, YYYY-MM-DD.
std::string utc_date(double t) {
    const auto secs = static_cast<std::time_t>(std::floor(t));
    std::tm tm{};
    if (!gmtime_r(&secs, &tm)) return "1970-01-01";
    char buf[16];
    std::strftime(buf, sizeof buf, "%Y-%m-%d", &tm);
    return buf;
}

}  // namespace

long long Game::goal_progress(const catalog::Goal& g) const {
    const std::string id(g.id);
    switch (g.kind) {
        case catalog::GoalKind::None:
            return 0;
        case catalog::GoalKind::Count:
            return count_of(id);
        case catalog::GoalKind::Stat:
            return static_cast<long long>(stat(id));
        case catalog::GoalKind::Level:
            return _level;
        case catalog::GoalKind::Pop:
            return population();
        case catalog::GoalKind::Roads:
            return static_cast<long long>(roads.size());
        case catalog::GoalKind::Chunks:
            return chunks_bought();
        case catalog::GoalKind::Coins:
            return _coins;
        case catalog::GoalKind::Upgrades:
            return total_upgrades();
        case catalog::GoalKind::Happy:
            return happiness();
        case catalog::GoalKind::Sagrada:
            break;
    }
    // Only the Sagrada kind gets here: progress is the up value of the first matching building, or
    // 0 when none stands.
    for (const Building& b : buildings)
        if (b.id == "sagrada_familia") return b.up;
    return 0;
}

bool Game::goal_done() const {
    const catalog::Goal g = current_goal();
    return !g.empty() && goal_progress(g) >= g.n;
}

bool Game::claim_goal() {
    if (!goal_done()) return false;
    // Taken before the index moves, so the reward paid is that of the goal just checked.
    const catalog::Goal g = current_goal();
    _goal_index += 1;
    _coins += g.coins;
    play(Sound::Cash);
    add_xp(g.xp);
    mark_dirty();
    _after_change();
    return true;
}

std::string Game::goal_text(const catalog::Goal& g) {
    const std::string text = tr(g.text);
    if (!g.fmt) return text;
    // "%s" takes the number with thousands dots, "%d" the plain number.
    if (text.find("%s") != std::string::npos) return strf(text, fmt(g.n));
    return strf(text, g.n);
}

std::optional<DailyReward> Game::check_daily() {
    const double t = server_time();
    const std::string day = today();
    if (day == stat_text("daily_date")) return std::nullopt;
    // A last date that is neither today nor yesterday, or is missing, restarts the streak at 1.
    const bool yesterday = stat_text("daily_date") == utc_date(t - DAY);
    const int prev = static_cast<int>(stat("daily_streak"));
    // Wraps after day seven: 3 gives 4, 7 gives 1. The second modulo keeps a negative stored value
    // in range, so -1 gives 7.
    const int streak = yesterday ? ((prev % STREAK_DAYS + STREAK_DAYS) % STREAK_DAYS) + 1 : 1;
    if (!stats.is_object()) stats = nlohmann::json::object();
    stats["daily_date"] = day;
    stats["daily_streak"] = streak;
    DailyReward r;
    r.day = streak;
    // Coins come in tens. Level 3 on day 7 gives 300 * 3 * 2.5 = 2250.
    r.coins = round_i(300.0 * _level * (1.0 + 0.25 * (streak - 1)) / 10.0) * 10;
    r.lux = streak == STREAK_DAYS ? 3 : 0;
    _coins += r.coins;
    _lux += r.lux;
    mark_dirty();
    _after_change();
    return r;
}

}  // namespace tevra
