// A ride scene cut down to what steering, the ride start, the guide and the cameras touch: a HUD
// canvas with the wheel (300 x 100 units in the middle of a 1280 x 720 screen, knob as its first
// child), the two steering buttons, the mount button and the riding controls; a GameManager with
// horses, riders, opponents and a short course; and an isolated store. Frames are 0.02 s.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <vector>

#include "engine/core/Entity.h"
#include "engine/store/PrefStore.h"
#include "game/ride/GameManager.h"
#include "game/riding/MobileJoystick.h"
#include "game/riding/SharedBool.h"
#include "game/riding/SharedVector2.h"
#include "tests/support/game/RideWorld.h"

namespace gallop::game::test {

class RidingTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // The HUD's steering controls; the scheme is read from the store when the joystick starts.
    void buildControls();
    // The ride manager for a chapter, with `hurdleCount` hurdles 20 m apart along +Z, each facing
    // the horse coming from -Z (its right axis pointing back down the approach).
    void buildRide(int chapter, int level = 2, int hurdleCount = 3);
    void frame(int n = 1);
    void run(float seconds);
    static bool shown(const Ref<Entity>& e) { return e && e->activeSelf(); }
    static Vec2 wheelCentre() { return {640.f, 360.f}; }
    Vec2 axis() const { return shared->Value; }
    float knobX() const;

    RideWorld world;
    std::filesystem::path dir; // the saves' folder
    MobileJoystick* joy = nullptr;
    SharedVector2* shared = nullptr;
    SharedBool* held = nullptr;
    Ref<Entity> knob, leftBtn, rightBtn, mountBtn, riderUI, sprintFocus;
    GameManager* gm = nullptr;
    std::vector<Ref<Entity>> hurdles;
};

} // namespace gallop::game::test
