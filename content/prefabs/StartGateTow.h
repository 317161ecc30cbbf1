// Takes the race's starting gate off the going once the race is under way, the way a gate is towed
// away after the off: with its doors open and every horse well clear of it, while the camera is
// not looking, it is set down on the infield. Left on the track, the horses would meet it again
// at the end of every lap.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace gallop::content {

class StartGateTow : public Component {
    GALLOP_COMPONENT(StartGateTow)
public:
    Vec3 parkedAt{0.f}; // where the gate stands once it is off the going
    // No horse is this near the gate (level) when it goes.
    float clearance = 12.f;
    // Half the gate's size in its own frame, and its middle there: what the camera must not see
    // move.
    Vec3 halfExtent{4.2f, 1.7f, 1.8f};
    Vec3 middle{0.f, 1.7f, 0.f};
    // Seconds clear of horses after which it goes even in view: a camera that kept looking at the
    // empty gate would otherwise keep it on the track for good.
    float patience = 20.f;

    bool parked() const { return parked_; }

    void onUpdate() override;

private:
    bool doorsOpen() const;
    bool horsesClear() const;
    bool inView() const;

    float clearFor_ = 0.f;
    bool parked_ = false;
};

} // namespace gallop::content
