// The squatters event: which house it takes, the tenant with a fake contract, and what is left
// of the rent.
#include <gtest/gtest.h>

#include <algorithm>

#include "director_fixture.h"

using namespace tevra;
using namespace tevra::testing;

namespace {

constexpr int HOME = 2;  // the starting casita, on its first contract

class SquattersEvent : public DirectorTest {
  protected:
    void SetUp() override {
        DirectorTest::SetUp();
        Staging::level(g()) = 5;
        Staging::coins(g()) = 100000;
        ASSERT_EQ(g().state_of(*g().get(HOME)), BuildingState::Working);
    }
    void rent(const std::vector<int>& uids) {
        for (int uid : uids) ASSERT_TRUE(g().start_contract(uid, 0)) << uid;
    }
};

TEST_F(SquattersEvent, ATenantWithAFakeContractIsASquatterAndTheRentIsLost) {
    const std::vector<int> houses = linked_houses(3);
    rent(houses);
    // Only rented candidates: they weigh 0.05 each instead of the 0.4 of an empty house.
    EXPECT_NEAR(weight("ocupas"), 4 * 0.05 + 1.5 * g().crime_total(), 1e-9);
    const long long coins = g().coins();
    const double t = g().now();

    const EventInfo info = d().trigger("ocupas");
    ASSERT_NE(info.target, 0);
    const int uid = info.target;
    EXPECT_TRUE(uid == HOME || std::count(houses.begin(), houses.end(), uid) == 1);
    EXPECT_TRUE(info.fake);
    EXPECT_EQ(info.squatted, std::vector<int>{uid});
    EXPECT_EQ(info.extra,
              "El inquilino de Casita tenía un contrato falso: es un ocupa y no pagará el "
              "alquiler. Tócala para desalojarla.");
    EXPECT_EQ(started, std::vector<std::string>{"ocupas"});

    const Building& b = *g().get(uid);
    EXPECT_EQ(g().state_of(b), BuildingState::Squatted);
    EXPECT_EQ(b.contract, -1);
    EXPECT_EQ(b.ready_at, 0.0);
    EXPECT_EQ(b.squat_at, t);
    // A casita is humble housing: its squatters' wiring is set to go off after a day.
    EXPECT_GE(b.boom_at, t + 86400.0);
    EXPECT_LE(b.boom_at, t + 86400.0 + 43200.0);
    EXPECT_EQ(g().stat("squats"), 1.0);
    EXPECT_EQ(g().coins(), coins);
    EXPECT_EQ(g().squatted_count(), 1);
    EXPECT_FALSE(d().last_good);
    EXPECT_NE(d().mood(), Mood::Scared);  // squatters are not one of the scary events

    // When the other contracts are done, the squatted house has nothing to collect.
    clock.advance(catalog::CONTRACTS[0].secs + 1.0);
    const std::vector<int> ready = g().collectable();
    EXPECT_EQ(std::count(ready.begin(), ready.end(), uid), 0);
    EXPECT_EQ(ready.size(), 3u);
    EXPECT_FALSE(g().collect(uid).has_value());

    const std::vector<std::string> advice = d().advice();
    EXPECT_EQ(std::count(advice.begin(), advice.end(),
                         "Tienes 1 casa con ocupas: el juicio es barato pero tarda horas; "
                         "Desokupa es caro pero los saca en minutos."),
              1);
}

TEST_F(SquattersEvent, EmptyHousesAreTakenThreeTimesInFour) {
    const int empty = linked_houses(1)[0];
    int fakes = 0;
    constexpr int ROUNDS = 400;
    for (int i = 0; i < ROUNDS; ++i) {
        const EventInfo info = d().trigger("ocupas");
        const int uid = info.target;
        const bool fake = info.fake;
        EXPECT_EQ(uid, fake ? HOME : empty);
        if (!fake) {
            EXPECT_EQ(info.extra, "Han ocupado: Casita. Tócala para desalojarla.");
        }
        // Squatters gone; the tenant of the rented house signs again.
        g().get(uid)->clear_squat();
        if (fake) rent({HOME});
        fakes += fake;
    }
    EXPECT_GT(fakes, ROUNDS * 0.18);
    EXPECT_LT(fakes, ROUNDS * 0.32);
}

TEST_F(SquattersEvent, WithoutCandidatesTheEventIsStillAnnounced) {
    ASSERT_TRUE(g().damage(HOME));
    EXPECT_EQ(weight("ocupas"), 0.0);
    const EventInfo info = d().trigger("ocupas");
    EXPECT_EQ(info.extra, "");
    EXPECT_EQ(info.target, 0);
    EXPECT_EQ(g().squatted_count(), 0);
    EXPECT_EQ(d().history.size(), 1u);
    EXPECT_EQ(d().calm_since, g().now());
    EXPECT_FALSE(d().last_good);
}

}  // namespace
