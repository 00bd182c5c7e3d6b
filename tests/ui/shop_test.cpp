// The shop's cards and rows: prices, locks and colours per level and money, unique items,
// land cards against Game's chunk price, the short duration form, taps and drags on cards,
// and the thumbnails against the models drawn directly.
#include "ui/shop.h"

#include <algorithm>
#include <cmath>

#include "core/format.h"
#include "core/tr.h"
#include "data/catalog.h"
#include "game/staging.h"
#include "hud_fixture.h"
#include "render/stage.h"
#include "ui/contract_picker.h"
#include "ui/model_viewer.h"
#include "ui/shop_cards.h"
#include "ui/thumbnails.h"

namespace tevra::ui {
namespace {

// Neutral factors but a chosen cost multiplier (a property crisis is 0.75).
class CostDirector final : public DirectorLink {
  public:
    // Held at 1.0 it leaves every cost as the catalogue has it; a test sets it before building
    // cards, since prices are read while a card is made.
    double mult = 1.0;
    double cost_mult() const override { return mult; }
    nlohmann::json to_dict() const override { return nlohmann::json::object(); }
    void from_dict(const nlohmann::json&) override {}
    void reset() override {}
};

// Returns a copy, so the result outlives the temporary vector that item_cards() gives. An id that
// is not there yields a default ShopCard, so a test that depends on the card being found compares
// its id first.
ShopCard card(const std::vector<ShopCard>& cards, const std::string& id) {
    auto it =
        std::find_if(cards.begin(), cards.end(), [&](const ShopCard& c) { return c.id == id; });
    return it == cards.end() ? ShopCard{} : *it;
}

// Flattens a card line into one string that can be compared whole: each icon goes in square
// brackets before its text, with nothing added between pieces. A piece with icon "coin" and text
// "27" becomes "[coin]27".
std::string text_of(const std::vector<CardPiece>& ps) {
    std::string s;
    for (const CardPiece& p : ps) s += (p.icon.empty() ? "" : "[" + p.icon + "]") + p.text;
    return s;
}

// Land is sold by chunk and is not one of catalog::TABS, hence the one extra tab, which has to
// come last.
TEST(ShopCards, TabsEndWithLand) {
    ASSERT_EQ(shop_tabs().size(), catalog::TABS.size() + 1);
    EXPECT_EQ(shop_tabs().front(), "house");
    EXPECT_EQ(shop_tabs().back(), "land");
    EXPECT_EQ(shop_tab_label("land"), tr("Terrenos"));
    EXPECT_EQ(shop_tab_label("landmark"), tr("Tevra"));
}

using ShopTest = HudFixture;

// Land cards say where the chunk lies from the town hall, as a compass point.
TEST_F(ShopTest, LandCardsSayWhereTheChunkLies) {
    const Game& g = game();
    const Point2 c = g.city_center();
    // The hall's position is cut to a whole tile first and then divided by CHUNK, which gives the
    // chunk that holds it. The cases are offsets from that chunk, with negative z to the north.
    const Tile hall{static_cast<int>(c.x) / CHUNK, static_cast<int>(c.z) / CHUNK};
    const struct {
        int dx, dz;
        const char* where;
    } cases[] = {{0, -2, "Norte"},   {0, 2, "Sur"},        {2, 0, "Este"},    {-2, 0, "Oeste"},
                 {2, -2, "Noreste"}, {-2, -2, "Noroeste"}, {2, 2, "Sureste"}, {-2, 2, "Suroeste"}};
    for (const auto& k : cases)
        EXPECT_EQ(compass(g, {hall.x + k.dx, hall.z + k.dz}), tr(k.where)) << k.where;
}

// At 1280 x 720 every tab shows whole, left of the close button, in every language, beside
// the column of main buttons; every card's name fits two lines at the one size of its tab.
TEST_F(ShopTest, EveryTabShowsWholeAndNamesFitTwoLines) {
    // The locale is shared by the whole process and other tests compare against tr(), so it is put
    // back at the end.
    const std::string was = current_locale();
    Staging::coins(game()) = 1'000'000;
    for (const char* locale : {"es", "en", "ca"}) {
        set_locale(locale);
        // toggle_shop() would close a shop left open by the previous language, so it is called
        // only when the shop is shut.
        if (!hud().shop().open()) hud().toggle_shop();
        // Going to land and back guarantees a real change of tab after the change of language,
        // whichever tab was open. The card loop below ends each language on land, the last of
        // shop_tabs().
        hud().shop().set_tab("land");
        hud().shop().set_tab("house");
        // The controls are recorded as they are drawn, so frames must pass before labels in the
        // new language can be looked up.
        town_->frames(3);
        const Toolkit::Control* close = nullptr;
        for (const Toolkit::Control& k : ui_.controls())
            if (k.label == "X") close = &k;
        ASSERT_NE(close, nullptr);
        ImFont* font = ui_.font(Font::Small);
        for (const std::string& t : shop_tabs()) {
            const std::string label = shop_tab_label(t);
            const Toolkit::Control* k = nullptr;
            for (const Toolkit::Control& c : ui_.controls())
                if (c.label == label) k = &c;
            ASSERT_NE(k, nullptr) << locale << " " << label;
            // A wrap width of zero and a huge maximum width measure the label as one unbroken
            // line, which is the width the tab must hold.
            const float text =
                font->CalcTextSizeA(ui_.font_size(Font::Small), 1e6f, 0.0f, label.c_str()).x;
            // Beyond the text itself, the tab needs 8 pixels to spare.
            EXPECT_GE(k->max.x - k->min.x, text + 8.0f) << locale << " " << label << " is cut";
            EXPECT_LE(k->max.x, close->min.x) << locale << " " << label;
        }
        // The main buttons stay, beside the shop.
        const Box build = hud().box_of("build");
        EXPECT_GT(build.max.x, build.min.x) << locale;
        EXPECT_GE(build.min.x, hud().shop().right()) << locale;
        for (const std::string& t : shop_tabs()) {
            hud().shop().set_tab(t);
            // The name size is one value per tab, so it is read again after each set_tab() and
            // applied to all of that tab's cards. It may shrink from the bold font's size, but not
            // below MIN_LINE_SCALE of it.
            const float fs = hud().shop().name_size();
            EXPECT_GE(fs, ui_.font_size(Font::Bold) * Shop::MIN_LINE_SCALE);
            for (const ShopCard& c : hud().shop().cards())
                EXPECT_LE(Shop::name_lines(ui_.font(Font::Bold), fs, c.name).size(), 2u)
                    << locale << " " << c.name;
        }
    }
    set_locale(was);
}

// A house card says what its first contract pays, as the contract picker shows it for that
// house: the cottage's "27/3 min" (more on a happy day) is the picker's "3 minutos" card for the
// town's cottage.
TEST_F(ShopTest, HouseCardAgreesWithTheContractPicker) {
    Game& g = game();
    const ShopCard c = card(item_cards(g, "house"), "casita");
    const Building* casita = nullptr;
    // Only a cottage without upgrades can be compared, because the shop card describes the item as
    // newly bought.
    for (const Building& b : g.buildings)
        if (b.id == "casita" && b.up == 0) casita = &b;
    ASSERT_NE(casita, nullptr);
    // The picker works from a standing building, the card from the item alone. The two can agree
    // only while this building has neither a bonus nor crime, so both are required to be zero.
    ASSERT_EQ(g.bonus_of(*casita), 0.0);
    ASSERT_EQ(g.crime_of(*casita), 0.0);
    // The picker writes income with a leading plus sign and the shop card does not, so substr(1)
    // drops it: "+29" becomes "29", and the card reads "[coin]29/" followed by the cycle of 180
    // seconds.
    const std::string pays = read_cards(g, casita).front().income;  // "+29" in this town
    EXPECT_EQ(text_of(c.stats), "[pop]+8 [coin]" + pays.substr(1) + "/" + fmt_dur(180));
}

// Every stat and experience line of every item reads whole on its card in every language: a
// line shrinks until it fits instead of losing the rent's cycle or the landmark's bonus to an
// ellipsis.
TEST_F(ShopTest, EveryCardLineFitsItsCardInEveryLanguage) {
    ImFont* font = ui_.font(Font::Small);
    const float fs = ui_.font_size(Font::Small);
    // The text may use the card's width less 8 pixels in total.
    const float width = Shop::CARD_W - 8.0f;
    const std::string was = current_locale();
    for (const char* locale : {"es", "en", "ca"}) {
        set_locale(locale);
        for (const std::string& tab : shop_tabs()) {
            // Land has no catalogue items; its cards come from land_cards() instead.
            if (tab == "land") continue;
            for (const ShopCard& c : item_cards(game(), tab))
                for (const auto* line : {&c.stats, &c.xp}) {
                    // The scale comes from the line's width at full size, its gaps and the room
                    // there is, with the gaps passed apart from the width.
                    const float s =
                        Shop::line_scale(Shop::line_width(font, fs, Shop::LINE_ICON, *line),
                                         Shop::line_gaps(*line), width);
                    // The line is measured afresh with the font and icon both scaled, instead of
                    // multiplying the old width by s, so whatever does not shrink in proportion
                    // still counts. A quarter of a pixel must remain.
                    EXPECT_LE(Shop::line_width(font, fs * s, Shop::LINE_ICON * s, *line),
                              width - 0.25f)
                        << locale << " " << c.id << ": " << text_of(*line) << " at " << s;
                }
        }
    }
    set_locale(was);
}

// Each row sets level, coins and lux together, so no row depends on the one before. In the price
// column "[lux]" stands for the item's lux price; in the block column "*" means some refusal whose
// wording is not checked. Levels 9 and 10 sit on either side of casa_vicens's unlock, where the
// price replaces the level text. Lack of money gives red without a lock.
TEST_F(ShopTest, PricesLocksAndColoursFollowLevelAndMoney) {
    Game& g = game();
    const struct {
        const char* id;
        int level;
        long long coins;
        int lux;
        std::string price;  // "" means the item's own price
        std::uint32_t colour;
        bool locked;
        std::string block;
    } cases[] = {
        {"casita", 1, 1'000'000, 0, "", TEXT, false, ""},
        {"casita", 1, 0, 0, "", RED, false, "*"},
        {"casa_vicens", 1, 10'000'000, 0, strf(tr("Nivel %d"), 10), RED, true,
         strf(tr("Necesitas nivel %d"), 10)},
        {"casa_vicens", 9, 10'000'000, 0, strf(tr("Nivel %d"), 10), RED, true,
         strf(tr("Necesitas nivel %d"), 10)},
        {"casa_vicens", 10, 10'000'000, 0, "", TEXT, false, ""},
        {"mansion", 20, 10'000'000, 0, "[lux]", RED, false, "*"},
        {"mansion", 20, 10'000'000, 100, "[lux]", TEXT, false, ""},
    };
    for (const auto& c : cases) {
        Staging::level(g) = c.level;
        Staging::coins(g) = c.coins;
        Staging::lux(g) = c.lux;
        const catalog::Item& it = catalog::item(c.id);
        const ShopCard k = card(item_cards(g, it.tab), c.id);
        // Without this, a missing card would be compared as a default ShopCard and the failures
        // below would mislead.
        ASSERT_EQ(k.id, c.id);
        const std::string own = "[coin]" + Game::fmt(g.price_of(c.id));
        const std::string want = c.price.empty()      ? own
                                 : c.price == "[lux]" ? "[lux]" + Game::fmt(it.lux)
                                                      : c.price;
        EXPECT_EQ(text_of(k.price), want) << c.id << " at level " << c.level;
        EXPECT_EQ(k.price_color, c.colour) << c.id << " at level " << c.level;
        EXPECT_EQ(k.locked, c.locked) << c.id;
        if (c.block == "*") {
            // The reason for refusing an unaffordable item is left open; only the refusal matters
            // here.
            EXPECT_FALSE(k.block.allowed()) << c.id;
        } else {
            EXPECT_EQ(k.block.message(), c.block) << c.id;
        }
        // The catalogue's name is the key for translation, so the card must hold its translated
        // form.
        EXPECT_EQ(k.name, tr(it.name.c_str()));
    }
}

TEST_F(ShopTest, ACrisisDiscountIsGreenOnCoinsButNeverOnMorenetes) {
    Game& g = game();
    CostDirector d;
    d.mult = 0.75;
    DirectorLink* real = g.director;
    // The game now points at a local object. The real director has to be put back before this
    // function returns, or the pointer would dangle.
    g.director = &d;
    // Level, coins and lux are all ample, so neither a lock nor a shortage can turn a card red and
    // hide the discount's colour.
    Staging::level(g) = 20;
    Staging::coins(g) = 10'000'000;
    Staging::lux(g) = 100;
    const ShopCard casita = card(item_cards(g, "house"), "casita");
    EXPECT_EQ(casita.price_color, GREEN);
    // Confirms that the multiplier of 0.75 really reached the price, so that green stands for an
    // actual saving.
    EXPECT_LT(g.price_of("casita"), catalog::item("casita").cost);
    // The mansion is paid in lux, which the cost multiplier does not touch, so its price keeps the
    // plain colour.
    EXPECT_EQ(card(item_cards(g, "house"), "mansion").price_color, TEXT);
    g.director = real;
}

TEST_F(ShopTest, AUniqueLandmarkThatStandsShowsBuiltAndItsRefusal) {
    Game& g = game();
    Staging::level(g) = 30;
    Staging::coins(g) = 50'000'000;
    const std::string id = "casa_vicens";
    ASSERT_TRUE(catalog::item(id).unique);
    // The same card is checked before the purchase, so the change to green below can only come
    // from owning the landmark.
    EXPECT_EQ(card(item_cards(g, "landmark"), id).price_color, TEXT);
    // Anywhere it fits.
    bool placed = false;
    // Both loops stop at the first success. The && keeps buy() from being tried where can_place()
    // refuses, and a nonzero result from buy() counts as placed.
    for (int z = 0; z < MAP && !placed; ++z)
        for (int x = 0; x < MAP && !placed; ++x)
            placed = g.can_place(id, x, z, 0) && g.buy(id, x, z, 0) != 0;
    ASSERT_TRUE(placed) << g.buy_block_reason(id);
    const ShopCard k = card(item_cards(g, "landmark"), id);
    EXPECT_EQ(text_of(k.price), tr("Construido"));
    EXPECT_EQ(k.price_color, GREEN);
    EXPECT_EQ(k.block.message(), tr("Ya tienes este monumento"));
}

TEST_F(ShopTest, LandCardsShowGamesChunkPriceAndLevel) {
    Game& g = game();
    // Level 1 has no coins and level 50 has a billion, so the two passes show the price in red and
    // in the plain colour.
    for (const int level : {1, 50}) {
        Staging::level(g) = level;
        Staging::coins(g) = level == 1 ? 0 : 1'000'000'000;
        const std::vector<ShopCard> cards = land_cards(g);
        ASSERT_FALSE(cards.empty());
        for (const ShopCard& c : cards) {
            EXPECT_TRUE(g.can_buy_chunk(c.chunk));
            EXPECT_EQ(text_of(c.price), "[coin]" + Game::fmt(g.chunk_cost()));
            EXPECT_EQ(c.level, strf(tr("Nivel %d"), g.chunk_level()));
            // The level has its own colour, separate from the price's: red below the level the
            // next chunk needs, green from that level on.
            EXPECT_EQ(c.level_color, g.level() < g.chunk_level() ? RED : GREEN);
            EXPECT_EQ(c.price_color, level == 1 ? RED : TEXT);
            // Chunk indices start at zero but are shown from one, so chunk 0, 0 is titled "Terreno
            // 1-1", followed by its compass point.
            EXPECT_EQ(c.name, strf(tr("Terreno %d-%d"), c.chunk.x + 1, c.chunk.z + 1) + " · " +
                                  compass(g, c.chunk));
        }
    }
    // Buying every chunk leaves no card.
    Staging::level(g) = 100;
    // The list is rebuilt on each turn because a purchase changes which chunks can be bought. The
    // limit of 40 only stops an endless loop; if it ran out first, the final check would fail.
    for (int guard = 0; guard < 40; ++guard) {
        const std::vector<ShopCard> cards = land_cards(g);
        if (cards.empty()) break;
        // The cost is asked for again before each purchase, so the coins suffice even if the last
        // one raised it.
        Staging::coins(g) = g.chunk_cost() + 1;
        ASSERT_TRUE(g.buy_chunk(cards.front().chunk));
    }
    EXPECT_TRUE(land_cards(g).empty());
}

TEST_F(ShopTest, TheTabIsRememberedAndMoneyRefillsWithoutClosing) {
    Game& g = game();
    Staging::coins(g) = 0;
    hud().refresh_top();
    tap("build");
    ASSERT_TRUE(hud().shop().open());
    EXPECT_EQ(hud().shop().tab(), "house");
    EXPECT_EQ(card(hud().shop().cards(), "casita").price_color, RED);
    Staging::coins(g) = 1'000'000;
    // The coins were changed through Staging, so the test emits the signal itself. The open shop
    // has to refill its cards from it, keeping its tab and staying open.
    g.stats_changed.emit();
    EXPECT_TRUE(hud().shop().open());
    EXPECT_EQ(card(hud().shop().cards(), "casita").price_color, TEXT);
    // A tab other than the starting one is chosen, so finding it after closing and reopening
    // proves that it was remembered.
    hud().shop().set_tab("deco");
    hud().toggle_shop();
    EXPECT_FALSE(hud().shop().open());
    hud().toggle_shop();
    EXPECT_EQ(hud().shop().tab(), "deco");
}

// Presses on the casita card that travel `dx`, `dy` pixels before release: only sideways
// travel makes a scroll of the card row, so a finger's vertical wobble still opens the card.
TEST_F(ShopTest, ACardPressOfFifteenPixelsSidewaysScrollsAndBuysNothing) {
    // The limit is 15 pixels of sideways travel: 14 still places and 15 scrolls. Vertical travel
    // alone never counts, even at 40, but it does not excuse sideways travel either, so 15 by 15
    // scrolls.
    const struct {
        float dx, dy;
        bool places;
    } cases[] = {{15.0f, 0.0f, false}, {40.0f, 0.0f, false}, {14.0f, 0.0f, true},
                 {0.0f, 0.0f, true},   {5.0f, 20.0f, true},  {0.0f, 40.0f, true},
                 {15.0f, 15.0f, false}};
    Staging::coins(game()) = 1'000'000;
    for (const auto& c : cases) {
        // A case that places leaves the city in Place mode with the shop shut. The mode is
        // cancelled and the shop reopened so that each case starts alike.
        town_->city->interaction().cancel_mode();
        town_->frames(2);
        if (!hud().shop().open()) hud().toggle_shop();
        hud().shop().set_tab("house");
        town_->frames(2);
        const Toolkit::Control* k = nullptr;
        for (const Toolkit::Control& ctl : ui_.controls())
            if (ctl.label == tr("Casita")) k = &ctl;
        ASSERT_NE(k, nullptr);
        const ImVec2 at{(k->min.x + k->max.x) * 0.5f, (k->min.y + k->max.y) * 0.5f};
        press(at, c.dx, c.dy);
        EXPECT_EQ(town_->city->interaction().mode() == world::Mode::Place, c.places)
            << c.dx << ", " << c.dy;
        // The two outcomes are opposites: starting to place closes the shop, while a scroll leaves
        // it open.
        EXPECT_EQ(hud().shop().open(), !c.places) << c.dx << ", " << c.dy;
    }
}

// A locked card is still drawn as a control that can be pressed. Its tap ends in a toast with the
// required level, and neither the interaction mode nor the open shop changes.
TEST_F(ShopTest, ALockedCardToastsItsLevelAndStartsNothing) {
    Staging::level(game()) = 1;
    hud().toggle_shop();
    hud().shop().set_tab("landmark");
    town_->frames(2);
    const std::string name = tr(catalog::item("casa_vicens").name.c_str());
    const Toolkit::Control* k = nullptr;
    for (const Toolkit::Control& ctl : ui_.controls())
        if (ctl.label == name) k = &ctl;
    ASSERT_NE(k, nullptr);
    press({(k->min.x + k->max.x) * 0.5f, (k->min.y + k->max.y) * 0.5f});
    EXPECT_EQ(hud().toast_label().text(), strf(tr("Necesitas nivel %d"), 10));
    EXPECT_EQ(town_->city->interaction().mode(), world::Mode::None);
    EXPECT_TRUE(hud().shop().open());
}

// Without a renderer (headless) there are no pictures and the shop still works.
TEST_F(ShopTest, WithoutARendererThereAreNoThumbnails) {
    EXPECT_EQ(hud().thumbs(), nullptr);
    hud().toggle_shop();
    town_->frames(3);
    EXPECT_TRUE(hud().shop().open());
    EXPECT_FALSE(hud().shop().cards().empty());
}

class ThumbTest : public RenderedHudFixture {
  protected:
    void SetUp() override {
        // SDL picks its video driver when video starts, so this has to come before the fixture's
        // set-up. The final 0 keeps a driver already chosen in the environment.
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        HudFixture::SetUp();
    }
};

// Mean absolute difference of two pictures per channel, 0-255.
double difference(const render::Image& a, const render::Image& b) {
    // Pictures of different sizes cannot be compared byte by byte, so they count as the greatest
    // possible difference.
    if (a.width != b.width || a.height != b.height) return 255.0;
    double sum = 0.0;
    // The bytes are widened to int so that the subtraction can go negative before abs(). Alpha is
    // averaged with the colours: one channel of four off by 8 everywhere gives 2.
    for (std::size_t i = 0; i < a.rgba.size(); ++i)
        sum += std::abs(static_cast<int>(a.rgba[i]) - static_cast<int>(b.rgba[i]));
    return sum / static_cast<double>(a.rgba.size());
}

TEST_F(ThumbTest, EveryItemForSaleGetsOnePictureThatMatchesItsModel) {
    Thumbnails* th = hud().thumbs();
    ASSERT_NE(th, nullptr);
    std::size_t for_sale = 0;
    for (const std::string& tab : catalog::TABS) for_sale += catalog::ids_in(tab).size();
    EXPECT_EQ(th->queued(), for_sale);
    // Pictures finished before the signal is connected will not appear in ready, so they are
    // counted here and added to the total later.
    const std::size_t before = th->count();  // the fixture's first frames have begun
    std::vector<std::string> ready;
    Connection link =
        th->ready_thumb.connect([&](const std::string& id, unsigned) { ready.push_back(id); });
    // Opened before the pictures exist: the cards fill in as they arrive, without a refill.
    hud().toggle_shop();
    int frames = 0;
    // The limit on frames turns a queue that never finishes into a failed check instead of a hang.
    while (!th->done() && frames < 2000) {
        town_->frames(1);
        ++frames;
    }
    EXPECT_TRUE(th->done());
    EXPECT_EQ(before + ready.size(), for_sale);
    for (const std::string& id : th->queue())
        if (!th->get_thumb(id)) ADD_FAILURE() << id << " has no picture";
    EXPECT_EQ(th->count(), for_sale);
    // Each item may take FRAMES_PER_ITEM frames at most, with two frames of slack for the whole
    // queue.
    EXPECT_LE(frames, static_cast<int>(for_sale) * Thumbnails::FRAMES_PER_ITEM + 2);
    for (const std::string& id : ready) EXPECT_NE(th->get_thumb(id), 0u) << id;
    // Zero is never the name of a GL texture, so it can mean that there is no picture.
    EXPECT_EQ(th->get_thumb("not_for_sale"), 0u);

    // The casita's picture is the casita drawn directly in the same light.
    render::Stage direct;
    // The reference uses the thumbnails' own light, pose, size and number of frames, so that any
    // difference lies in how the picture was made and stored.
    Thumbnails::light(direct);
    ASSERT_TRUE(Thumbnails::pose(direct, town_->models, game(), "casita"));
    const render::Image want =
        direct.shoot(*renderer_, Thumbnails::SIZE, Thumbnails::SIZE, Thumbnails::FRAMES_PER_ITEM);
    render::Image got;
    got.width = got.height = Thumbnails::SIZE;
    got.rgba.resize(static_cast<std::size_t>(Thumbnails::SIZE) * Thumbnails::SIZE * 4);
    // GLES has no call to read a texture back, so the texture is attached to a temporary
    // framebuffer and read from there, which works on desktop GL too.
    GLuint fbo = 0;
    glGenFramebuffers(1, &fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D,
                           th->get_thumb("casita"), 0);
    glReadPixels(0, 0, Thumbnails::SIZE, Thumbnails::SIZE, GL_RGBA, GL_UNSIGNED_BYTE,
                 got.rgba.data());
    // The default framebuffer is bound again before the temporary one is deleted.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glDeleteFramebuffers(1, &fbo);
    // RenderTarget::read gives the top row first; the raw texture is bottom-up.
    render::Image flipped = got;
    const std::size_t row = static_cast<std::size_t>(Thumbnails::SIZE) * 4;
    // Row y goes to row SIZE - 1 - y, so the first row read ends up last, and both pictures then
    // start at the top.
    for (int y = 0; y < Thumbnails::SIZE; ++y)
        std::copy_n(got.rgba.begin() + static_cast<long>(y * row), row,
                    flipped.rgba.begin() + static_cast<long>((Thumbnails::SIZE - 1 - y) * row));
    EXPECT_LT(difference(flipped, want), 2.0);
    // Not an empty picture: the house covers a good part of it.
    int opaque = 0;
    // Starting at 3 and stepping by 4 visits the alpha bytes alone. More than an eighth of the
    // pixels must be over half opaque, or two blank pictures could pass the comparison above.
    for (std::size_t i = 3; i < want.rgba.size(); i += 4) opaque += want.rgba[i] > 128;
    EXPECT_GT(opaque, Thumbnails::SIZE * Thumbnails::SIZE / 8);
}

TEST_F(ThumbTest, TheViewerClampsPitchAndZoomAndSpinsAfterAPause) {
    hud().show_model("casita", 0);
    ModelViewer* v = hud().viewer();
    ASSERT_NE(v, nullptr);
    EXPECT_TRUE(hud().blocking());
    EXPECT_EQ(v->title(), tr("Casita"));
    const float open_dist = v->dist();
    const struct {
        float dx, dy;
        float pitch;
    } turns[] = {{0, 1000, ModelViewer::PITCH_MAX}, {0, -1000, ModelViewer::PITCH_MIN}};
    // A turn of 1000 goes far past either end of the range, so the pitch must stop exactly on its
    // limit.
    for (const auto& t : turns) {
        v->turn(t.dx, t.dy);
        EXPECT_FLOAT_EQ(v->pitch(), t.pitch);
    }
    // Forty halvings or doublings overshoot any sensible range, so the distance must rest on its
    // limit. Factors below one move closer.
    for (int i = 0; i < 40; ++i) v->zoom(0.5f);
    EXPECT_FLOAT_EQ(v->dist(), v->min_dist());
    for (int i = 0; i < 40; ++i) v->zoom(2.0f);
    EXPECT_FLOAT_EQ(v->dist(), v->max_dist());
    EXPECT_NEAR(v->max_dist(), open_dist * 3.0f, 1e-3f);
    // Auto-spin waits 1.5 s after the last manual move.
    v->turn(10.0f, 0.0f);
    const float yaw = v->yaw();
    // The first step ends at 1.4 s, inside the pause, so the yaw must not move at all. The next
    // brings the total to 1.6 s, just past it.
    v->update(1.4f);
    EXPECT_FLOAT_EQ(v->yaw(), yaw);
    v->update(0.2f);
    EXPECT_GT(v->yaw(), yaw);
    // The upgrade level shows in the title.
    hud().show_model("sagrada_familia", 5);
    // The viewer is fetched again after the second show_model() instead of using v, which was
    // taken for the first model.
    EXPECT_EQ(hud().viewer()->title(), tr(catalog::item("sagrada_familia").name.c_str()) +
                                           std::string("   ") + strf(tr("Mejora %d/%d"), 5, 5));
    town_->frames(2);
    ASSERT_TRUE(static_cast<bool>(hud().viewer()));
    town_->frames(1);
}

TEST_F(ThumbTest, TheViewerOpensWithTheModelAndItsDiscInSightUnderTheHeadRow) {
    // The head row takes a button's height and 24 pixels; everything tested must be drawn below
    // it.
    const float head = BTN_H + 24.0f, w = 1280.0f, h = 720.0f;
    for (const char* id : {"sagrada_familia", "casita", "carretera"}) {
        hud().show_model(id, 5);
        town_->frames(1);
        ModelViewer* v = hud().viewer();
        ASSERT_NE(v, nullptr);
        const render::Node& root = v->stage().scene.root();
        // The root's first child is the model alone, while the root's bounds also take in the disc
        // beneath it, so the wider box gives the disc's centre and radius.
        const auto model = models::bounds(*root.children().front());
        const auto disc = models::bounds(root);
        ASSERT_TRUE(model && disc) << id;
        const render::Camera& cam = v->stage().camera;
        const glm::mat4 m = cam.projection(w / h) * cam.view();
        const glm::vec3 c = (disc->first + disc->second) * 0.5f;
        const float r = (disc->second.x - disc->first.x) * 0.5f;
        // The first point is the middle of the model's top, the part likeliest to run under the
        // head row.
        std::vector<glm::vec3> points{{(model->first.x + model->second.x) * 0.5f, model->second.y,
                                       (model->first.z + model->second.z) * 0.5f}};
        // Sixteen points, 22.5 degrees apart, trace the disc's rim at the lowest height of the
        // scene.
        for (int i = 0; i < 16; ++i) {
            const float a = 6.2832f * static_cast<float>(i) / 16.0f;
            points.push_back({c.x + r * std::cos(a), disc->first.y, c.z + r * std::sin(a)});
        }
        for (const glm::vec3& p : points) {
            const glm::vec4 q = m * glm::vec4(p, 1.0f);
            // Dividing by w gives coordinates from -1 to 1, which are then mapped to pixels with y
            // turned over: 1 at the top becomes 0 and -1 at the bottom becomes 720.
            const float x = (q.x / q.w * 0.5f + 0.5f) * w, y = (0.5f - q.y / q.w * 0.5f) * h;
            EXPECT_GT(y, head) << id << ": (" << p.x << ", " << p.y << ", " << p.z << ")";
            EXPECT_LT(y, h) << id;
            EXPECT_GT(x, 0.0f) << id;
            EXPECT_LT(x, w) << id;
        }
    }
}

TEST_F(ThumbTest, APinchZoomsOnlyWhenBothFingerGapsExceedTenPixels) {
    hud().show_model("casita", 0);
    ModelViewer* v = hud().viewer();
    ASSERT_NE(v, nullptr);
    const ImVec2 screen{1280.0f, 720.0f};
    // SDL gives finger positions as fractions of the window, so pixels are divided by the screen
    // size; watch() gets the same size to turn them back.
    auto finger = [&](Uint32 type, int id, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.fingerId = id;
        e.tfinger.x = x / screen.x;
        e.tfinger.y = y / screen.y;
        v->watch(e, screen);
    };
    // A gap of 8 at the start or of 6 at the end is enough to rule out a zoom, however far the
    // fingers travel.
    const struct {
        float from_gap, to_gap;
        bool zooms;
    } cases[] = {{100, 200, true}, {100, 50, true}, {8, 200, false}, {100, 6, false}};
    for (const auto& c : cases) {
        // Zooms carry over from case to case, so each is measured from the distance it starts
        // with.
        const float d = v->dist();
        finger(SDL_FINGERDOWN, 1, 600, 400);
        finger(SDL_FINGERDOWN, 2, 600 + c.from_gap, 400);
        finger(SDL_FINGERMOTION, 2, 600 + c.to_gap, 400);
        // Both fingers are lifted, or the next case would begin with one still down.
        finger(SDL_FINGERUP, 2, 600 + c.to_gap, 400);
        finger(SDL_FINGERUP, 1, 600, 400);
        if (c.zooms) {
            EXPECT_NE(v->dist(), d) << c.from_gap << " -> " << c.to_gap;
        } else {
            EXPECT_FLOAT_EQ(v->dist(), d) << c.from_gap << " -> " << c.to_gap;
        }
        if (c.zooms) {
            // Spreading the fingers brings the camera closer: from 100 to 200 the distance must
            // fall, from 100 to 50 it must grow.
            EXPECT_EQ(v->dist() < d, c.to_gap > c.from_gap);
        }
    }
}

}  // namespace
}  // namespace tevra::ui
