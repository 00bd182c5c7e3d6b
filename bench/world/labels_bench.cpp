// The labels' share of a frame on a city of 2,000 buildings with every countdown shown, without
// drawing: laying out every label of the scene (sizes, fades, ranks on the screen grid, dots,
// the one vertex stream) at 1920 x 1080, from the start camera's distance and from the farthest,
// over the island's centre. The goal is under 0.5 ms of CPU per frame.
#include <benchmark/benchmark.h>

#include "bench/common/bench_game.h"
#include "core/fs.h"
#include "crowded_city.h"
#include "render/label_fit.h"
#include "world/building_views.h"
#include "world/city.h"

namespace tevra::world {
namespace {

constexpr int FRAME_W = 1920, FRAME_H = 1080;

// 2,000 finished buildings of 60 kinds, a contract running in each that takes one.
struct LabelCity {
    bench::BenchGame t;
    models::ModelLibrary models;
    std::unique_ptr<City> city;
    render::Font font;

    LabelCity() {
        t.clear_map();
        build_kinds_city(*t.game, t.clock, 60, 2000);
        Game& g = *t.game;
        Staging::coins(g) = 1'000'000'000'000LL;
        for (const Building& b : g.buildings)
            if (g.state_of(b) == BuildingState::Idle) g.start_contract(b.uid, 0);
        g.show_timers = true;
        city = std::make_unique<City>(g, models);
        city->views().refresh_all(true);
        font.load(asset_path("fonts/DejaVuSans.ttf"), asset_path("fonts/DejaVuSans-Bold.ttf"),
                  nullptr);
    }
};

LabelCity& label_city() {
    static LabelCity* c = new LabelCity;
    return *c;
}

// The labels the renderer would gather from the scene, with their depths.
void gather(const render::Node& n, const glm::mat4& parent, const render::Camera& cam,
            std::vector<render::LabelItem>& out) {
    if (!n.visible) return;
    const glm::mat4 world = parent * n.local_transform();
    if (n.label && (!n.label->text.empty() || n.label->fit.spot != glm::vec2(0.0f)))
        out.push_back(
            {n.label.get(), world, glm::dot(glm::vec3(world[3]) - cam.position, cam.forward())});
    for (const auto& c : n.children()) gather(*c, world, cam, out);
}

void BM_LabelsFrame(benchmark::State& state) {
    LabelCity& c = label_city();
    City& city = *c.city;
    const float distance = state.range(0) == 0 ? 46.0f : CameraRig::MAX_DIST;
    city.rig.focus({72.0f, 0.0f, 72.0f}, distance);
    city.rig.snap();
    city.update(1.0f / 60.0f);
    const render::Camera& cam = city.camera();
    render::LabelFrame f;
    const glm::mat4 proj = cam.projection(static_cast<float>(FRAME_W) / FRAME_H);
    f.view_proj = proj * cam.view();
    f.cam_pos = cam.position;
    f.cam_right = cam.right();
    f.cam_up = cam.up();
    f.cam_fwd = cam.forward();
    f.screen = {static_cast<float>(FRAME_W), static_cast<float>(FRAME_H)};
    f.focal = proj[1][1] * FRAME_H * 0.5f;
    f.env = &city.env;
    f.sun_energy = city.sun.energy;
    render::LabelBatch batch;
    // The renderer lists the labels in the one walk of the scene it makes for everything.
    std::vector<render::LabelItem> items;
    gather(city.scene.root(), glm::mat4(1.0f), cam, items);
    for (auto _ : state) {
        batch.build(items, f, city.viewport.labels, c.font);
        benchmark::DoNotOptimize(batch.verts().data());
    }
    state.counters["labels"] = static_cast<double>(items.size());
    state.counters["drawn"] = batch.counts().drawn;
    state.counters["dots"] = batch.counts().dots;
    state.counters["gave_way"] = batch.counts().gave_way;
    state.counters["moved"] = batch.counts().moved;
    state.counters["buildings"] = static_cast<double>(c.t.game->buildings.size());
}
BENCHMARK(BM_LabelsFrame)->ArgName("far")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace tevra::world
