#include "core/tr.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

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
