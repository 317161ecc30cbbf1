// Sampling a clip: at keys and between them, per kind of track, and how time wraps or clamps.
#include <gtest/gtest.h>

#include "engine/anim/Clip.h"
#include "engine/core/Log.h"

namespace gallop {
namespace {

// Samples carry a quaternion as x, y, z, w, but the Quat constructor takes w first.
Quat rotationOf(const Vec4& v) {
    return Quat(v.w, v.x, v.y, v.z);
}

// The rotation and euler keys land on one rotation track, so a turn can be keyed either way. The
// last key, at 2 s, sets the clip's length.
Clip makeClip(WrapMode wrap) {
    Clip c("test", wrap);
    c.position("Leg", 0.f, {0, 0, 0}).position("Leg", 1.f, {2, 4, 0}).position("Leg", 2.f, {2, 4, 10});
    c.rotation("Leg", 0.f, Quat(1, 0, 0, 0)).euler("Leg", 2.f, {0, 90, 0});
    c.active("Leg/Hoof", 0.f, true).active("Leg/Hoof", 1.5f, false);
    return c;
}

struct PositionCase {
    float time;
    Vec3 expected;
};

TEST(ClipTest, PositionIsLinearBetweenKeys) {
    Clip c = makeClip(WrapMode::Clamp);
    const Track* t = c.findTrack("Leg", TrackTarget::Position);
    ASSERT_NE(t, nullptr);
    // The two segments change different axes, so a sample taken from the wrong pair of keys shows
    // up. At 1.25 s, a quarter into the second, z is 0.25 * 10 = 2.5.
    const PositionCase cases[] = {
        {0.f, {0, 0, 0}}, {0.5f, {1, 2, 0}}, {1.f, {2, 4, 0}}, {1.25f, {2, 4, 2.5f}}, {2.f, {2, 4, 10}},
    };
    for (const auto& k : cases) {
        Vec3 v(t->sample(c.wrapTime(k.time)));
        EXPECT_NEAR(glm::distance(v, k.expected), 0.f, 1e-5f) << "t=" << k.time;
    }
}

TEST(ClipTest, RotationSlerpsAndTakesTheShortWay) {
    Clip c = makeClip(WrapMode::Clamp);
    const Track* t = c.findTrack("Leg", TrackTarget::Rotation);
    Quat half = rotationOf(t->sample(1.f));
    EXPECT_NEAR(glm::degrees(glm::angle(half)), 45.f, 1e-3f);
    // The angle alone would not tell a turn about +Y from one about -Y, so the axis is checked
    // too.
    EXPECT_NEAR(glm::dot(glm::axis(half), Vec3(0, 1, 0)), 1.f, 1e-4f);

    // 350 degrees and 10 degrees are 20 apart, not 340.
    Clip w("wrap");
    w.euler("", 0.f, {0, 350, 0}).euler("", 1.f, {0, 10, 0});
    Quat mid = rotationOf(w.findTrack("", TrackTarget::Rotation)->sample(0.5f));
    // The middle of the short arc is 0 degrees; the long way round would pass through 180.
    EXPECT_NEAR(glm::angle(mid), 0.f, 1e-3f);
}

// A flag holds its key's value until the next key and is not blended. The change belongs to the
// new key's own moment: still on at 1.49, off at 1.5.
TEST(ClipTest, ActiveFlagSteps) {
    Clip c = makeClip(WrapMode::Clamp);
    const Track* t = c.findTrack("Leg/Hoof", TrackTarget::Active);
    EXPECT_GT(t->sample(1.49f).x, 0.5f);
    EXPECT_LT(t->sample(1.5f).x, 0.5f);
    EXPECT_LT(t->sample(1.9f).x, 0.5f);
}

// Looping takes out whole lengths of 2 s: 7.25 - 6 = 1.25, and -0.5 + 2 = 1.5. An exact multiple
// such as 4 gives the start, not the end.
TEST(ClipTest, LoopWrapsAndClampHoldsTheEnd) {
    Clip loop = makeClip(WrapMode::Loop);
    Clip clamp = makeClip(WrapMode::Clamp);
    EXPECT_FLOAT_EQ(loop.length(), 2.f);
    const float times[] = {2.5f, 4.f, 7.25f, -0.5f};
    const float looped[] = {0.5f, 0.f, 1.25f, 1.5f};
    for (size_t i = 0; i < std::size(times); ++i) {
        EXPECT_NEAR(loop.wrapTime(times[i]), looped[i], 1e-5f) << times[i];
        EXPECT_FLOAT_EQ(clamp.wrapTime(times[i]), times[i] < 0 ? 0.f : 2.f) << times[i];
    }
}

// Eight segments need nine keys, the last repeating the first so that the loop has no jump. Keys
// lie 0.7 / 8 = 0.0875 s apart, so the third is at 0.175 s, a quarter of the period.
TEST(ClipTest, CurvesCloseTheirLoop) {
    Clip c("bob");
    c.setLength(0.7f).positionCurve("Body", 8,
                                    [](float t) { return Vec3(0, 0.05f * std::sin(2 * kPi * t / 0.7f), 0); });
    const Track* t = c.findTrack("Body", TrackTarget::Position);
    ASSERT_EQ(t->times.size(), 9u);
    EXPECT_NEAR(t->values.front().y, t->values.back().y, 1e-6f);
    EXPECT_NEAR(t->sample(0.175f).y, 0.05f, 1e-6f); // a key sits exactly on the crest
}

TEST(ClipTest, EventsFireOncePerLapCrossed) {
    Clip c("steps");
    c.setLength(1.f).event(0.25f, "Step", 1).event(0.75f, "Step", 2);
    std::vector<int> seen;
    auto record = [&](const ClipEvent& e) { seen.push_back(*e.arg.asInt()); };
    c.eventsPassed(0.f, 0.25f, true, record);
    c.eventsPassed(0.25f, 0.5f, true, record); // the start of a step is exclusive
    // Times run on across laps: 0.5 to 1.3 passes 0.75 and then 1.25, the first event of the
    // second lap, giving 2 and 1. The next call passes 1.75 and 2.25 for the same pair.
    c.eventsPassed(0.5f, 1.3f, true, record);
    c.eventsPassed(1.3f, 2.3f, true, record);
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 1, 2, 1}));
    seen.clear();
    c.eventsPassed(0.9f, 3.0f, false, record); // clamped: nothing after the end
    EXPECT_TRUE(seen.empty());
}

// A negative time, a NaN time and an event without a method name cost one error each and store
// nothing. The track itself may exist without keys, so either outcome is accepted.
TEST(ClipTest, BadKeysAreRefusedWithAnError) {
    int errors = Log::errorCount();
    Clip c("bad");
    c.position("", -1.f, {1, 1, 1}).position("", NAN, {1, 1, 1}).event(0.f, "");
    EXPECT_TRUE(c.tracks().empty() || c.tracks()[0].times.empty());
    EXPECT_TRUE(c.events().empty());
    EXPECT_EQ(Log::errorCount(), errors + 3);
}

} // namespace
} // namespace gallop
