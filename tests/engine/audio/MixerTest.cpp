// Mixer groups: decibels to gain, and the exposed "volume" parameter.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/audio/Mixer.h"
#include "engine/core/Log.h"

namespace gallop {
namespace {

// Tests the mixer groups from both ends: the decibel-to-gain function against a table, and the
// named volume parameter through the static Mixer calls and the group objects, which must agree.
// The groups are shared by the whole process, so tests that change them finish with Mixer::reset.
struct DbCase {
    float db, gain;
};

TEST(MixerTest, DecibelsToGain) {
    // Gain is 10^(dB/20): -20 dB gives 0.1. At -80 and below it drops to zero; just above, -79.9
    // still gives about 0.0001, ten times the tolerance, so a cut made too early fails.
    const DbCase cases[] = {
        {-80.f, 0.f},     {-40.f, 0.01f},       {-20.f, 0.1f},
        {-6.f, 0.50119f}, {0.f, 1.f},           {10.f, 1.f}, // the mixer never amplifies
        {-120.f, 0.f},    {-79.9f, 1.0116e-4f},
    };
    for (const DbCase& c : cases) EXPECT_NEAR(MixerGroup::gainFromDb(c.db), c.gain, 1e-5f) << c.db << " dB";
    EXPECT_EQ(MixerGroup::gainFromDb(-80.f), 0.f); // exactly silent, not merely quiet
    EXPECT_EQ(MixerGroup::gainFromDb(NAN), 0.f);
}

TEST(MixerTest, GroupsExposeVolumeByName) {
    Mixer::reset();
    ASSERT_NE(Mixer::group("Music"), nullptr);
    ASSERT_NE(Mixer::group("SFX"), nullptr);
    EXPECT_TRUE(Mixer::setParameter("Music", "volume", -80.f));
    EXPECT_EQ(Mixer::parameter("Music", "volume"), -80.f);
    EXPECT_EQ(Mixer::music().gain(), 0.f);
    EXPECT_EQ(Mixer::sfx().gain(), 1.f); // the other group is untouched

    EXPECT_TRUE(Mixer::sfx().setParameter("volume", 10.f));
    // The 10 dB is accepted but held to the top of the range.
    EXPECT_EQ(Mixer::parameter("SFX", "volume"), 0.f);
    Mixer::sfx().setParameter("volume", -6.f);
    EXPECT_NEAR(Mixer::sfx().gain(), 0.50119f, 1e-5f);
    Mixer::reset();
    EXPECT_EQ(Mixer::music().gain(), 1.f);
}

TEST(MixerTest, UnknownNamesAreErrorsNotCrashes) {
    int errors = Log::errorCount();
    EXPECT_EQ(Mixer::group("Voices"), nullptr);
    EXPECT_FALSE(Mixer::setParameter("Voices", "volume", 0.f));
    EXPECT_FALSE(Mixer::music().setParameter("pitch", 2.f));
    EXPECT_FALSE(Mixer::parameter("Music", "pitch").has_value());
    Mixer::music().setVolumeDb(-20.f);
    Mixer::music().setVolumeDb(NAN); // kept as it was
    EXPECT_EQ(Mixer::music().volumeDb(), -20.f);
    // Five bad calls, NaN included, add five errors.
    EXPECT_EQ(Log::errorCount(), errors + 5);
    Mixer::reset();
}

} // namespace
} // namespace gallop
