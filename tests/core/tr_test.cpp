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
    std::string out(28 + 16 * n, '\0');
    auto put = [&](std::size_t off, std::uint32_t v) { std::memcpy(out.data() + off, &v, 4); };
    put(0, 0x950412de);
    put(8, n);
    put(12, 28);
    put(16, 28 + 8 * n);
    for (std::uint32_t i = 0; i < n; ++i) {
        put(28 + 8 * i, static_cast<std::uint32_t>(pairs[i].first.size()));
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
    EXPECT_EQ(strf(tr("%d monedas"), 3), "3 monedas");
    EXPECT_EQ(strf(tr("Nivel %d"), 4), "Level 4");
    EXPECT_EQ(mismatched_translations(), std::vector<std::string>{"%d monedas"});
    set_locale("es");
}

TEST(Translation, ShippedCataloguesKeepEveryPlaceholder) {
    for (const char* code : {"en", "ca"}) {
        ASSERT_EQ(set_locale(code), code);
        EXPECT_STRNE(tr("Casas"), "Casas") << "no " << code << " catalogue loaded";
        EXPECT_TRUE(mismatched_translations().empty())
            << code << ": " << ::testing::PrintToString(mismatched_translations());
    }
    set_locale("es");
}
