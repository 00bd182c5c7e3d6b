/*
 * Runs parse_form over tables of bodies: good ones must decode to exactly the expected fields, bad
 * ones must give no value instead of a partial result.
 */
#include "form.h"

#include <gtest/gtest.h>

using tevra::server::Fields;
using tevra::server::parse_form;

TEST(Form, DecodesPairs) {
    struct Case {
        const char* body;
        Fields want;
    };
    const std::vector<Case> cases = {
        {"", {}},
        {"a=save&id=123", {{"a", "save"}, {"id", "123"}}},
        {"data=TEVRA1%3AAB%2B%2F%3D&x=a+b", {{"data", "TEVRA1:AB+/="}, {"x", "a b"}}},
        {"flag&&b=", {{"flag", ""}, {"b", ""}}},
        {"k=%41%6a", {{"k", "Aj"}}},
    };
    for (const Case& c : cases) EXPECT_EQ(parse_form(c.body), c.want) << c.body;
}

TEST(Form, RefusesWhatOurClientNeverSends) {
    for (const char* body : {"a=1&a=2", "a=%", "a=%4", "a=%G1", "=1", "%zz=1"}) {
        EXPECT_FALSE(parse_form(body).has_value()) << body;
    }
    // The second argument caps the number of pairs: a third pair refuses the whole body, while
    // exactly two still pass.
    EXPECT_FALSE(parse_form("a=1&b=2&c=3", 2).has_value());
    EXPECT_TRUE(parse_form("a=1&b=2", 2).has_value());
}
