// Bills: every game day brings bills for the running costs and the income tax; they fall due
// an hour later, and overdue bills are taken with a surcharge once the coins allow it.
#include <algorithm>
#include <cmath>

#include "core/format.h"
#include "core/tr.h"
#include "data/catalog.h"
#include "game/game.h"

namespace tevra {

namespace {

// paid holds the time of payment, written by _settle, so zero means the bill is still open.
bool is_pending(const Bill& b) {
    return b.paid <= 0.0;
}

}  // namespace

// Without a bill clock a whole period remains. With a period of 1200, 2500 seconds since bill_at
// leave 1200 - 100 = 1100. A clock that has gone backwards counts as no time elapsed.
double Game::bill_left() const {
    if (!stats.contains("bill_at")) return BILL_SECS;
    const double since = now() - stat("bill_at");
    return std::max(0.0, BILL_SECS - std::fmod(std::max(0.0, since), BILL_SECS));
}

// The first call only starts the bill clock and issues nothing. Later calls bill the whole days
// elapsed, then collect overdue bills; the return value covers new bills only, not what was
// collected.
long long Game::charge_bills() {
    const double t = now();
    if (!stats.is_object() || !stats.contains("bill_at") || !stats["bill_at"].is_number()) {
        if (!stats.is_object()) stats = nlohmann::json::object();
        stats["bill_at"] = t;
        mark_dirty();
        return 0;
    }
    const double bill_at = stat("bill_at");
    // With a period of 1200, bill_at 1000 and now 3900 give 2 days; bill_at moves to 3400 and the
    // remaining 500 seconds count towards the next day. A clock set back gives a negative count
    // and issues nothing.
    const double days = std::floor((t - bill_at) / BILL_SECS);
    long long issued = 0;
    if (days >= 1.0) {
        // The bill clock keeps its phase, so days are always whole 20-minute steps.
        stats["bill_at"] = bill_at + days * BILL_SECS;
        mark_dirty();
        // A long absence is billed for at most BILL_MAX days. The clock has already moved past all
        // of them, so the excess is not billed on a later call.
        issued = _issue_bills(std::min(days, static_cast<double>(BILL_MAX)) * BILL_SECS);
        // The daily theft of hoarded money caps the days itself.
        wealth_theft(static_cast<int>(std::min(days, 1e9)));
    }
    const long long overdue = _charge_overdue();
    if (issued > 0 || overdue > 0) _after_change();
    return issued;
}

std::array<long long, BILL_KINDS.size()> Game::_bill_amounts(const HourlyCosts& c,
                                                             double secs) const {
    const double hours = secs / 3600.0;
    // The tax is on what was collected since the last bills, whatever the span.
    const long long tax = round_i(stat("income_acc") * tax_rate());
    // The order must match BILL_KINDS, because _issue_bills pairs amounts and kinds by index. The
    // first four are hourly rates scaled by time: a rate of 90 over 1200 seconds gives 30.
    return {round_i(c.luz * hours), round_i(c.agua * hours), round_i(c.mantenimiento * hours),
            round_i(c.servicios * hours), tax};
}

// A forecast that changes no state: running costs over SKIP_SECS plus the tax on income gathered
// so far. Negative amounts count as zero, just as _issue_bills makes no bill for them.
long long Game::skip_bills() const {
    const double d = catalog::SKIP_SECS;
    long long total = 0;
    for (long long a : _bill_amounts(_costs(_balance(d)), d)) total += std::max(0LL, a);
    return total;
}

long long Game::_issue_bills(double secs) {
    // Must run before income_acc is cleared on the next line, or the tax would come out as zero.
    const auto amounts = _bill_amounts(costs_per_hour(), secs);
    stats["income_acc"] = 0;
    const double t = now();
    long long total = 0;
    for (std::size_t i = 0; i < BILL_KINDS.size(); ++i) {
        if (amounts[i] <= 0) continue;
        // Ids come from a counter kept in stats, not from the list size, which shrinks when
        // _prune_paid drops old bills.
        _stat("bill_seq");
        _bills.push_back({static_cast<long long>(stat("bill_seq")), std::string(BILL_KINDS[i].id),
                          amounts[i], t, t + BILL_DUE, 0.0, false});
        total += amounts[i];
    }
    mark_dirty();
    if (total > 0)
        toast.emit(strf(trn("Nuevas facturas en el archivador: %s moneda",
                            "Nuevas facturas en el archivador: %s monedas", total),
                        fmt(total)));
    return total;
}

// Goes through the bills in list order with the coins left after each charge, so a bill too large
// to pay does not stop a smaller one further on.
long long Game::_charge_overdue() {
    const double t = now();
    long long charged = 0;
    for (Bill& b : _bills) {
        // A bill is still on time at the very second it falls due; overdue_count draws the same
        // line.
        if (!is_pending(b) || t <= b.due) continue;
        const long long amount = round_i(static_cast<double>(b.amount) * (1.0 + BILL_LATE));
        // Unaffordable bills wait for a later tick; bills never push the coins below zero.
        if (_coins < amount) continue;
        _settle(b, amount, true);
        charged += amount;
    }
    if (charged <= 0) return 0;
    // Pruning waits until the loop has ended, since erasing from _bills would invalidate the
    // reference the loop holds.
    _prune_paid();
    toast.emit(strf(trn("Facturas vencidas cobradas con recargo: -%s moneda",
                        "Facturas vencidas cobradas con recargo: -%s monedas", charged),
                    fmt(charged)));
    return charged;
}

// Callers check the coins first, as nothing here does. The amount is overwritten with what was
// really paid, so a late bill keeps its surcharge in the record. Pruning and _after_change are
// left to the caller.
void Game::_settle(Bill& b, long long amount, bool late) {
    _coins -= amount;
    b.amount = amount;
    b.paid = now();
    b.late = late;
    _stat("bills", amount);
    mark_dirty();
}

void Game::_prune_paid() {
    std::size_t paid = 0;
    for (const Bill& b : _bills)
        if (!is_pending(b)) ++paid;
    if (paid <= BILL_KEEP) return;
    // The sizes are unsigned, so this subtraction relies on the return above. The lambda captures
    // drop by reference so that copies of the predicate made by the algorithm share one countdown.
    std::size_t drop = paid - BILL_KEEP;
    // The oldest paid bills go first, in list order; unpaid ones always stay.
    std::erase_if(_bills, [&drop](const Bill& b) {
        if (drop == 0 || is_pending(b)) return false;
        --drop;
        return true;
    });
}

std::vector<Bill> Game::pending_bills() const {
    std::vector<Bill> out;
    for (const Bill& b : _bills)
        if (is_pending(b)) out.push_back(b);
    return out;
}

// Walks the list backwards, so the latest issued come first, whatever order they were paid in.
std::vector<Bill> Game::paid_bills() const {
    std::vector<Bill> out;
    for (auto it = _bills.rbegin(); it != _bills.rend(); ++it)
        if (!is_pending(*it)) out.push_back(*it);
    return out;
}

// Adds the amounts as issued; the surcharge on overdue bills is not included.
long long Game::pending_total() const {
    long long sum = 0;
    for (const Bill& b : _bills)
        if (is_pending(b)) sum += b.amount;
    return sum;
}

int Game::overdue_count() const {
    const double t = now();
    int n = 0;
    for (const Bill& b : _bills)
        if (is_pending(b) && t > b.due) ++n;
    return n;
}

// Pays the amount as issued, since only _charge_overdue adds the surcharge. An unknown or already
// paid id returns false without a refusal, so a repeated call cannot charge twice.
bool Game::pay_bill(long long id) {
    const auto it = std::find_if(_bills.begin(), _bills.end(),
                                 [id](const Bill& b) { return b.id == id && is_pending(b); });
    if (it == _bills.end()) return false;
    if (_coins < it->amount) {
        _refuse({Reason::Coins});
        return false;
    }
    // The iterator must be used up before _prune_paid, which may erase elements and invalidate it.
    _settle(*it, it->amount, false);
    _prune_paid();
    play(Sound::Cash);
    _after_change();
    return true;
}

// Pays whatever the coins allow in list order: with 100 coins and bills of 60, 50 and 30 it
// settles the first and third and returns 2.
int Game::pay_all_bills() {
    int paid = 0;
    for (Bill& b : _bills) {
        if (!is_pending(b) || _coins < b.amount) continue;
        _settle(b, b.amount, false);
        ++paid;
    }
    if (paid == 0) return 0;
    _prune_paid();
    play(Sound::Cash);
    _after_change();
    return paid;
}

}  // namespace tevra
