// The stride functions against the footfall table horsemen use (touch-down order, pairs, suspension).
#include <gtest/gtest.h>

#include <vector>

#include "animal/GaitCycle.h"

namespace gallop {
namespace {

struct Footfall {
    HorseGait gait;
    Leg leg;
    float phase;
};

// Touch-down phases of the four-beat walk, the diagonal trot, the right-lead canter and gallop.
const std::vector<Footfall> kFootfalls = {
    {HorseGait::Walk, Leg::LH, 0.f},     {HorseGait::Walk, Leg::LF, 0.25f},
    {HorseGait::Walk, Leg::RH, 0.5f},    {HorseGait::Walk, Leg::RF, 0.75f},
    {HorseGait::Trot, Leg::LH, 0.f},     {HorseGait::Trot, Leg::RF, 0.f},
    {HorseGait::Trot, Leg::RH, 0.5f},    {HorseGait::Trot, Leg::LF, 0.5f},
    {HorseGait::Canter, Leg::LH, 0.f},   {HorseGait::Canter, Leg::RH, 0.33f},
    {HorseGait::Canter, Leg::LF, 0.33f}, {HorseGait::Canter, Leg::RF, 0.66f},
    {HorseGait::Gallop, Leg::LH, 0.f},   {HorseGait::Gallop, Leg::RH, 0.1f},
    {HorseGait::Gallop, Leg::LF, 0.4f},  {HorseGait::Gallop, Leg::RF, 0.5f},
};

TEST(GaitCycle, EachFootTouchesDownAtItsPhase) {
    constexpr float e = 0.005f;
    for (const Footfall& f : kFootfalls) {
        SCOPED_TRACE(std::string(GaitCycle::shape(f.gait).name) + " leg " + std::to_string(int(f.leg)));
        EXPECT_FALSE(GaitCycle::footDown(f.gait, f.leg, f.phase - e));
        EXPECT_TRUE(GaitCycle::footDown(f.gait, f.leg, f.phase + e));
    }
}

// Which feet carry the horse at sample phases: LH, LF, RH, RF.
struct Support {
    HorseGait gait;
    float phase;
    std::array<bool, 4> down;
};

const std::vector<Support> kSupport = {
    {HorseGait::Walk, 0.05f, {true, false, true, true}},    // left hind joins the right pair
    {HorseGait::Walk, 0.3f, {true, true, false, true}},     // left lateral plus right fore
    {HorseGait::Trot, 0.2f, {true, false, false, true}},    // left diagonal
    {HorseGait::Trot, 0.7f, {false, true, true, false}},    // right diagonal
    {HorseGait::Trot, 0.47f, {false, false, false, false}}, // suspension between the diagonals
    {HorseGait::Canter, 0.1f, {true, false, false, false}}, // the first beat on the outside hind
    {HorseGait::Canter, 0.5f, {false, true, true, false}},  // the diagonal beat
    {HorseGait::Canter, 0.8f, {false, false, false, true}}, // the leading fore alone
    {HorseGait::Canter, 0.98f, {false, false, false, false}},
    {HorseGait::Gallop, 0.15f, {true, false, true, false}}, // both hinds
    {HorseGait::Gallop, 0.55f, {false, true, false, true}}, // both fores
    {HorseGait::Gallop, 0.9f, {false, false, false, false}},
};

TEST(GaitCycle, FeetOnTheGroundAtSamplePhases) {
    for (const Support& s : kSupport) {
        for (int leg = 0; leg < 4; ++leg) {
            EXPECT_EQ(GaitCycle::footDown(s.gait, Leg(leg), s.phase), s.down[leg])
                << GaitCycle::shape(s.gait).name << " at " << s.phase << " leg " << leg;
        }
    }
}

TEST(GaitCycle, WalkAlwaysHasTwoFeetDownAndFasterGaitsFly) {
    int walkMin = 4, trotMin = 4, canterMin = 4, gallopMin = 4;
    for (int i = 0; i < 1000; ++i) {
        float p = i / 1000.f;
        walkMin = std::min(walkMin, GaitCycle::feetDown(HorseGait::Walk, p));
        trotMin = std::min(trotMin, GaitCycle::feetDown(HorseGait::Trot, p));
        canterMin = std::min(canterMin, GaitCycle::feetDown(HorseGait::Canter, p));
        gallopMin = std::min(gallopMin, GaitCycle::feetDown(HorseGait::Gallop, p));
    }
    EXPECT_GE(walkMin, 2);
    EXPECT_EQ(trotMin, 0);
    EXPECT_EQ(canterMin, 0);
    EXPECT_EQ(gallopMin, 0);
}

TEST(GaitCycle, LegSweepsBackOnTheGroundAndFoldsInTheAir) {
    for (HorseGait g : {HorseGait::Walk, HorseGait::Trot, HorseGait::Canter, HorseGait::Gallop}) {
        const GaitShape& s = GaitCycle::shape(g);
        // Just after touch-down the fore is ahead of the shoulder, at lift-off behind it.
        LegPose landing = GaitCycle::legPose(g, Leg::LF, s.footfall[1] + 0.01f);
        LegPose leaving = GaitCycle::legPose(g, Leg::LF, s.footfall[1] + s.duty - 0.01f);
        EXPECT_LT(landing.upper, 0.f) << s.name;
        EXPECT_GT(leaving.upper, 0.f) << s.name;
        // Mid swing the knee folds the foot back and the hock folds it forward.
        float midSwing = s.duty + 0.5f * (1.f - s.duty);
        EXPECT_GT(GaitCycle::legPose(g, Leg::LF, s.footfall[1] + midSwing).lower, 30.f) << s.name;
        EXPECT_LT(GaitCycle::legPose(g, Leg::LH, s.footfall[0] + midSwing).lower, -30.f) << s.name;
    }
}

TEST(GaitCycle, BodyBobsTwiceAtTheTrotOnceAtTheCanter) {
    auto peaks = [](HorseGait g) {
        int n = 0;
        const int samples = 400;
        for (int i = 0; i < samples; ++i) {
            float a = GaitCycle::bodyBob(g, (i - 1) / float(samples));
            float b = GaitCycle::bodyBob(g, i / float(samples));
            float c = GaitCycle::bodyBob(g, (i + 1) / float(samples));
            n += (b > a && b >= c) ? 1 : 0;
        }
        return n;
    };
    EXPECT_EQ(peaks(HorseGait::Trot), 2);
    EXPECT_EQ(peaks(HorseGait::Canter), 1);
    EXPECT_EQ(peaks(HorseGait::Gallop), 1);
}

} // namespace
} // namespace gallop
