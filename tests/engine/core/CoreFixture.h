// A clean world per test, stepped with a fixed frame, and a shared log of hook calls.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/core/Scenes.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

namespace gallop::test {

inline std::vector<std::string>& calls() {
    static std::vector<std::string> log;
    return log;
}

class CoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        World::reset();
        calls().clear();
    }
    void TearDown() override {
        Scenes::clear();
        World::reset();
    }
    static void step(int frames = 1, float dt = 1.f / 60) {
        for (int i = 0; i < frames; ++i) World::get().frame(dt);
    }
    // Steps until `seconds` of real (unscaled) time have passed.
    static void run(float seconds, float dt = 1.f / 60) {
        int n = int(seconds / dt + 0.5f);
        step(n, dt);
    }
};

} // namespace gallop::test
