// The animation step for a field of horses: each with an 18-part rig, a looping gait clip of
// that many rotation and position tracks, half of them cross-fading between two gaits.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/Entity.h"
#include "engine/core/World.h"

using namespace gallop;

// Both curves fit a whole number of waves into the stride, so the clip ends where it began and
// loops without a jump. The rotation swings 30 degrees either way once a stride, shifted by p
// radians so that the parts differ; the position bobs 0.05 twice a stride, alike for all parts.
static std::shared_ptr<Clip> gait(const char* name, float stride, int parts) {
    auto c = std::make_shared<Clip>(name);
    c->setLength(stride);
    for (int p = 0; p < parts; ++p) {
        std::string path = "Part" + std::to_string(p);
        c->rotationCurve(path, 12, [=](float t) {
            return eulerDegrees(30.f * std::sin(2 * kPi * t / stride + float(p)), 0, 0);
        });
        c->positionCurve(path, 12,
                         [=](float t) { return Vec3(0, 0.05f * std::sin(4 * kPi * t / stride), 0); });
    }
    return c;
}

static void BM_AnimateHorses(benchmark::State& state) {
    World::reset();
    const int horses = int(state.range(0));
    const int parts = 18;
    auto walk = gait("walk", 1.f, parts);
    auto gallop = gait("gallop", 0.45f, parts);
    std::vector<Animator*> animators;
    {
        BuildScope scope;
        for (int h = 0; h < horses; ++h) {
            Entity* root = Entity::create("Horse");
            // The child names must match the paths used in gait, or the tracks have no part to
            // move.
            for (int p = 0; p < parts; ++p) Entity::create("Part" + std::to_string(p), root);
            auto* a = root->addComponent<Animator>();
            a->addState("walk", walk);
            a->addState("gallop", gallop);
            animators.push_back(a);
        }
    }
    World::get().frame(1.f / 60);
    int frame = 0;
    for (auto _ : state) {
        // Every 30 frames, half a game second, the even-numbered horses switch gait: 2 of 3, or 6
        // of 12. A fade of 0.4 s covers 24 of those 30 frames, so most measured frames include
        // blending.
        if (frame++ % 30 == 0)
            for (size_t i = 0; i < animators.size(); i += 2)
                animators[i]->crossFade(animators[i]->currentState() == "walk" ? "gallop" : "walk", 0.4f);
        World::get().frame(1.f / 60);
    }
    // Counts one item per horse per frame, so the rates for 3 and 12 horses can be compared
    // directly.
    state.SetItemsProcessed(state.iterations() * horses);
    World::reset();
}
BENCHMARK(BM_AnimateHorses)->Arg(3)->Arg(12)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
