/*
 * Runs the translation layer on small catalogues built in memory and on the shipped ones. mo_image
 * lays out pairs of texts as a .mo image, load_catalogue_image or set_locale makes a catalogue
 * current, and tr and trn then look texts up in it. The current catalogue is shared by the whole
 * process, so a lookup depends on the last load, and several tests end by setting es again. A
 * translation that reads other arguments than its source gives way to the source text.
 */
#include "core/tr.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "core/format.h"

using namespace tevra;

namespace {
// A minimal little-endian .mo image holding the given pairs.
std::string mo_image(const std::vector<std::pair<std::string, std::string>>& pairs) {
    const std::uint32_t n = static_cast<std::uint32_t>(pairs.size());
    // A 28-byte header is followed by two tables of n entries, 8 bytes each (length, offset),
    // first for the sources and then for the translations. With n = 2 the tables take 32 bytes and
    // the first string starts at byte 60.
    std::string out(28 + 16 * n, '\0');
    // Takes out.data() anew on each call, because appending strings can move the buffer.
    auto put = [&](std::size_t off, std::uint32_t v) { std::memcpy(out.data() + off, &v, 4); };
    put(0, 0x950412de);
    put(8, n);
    put(12, 28);
    put(16, 28 + 8 * n);
    for (std::uint32_t i = 0; i < n; ++i) {
        put(28 + 8 * i, static_cast<std::uint32_t>(pairs[i].first.size()));
        // The offset is the size before the string is appended, so this must come first. The
        // stored length leaves out the closing NUL.
        put(28 + 8 * i + 4, static_cast<std::uint32_t>(out.size()));
        out += pairs[i].first + '\0';
    }
    for (std::uint32_t i = 0; i < n; ++i) {
        put(28 + 8 * n + 8 * i, static_cast<std::uint32_t>(pairs[i].second.size()));
        put(28 + 8 * n + 8 * i + 4, static_cast<std::uint32_t>(out.size()));
        out += pairs[i].second + '\0';
    }
    return out;
}
}  // namespace

TEST(Translation, LooksUpAndFallsBackToSource) {
    ASSERT_TRUE(load_catalogue_image(mo_image({{"Casas", "Houses"}, {"%d monedas", "%d coins"}})));
    EXPECT_STREQ(tr("Casas"), "Houses");
    EXPECT_EQ(tr(std::string("%d monedas")), "%d coins");
    EXPECT_STREQ(tr("Negocios"), "Negocios");
}

TEST(Translation, RejectsGarbageAndUnknownLocales) {
    EXPECT_FALSE(load_catalogue_image("not a catalogue at all, clearly"));
    EXPECT_STREQ(tr("Casas"), "Casas");
    // The return value is the locale that took effect, here the Spanish fallback.
    EXPECT_EQ(set_locale("xx"), "es");
    set_system_locale("ca_ES.UTF-8");
    EXPECT_EQ(set_locale(""), "ca");
    EXPECT_EQ(set_locale("es"), "es");
}

TEST(Translation, FormatsMustReadTheSameArguments) {
    struct Case {
        const char* source;
        const char* translation;
        bool agree;
    };
    // What must agree is the type and order of the arguments read. Precision digits and flags may
    // differ (%.0f and %.1f), and %% reads nothing, but %.*f takes an extra int for its precision
    // and so does not match %.2f.
    const Case cases[] = {
        {"%d monedas", "%d coins", true},
        {"Tiempo real %s -> %s (%.0f °C)", "Live %s -> %s (%.1f °C)", true},
        {"Resolución 3D: %d %% (%.0f FPS)", "3D resolution: %d %% (%.0f FPS)", true},
        {"%+d s", "%+i s", true},
        {"%d monedas", "%s coins", false},
        {"%s y %d", "%d and %s", false},
        {"%d de %d", "%d", false},
        {"Casas", "Houses %s", false},
        {"Casas", "100 %", false},
        {"%d %%", "%d %", false},
        {"%.*f", "%.*f", true},
        {"%.*f", "%.2f", false},
        // Not a format: never filled, so any wording is safe.
        {"un 40 %, pero", "40 %, but", true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(formats_agree(c.source, c.translation), c.agree)
            << c.source << " / " << c.translation;
    }
}

TEST(Translation, MismatchedFormatShowsTheSourceText) {
    ASSERT_TRUE(load_catalogue_image(
        mo_image({{"Casas", "Houses"}, {"%d monedas", "%s coins"}, {"Nivel %d", "Level %d"}})));
    EXPECT_STREQ(tr("%d monedas"), "%d monedas");
    // Filling the refused "%s coins" with 3 would read an int as a pointer.
    EXPECT_EQ(strf(tr("%d monedas"), 3), "3 monedas");
    EXPECT_EQ(strf(tr("Nivel %d"), 4), "Level 4");
    EXPECT_EQ(mismatched_translations(), std::vector<std::string>{"%d monedas"});
    set_locale("es");
}

TEST(Translation, ShippedCataloguesKeepEveryPlaceholder) {
    for (const char* code : {"en", "ca"}) {
        ASSERT_EQ(set_locale(code), code);
        // A catalogue that failed to load has no mismatches and would pass the check below, so a
        // real translation is asked for first.
        EXPECT_STRNE(tr("Casas"), "Casas") << "no " << code << " catalogue loaded";
        EXPECT_TRUE(mismatched_translations().empty())
            << code << ": " << ::testing::PrintToString(mismatched_translations());
    }
    set_locale("es");
}

TEST(Translation, PluralRulesOfTheHeader) {
    struct Case {
        const char* rule;
        long long n;
        int form;
    };
    // A rule that cannot be parsed or divides by zero gives -1. In the Polish rule 22 ends in 2
    // and 22 % 100 is at least 20, so it takes form 1; 12 also ends in 2, but 12 % 100 lies
    // between 10 and 19, so it takes form 2.
    const Case cases[] = {
        {"(n != 1)", 0, 1},
        {"(n != 1)", 1, 0},
        {"(n != 1)", 2, 1},
        {"n>1", 1, 0},
        {"n>1", 0, 0},
        {"n==1 ? 0 : n==2 ? 1 : 2", 2, 1},
        {"n==1 ? 0 : n==2 ? 1 : 2", 7, 2},
        // Polish: three forms by the last digits.
        {"(n==1 ? 0 : n%10>=2 && n%10<=4 && (n%100<10 || n%100>=20) ? 1 : 2)", 22, 1},
        {"(n==1 ? 0 : n%10>=2 && n%10<=4 && (n%100<10 || n%100>=20) ? 1 : 2)", 12, 2},
        {"(n==1 ? 0 : n%10>=2 && n%10<=4 && (n%100<10 || n%100>=20) ? 1 : 2)", 1, 0},
        {"0", 5, 0},
        {"!(n == 1)", 1, 0},
        {"n % 0", 3, -1},
        {"n !! 1", 3, -1},
        {"(n != 1", 3, -1},
        {"", 3, -1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(plural_index(c.rule, c.n), c.form) << c.rule << " n=" << c.n;
}

TEST(Translation, CountedTextsPickTheirForm) {
    const std::string header =
        "Content-Type: text/plain; charset=UTF-8\nPlural-Forms: nplurals=3; plural=n==1 ? 0 : "
        "n==2 ? 1 : 2;\n";
    // Singular and plural are joined by a NUL to form the key. Adding the NUL as a char keeps it,
    // where a single literal would be cut there.
    const std::string key = std::string("%d casa") + '\0' + "%d casas";
    ASSERT_TRUE(load_catalogue_image(
        mo_image({{"", header},
                  {key, std::string("%d house") + '\0' + "%d houses (two)" + '\0' + "%d houses"},
                  {std::string("%d dato") + '\0' + "%d datos",
                   std::string("%s value") + '\0' + "%d values"}})));
    EXPECT_STREQ(trn("%d casa", "%d casas", 1), "%d house");
    EXPECT_STREQ(trn("%d casa", "%d casas", 2), "%d houses (two)");
    EXPECT_STREQ(trn("%d casa", "%d casas", 0), "%d houses");
    // A form reading other arguments is refused as a whole; the Spanish forms serve.
    EXPECT_STREQ(trn("%d dato", "%d datos", 1), "%d dato");
    EXPECT_STREQ(trn("%d dato", "%d datos", 3), "%d datos");
    // A refused counted text is listed under its singular.
    EXPECT_EQ(mismatched_translations(), std::vector<std::string>{"%d dato"});
    // Untranslated counted texts follow the Spanish rule.
    EXPECT_STREQ(trn("%d calle", "%d calles", 1), "%d calle");
    EXPECT_STREQ(trn("%d calle", "%d calles", 0), "%d calles");
    set_locale("es");
    EXPECT_STREQ(trn("%d casa", "%d casas", 2), "%d casas");
}

TEST(Translation, ShippedCataloguesCountInEveryLanguage) {
    struct Case {
        const char* code;
        long long n;
        const char* text;
    };
    const Case cases[] = {
        {"es", 1, "Acelerar (1 Moreneta)"},  {"es", 2, "Acelerar (2 Morenetes)"},
        {"en", 1, "Speed up (1 Moreneta)"},  {"en", 3, "Speed up (3 Morenetes)"},
        {"ca", 1, "Accelerar (1 Moreneta)"}, {"ca", 0, "Accelerar (0 Morenetes)"},
    };
    for (const auto& c : cases) {
        ASSERT_EQ(set_locale(c.code), c.code);
        // The count is passed twice: trn picks the form by it and strf writes it into the
        // placeholder.
        EXPECT_EQ(strf(trn("Acelerar (%d Moreneta)", "Acelerar (%d Morenetes)", c.n), c.n), c.text);
    }
    ASSERT_EQ(set_locale("en"), "en");
    EXPECT_EQ(strf(trn("%d contrato firmado", "%d contratos firmados", 1), 1), "1 contract signed");
    set_locale("es");
}
