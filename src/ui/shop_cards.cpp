/*
 * Turns catalogue items and buyable chunks into ShopCard values, with texts already translated and
 * colours already chosen. item_cards() handles a catalogue tab and gets its stat line from
 * stat_line(), while land_cards() walks the chunk grid and names each chunk with compass(). The
 * cards are snapshots: a change in money or level shows only when they are built again.
 */
#include "ui/shop_cards.h"

#include <cmath>

#include "core/format.h"
#include "core/tr.h"
#include "data/catalog.h"

namespace tevra::ui {
namespace {

int percent(double fraction) {
    // Rounded before the cast because products fall just short: 0.29 * 100 is 28.999999999999996,
    // which a bare cast would turn into 28.
    return static_cast<int>(round_i(fraction * 100.0));
}

std::vector<CardPiece> stat_line(const Game& g, const catalog::Item& it) {
    const Category c = it.cat;
    if (c == Category::House)
        // What the shortest contract pays, as the contract picker shows it for a new house.
        return {{"pop", strf(tr("+%d "), it.residents)},
                {"coin", strf(tr("%s/%s"), Game::fmt(g.item_income(it.id, 0)),
                              Game::fmt_dur(catalog::CONTRACTS.front().secs))}};
    if (c == Category::Business)
        return {{"pop", strf(tr("%s "), Game::fmt(it.pop))},
                {"coin", strf(tr("%s+"), Game::fmt(it.base))}};
    if (c == Category::Community) {
        // The first positive value wins, in the order power, water, guard, so a building with
        // several shows one. Capacity is the fallback, even at zero.
        if (it.power > 0) return {{"power", strf(tr("+%d kW"), static_cast<int>(it.power))}};
        if (it.water > 0) return {{"water", strf(tr("+%d m³"), static_cast<int>(it.water))}};
        if (it.guard > 0)
            return {{"", strf(trn("Sin ocupas a %d casilla", "Sin ocupas a %d casillas", it.guard),
                              it.guard)}};
        return {{"cap", strf(tr("+%d %s"), it.capacity, tr("plazas"))}};
    }
    if (c == Category::Deco)
        return {{"", strf(tr("+%d%% · %s %d"), percent(it.bonus), tr("radio"), it.radius)}};
    if (c == Category::Landmark)
        return {{"coin", strf(tr("%s/%s +%d%%"), Game::fmt(it.rent), Game::fmt_dur(it.cycle),
                              percent(it.bonus))}};
    if (c == Category::Road || c == Category::Water) return {{"", tr("Arrastra para trazar")}};
    // Other categories get an empty line, which takes up its height on the card but draws nothing.
    return {};
}

}  // namespace

std::string compass(const Game& g, Tile chunk) {
    // From the town hall to the chunk's middle, north up (north is -z).
    const Point2 c = g.city_center();
    // Both are in tiles, measured from the chunk's middle, hence the half.
    const double dx = (chunk.x + 0.5) * CHUNK - c.x, dz = (chunk.z + 0.5) * CHUNK - c.z;
    static const char* const names[] = {N_("Este"),  N_("Noreste"),  N_("Norte"), N_("Noroeste"),
                                        N_("Oeste"), N_("Suroeste"), N_("Sur"),   N_("Sureste")};
    constexpr double PI = 3.14159265358979323846;
    const double a = std::atan2(-dz, dx);  // 0 east, counter-clockwise
    // Rounds to the nearest eighth of a turn, and the mask wraps negative sectors. A chunk 10
    // tiles west and 10 south has the angle -3/4 PI, so sector -3, and -3 & 7 = 5 is "Suroeste".
    // Due west gives 4 or -4, and both end at 4. A chunk right on the centre reads "Este".
    const int sector = static_cast<int>(std::lround(a / (PI / 4.0))) & 7;
    return tr(names[sector]);
}

const std::vector<std::string>& shop_tabs() {
    // Built on the first call and kept, so callers can hold references to the list and its
    // strings.
    static const std::vector<std::string> tabs = [] {
        std::vector<std::string> t = catalog::TABS;
        t.push_back("land");
        return t;
    }();
    return tabs;
}

std::string shop_tab_label(std::string_view tab) {
    if (tab == "land") return tr("Terrenos");
    return tr(catalog::tab_name(tab).c_str());
}

std::vector<ShopCard> item_cards(const Game& g, std::string_view tab) {
    std::vector<ShopCard> out;
    for (const std::string& id : catalog::ids_in(tab)) {
        const catalog::Item& it = catalog::item(id);
        ShopCard c;
        c.id = id;
        c.name = tr(it.name.c_str());
        c.stats = stat_line(g, it);
        c.xp = {{"xp", strf(tr("+%d XP"), it.xp)}};
        if (it.build > 0) c.xp.push_back({"time", Game::fmt_dur(static_cast<double>(it.build))});
        c.block = g.buy_block_reason(id);
        c.locked = g.level() < it.level;
        // The order matters: a level lock hides everything else, then a unique item already built
        // shows no price, and only the rest show what they cost.
        if (c.locked) {
            c.price = {{"", strf(tr("Nivel %d"), it.level)}};
            c.price_color = RED;
        } else if (it.unique && g.count_of(id) > 0) {
            c.price = {{"", tr("Construido")}};
            c.price_color = GREEN;
        } else {
            const bool lux = it.lux > 0;
            const long long price = lux ? it.lux : g.price_of(id);
            c.price = {{lux ? "lux" : "coin", Game::fmt(price)}};
            // Red for a refused purchase comes before green for a discount. With a cost of 1000, a
            // price of 900 is green when allowed and red when refused; a price in lux is never
            // green.
            c.price_color = c.block ? RED : !lux && price < it.cost ? GREEN : TEXT;
        }
        out.push_back(std::move(c));
    }
    return out;
}

std::vector<ShopCard> land_cards(const Game& g) {
    std::vector<ShopCard> out;
    // Cost and level are the same for every chunk on offer, so they are read once.
    const long long cost = g.chunk_cost();
    const int level = g.chunk_level();
    for (int cx = 0; cx < CHUNKS; ++cx)
        for (int cz = 0; cz < CHUNKS; ++cz) {
            if (!g.can_buy_chunk({cx, cz})) continue;
            // The id stays empty, and that is how the shop recognises a land card.
            ShopCard c;
            c.chunk = {cx, cz};
            // Shown counting from one: chunk (0, 2) is "Terreno 1-3".
            c.name = strf(tr("Terreno %d-%d"), cx + 1, cz + 1) + " · " + compass(g, {cx, cz});
            c.size = strf(tr("%d x %d"), CHUNK, CHUNK);
            c.level = strf(tr("Nivel %d"), level);
            c.level_color = g.level() < level ? RED : GREEN;
            c.price = {{"coin", Game::fmt(cost)}};
            c.price_color = g.coins() >= cost ? TEXT : RED;
            out.push_back(std::move(c));
        }
    return out;
}

}  // namespace tevra::ui
