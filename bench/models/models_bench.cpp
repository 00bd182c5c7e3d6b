// Model building and baking: the start-up warm-up (every item, the cathedral's phases, one
// Desokupa figure, the night materials), a copy from the cache, and baking one big model.
#include <benchmark/benchmark.h>

#include "data/catalog.h"
#include "models/library.h"

using namespace tevra;
using namespace tevra::models;

namespace {

// Times model making at three depths: a whole warm-up on a new ModelLibrary, repeated builds from
// a library that already holds the model, and the kit's bake of one node tree. BM_WarmUp runs
// warm_up in its timed loop, then builds the items again on a second library to fill its counters,
// so the measuring walk stays out of the time. What stands before each loop decides what its
// figure means, so moving a call across that boundary changes the result.
void warm_up(ModelLibrary& lib) {
    for (const auto& item : catalog::ITEMS())
        if (!layer_drawn(item.id)) benchmark::DoNotOptimize(lib.build(item.id));
    for (int up = 1; up <= 5; ++up) benchmark::DoNotOptimize(lib.build("sagrada_familia", up));
    Node tmp;
    lib.kit().desokupa(tmp, {});
    lib.kit().set_night(1.0f);
}

void BM_WarmUp(benchmark::State& state) {
    for (auto _ : state) {
        // Constructed inside the loop so that no pass finds models left by the one before; its
        // construction and destruction count in the time.
        ModelLibrary lib;
        warm_up(lib);
    }
    // Size of what the warm-up made: the largest model by surfaces and by triangles.
    ModelLibrary lib;
    size_t max_surfaces = 0, max_tris = 0, total_tris = 0, models = 0;
    std::string biggest;
    for (const auto& item : catalog::ITEMS()) {
        if (layer_drawn(item.id)) continue;
        NodePtr m = lib.build(item.id, item.id == "sagrada_familia" ? 5 : 0);
        const Node* mesh = m->find("Mesh", false);
        if (!mesh) continue;
        ++models;
        max_surfaces = std::max(max_surfaces, mesh->mesh->surfaces.size());
        size_t t = mesh->mesh->triangle_count();
        total_tris += t;
        if (t > max_tris) {
            max_tris = t;
            biggest = item.id;
        }
    }
    state.counters["models"] = static_cast<double>(models);
    state.counters["max_surfaces"] = static_cast<double>(max_surfaces);
    state.counters["max_triangles"] = static_cast<double>(max_tris);
    // The floor of 1 keeps the division defined when no model had a mesh.
    state.counters["mean_triangles"] =
        static_cast<double>(total_tris) / std::max<size_t>(1, models);
    state.counters["materials"] = static_cast<double>(lib.kit().material_count());
    state.SetLabel("largest: " + biggest);
}
BENCHMARK(BM_WarmUp)->Unit(benchmark::kMillisecond);

void BM_BuildCopy(benchmark::State& state) {
    ModelLibrary lib;
    const char* id = state.range(0) ? "sagrada_familia" : "casita";
    // This untimed first build leaves only repeat builds to the loop.
    benchmark::DoNotOptimize(lib.build(id));
    for (auto _ : state) benchmark::DoNotOptimize(lib.build(id));
    state.SetLabel(id);
}
BENCHMARK(BM_BuildCopy)->Arg(0)->Arg(1);

void BM_BakeCathedral(benchmark::State& state) {
    ModelKit k;
    for (auto _ : state) {
        // A new root each pass stops geometry piling up, while the kit is kept across passes.
        Node root;
        sagrada_familia(k, root, 10.0f, 10.0f, 5);
        k.bake(root);
        benchmark::DoNotOptimize(root.children().size());
    }
}
BENCHMARK(BM_BakeCathedral)->Unit(benchmark::kMillisecond);

}  // namespace
