// The synthesized sounds: each one audible, none clipped, and the loops exactly a stride long.
#include <gtest/gtest.h>

#include <cmath>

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

TEST(SoundsTest, GaitLoopsLastExactlyOneStride) {
    const std::pair<const char*, HoofBeats::Gait> gaits[] = {{"hoof_walk", HoofBeats::Gait::Walk},
                                                             {"hoof_trot", HoofBeats::Gait::Trot},
                                                             {"hoof_canter", HoofBeats::Gait::Canter},
                                                             {"hoof_gallop", HoofBeats::Gait::Gallop}};
    for (auto [name, gait] : gaits) {
        const Sound* s = Sounds::get(name);
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->frames(), Synth::frames(HoofBeats::footfalls(gait).stride)) << name;
    }
    EXPECT_EQ(Sounds::get("music")->frames(), Synth::frames(MusicBed::loopSeconds()));
}

TEST(SoundsTest, BeatsLandWhereTheFeetDo) {
    // Loudness in short windows: each footfall of the trot starts a burst, the gaps are quiet.
    const Sound* s = Sounds::get("hoof_trot");
    auto level = [&](float from, float to) {
        size_t a = Synth::frames(from), b = Synth::frames(to);
        double sum = 0;
        for (size_t i = a; i < b; ++i) sum += std::abs(double(s->samples()[2 * i]));
        return sum / double(b - a);
    };
    float stride = HoofBeats::footfalls(HoofBeats::Gait::Trot).stride;
    EXPECT_GT(level(0.f, 0.05f), 8 * level(0.3f, 0.34f));
    EXPECT_GT(level(0.5f * stride, 0.5f * stride + 0.05f), 8 * level(0.3f, 0.34f));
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
