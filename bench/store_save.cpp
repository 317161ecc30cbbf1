// The cost of the preference store's two disk operations at the size the game actually uses:
// one save (write, fsync, backup link, rename, folder fsync) and one load of 50 keys. Run it on
// the disk the game's data folder lives on (GALLOP_BENCH_DIR), since fsync is most of a save.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/store/PrefStore.h"

namespace {

constexpr int kKeys = 50;

std::string scratchDir() {
    const char* base = std::getenv("GALLOP_BENCH_DIR");
    std::string pattern =
        (base ? std::filesystem::path(base) : std::filesystem::temp_directory_path()) / "gallop-bench-XXXXXX";
    if (!mkdtemp(pattern.data())) std::abort();
    return pattern;
}

void fill(gallop::PrefStore& store, int round) {
    for (int k = 0; k < kKeys; ++k) {
        if (k % 2)
            store.setInt("Horse" + std::to_string(k) + " (Entity)Rank", round + k);
        else
            store.setFloat("Trail" + std::to_string(k) + " BestTime",
                           61.25f + static_cast<float>(round) * 0.01f);
    }
}

void BM_Save50Keys(benchmark::State& state) {
    std::string dir = scratchDir();
    gallop::PrefStore store;
    store.open(dir);
    int round = 0;
    for (auto _ : state) {
        fill(store, ++round);
        if (!store.save()) state.SkipWithError("save failed");
    }
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_Save50Keys)->Unit(benchmark::kMicrosecond);

void BM_Load50Keys(benchmark::State& state) {
    std::string dir = scratchDir();
    {
        gallop::PrefStore store;
        store.open(dir);
        fill(store, 1);
        store.save();
    }
    for (auto _ : state) {
        gallop::PrefStore store;
        if (!store.open(dir)) state.SkipWithError("load failed");
        benchmark::DoNotOptimize(store.getInt("Horse1 (Entity)Rank"));
    }
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_Load50Keys)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
