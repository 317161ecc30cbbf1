/*
 * Checks that the pulse moves an image's alpha and scale between their limits even when game time
 * stands still.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/Entity.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "game/ui/Pulse.h"

namespace gallop::game {

TEST(Pulse, BreathesOnRealTimeWhileTheRideIsFrozen) {
    World::reset();
    Time::setScale(0.f);
    Entity* e = Entity::create("Halo");
    auto* img = e->addComponent<ui::Image>();
    // Set before the pulse is added: this alpha is the top of its range, and the low point is a
    // share of it.
    img->colour.a = 0.8f;
    auto* pulse = e->addComponent<Pulse>();
    float lo = 1.f, hi = 0.f, biggest = 0.f;
    for (int i = 0; i < 100; ++i) {
        World::get().frame(0.02f); // two breaths of 1.2 s... and a bit
        lo = std::min(lo, img->colour.a);
        hi = std::max(hi, img->colour.a);
        biggest = std::max(biggest, e->transform().localScale().x);
    }
    EXPECT_NEAR(hi, 0.8f, 0.02f);
    EXPECT_NEAR(lo, 0.8f * pulse->minAlpha, 0.02f);
    EXPECT_NEAR(biggest, 1.f + pulse->grow, 0.005f);
    // The time scale is global, so it is put back for later tests.
    Time::setScale(1.f);
    World::reset();
}

} // namespace gallop::game
