// The synthesized sounds: each one audible, none clipped, the music loop its length, and the hoof
// strikes short, distinct and placed.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/audio/HoofBeats.h"
#include "engine/audio/MusicBed.h"
#include "engine/audio/Sounds.h"
#include "engine/core/Log.h"

namespace gallop {
namespace {

TEST(SoundsTest, EverySoundIsAudibleAndUnclipped) {
    Sounds::prewarm();
    Sounds::waitForPrewarm();
    ASSERT_GE(Sounds::names().size(), 14u);
    for (const std::string& name : Sounds::names()) {
        const Sound* s = Sounds::get(name);
        ASSERT_NE(s, nullptr) << name;
        EXPECT_GT(s->duration(), 0.02f) << name;
        EXPECT_GT(s->peak(), 0.3f) << name;                                // not silence
        EXPECT_LT(s->peak(), 0.99f) << name;                               // headroom: never at full scale
        EXPECT_GT(s->rms(), 0.02f) << name;                                // more than a stray click
        EXPECT_LT(s->rms(), 0.4f) << name;                                 // not a wall of noise
        EXPECT_NEAR(Sounds::duration(name), s->duration(), 1e-4f) << name; // as silent runs time it
    }
}

TEST(SoundsTest, MusicLoopLastsItsBars) {
    EXPECT_EQ(Sounds::get("music")->frames(), Synth::frames(MusicBed::loopSeconds()));
}

TEST(SoundsTest, HoofStrikesAreShortDistinctAndHeardDifferentlyByTheTwoEars) {
    // Loudness over a window of frames, per ear.
    auto level = [](const Sound& s, float from, float to, int ear) {
        size_t a = Synth::frames(from), b = std::min(Synth::frames(to), s.frames());
        double sum = 0;
        for (size_t i = a; i < b; ++i) sum += std::abs(double(s.samples()[2 * i + size_t(ear)]));
        return sum / double(std::max<size_t>(1, b - a));
    };
    std::vector<const Sound*> strikes;
    for (int h = 0; h < HoofBeats::kHooves; ++h) strikes.push_back(Sounds::get(HoofBeats::strikeName(h)));
    for (const Sound* s : strikes) {
        ASSERT_NE(s, nullptr);
        // A beat starts at once and is over long before the next hoof of a gallop comes down.
        EXPECT_GT(level(*s, 0.f, 0.03f, 0), 10 * level(*s, 0.12f, 0.16f, 0)) << s->name();
        long differ = 0;
        for (size_t i = 0; i < s->frames(); ++i) differ += s->samples()[2 * i] != s->samples()[2 * i + 1];
        EXPECT_GT(differ, long(s->frames() / 2)) << s->name() << ": both ears hear the same";
    }
    for (size_t a = 0; a < strikes.size(); ++a)
        for (size_t b = a + 1; b < strikes.size(); ++b)
            EXPECT_NE(strikes[a]->samples(), strikes[b]->samples()) << a << " and " << b << " are one sample";
    EXPECT_GT(Sounds::get("hoof_land")->rms(), strikes[0]->rms()); // a landing is the heavier thud
}

TEST(SoundsTest, ResamplingChangesLengthByThePitch) {
    const Sound* click = Sounds::get("click");
    Sound up = click->resampled(2.f);
    EXPECT_NEAR(float(up.frames()), float(click->frames()) / 2.f, 1.f);
    EXPECT_EQ(click->resampled(-1.f).frames(), click->frames()); // nonsense pitch: left alone
}

TEST(SoundsTest, UnknownNameIsAnErrorAndGameRecipesJoin) {
    int errors = Log::errorCount();
    EXPECT_EQ(Sounds::get("trumpet"), nullptr);
    EXPECT_EQ(Log::errorCount(), errors + 1);
    Sounds::add("test_beep", [] {
        Synth::Buffer b(Synth::frames(0.1f));
        for (size_t i = 0; i < b.frames(); ++i) b.add(long(i), 0.5f * std::sin(0.1f * float(i)));
        return Sound("test_beep", b);
    });
    const Sound* beep = Sounds::get("test_beep");
    ASSERT_NE(beep, nullptr);
    EXPECT_NEAR(beep->peak(), 0.5f, 0.01f);
}

TEST(SoundsTest, WavFileHasTheRightSize) {
    const Sound* coin = Sounds::get("coin");
    std::string path = ::testing::TempDir() + "gallop_coin.wav";
    ASSERT_TRUE(coin->writeWav(path));
    FILE* f = std::fopen(path.c_str(), "rb");
    ASSERT_NE(f, nullptr);
    std::fseek(f, 0, SEEK_END);
    long size = std::ftell(f);
    std::fclose(f);
    std::remove(path.c_str());
    EXPECT_EQ(size, long(44 + coin->samples().size() * 2));
    EXPECT_FALSE(coin->writeWav("/nonexistent-dir/x.wav"));
}

} // namespace
} // namespace gallop
