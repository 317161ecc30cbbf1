// Rides the sandbox's horse by itself, for screenshots and a quick look without a keyboard:
// "walk", "trot", "canter" or "gallop" sweeps round the field at that pace, "jump" canters at a
// fence and jumps it at the take-off point, "stand" stands still. The camera is turned to watch from the
// side.
#pragma once

#include <string>

#include "engine/core/Component.h"

namespace gallop {

class MAnimal;

class StableDemo : public Component {
    GALLOP_COMPONENT(StableDemo)
public:
    std::string mode = "gallop";
    Ref<Entity> fence;     // the fence to jump
    float takeOff = 4.5f;  // metres before the fence
    Ref<Entity> camera;    // turned to a side view
    float sideView = 70.f; // degrees

    void onStart() override;
    void onUpdate() override;

private:
    Ref<MAnimal> animal_;
    bool jumped_ = false;
};

} // namespace gallop
