// A clean world per test with a fixed 60 Hz frame, and a horse controller on a bare entity.
#pragma once

#include <gtest/gtest.h>

#include "animal/MAnimal.h"
#include "engine/core/Entity.h"
#include "engine/core/Scenes.h"
#include "engine/core/World.h"

namespace gallop::test {

class AnimalTest : public ::testing::Test {
protected:
    void SetUp() override { World::reset(); }
    void TearDown() override {
        Scenes::clear();
        World::reset();
    }
    static void run(float seconds, float dt = 1.f / 60) {
        int n = int(seconds / dt + 0.5f);
        for (int i = 0; i < n; ++i) World::get().frame(dt);
    }
    static MAnimal* bareHorse(int startIndex = 1, Vec3 at = Vec3(0.f)) {
        BuildScope scope;
        Entity* e = Entity::create("Horse");
        e->transform().setPosition(at);
        auto* a = e->addComponent<MAnimal>();
        a->startSpeedIndex = startIndex;
        return a;
    }
    static float flatDistance(Vec3 a, Vec3 b) {
        a.y = b.y = 0.f;
        return glm::length(a - b);
    }
};

} // namespace gallop::test
