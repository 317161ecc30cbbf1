// Ground and wall layouts for navigation tests, and a clean world stepped at 50 frames a second.
#pragma once

#include <gtest/gtest.h>

#include "engine/core/Entity.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/nav/NavMeshInput.h"
#include "engine/nav/Navigation.h"

namespace gallop::test {

// A flat square of `size` metres centred on the origin, at height y, as two triangles.
inline void addFloor(TriangleMesh& m, float size, float y = 0.f, Vec2 offset = {0.f, 0.f}) {
    auto base = uint32_t(m.vertices.size());
    float h = size * 0.5f;
    m.vertices.insert(m.vertices.end(), {{offset.x - h, y, offset.y - h},
                                         {offset.x - h, y, offset.y + h},
                                         {offset.x + h, y, offset.y + h},
                                         {offset.x + h, y, offset.y - h}});
    m.indices.insert(m.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

// A 40 m field with a 20 m wall across the middle (x from -10 to 10 at z = 0).
inline NavMeshInput walledField() {
    NavMeshInput in;
    addFloor(in.ground, 40.f);
    in.obstacles.push_back({{0.f, 1.f, 0.f}, {10.f, 1.f, 0.5f}, Quat(1.f, 0.f, 0.f, 0.f)});
    in.settings.agentRadius = 0.5f;
    return in;
}

class NavTest : public ::testing::Test {
protected:
    void SetUp() override {
        World::reset();
        Time::setScale(1.f);
    }
    void TearDown() override {
        Navigation::setNavMesh(nullptr);
        World::reset();
    }
    static void step(int frames = 1) {
        for (int i = 0; i < frames; ++i) World::get().frame(0.02f);
    }
};

} // namespace gallop::test
