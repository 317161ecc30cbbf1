// The ride HUD's cost: building the whole canvas (readouts, controls, banners, the three panels)
// as a scene load does, and a riding frame's UI work with the clock and readouts changing each
// second (the layout and draw list of the HUD, with the complete panel up or not).
#include <benchmark/benchmark.h>

#include <string>

#include "content/builders/RideHud.h"
#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/ui/UiSystem.h"
#include "game/ride/GameManager.h"
#include "game/ui/GameUI.h"
#include "game/ui/LevelCompleteUI.h"

using namespace gallop;

namespace {

content::RideHud build() {
    World::reset();
    ui::UiSystem::reset();
    Input::setScreenSize(1920, 1080);
    BuildScope scope;
    Entity* g = Entity::create("GameManager");
    g->setActive(false);
    auto* gm = g->addComponent<game::GameManager>();
    gm->levelsData = {game::Level{}};
    game::GameManager::instance = gm;
    return content::buildRideHud();
}

void RideHudBuild(benchmark::State& state) {
    size_t entities = 0;
    for (auto _ : state) {
        content::RideHud hud = build();
        benchmark::DoNotOptimize(hud.gameUI.get());
        entities = allEntities(true).size();
    }
    state.counters["entities"] = double(entities);
    World::reset();
}
BENCHMARK(RideHudBuild)->Unit(benchmark::kMicrosecond);

void RideHudFrame(benchmark::State& state) {
    content::RideHud hud = build();
    hud.mountButton->setActive(false);
    hud.ridingButtons->setActive(true);
    if (state.range(0)) hud.gameUI->levelCompleteUI->entity().setActive(true);
    ui::UiSystem::rebuild();
    int n = 0;
    size_t vertices = 0;
    for (auto _ : state) {
        // One frame in sixty gets new readouts, as the ride's one-second clock gives them.
        if (++n % 60 == 0) hud.gameUI->UpdateInfo(n, n % 3, n % 9, 120 - n / 60);
        const ui::DrawList& list = ui::UiSystem::rebuild();
        vertices = list.vertices.size();
        benchmark::DoNotOptimize(list.indices.data());
    }
    state.counters["vertices"] = double(vertices);
    World::reset();
}
BENCHMARK(RideHudFrame)->Arg(0)->Arg(1)->ArgName("panel")->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    Log::setEcho(false);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
