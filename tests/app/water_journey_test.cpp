// A grown town's afternoon on the water and on foot, played through the real game: a river
// painted beside a finished sports harbour brings boats, and a walk down the main street
// from the walker's eye ends with Escape back over the town.
#include <gtest/gtest.h>

#include "core/tr.h"
#include "game/staging.h"
#include "player.h"

using namespace tevra;
using namespace tevra::testkit;

namespace {

Tile at(int dx, int dz) {
    return {ORIGIN.x + dx, ORIGIN.z + dz};
}

}  // namespace

TEST(WaterJourney, BoatsOnAPaintedRiverAndAWalk) {
    Player p;
    ASSERT_TRUE(p.start());
    p.skip_welcome();
    Game& g = p.game();
    world::City& city = p.city();
    // A town grown enough for rivers, with a sports harbour finished south of the main street.
    Staging::level(g) = 10;
    Staging::coins(g) = 5'000'000;
    const int marina = Staging::place(g, "puerto_deportivo", at(16, 23).x, at(16, 23).z, 0, true);
    ASSERT_NE(marina, 0);
    EXPECT_FALSE(g.works(*g.get(marina))) << "no water yet";
    p.wait(5.0);
    EXPECT_TRUE(city.boats->boats().empty());

    // The river is painted along the harbour's south side.
    city.interaction().start_place("rio");
    ASSERT_EQ(city.interaction().mode(), world::Mode::Road);
    const Tile from = at(14, 26), to = at(21, 26);
    p.drag(p.tile_px(from), p.tile_px(to));
    for (int x = from.x; x <= to.x; ++x) ASSERT_TRUE(g.water.contains({x, from.z})) << x;
    ASSERT_TRUE(p.press("Listo"));
    EXPECT_TRUE(g.works(*g.get(marina)));

    // Within a few re-targetings: two rowing boats for eight tiles of water, and the
    // harbour's jet ski, sailboat and yacht, all afloat on the new river.
    p.wait(12.0);
    using K = world::BoatKind;
    EXPECT_EQ(city.boats->count(K::Barca), 2);
    for (const K k : {K::Moto, K::Velero, K::Yate}) EXPECT_EQ(city.boats->count(k), 1);
    for (const world::Boat& b : city.boats->boats()) {
        EXPECT_EQ(b.from.z, from.z);
        EXPECT_EQ(b.to.z, from.z);
    }

    // A walk: the eye stands on a street, a thumb pushing the stick up walks, Escape comes
    // back.
    ASSERT_TRUE(p.press(tr("Pasear")));
    ASSERT_EQ(city.interaction().mode(), world::Mode::Walk);
    const world::Walker& w = *city.interaction().walker();
    EXPECT_TRUE(g.roads.contains(
        {static_cast<int>(w.position.x / TILE), static_cast<int>(w.position.z / TILE)}));
    EXPECT_EQ(&city.camera(), &w.cam);
    EXPECT_NEAR(w.cam.position.y - w.position.y, world::Walker::EYE * world::Walker::SCALE, 0.05f);
    const glm::vec3 start = w.position;
    const glm::vec2 thumb{200.0f, 560.0f};
    p.finger_down(0, thumb);
    p.finger_move(0, thumb - glm::vec2(0.0f, 120.0f));
    p.frames(60);
    p.finger_up(0, thumb - glm::vec2(0.0f, 120.0f));
    EXPECT_GT(glm::distance(start, w.position), 1.0f);
    p.key(SDLK_ESCAPE);
    EXPECT_EQ(city.interaction().mode(), world::Mode::None);
    EXPECT_EQ(&city.camera(), &city.rig.cam);
}
