// What a player hears, recorded: the home scene and a first show-jumping ride played through
// SDL's disk audio driver, and the recording read back. The music is found in it by lining the
// recording up with the tune itself, so its level can be measured exactly: full in the home scene,
// lowered in the ride, and untouched by the effects switch, which silences the hooves. The
// completed ride ends with the horse's breathing where the empty arena's applause would be, and
// nothing clips.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <thread>
#include <vector>

#include "animal/HorseGaitAnimator.h"
#include "content/bot/CourseRider.h"
#include "content/builders/HomeActionBar.h"
#include "content/builders/HomeDialogPanels.h"
#include "content/builders/RideHudNames.h"
#include "content/scenes/HomeScene.h"
#include "engine/audio/Audio.h"
#include "engine/audio/Mixer.h"
#include "engine/audio/SoundSource.h"
#include "engine/audio/Sounds.h"
#include "engine/core/Scenes.h"
#include "engine/ui/Button.h"
#include "engine/ui/Rect.h"
#include "engine/ui/UiSystem.h"
#include "game/menus/AudioManager.h"
#include "game/ride/Hurdle.h"
#include "game/ride/RideLinks.h"
#include "tests/content/ScreenFixture.h"
#include "tests/support/DiskRecording.h"

namespace gallop {
namespace {

namespace homen = content::homenames;
namespace dn = content::dialognames;
namespace an = content::actionnames;
using game::GameManager;

constexpr int kChannels = test::DiskRecording::kChannels;
constexpr double kFrameSeconds = 0.02;

// A stretch of the recording, in frames (one left and one right sample each).
struct Span {
    long from = 0, to = 0;
    long length() const { return to - from; }
};

class SoundRecordingTest : public test::ScreenFixture {
protected:
    void SetUp() override {
        test::ScreenFixture::SetUp();
        ASSERT_TRUE(Audio::start(false)) << "the disk audio driver did not open";
        // Every sound made before the first frame, so none waits for the synthesizer mid-ride.
        Sounds::waitForPrewarm();
    }
    void TearDown() override {
        Scenes::clear();
        World::reset();
        Audio::stop();
        test::ScreenFixture::TearDown();
    }

    long written() const { return disk_.written(); }
    // Frames paced to the clock, so the game and the recording keep step.
    void realTime(double seconds, const std::function<void()>& each = {}) {
        const auto start = std::chrono::steady_clock::now();
        const int n = int(seconds / kFrameSeconds + 0.5);
        for (int i = 1; i <= n; ++i) {
            frame();
            if (each) each();
            std::this_thread::sleep_until(start + std::chrono::duration<double>(i * kFrameSeconds));
        }
    }
    // Waits out the tutorials of a first ride as a player would: a press for the first-hurdle
    // card, the OK of the jump card.
    void answerTutorials() {
        GameManager* gm = GameManager::instance.get();
        const bool tutorial = gm && gm->CPTutorial && gm->CPTutorial->activeInHierarchy();
        if (tutorial != enterHeld_) {
            Input::simulateKey(Key::Enter, tutorial);
            enterHeld_ = tutorial;
        }
        for (Entity* e : allEntities(false))
            if (e->name() == "JumpTutorial")
                if (Entity* ok = e->find("Card/OkButton"))
                    if (auto* b = ok->getComponent<ui::Button>()) b->press();
    }

    test::DiskRecording disk_{"sound"};
    bool enterHeld_ = false;
};

// A clip's samples as floats, looping when asked.
struct Clip {
    std::vector<float> s; // interleaved
    long frames() const { return long(s.size() / kChannels); }
    float at(long frame, int ch, bool loop) const {
        if (loop) frame = ((frame % frames()) + frames()) % frames();
        if (frame < 0 || frame >= frames()) return 0.f;
        return s[size_t(frame * kChannels + ch)];
    }
    static Clip of(const std::string& name) {
        Clip c;
        const Sound* sound = Sounds::get(name);
        if (!sound) return c;
        for (int16_t v : sound->samples()) c.s.push_back(float(v) / 32768.f);
        return c;
    }
};

// Which frame of CLIP plays at the recording's frame RECAT, for a clip frame between FROM and TO
// there: the best match over PROBE frames (long enough that a repeated beat of a tune cannot pass
// for another), sought every eighth frame on every eighth sample, then frame by frame round it.
long lineUp(const std::vector<float>& rec, const Clip& clip, bool loop, long recAt, long from, long to,
            long probe) {
    auto score = [&](long clipAt, long every) {
        double dot = 0, norm = 0;
        for (long i = 0; i < probe; i += every) {
            const long r = recAt + i;
            if (r < 0 || size_t(r * kChannels + 1) >= rec.size()) break;
            const float c = clip.at(clipAt + i, 0, loop) + clip.at(clipAt + i, 1, loop);
            dot += double(rec[size_t(r * kChannels)] + rec[size_t(r * kChannels + 1)]) * c;
            norm += double(c) * c;
        }
        return norm > 0 ? dot / std::sqrt(norm) : -1e30;
    };
    long best = from;
    double bestScore = -1e30;
    for (long at = from; at <= to; at += 8)
        if (const double sc = score(at, 8); sc > bestScore) {
            bestScore = sc;
            best = at;
        }
    const long coarse = best;
    bestScore = -1e30;
    for (long at = coarse - 12; at <= coarse + 12; ++at)
        if (const double sc = score(at, 1); sc > bestScore) {
            bestScore = sc;
            best = at;
        }
    return best;
}

// Least squares: the gain of CLIP (started CLIPSTART frames before the span's first) in the span,
// and what is left over once it is taken out, as an RMS.
struct Fit {
    double gain = 0, residualRms = 0, rms = 0;
};
Fit fit(const std::vector<float>& rec, const Clip& clip, bool loop, Span span, long clipFrameAtSpanStart,
        const std::vector<float>* minus = nullptr) {
    double dot = 0, norm = 0, energy = 0;
    auto sample = [&](long f, int ch) {
        float v = rec[size_t(f * kChannels + ch)];
        if (minus) v -= (*minus)[size_t(f * kChannels + ch)];
        return v;
    };
    for (long f = span.from; f < span.to; ++f)
        for (int ch = 0; ch < kChannels; ++ch) {
            const float c = clip.at(clipFrameAtSpanStart + (f - span.from), ch, loop);
            const float r = sample(f, ch);
            dot += double(r) * c;
            norm += double(c) * c;
            energy += double(r) * r;
        }
    Fit out;
    out.gain = norm > 0 ? dot / norm : 0;
    double left = 0;
    for (long f = span.from; f < span.to; ++f)
        for (int ch = 0; ch < kChannels; ++ch) {
            const double e =
                sample(f, ch) - out.gain * clip.at(clipFrameAtSpanStart + (f - span.from), ch, loop);
            left += e * e;
        }
    const double n = double(span.length() * kChannels);
    out.rms = std::sqrt(energy / n);
    out.residualRms = std::sqrt(left / n);
    return out;
}

TEST_F(SoundRecordingTest, HomeThenAFirstRideSoundAsThePlayerHearsThem) {
    const double rate = Sound::kRate;
    auto frames = [rate](double seconds) { return long(seconds * rate); };
    // Each measured stretch loses a little at both ends: what was asked for reaches the file a
    // buffer or two later.
    const long margin = frames(0.15);
    auto span = [&](long from, long to) { return Span{from + margin, to - margin}; };

    // ---- home: the tune at full volume ----
    ASSERT_TRUE(Scenes::load("Home"));
    // The tune starts during this frame, somewhere in what the file gains meanwhile.
    const long musicAfter = written();
    frame();
    const long musicStart = written();
    realTime(1.6);
    const Span home = span(musicStart, written());
    game::AudioManager* audio = game::AudioManager::existing();
    ASSERT_NE(audio, nullptr);
    ASSERT_TRUE(audio->bgmSource->isPlaying());

    // The effects off in the settings panel, then into the first level.
    tap(an::settings);
    tap(dn::effects);
    tap(dn::close);
    tap(homen::playButton);
    tap(homen::startButton);
    tap(findEntity(homen::levelPanel1)->find("Levels/View/Grid/Inset/Level1"), "Level1");
    for (int i = 0; i < 20 && Scenes::activeName() != "PlayScene"; ++i) {
        Scenes::waitForWorkers();
        frame();
    }
    ASSERT_EQ(Scenes::activeName(), "PlayScene");
    ASSERT_EQ(game::AudioManager::existing(), audio) << "the one manager carries on into the ride";

    // The first ride's controls tutorial, taken as a player would: the scheme the first run set,
    // then the two seconds of its confirmation until the mount button is back.
    tap(content::hudnames::chooseTilt);
    for (int i = 0; i < 200 && !findEntity(content::hudnames::mountButton); ++i) frame();

    // ---- the ride, before the mount: the tune lowered ----
    realTime(0.3);
    long at = written();
    realTime(1.5);
    const Span standing = span(at, written());

    // ---- riding with the effects off: hooves asked for, none heard ----
    GameManager* gm = GameManager::instance.get();
    ASSERT_NE(gm, nullptr);
    findEntity(content::hudnames::mountButton)->getComponent<ui::Button>()->press();
    gm->entity().addComponent<content::CourseRider>();
    auto* gait = gm->rider->getComponent<HorseGaitAnimator>();
    ASSERT_NE(gait, nullptr);
    // Each footfall asks its hoof to sound; with the effects off that beat is asked for yet silent.
    bool hoovesAsked = false;
    const int footfalls = gait->onFootfall.connect([&](int, float) { hoovesAsked = true; });
    auto riding = [&] { answerTutorials(); };
    realTime(0.8, riding);
    at = written();
    realTime(2.0, riding);
    const Span silentHooves = span(at, written());
    EXPECT_TRUE(hoovesAsked) << "the horse moved, so its hooves were asked to play";

    // ---- the effects back on: the hooves heard ----
    audio->SetSFXVolume(0.f);
    hoovesAsked = false;
    at = written();
    realTime(2.0, riding);
    const Span loudHooves = span(at, written());
    EXPECT_TRUE(hoovesAsked);
    gait->onFootfall.disconnect(footfalls);

    // ---- on to the last fence as fast as the game goes, its sounds held back, since a ride
    // played faster than the clock would pile a minute of claps into a moment; then, with the
    // game held still until those have died away, the last approach and the finish in real time.
    const auto& hurdles = gm->currentLevel().hurdles;
    ASSERT_FALSE(hurdles.empty());
    auto* last = hurdles.back()->getComponent<game::Hurdle>();
    Mixer::sfx().setVolumeDb(-80.f);
    for (int i = 0; i < 20000 && game::RideLinks::currentHurdle() != &last->transform(); ++i) {
        Input::beginFrame();
        answerTutorials();
        World::get().frame(float(kFrameSeconds));
    }
    for (int i = 0; i < 25; ++i) frame(); // the previous fence's clap is asked for 0.2 s on
    ASSERT_EQ(game::RideLinks::currentHurdle(), &last->transform())
        << "the ride did not reach its last fence";
    const float scale = Time::scale();
    Time::setScale(0.f);
    realTime(1.2);
    Time::setScale(scale);
    Mixer::sfx().setVolumeDb(0.f);
    for (int i = 0; i < 2000 && !last->hurdleDone; ++i) realTime(kFrameSeconds, [&] { answerTutorials(); });
    ASSERT_TRUE(last->hurdleDone) << "the horse never took the last fence";
    const long finish = written();
    realTime(2.4);
    const Span finale{finish - frames(0.1), written() - margin};
    realTime(4.0);
    EXPECT_TRUE(gm->isGameOver) << "the level completes";
    EXPECT_FALSE(gm->FailDone);
    Audio::stop(); // flushes the recording

    // ---- the recording ----
    const std::vector<float> rec = disk_.samples();
    ASSERT_GT(rec.size(), size_t(frames(10.0) * kChannels)) << "the recording is far too short";
    float peak = 0.f;
    size_t loudest = 0;
    for (size_t i = 0; i < rec.size(); ++i)
        if (std::abs(rec[i]) > peak) {
            peak = std::abs(rec[i]);
            loudest = i;
        }
    EXPECT_GT(peak, 0.05f) << "the recording is silent";
    EXPECT_LT(peak, 32700.f / 32768.f)
        << "full scale reached " << double(loudest / kChannels) / rate << " s in (home " << home.from / rate
        << " s, the finish " << finale.from / rate << " s)";

    // Where the tune stands at the start of the home stretch: about as long after the music
    // began as the file had grown since, give or take the device's buffers.
    const Clip music = Clip::of("music");
    ASSERT_GT(music.frames(), 0);
    const long musicAtHome = lineUp(rec, music, true, home.from, home.from - musicStart - frames(0.2),
                                    home.from - musicAfter + frames(0.1), home.length());
    // The tune plays on without a break, so the same offset places it everywhere after.
    auto musicAt = [&](const Span& s) { return musicAtHome + (s.from - home.from); };

    const Fit atHome = fit(rec, music, true, home, musicAt(home));
    EXPECT_NEAR(atHome.gain, 1.0, 0.03) << "the tune at full volume at home";
    EXPECT_LT(atHome.residualRms, 0.05 * atHome.rms) << "at home the tune is all there is";
    EXPECT_GT(atHome.rms, 0.02) << "the home scene is not silent";

    const Fit beforeMount = fit(rec, music, true, standing, musicAt(standing));
    EXPECT_NEAR(beforeMount.gain, 0.15, 0.01) << "the ride turns the tune down";

    const Fit off = fit(rec, music, true, silentHooves, musicAt(silentHooves));
    EXPECT_NEAR(off.gain, 0.15, 0.01) << "switching the effects off leaves the music alone";
    EXPECT_LT(off.residualRms, 0.1 * off.rms + 1e-4) << "with the effects off nothing but the tune is heard";

    const Fit on = fit(rec, music, true, loudHooves, musicAt(loudHooves));
    EXPECT_NEAR(on.gain, 0.15, 0.02);
    EXPECT_GT(on.residualRms, 0.5 * on.rms) << "with the effects on the hooves are heard over the tune";

    // The finish: the tune taken out, the breathing lined up where the final clap was asked for.
    std::vector<float> tune(rec.size(), 0.f);
    for (long f = finale.from; f < finale.to; ++f)
        for (int ch = 0; ch < kChannels; ++ch)
            tune[size_t(f * kChannels + ch)] =
                float(on.gain) * music.at(musicAt(finale) + (f - finale.from), ch, true);
    std::vector<float> rest(rec.size());
    for (size_t i = 0; i < rec.size(); ++i) rest[i] = rec[i] - tune[i];
    const Clip breath = Clip::of(audio->horsebreath);
    const Clip applause = Clip::of(audio->finalclaps);
    // The breathing's start, searched over the first part of the finale: coarsely, then finely.
    // It is asked for 0.2 s after the fence and reaches the file the mixer's fixed latency and a
    // device buffer or two later, so the search reaches well past that, not to its very edge.
    double bestGain = 0;
    long bestStart = 0;
    double bestScore = -1;
    for (long start = finale.from; start < finale.from + frames(0.8); start += 16) {
        const Span s{start, std::min(start + breath.frames(), finale.to)};
        const Fit f = fit(rest, breath, false, s, 0);
        const double score = f.gain * f.gain;
        if (score > bestScore) {
            bestScore = score;
            bestGain = f.gain;
            bestStart = start;
        }
    }
    for (long start = bestStart - 16; start <= bestStart + 16; ++start) {
        const Span s{start, std::min(start + breath.frames(), finale.to)};
        const Fit f = fit(rest, breath, false, s, 0);
        if (f.gain * f.gain > bestScore) {
            bestScore = f.gain * f.gain;
            bestGain = f.gain;
            bestStart = start;
        }
    }
    EXPECT_NEAR(bestGain, 1.0, 0.15)
        << "the empty arena's finish is the horse's breathing, at full level (best fit "
        << double(bestStart - finish) / rate << " s after the fence)";
    const Span breathSpan{bestStart, std::min(bestStart + applause.frames(), finale.to)};
    const Fit clapped = fit(rest, applause, false, breathSpan, 0);
    EXPECT_LT(std::abs(clapped.gain), 0.1) << "no applause in an arena without an audience";
}

} // namespace
} // namespace gallop
