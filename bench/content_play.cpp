// The show-jumping scene: preparing its records, meshes and textures on the loading worker,
// building its entities, and riding each level headless with the course autopilot. The ride
// reports whether the round finished clean, its faults and its game seconds, so a course that
// cannot be ridden shows here as well as in the time it costs.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "content/Content.h"
#include "content/bot/CourseRider.h"
#include "content/builders/RideHudNames.h"
#include "content/records/ContentFiles.h"
#include "content/scenes/PlayScene.h"
#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Scenes.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/store/Prefs.h"
#include "engine/ui/Button.h"
#include "game/ride/GameManager.h"

using namespace gallop;

namespace {

// Fifty frames to the game second. The ride's frame cap and its gameSeconds counter are both
// worked out from this.
constexpr float kStep = 0.02f;

// A linear walk that returns the first entity of that name, or null when there is none, so callers
// must check. It is too slow to repeat in a timed loop, which is why the ride looks its card up
// once beforehand.
Entity* named(const char* name) {
    for (Entity* e : allEntities(true))
        if (e->name() == name) return e;
    return nullptr;
}

// The old save folder is deleted before the store is opened on it, so progress from an earlier run
// cannot change what is measured.
struct Quiet {
    Quiet() {
        Log::setEcho(false);
        const auto saves = std::filesystem::temp_directory_path() / "gallop-bench-play";
        std::filesystem::remove_all(saves);
        Prefs::replace();
        Prefs::open(saves.string());
        content::registerAll();
    }
};

void setUp(int level) {
    // A function-local static is built on the first call alone, so the store is opened and the
    // content registered once, however many benchmarks call setUp.
    static Quiet quiet;
    World::reset();
    Input::reset();
    Time::setScale(1.f);
    game::RideChoice::choose(1, level);
}

void BM_PreparePlayScene(benchmark::State& state) {
    setUp(1);
    for (auto _ : state) {
        LoadProgress progress;
        std::any assets = content::preparePlayScene(progress);
        benchmark::DoNotOptimize(assets);
    }
}
BENCHMARK(BM_PreparePlayScene)->Unit(benchmark::kMillisecond);

void BM_BuildPlayScene(benchmark::State& state) {
    setUp(1);
    LoadProgress progress;
    const std::any prepared = content::preparePlayScene(progress);
    size_t entities = 0;
    for (auto _ : state) {
        // The build takes its assets from a fresh copy of the std::any, so one preparation serves
        // every iteration.
        std::any assets = prepared;
        Scene& scene = World::get().replaceActiveScene("PlayScene", 1);
        {
            BuildScope scope;
            content::buildPlayScene(scene, assets);
        }
        entities = scene.entities().size();
        // Clearing the world is not part of the build time. The entity count has to be taken
        // before it.
        state.PauseTiming();
        World::reset();
        state.ResumeTiming();
    }
    state.counters["entities"] = double(entities);
}
BENCHMARK(BM_BuildPlayScene)->Unit(benchmark::kMillisecond);

// One round of a level, from the mount button to the result.
void BM_RideLevel(benchmark::State& state) {
    const int level = int(state.range(0));
    int frames = 0;
    game::GameManager* gm = nullptr;
    content::CourseRider* rider = nullptr;
    for (auto _ : state) {
        state.PauseTiming();
        setUp(level);
        Scenes::load("PlayScene");
        // The load is followed by one frame before the ride manager is looked up, and the code
        // below uses that manager without a null check.
        World::get().frame(kStep);
        gm = game::GameManager::instance.get();
        if (Entity* mount = named(content::hudnames::mountButton))
            if (auto* b = mount->getComponent<ui::Button>()) b->press();
        rider = gm->entity().addComponent<content::CourseRider>();
        Entity* card = named("JumpTutorial");
        state.ResumeTiming();
        bool pressed = false;
        // The cap is 200 game seconds, or 200 / 0.02 = 10000 frames, so a round that never reaches
        // its end still lets the benchmark finish.
        for (frames = 0; frames < int(200.f / kStep) && !gm->isGameOver; ++frames) {
            Input::beginFrame();
            const bool tutorial = gm->CPTutorial && gm->CPTutorial->activeInHierarchy();
            // The key is sent only when the tutorial's state changes: down when it appears, up
            // when it goes. The assignment inside the call records the new state, so the key is
            // not sent again on the frames between.
            if (tutorial != pressed) Input::simulateKey(Key::Enter, pressed = tutorial);
            World::get().frame(kStep);
            if (card && card->activeInHierarchy())
                if (Entity* ok = card->find("Card/OkButton")) ok->getComponent<ui::Button>()->press();
        }
    }
    // Reads 1 only when the round ended without a failure and with every hurdle of the level
    // crossed. A ride stopped by the frame cap has isGameOver unset and so reads 0.
    state.counters["completed"] =
        gm && gm->isGameOver && !gm->FailDone && gm->hurdlesCrossed == int(gm->currentLevel().hurdles.size())
            ? 1
            : 0;
    state.counters["hurdles"] = gm ? gm->hurdlesCrossed : 0;
    state.counters["faults"] = gm ? gm->penalties : 0;
    state.counters["timeLeft"] = gm ? gm->remainingTime : 0;
    state.counters["circles"] = rider ? rider->circles : 0;
    state.counters["gameSeconds"] = frames * kStep;
    // The counters above read through gm and rider, which live in this world, so the reset has to
    // come last.
    World::reset();
}
// One benchmark for each level from 1 to 20. An iteration is a whole round, so one is enough.
BENCHMARK(BM_RideLevel)->DenseRange(1, 20)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
