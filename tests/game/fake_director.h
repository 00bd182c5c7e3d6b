#pragma once
// A director that only answers with the weather and happiness term a test sets, and the
// starting town read through it.
#include <string>

#include "game/game.h"
#include "rules_fixture.h"

namespace tevra::testing {

class FakeDirector final : public DirectorLink {
  public:
    WeatherId weather_id = WeatherId::Sun;
    double mod = 0.0;

    WeatherId weather() const override { return weather_id; }
    double happiness_mod() const override { return mod; }
    nlohmann::json to_dict() const override { return nlohmann::json::object(); }
    void from_dict(const nlohmann::json&) override {}
    void reset() override {}
};

// The starting town read through a fake director.
class DirectorRulesTest : public RulesTest {
  protected:
    void SetUp() override {
        RulesTest::SetUp();
        g().director = &director;
    }
    void TearDown() override {
        g().director = nullptr;
        RulesTest::TearDown();
    }
    FakeDirector director;
};

}  // namespace tevra::testing
