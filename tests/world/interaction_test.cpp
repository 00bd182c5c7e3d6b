// The interaction modes through SDL events as the HUD hands them on: tap versus drag, the
// right button, fingers, the ghost, painting, the brush, the scene's keys and taps by mode.
#include <gtest/gtest.h>

#include <functional>

#include "core/tr.h"
#include "data/catalog.h"
#include "game/staging.h"
#include "interaction_fixture.h"
#include "world/road_line.h"

namespace tevra::world {
namespace {

// The start tile is not part of the result. The expected tiles step along the axis with more
// distance left, x when both are equal: from (0, 0) to (-2, 2) the tie gives x, then z has 2 left
// against 1, then a new tie gives x again, and z ends it.
TEST(RoadLine, StaircasesFavourXOnTies) {
    struct Case {
        Tile from, to;
        std::vector<Tile> painted;
    };
    const Case cases[] = {
        {{0, 0}, {3, 1}, {{1, 0}, {2, 0}, {3, 0}, {3, 1}}},
        {{0, 0}, {0, 0}, {}},
        {{5, 5}, {5, 3}, {{5, 4}, {5, 3}}},
        {{0, 0}, {-2, 2}, {{-1, 0}, {-1, 1}, {-2, 1}, {-2, 2}}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(road_line(c.from, c.to), c.painted) << c.to.x << "," << c.to.z;
    // A line of 500 tiles is cut off at the limit instead of being returned whole or refused.
    EXPECT_EQ(road_line({0, 0}, {500, 0}).size(), static_cast<size_t>(ROAD_LINE_MAX));
}

// A press on the town hall that travels 14 px is a tap (selects it); 15 px is a pan.
TEST_F(InteractionTest, FourteenPixelsIsATapFifteenADrag) {
    struct Case {
        float travel;
        bool tap;
    };
    for (const Case c : {Case{14.0f, true}, Case{15.0f, false}}) {
        // Clears what the round before selected, so that the check below sees only this drag.
        city.interaction().select(0);
        const glm::vec3 goal = city.rig.target_goal();
        // Starts half the travel left of the building's middle, so press and release both fall
        // near it: for 14 px, 7 px to either side.
        const glm::vec2 from = building_px(hall()) - glm::vec2(c.travel * 0.5f, 0.0f);
        // One step only, so the whole travel reaches the scene in a single motion event.
        drag(from, from + glm::vec2(c.travel, 0.0f), SDL_BUTTON_LEFT, 1);
        EXPECT_EQ(city.interaction().selected(), c.tap ? hall() : 0) << c.travel;
        // A tap must also leave the camera's goal where it was, and a pan must not select.
        EXPECT_EQ(glm::length(city.rig.target_goal() - goal) > 0.01f, !c.tap) << c.travel;
    }
}

// The right button's limit is a pixel lower than the left one's: 13 px still cancels the mode,
// while 14 px is already a drag and keeps it.
TEST_F(InteractionTest, RightClickCancelsARightDragTurnsAndKeepsTheMode) {
    struct Case {
        float travel;
        bool cancels;
    };
    for (const Case c : {Case{13.0f, true}, Case{14.0f, false}, Case{60.0f, false}}) {
        city.interaction().start_place("casita");
        const float yaw = city.rig.yaw;
        const glm::vec2 from{400.0f, 400.0f};
        drag(from, from + glm::vec2(c.travel, 0.0f), SDL_BUTTON_RIGHT, 1);
        EXPECT_EQ(city.interaction().mode(), c.cancels ? Mode::None : Mode::Place) << c.travel;
        // The camera turns by 0.008 radians a pixel against the drag, so 60 px give -0.48. The 13
        // px case turns it too, by -0.104: the turn does not wait for the travel that makes a
        // drag.
        EXPECT_NEAR(city.rig.yaw - yaw, -0.008f * c.travel, 1e-4) << c.travel;
        // Two of the cases leave Place mode on; each round has to start without it.
        city.interaction().cancel_mode();
    }
}

// The second finger moves away from the first; under 10 px apart nothing zooms.
TEST_F(InteractionTest, TwoFingersZoomOnlyWhenTenPixelsApart) {
    struct Case {
        float from_gap, to_gap;
        bool zooms;
    };
    // The middle case ends 40 px apart but starts from 9, so the gap before the motion counts as
    // well as the one after it.
    const Case cases[] = {{8.0f, 9.5f, false}, {9.0f, 40.0f, false}, {40.0f, 80.0f, true}};
    for (const Case& c : cases) {
        const glm::vec2 a{640.0f, 360.0f};
        finger(SDL_FINGERDOWN, 0, a, true);
        // Only the first finger has a mouse copy, so the second is sent as a bare finger event.
        finger(SDL_FINGERDOWN, 1, a + glm::vec2(c.from_gap, 0.0f), false);
        const float dist = city.rig.distance;
        finger(SDL_FINGERMOTION, 1, a + glm::vec2(c.to_gap, 0.0f), false);
        EXPECT_EQ(city.rig.distance != dist, c.zooms) << c.from_gap << " " << c.to_gap;
        if (c.zooms) {
            // The distance shrinks by the ratio of the gaps: spreading from 40 to 80 px halves it
            // and brings the camera closer.
            EXPECT_NEAR(city.rig.distance, dist * c.from_gap / c.to_gap, 1e-3);
        }
        finger(SDL_FINGERUP, 1, a + glm::vec2(c.to_gap, 0.0f), false);
        finger(SDL_FINGERUP, 0, a, true);
        // The flag must fall with the last finger, or the next round would begin inside the old
        // gesture.
        EXPECT_FALSE(city.interaction().input().gesture);
    }
}

TEST_F(InteractionTest, TwoFingersTurnAndPanTheCamera) {
    const glm::vec2 a{500.0f, 360.0f}, b{700.0f, 360.0f};
    finger(SDL_FINGERDOWN, 0, a, true);
    finger(SDL_FINGERDOWN, 1, b, false);
    const float yaw = city.rig.yaw;
    const glm::vec3 goal = city.rig.target_goal();
    // The second finger goes from 200 px right of the first to 200 px below it. The gap stays 200
    // px, so this motion holds a turn but no zoom.
    finger(SDL_FINGERMOTION, 1, a + glm::vec2(0.0f, 200.0f), false);  // a quarter turn
    EXPECT_NEAR(city.rig.yaw - yaw, glm::half_pi<float>(), 1e-3);
    // The point midway between the fingers moves from (600, 360) to (500, 460), and the view is
    // panned along with the turn.
    EXPECT_GT(glm::length(city.rig.target_goal() - goal), 0.1f);
}

// After one of two fingers lifts, the other one neither pans nor taps.
TEST_F(InteractionTest, AGestureLastsUntilEveryFingerIsUp) {
    const glm::vec2 on_hall = building_px(hall());
    finger(SDL_FINGERDOWN, 0, on_hall, true);
    finger(SDL_FINGERDOWN, 1, on_hall + glm::vec2(100.0f, 0.0f), false);
    finger(SDL_FINGERUP, 1, on_hall + glm::vec2(100.0f, 0.0f), false);
    const glm::vec3 goal = city.rig.target_goal();
    // 60 px is far beyond the limit of a tap, so without the gesture this would pan. The mouse
    // copy sent with it has to be ignored too.
    finger(SDL_FINGERMOTION, 0, on_hall + glm::vec2(60.0f, 0.0f), true);
    EXPECT_EQ(city.rig.target_goal(), goal);
    // Back to where the finger went down, so that the release happens on the town hall and could
    // be mistaken for a tap on it.
    finger(SDL_FINGERMOTION, 0, on_hall, true);
    finger(SDL_FINGERUP, 0, on_hall, true);
    EXPECT_EQ(city.interaction().selected(), 0);
    EXPECT_FALSE(city.interaction().input().gesture);
    touch(on_hall);  // a fresh touch is a tap again
    EXPECT_EQ(city.interaction().selected(), hall());
}

TEST_F(InteractionTest, DraggingInsideTheGhostMovesItOutsidePans) {
    const Tile t = free_tile();
    const auto centre = [this] { return city.interaction().ghost_tile(); };
    city.interaction().start_place("arbol");
    // Put the ghost on t by a finger tap (a finger never confirms).
    touch(tile_px(t));
    ASSERT_EQ(centre(), t);
    const glm::vec3 goal = city.rig.target_goal();
    // The press lands on the ghost's own tile, so the ghost follows the pointer by two tiles and
    // the camera's goal must stay exactly equal.
    drag(tile_px(t), tile_px({t.x + 2, t.z}));
    EXPECT_EQ(centre(), (Tile{t.x + 2, t.z}));
    EXPECT_EQ(city.rig.target_goal(), goal);
    // This press is off the single tile the tree covers. The button stays down during the checks,
    // so they see the state in the middle of the pan.
    button(tile_px({t.x - 3, t.z + 3}), true);
    motion(tile_px({t.x - 3, t.z + 6}));
    EXPECT_EQ(centre(), (Tile{t.x + 2, t.z})) << "moved while panning";
    EXPECT_NE(city.rig.target_goal(), goal);
    button(tile_px({t.x - 3, t.z + 6}), false);
}

TEST_F(InteractionTest, TheGhostIsGreenWhereItFitsAndRedWhereNot) {
    const Tile t = free_tile();
    city.interaction().start_place("arbol");  // a 1 x 1 tree with a bonus area
    const int r = area_reach(catalog::item("arbol"));
    ASSERT_GT(r, 0);
    struct Case {
        Tile at;
        bool ok;
    };
    const Building& hall_b = *game->get(hall());
    for (const Case c : {Case{t, true}, Case{{hall_b.x, hall_b.z}, false}}) {
        // The ghost is moved by touch because a mouse click would place the tree where it fits and
        // end up testing something else.
        touch(tile_px(c.at));
        const Ghost& g = *city.interaction().ghost();
        EXPECT_EQ(g.ok(), c.ok);
        EXPECT_EQ(hud.ghost_moves.back(), c.ok);
        EXPECT_EQ(g.footprint().material_override,
                  c.ok ? city.interaction().markers().footprint_ok
                       : city.interaction().markers().footprint_bad);
        EXPECT_EQ(g.footprint().scale, glm::vec3(2.0f, 0.06f, 2.0f));
        ASSERT_NE(g.area(), nullptr);
        // The area reaches r tiles beyond the tree on both sides, at a scale of 2 for a tile: a
        // reach of 3 would make 7 tiles and a scale of 14.
        EXPECT_EQ(g.area()->scale, glm::vec3((1 + 2 * r) * 2.0f, 0.04f, (1 + 2 * r) * 2.0f));
        EXPECT_NEAR(g.root().position.x, (c.at.x + 0.5f) * TILE, 1e-4);
        const auto look =
            c.ok ? city.interaction().markers().ghost_ok : city.interaction().markers().ghost_bad;
        int coloured = 0;
        std::function<void(const render::Node&)> walk = [&](const render::Node& n) {
            // A mesh with the expected look adds 1 and one with another look takes off 1000, so a
            // single wrong mesh pulls the sum below zero. A model without meshes gives 0 and fails
            // as well.
            if (n.mesh) coloured += n.material_override == look ? 1 : -1000;
            for (const auto& ch : n.children()) walk(*ch);
        };
        walk(*g.model());
        EXPECT_GT(coloured, 0);
    }
}

// The ghost starts under the middle of the window where it fits there, else at the nearest
// spot it fits: the first view keeps the town beside the panels, not always under the middle.
TEST_F(InteractionTest, TheGhostStartsWhereItFits) {
    const Building& hall_b = *game->get(hall());
    struct Case {
        Tile middle;
        bool kept;
    };
    // A free tile is kept; the town hall's tile and one near the far corner of the map are not,
    // and there the ghost must turn up elsewhere.
    for (const Case c : {Case{free_tile(), true}, Case{{hall_b.x, hall_b.z}, false},
                         Case{{MAP - 4, MAP - 4}, false}}) {
        city.rig.focus({(c.middle.x + 0.5f) * TILE, 0.0f, (c.middle.z + 0.5f) * TILE});
        // focus sets where the camera is heading; snap puts it there at once, so the next line can
        // read the tile under the middle.
        city.rig.snap();
        // Checks the set-up itself: if another tile were in the middle, the comparison with
        // c.middle would say nothing.
        ASSERT_EQ(city.interaction().screen_tile(city.rig.screen * 0.5f), c.middle);
        city.interaction().start_place("casita");
        EXPECT_TRUE(city.interaction().ghost()->ok()) << c.middle.x << "," << c.middle.z;
        EXPECT_EQ(city.interaction().ghost_tile() == c.middle, c.kept)
            << c.middle.x << "," << c.middle.z;
        city.interaction().cancel_mode();
    }
}

// A square ghost turns on its own tiles; a 2 x 1 one alternates 2 x 1 and 1 x 2 in place.
TEST_F(InteractionTest, RotatingTurnsTheGhostInPlace) {
    struct Case {
        const char* id;
        std::pair<int, int> sizes[4];
    };
    // The sizes are those after each turn, not before it. The bus stop starts as 2 x 1, so its
    // first entry is 1 x 2 and the fourth turn brings it back.
    const Case cases[] = {
        {"casita", {{2, 2}, {2, 2}, {2, 2}, {2, 2}}},
        {"parada_bus", {{1, 2}, {2, 1}, {1, 2}, {2, 1}}},
    };
    for (const Case& c : cases) {
        city.interaction().start_place(c.id);
        const Tile start = city.interaction().ghost_tile();
        for (int i = 0; i < 4; ++i) {
            key(SDLK_r);
            EXPECT_EQ(city.interaction().ghost_tile(), start) << c.id << " turn " << i + 1;
            EXPECT_EQ(catalog::footprint(c.id, city.interaction().ghost_rot()), c.sizes[i]) << c.id;
        }
        // Four quarter turns wrap round to 0 instead of counting on to 4.
        EXPECT_EQ(city.interaction().ghost_rot(), 0);
        EXPECT_EQ(plays("click"), 4);
        // The list of sounds lasts through the whole test; without clearing it the second round
        // would count 8 clicks.
        audio.plays.clear();
        city.interaction().cancel_mode();
    }
}

// A ready house pays at a tap and stays unselected; an idle one is selected.
TEST_F(InteractionTest, TapsCollectReadyHousesAndSelectTheRest) {
    const int house = first_house();
    // One second past the first contract's length, so that the house has finished; the assert
    // below confirms it.
    clock.advance(catalog::CONTRACTS[0].secs + 1.0);
    ASSERT_EQ(game->state_of(*game->get(house)), BuildingState::Ready);
    const long long coins = game->coins();
    click(building_px(house));
    EXPECT_GT(game->coins(), coins);
    EXPECT_EQ(plays("coin"), 1);
    EXPECT_EQ(city.interaction().selected(), 0);
    EXPECT_TRUE(hud.shown.empty());
    ASSERT_EQ(game->state_of(*game->get(house)), BuildingState::Idle);
    // The same tap now selects, because the one before has taken the income and left the house
    // idle.
    click(building_px(house));
    EXPECT_EQ(city.interaction().selected(), house);
    // Exactly one entry: the collecting tap opened no panel.
    EXPECT_EQ(hud.shown, std::vector<int>{house});
    EXPECT_TRUE(city.interaction().markers().selection().visible);
}

TEST_F(InteractionTest, AnExpiredIncomeIsCollectedWithAWarning) {
    const int house = first_house();
    // Selected beforehand, so the tap has an open selection to keep and a panel to refresh.
    city.interaction().select(house);
    clock.advance(10.0 * 24 * 3600);
    ASSERT_EQ(game->state_of(*game->get(house)), BuildingState::Expired);
    const int before = city.scene.root().subtree_size();
    click(building_px(house));
    EXPECT_EQ(city.interaction().selected(), house);
    EXPECT_GE(hud.refreshes, 1);
    bool warned = false;
    // The warning is looked for among the root's direct children, by its Spanish text, so the test
    // depends on the locale being Spanish.
    for (const auto& n : city.scene.root().children())
        warned |= n->label && n->label->text == "Caducado";
    EXPECT_TRUE(warned);
    EXPECT_GT(city.scene.root().subtree_size(), before);
}

TEST_F(InteractionTest, LandTapsAskForChunksForSaleOnly) {
    struct Case {
        Tile tile;
        bool asks;
    };
    // (1, 2) lies beside the town's land; (0, 0) touches none of it.
    for (const Case c : {Case{{1 * CHUNK + 6, 2 * CHUNK + 6}, true}, Case{{6, 6}, false}}) {
        // Something is selected at the start of both rounds, to show that a tap on land drops the
        // selection whether or not the land is for sale.
        city.interaction().select(hall());
        hud.chunks.clear();
        // The tile has to be in view before the click, since tile_px gives the place on the screen
        // under the camera as it stands.
        city.rig.focus({(c.tile.x + 0.5f) * TILE, 0.0f, (c.tile.z + 0.5f) * TILE});
        city.rig.snap();
        click(tile_px(c.tile));
        EXPECT_EQ(city.interaction().selected(), 0);
        EXPECT_EQ(hud.chunks.size(), c.asks ? 1u : 0u);
        if (c.asks) {
            EXPECT_EQ(hud.chunks[0], (Tile{1, 2}));
        }
    }
}

TEST_F(InteractionTest, AMouseTapPlacesAtOnceWhereItFitsAndRefusesWhereNot) {
    const Tile t = free_tile();
    city.interaction().start_place("casita");
    const long long coins = game->coins();
    // The motion inside click brings the ghost over the hall before the press, so this tap tries
    // to confirm a ghost that does not fit. It is refused with a sound, and the mode stays on for
    // another try.
    click(building_px(hall()));  // over the town hall: red
    EXPECT_EQ(plays("error"), 1);
    EXPECT_EQ(city.interaction().mode(), Mode::Place);
    EXPECT_FALSE(hud.ghost_moves.back());
    click(tile_px(t));
    EXPECT_EQ(city.interaction().mode(), Mode::None);
    EXPECT_LT(game->coins(), coins);
    EXPECT_NE(game->building_at(t), 0);
}

TEST_F(InteractionTest, DecorationsGoDownInARowUntilTheMoneyRunsOut) {
    const Tile t = free_tile();
    // Enough for two trees with 10 coins over, which has to be too little for a third.
    Staging::coins(*game) = catalog::item("arbol").cost * 2 + 10;
    city.interaction().start_place("arbol");
    touch(tile_px(t));
    key(SDLK_RETURN);
    EXPECT_EQ(city.interaction().mode(), Mode::Place);
    // After the first tree the ghost stays on the tile just filled, so it turns red until it is
    // moved on.
    EXPECT_EQ(city.interaction().ghost_tile(), t);
    EXPECT_FALSE(hud.ghost_moves.back()) << "the tile is taken now";
    touch(tile_px({t.x, t.z + 1}));
    key(SDLK_SPACE);
    // The second tree uses up the money, and the mode ends by itself without a cancel.
    EXPECT_EQ(city.interaction().mode(), Mode::None);
    EXPECT_EQ(city.interaction().ghost(), nullptr);
    EXPECT_NE(game->building_at({t.x, t.z + 1}), 0);
}

TEST_F(InteractionTest, MovingHidesTheViewAndSelectsTheMovedBuilding) {
    const int house = first_house();
    const Tile t = free_tile();
    city.interaction().start_move(house);
    EXPECT_EQ(city.interaction().mode(), Mode::Move);
    // The ghost stands in for the building during the move; its view comes back once the move is
    // confirmed.
    EXPECT_FALSE(city.views().view(house)->visible);
    // The building being moved does not block itself, or a move could never start out valid.
    EXPECT_TRUE(city.interaction().ghost_valid()) << "its own tiles";
    touch(tile_px(t));
    key(SDLK_KP_ENTER);
    EXPECT_EQ(city.interaction().mode(), Mode::None);
    EXPECT_EQ(city.interaction().selected(), house);
    EXPECT_TRUE(city.views().view(house)->visible);
    EXPECT_EQ(game->get(house)->x, t.x);
}

TEST_F(InteractionTest, RoadDragsPaintAStaircaseAndEraseIt) {
    const Tile t = free_tile();
    city.interaction().start_road();
    EXPECT_EQ(city.interaction().mode(), Mode::Road);
    EXPECT_TRUE(city.chunk(t.x / CHUNK, t.z / CHUNK)->find("Grid", false)->visible);
    const long long coins = game->coins();
    // One motion: the whole staircase from the pressed tile to (3, 1) beyond it.
    drag(tile_px(t), tile_px({t.x + 3, t.z + 1}), SDL_BUTTON_LEFT, 1);
    for (const Tile r :
         {t, Tile{t.x + 1, t.z}, Tile{t.x + 2, t.z}, Tile{t.x + 3, t.z}, Tile{t.x + 3, t.z + 1}})
        EXPECT_TRUE(game->roads.count(r)) << r.x << "," << r.z;
    // The corner on the other side of the staircase stays empty, which shows that x was taken
    // first.
    EXPECT_EQ(game->roads.count({t.x, t.z + 1}), 0u);
    const long long painted = game->coins();
    EXPECT_LT(painted, coins);
    city.interaction().road_erase = true;
    // The same drag now lifts the tiles. The pressed tile is among them, and some of the money
    // comes back.
    drag(tile_px(t), tile_px({t.x + 3, t.z + 1}), SDL_BUTTON_LEFT, 1);
    EXPECT_EQ(game->roads.count(t), 0u);
    EXPECT_GT(game->coins(), painted);
    key(SDLK_ESCAPE);
    EXPECT_EQ(city.interaction().mode(), Mode::None);
    EXPECT_FALSE(city.chunk(t.x / CHUNK, t.z / CHUNK)->find("Grid", false)->visible);
}

TEST_F(InteractionTest, TheBrushSignsEveryFreeHouseUnderIt) {
    const int house = first_house();
    clock.advance(catalog::CONTRACTS[0].secs + 1.0);
    city.interaction().start_area_contract(0);
    EXPECT_TRUE(city.interaction().markers().brush().visible);
    const Building& b = *game->get(house);
    click(tile_px({b.x, b.z}));
    EXPECT_EQ(city.interaction().area_center(), (Tile{b.x, b.z}));
    // click sends a motion, a press and a release, yet the brush must report a single pass.
    ASSERT_EQ(hud.signed_areas.size(), 1u);
    EXPECT_EQ(hud.signed_areas[0].signed_count, 1);
    EXPECT_GT(hud.signed_areas[0].coins, 0);
    // The contract's time was over when the brush came, and the house is working again after one
    // click, with no separate tap to collect first.
    EXPECT_EQ(game->state_of(b), BuildingState::Working);
    EXPECT_TRUE(city.views().view(house)->glow->visible);
    city.interaction().cancel_mode();
    // The glow belongs to the mode, not to the contract: it goes out on leaving although the house
    // is still working.
    EXPECT_FALSE(city.views().view(house)->glow->visible);
    EXPECT_FALSE(city.interaction().markers().brush().visible);
}

TEST_F(InteractionTest, KeysOfTheScene) {
    // With no mode on, Escape closes the panels; in the road and walk tests the same key leaves
    // the mode.
    key(SDLK_ESCAPE);
    key(SDLK_b);
    key(SDLK_t);
    EXPECT_EQ(hud.closes, 1);
    EXPECT_EQ(hud.shops, 1);
    EXPECT_EQ(hud.timers, 1);
}

TEST_F(InteractionTest, WalkingNeedsARoad) {
    game->roads.clear();
    EXPECT_FALSE(city.interaction().start_walk());
    EXPECT_EQ(city.interaction().mode(), Mode::None);
    EXPECT_EQ(hud.toasts, std::vector<std::string>{"Primero pon alguna calle para pasear"});
    // A single road tile is enough to walk on, even one away from the town's streets.
    game->place_road(free_tile());
    EXPECT_TRUE(city.interaction().start_walk());
    EXPECT_EQ(city.interaction().mode(), Mode::Walk);
    // The camera rig is switched off while walking and must be on again after the mode ends, or
    // the city view would stay dead.
    EXPECT_FALSE(city.rig.active);
    click(building_px(hall()));
    EXPECT_EQ(city.interaction().selected(), 0) << "walk mode taps go to the walker";
    key(SDLK_ESCAPE);
    EXPECT_EQ(city.interaction().mode(), Mode::None);
    EXPECT_TRUE(city.rig.active);
}

// Every start_ operation leaves the mode it finds; the HUD hears each change.
TEST_F(InteractionTest, ModesFollowOneAnother) {
    city.interaction().select(hall());
    city.interaction().start_place("casita");
    EXPECT_EQ(city.interaction().mode(), Mode::Place);
    EXPECT_EQ(city.interaction().selected(), 0);
    EXPECT_FALSE(city.interaction().markers().selection().visible);
    // The river is started like a building but is painted like a road, so it ends up in Road mode
    // with its own paint, and the casita's ghost must be gone.
    city.interaction().start_place("rio");
    EXPECT_EQ(city.interaction().mode(), Mode::Road);
    EXPECT_EQ(city.interaction().paint, catalog::Paint::River);
    EXPECT_EQ(city.interaction().ghost(), nullptr);
    city.interaction().start_move(first_house());
    EXPECT_EQ(city.interaction().mode(), Mode::Move);
    city.interaction().start_area_contract(1);
    EXPECT_EQ(city.interaction().mode(), Mode::Contract);
    // The move was never confirmed or cancelled by hand; starting the contract brush must still
    // bring the hidden house back.
    EXPECT_TRUE(city.views().view(first_house())->visible);
    city.interaction().cancel_mode();
    EXPECT_EQ(city.interaction().mode(), Mode::None);
    // Four starts and one cancel make five changes. More calls are allowed, as a start may also
    // report leaving the mode before it.
    EXPECT_GE(hud.modes, 5);
    for (const char* line : {"Colocar casita", "Mover #", "Colocar rio"}) {
        bool found = false;
        // rfind from position 0 matches only at the start of a log line, so whatever follows the
        // prefix, such as the building's number, is left open.
        for (const auto& l : log) found |= l.rfind(line, 0) == 0;
        EXPECT_TRUE(found) << line;
    }
}

// The session log is read by the developer: what the player did is written in Spanish
// whatever language the player plays in.
TEST_F(InteractionTest, TheLogSaysWhatThePlayerDidInSpanishInAnyLanguage) {
    ASSERT_EQ(set_locale("en"), "en");
    city.interaction().start_place("casita");
    city.interaction().rotate_ghost();
    city.interaction().confirm_ghost();
    city.interaction().start_move(first_house());
    city.interaction().cancel_mode();
    EXPECT_TRUE(city.interaction().start_walk());
    city.interaction().cancel_mode();
    // The locale is set back before the log is searched, so a missing line does not leave later
    // tests in English.
    set_locale("es");
    for (const char* line :
         {"Colocar casita", "Girar casita", "Confirmar casita en (", "Mover #", "Pasear"}) {
        bool found = false;
        for (const auto& l : log) found |= l.rfind(line, 0) == 0;
        EXPECT_TRUE(found) << line;
    }
}

}  // namespace
}  // namespace tevra::world
