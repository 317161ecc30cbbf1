// The hooves as a player hears them: a horse ridden at each gait and over a jump with the sound
// recorded through SDL's disk audio driver, and the recording read back. Each stride carries the
// gait's beats (four at the walk, two at the trot, three at the canter, four at the gallop, the
// gallop's in close pairs), the air of a jump is silent and its landing the loudest beat, the
// hooves sound from the side they are on, and no sample reaches full scale.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <thread>
#include <vector>

#include "AnimalFixture.h"
#include "animal/GaitCycle.h"
#include "animal/HorseFactory.h"
#include "animal/HorseGaitAnimator.h"
#include "animal/HorseModel.h"
#include "animal/JumpPhases.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/MixBus.h"
#include "engine/audio/MixClock.h"
#include "engine/audio/Mixer.h"
#include "engine/audio/Sound.h"
#include "engine/audio/Sounds.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "tests/support/DiskRecording.h"

namespace gallop::test {
namespace {

constexpr int kChannels = DiskRecording::kChannels;
constexpr float kFrame = 0.02f;
// About how far into the file a voice due in this frame lands, past what the file holds now: the
// mixer's latency, and half a device buffer for where in its buffer the device is. Windows are
// trimmed well beyond that uncertainty.
constexpr long kLatency = 512 + long(MixClock::kLatencySeconds * Sound::kRate);

// A stretch of the recording, in frames, and what the horse did in it.
struct Window {
    const char* what;
    long from = 0, to = 0;
    int beats = 0;             // the gait's beats a stride
    double strideFrames = 0.0; // one stride, as the game played it, in recording frames
};

// Onsets: 2 ms blocks whose strike (the grit of a hoof meeting the ground, the sample-to-sample
// change, which the low knock hardly has) jumps well above the blocks just before and stands out
// of the quiet between beats; one onset at most every 25 ms (the gallop's closest pair is 45 ms).
struct Onset {
    long frame;
    double peak; // the strongest block energy, strike and knock, in the 30 ms after it
};
constexpr long kBlock = 88;
// Each 2 ms block's strike energy, and its whole energy.
void blocksOf(const std::vector<float>& rec, long from, long to, std::vector<double>& strike,
              std::vector<double>& whole) {
    const long blocks = std::max(0L, (to - from) / kBlock);
    strike.assign(size_t(blocks), 0.0);
    whole.assign(size_t(blocks), 0.0);
    for (long b = 0; b < blocks; ++b)
        for (long f = from + b * kBlock; f < from + (b + 1) * kBlock; ++f)
            for (int ch = 0; ch < kChannels; ++ch) {
                const double v = rec[size_t(f * kChannels + ch)];
                const double d = v - rec[size_t((f - 1) * kChannels + ch)];
                strike[size_t(b)] += d * d;
                whole[size_t(b)] += v * v;
            }
}
double loudestStrike(const std::vector<float>& rec, long from, long to) {
    std::vector<double> strike, whole;
    blocksOf(rec, from, to, strike, whole);
    return strike.empty() ? 0.0 : *std::max_element(strike.begin(), strike.end());
}
// `floor`: the least strike energy a beat has.
std::vector<Onset> onsets(const std::vector<float>& rec, long from, long to, double floor) {
    std::vector<double> strike, whole;
    blocksOf(rec, from, to, strike, whole);
    const long blocks = long(strike.size());
    std::vector<Onset> out;
    long last = -1000;
    for (long b = 8; b < blocks; ++b) {
        double before = 0.0;
        for (long k = b - 8; k <= b - 3; ++k) before = std::max(before, strike[size_t(k)]);
        if (strike[size_t(b)] < floor || strike[size_t(b)] < 4.0 * before || b - last < 12) continue;
        double peak = 0.0;
        for (long k = b; k < std::min(blocks, b + 15); ++k) peak = std::max(peak, whole[size_t(k)]);
        out.push_back({from + b * kBlock, peak});
        last = b;
    }
    return out;
}

// The onsets folded onto one stride: their phases, 0..1, sorted.
std::vector<double> foldedPhases(const std::vector<Onset>& beats, double strideFrames) {
    std::vector<double> out;
    for (const Onset& o : beats) {
        const double p = double(o.frame - beats.front().frame) / strideFrames;
        out.push_back(p - std::floor(p));
    }
    std::sort(out.begin(), out.end());
    return out;
}
// The distinct beats of a stride: folded phases closer than TOLERANCE (round the stride's end too)
// are one beat, heard again in the next stride. Returns each beat's first phase.
std::vector<double> strideBeats(const std::vector<double>& phases, double tolerance) {
    std::vector<double> out;
    for (size_t i = 0; i < phases.size(); ++i)
        if (i == 0 || phases[i] - phases[i - 1] > tolerance) out.push_back(phases[i]);
    // The last group may be the first heard a touch early.
    if (out.size() > 1 && out.front() + 1.0 - phases.back() <= tolerance) out.erase(out.begin());
    return out;
}

class HoofBeatRecording : public AnimalTest {
protected:
    void SetUp() override {
        AnimalTest::SetUp();
        Mixer::reset();
        ASSERT_TRUE(Audio::start(false)) << "the disk audio driver did not open";
        Sounds::waitForPrewarm();
        BuildScope scope;
        Entity* ground = Entity::create("Ground");
        ground->transform().setPosition({0.f, -0.5f, 0.f});
        ground->addComponent<BoxCollider>()->size = {2000.f, 1.f, 2000.f};
        Entity* root = Entity::create("Horse");
        horse = HorseFactory::addLocomotion(*root, {1.6f, 500.f, 1});
        HorseModel::addTo(*root, {});
        gait = root->getComponent<HorseGaitAnimator>();
        ears = Entity::create("Ears");
        ears->addComponent<AudioListener>();
    }
    void TearDown() override {
        World::reset();
        Audio::stop();
        Mixer::reset();
        AnimalTest::TearDown();
    }

    long written() const { return disk_.written(); }
    // One frame; the ears ride alongside, behind and to the left, facing the way the horse goes,
    // so every hoof is on their right.
    void step() {
        World::get().frame(kFrame);
        const Vec3 at = horse->transform().position();
        ears->transform().setPosition(at + Vec3(-3.5f, 1.5f, -2.f));
        // Stride phase, unwrapped.
        float p = gait->stridePhase(), d = p - lastPhase_;
        if (d < -0.5f) d += 1.f;
        if (d > 0.f) laps_ += d;
        lastPhase_ = p;
    }
    // As fast as the CPU allows, silently: getting up to speed.
    void settle(float seconds) {
        gait->hoofSounds = false;
        for (int i = 0; i < int(seconds / kFrame); ++i) step();
        gait->hoofSounds = true;
    }
    // Frames paced to the clock, so the game and the recording keep step, until `done`.
    void realTime(const std::function<bool()>& done, float cap = 3.f) {
        const auto start = std::chrono::steady_clock::now();
        for (int i = 1; i <= int(cap / kFrame) && !done(); ++i) {
            step();
            std::this_thread::sleep_until(start + std::chrono::duration<double>(i * kFrame));
        }
    }
    // Rides SECONDS at the gait (once up to speed) and returns that stretch of the recording.
    Window ride(const char* what, int speedIndex, HorseGait g, float seconds) {
        horse->setSpeedIndex(speedIndex);
        settle(2.5f);
        EXPECT_EQ(gait->strideGait(), g) << what;
        Window w{what, 0, 0, GaitCycle::shape(g).beats, 0.0};
        const float laps = laps_;
        int frames = 0;
        // Trimmed at both ends, so no beat of the gait before or after can fall inside.
        const long trim = long(0.06f * Sound::kRate);
        w.from = written() + kLatency + trim;
        const long fileFrom = written();
        const double clockFrom = MixBus::frameAt(Time::realNow());
        realTime([&] { return ++frames > int(seconds / kFrame); });
        w.to = written() + kLatency - trim;
        // A stride lasts in the recording what the mixer's clock makes of the game's time over
        // it: the device's frames per second of game time, which a slowed disk driver lowers.
        const double strides = double(laps_ - laps);
        const double clockFrames = MixBus::frameAt(Time::realNow()) - clockFrom;
        w.strideFrames = clockFrames / std::max(strides, 1e-3);
        // And that clock keeps the file's pace (to within the buffers at both ends).
        EXPECT_NEAR(clockFrames / double(written() - fileFrom), 1.0, 0.08) << what;
        return w;
    }

    DiskRecording disk_{"hooves"};
    MAnimal* horse = nullptr;
    HorseGaitAnimator* gait = nullptr;
    Entity* ears = nullptr;
    float laps_ = 0.f, lastPhase_ = 0.f;
};

TEST_F(HoofBeatRecording, EachGaitBeatsItsRhythmTheAirIsSilentAndTheLandingThuds) {
    horse->movementAxis = {0.f, 1.f};
    std::vector<Window> gaits;
    gaits.push_back(ride("walk", 1, HorseGait::Walk, 1.3f));
    gaits.push_back(ride("trot", 2, HorseGait::Trot, 1.2f));
    gaits.push_back(ride("canter", 3, HorseGait::Canter, 1.2f));
    gaits.push_back(ride("gallop", 4, HorseGait::Gallop, 1.f));

    // Over a jump from the canter: from just after take-off to the first landing, nothing.
    horse->setSpeedIndex(3);
    settle(2.f);
    ASSERT_TRUE(horse->jump());
    Window air{"the air", 0, 0, 0};
    step();
    air.from = written() + kLatency + long(0.08f * Sound::kRate);
    realTime([&] { return gait->jumpPhase() >= JumpPhases::kLeadLands - 0.04f; });
    air.to = written() + kLatency - long(0.06f * Sound::kRate);
    realTime([&] { return !gait->jumping(); });
    const long landingFrom = air.to, landingTo = written() + kLatency;
    realTime([] { return false; }, 0.3f);
    Audio::stop(); // flushes the recording

    const std::vector<float> rec = disk_.samples();
    ASSERT_GT(long(rec.size() / kChannels), landingTo) << "the recording is too short";

    float peak = 0.f;
    double left = 0.0, right = 0.0;
    for (size_t i = 0; i < rec.size(); i += kChannels) {
        peak = std::max({peak, std::abs(rec[i]), std::abs(rec[i + 1])});
        left += double(rec[i]) * rec[i];
        right += double(rec[i + 1]) * rec[i + 1];
    }
    EXPECT_GT(peak, 0.02f) << "the hooves are heard";
    EXPECT_LT(peak, 32700.f / 32768.f) << "no sample clips";
    EXPECT_GT(right, 2.0 * left) << "hooves on the listener's right sound from the right";

    // A beat is a strike well above the quiet between beats: a twentieth of the gait's loudest.
    // Folded onto one stride, the beats heard fall into the gait's beats: within a twentieth of a
    // stride of each other stride after stride.
    double canterStrike = 0.0;
    std::vector<double> canterBeats;
    for (const Window& w : gaits) {
        const double loudest = loudestStrike(rec, w.from, w.to);
        const std::vector<Onset> heard = onsets(rec, w.from, w.to, 0.05 * loudest);
        ASSERT_GE(heard.size(), 3u) << w.what;
        const std::vector<double> phases = foldedPhases(heard, w.strideFrames);
        const std::vector<double> beats = strideBeats(phases, 0.05);
        EXPECT_EQ(int(beats.size()), w.beats) << w.what << ": distinct beats a stride";
        const double strides = double(w.to - w.from) / w.strideFrames;
        EXPECT_NEAR(double(heard.size()), double(w.beats) * strides, 1.5) << w.what << ": beats heard";
        std::vector<double> gaps;
        for (size_t i = 0; i < beats.size(); ++i)
            gaps.push_back(i + 1 < beats.size() ? beats[i + 1] - beats[i] : beats.front() + 1.0 - beats[i]);
        const auto [shortest, longest] = std::minmax_element(gaps.begin(), gaps.end());
        const std::string what = w.what;
        if (what == "gallop") { // hind, hind, a gap, fore, fore, the suspension
            EXPECT_LT(*shortest, 0.4 * *longest) << "the gallop's beats come in pairs";
        }
        if (what == "walk" || what == "trot") {
            EXPECT_GT(*shortest, 0.75 * *longest) << "the " << what << "'s beats are even";
        }
        if (what == "canter") {
            canterStrike = loudest;
            for (const Onset& o : heard) canterBeats.push_back(o.peak);
        }
    }
    ASSERT_FALSE(canterBeats.empty());
    // A single hoof's beat: the canter's middle beat is two hooves at once.
    std::nth_element(canterBeats.begin(), canterBeats.begin() + canterBeats.size() / 2, canterBeats.end());
    const double canterBeat = canterBeats[canterBeats.size() / 2];

    EXPECT_TRUE(onsets(rec, air.from, air.to, 0.02 * canterStrike).empty()) << "no hoof beat in the air";
    const std::vector<Onset> landing = onsets(rec, landingFrom, landingTo, 0.05 * canterStrike);
    EXPECT_GE(landing.size(), 2u) << "the forelegs land one after the other";
    double thud = 0.0;
    for (const Onset& o : landing) thud = std::max(thud, o.peak);
    EXPECT_GT(thud, 1.5 * canterBeat) << "the landing thuds louder than the canter's beats";
}

} // namespace
} // namespace gallop::test
