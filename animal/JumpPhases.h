// A jump's timetable, shared by its clip, the animator that plays it and the rider: the phases as
// shares of the air time (0 at take-off, 1 when the body comes down, a little beyond for the
// landing stride), which hooves are on the ground in each, and how much of the body's rise the
// model gives back so that planted hooves stay on the ground while the body already flies.
#pragma once

#include <array>

#include "animal/HorseGait.h"

namespace gallop {

class JumpPhases {
public:
    static constexpr float kPushEnds = 0.1f;   // the hind legs leave the ground
    static constexpr float kLeadLands = 0.86f; // the leading (left) fore touches down
    static constexpr float kOtherLands = 0.95f;
    static constexpr float kHindsLand = 1.12f;
    static constexpr float kEnd = 1.3f; // the landing stride is done: the gait takes over
    // The rider folds from here to where the leading fore lands, and sits up after.
    static constexpr float kFoldFrom = 0.03f;

    // Whether a hoof is on the ground at share u of the air time.
    static bool planted(Leg leg, float u);
    static std::array<bool, kLegCount> contacts(float u);
    // 1 while hooves are planted, 0 in free flight: the share of the body's rise the model drops
    // back towards the ground at u.
    static float grounding(float u);
};

} // namespace gallop
