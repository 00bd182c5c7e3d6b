#pragma once
// The crowded city, laid out once per benchmark program for every benchmark that measures it.
#include "bench/common/bench_game.h"
#include "crowded_city.h"

namespace tevra::world {

inline bench::BenchGame& crowded_bench() {
    static bench::BenchGame* g = [] {
        auto* out = new bench::BenchGame;
        build_crowded_city(*out->game, out->clock);
        return out;
    }();
    return *g;
}

}  // namespace tevra::world
