// Sources playing in a scene: silent without a device, the gain chain, pauses and distance.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/Mixer.h"
#include "engine/audio/SoundSource.h"
#include "engine/audio/Sounds.h"
#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/core/Register.h"
#include "engine/core/Time.h"
#include "engine/core/Viewpoint.h"
#include "engine/core/World.h"

namespace gallop {
namespace {

// Plays sources in a scene whose time moves only as a test steps it, so a clip's end is checked by
// counting frames instead of waiting. Most tests start audio silently, create a source, then
// either step and ask isPlaying, or read effectiveGain and pan, which follow changes to fields and
// positions without a frame in between. World, audio and mixer are global, so they are reset on
// both sides of each test.
class SoundSourceTest : public ::testing::Test {
protected:
    void SetUp() override {
        World::reset();
        Audio::stop();
        Mixer::reset();
    }
    void TearDown() override {
        World::reset();
        Audio::stop();
        Mixer::reset();
    }
    static void startSilent() { Audio::start(true); }
    // At the default dt twenty frames make one second.
    static void step(int frames, float dt = 0.05f) {
        for (int i = 0; i < frames; ++i) World::get().frame(dt);
    }
    static SoundSource* source(const char* clip, const char* name = "Speaker") {
        auto* s = Entity::create(name)->addComponent<SoundSource>();
        s->clip = clip;
        return s;
    }
};

// Runs with SDL_AUDIODRIVER pointing at a driver that does not exist, then puts it back.
class NoDriver {
public:
    NoDriver() {
        // The value is copied into a string because the pointer from getenv may not survive the
        // setenv below. The comma puts both assignments under the if.
        if (const char* v = std::getenv("SDL_AUDIODRIVER")) old_ = v, had_ = true;
        setenv("SDL_AUDIODRIVER", "gallop-no-such-driver", 1);
    }
    ~NoDriver() {
        if (had_)
            setenv("SDL_AUDIODRIVER", old_.c_str(), 1);
        else
            unsetenv("SDL_AUDIODRIVER");
    }

private:
    std::string old_;
    // Tells a variable that was not set from one set to an empty string: the destructor must unset
    // the first and restore the second.
    bool had_ = false;
};

TEST_F(SoundSourceTest, WithoutADeviceEverythingRunsSilently) {
    int errors = Log::errorCount();
    {
        // Scoped so that the driver variable is back as soon as start has returned.
        NoDriver none;
        EXPECT_FALSE(Audio::start());
    }
    EXPECT_GT(Log::errorCount(), errors); // said so once, in the log
    // A failed start still counts as started: it returns false and there is no device, but sources
    // go on being timed.
    EXPECT_TRUE(Audio::started());
    EXPECT_FALSE(Audio::hasDevice());

    SoundSource* s = source("coin"); // 0.9 s long
    s->play();
    s->playOneShot("click");
    s->volume = 0.3f;
    s->pitch = 1.5f;
    Audio::setMasterEnabled(false);
    Audio::setMasterEnabled(true);
    // The checks hold whether or not pitch shortens the clip: at 1.5 the 0.9 s would become 0.6 s,
    // and 0.2 s is inside both lengths, 1.0 s past both.
    step(4); // 0.2 s
    EXPECT_TRUE(s->isPlaying());
    step(16); // 1.0 s
    EXPECT_FALSE(s->isPlaying());
    // The clip has already ended, so these calls act on a source with nothing playing and need
    // only return.
    s->stop();
    s->pause();
    s->unPause();
    Audio::stop();
    Audio::stop(); // twice is fine
}

TEST_F(SoundSourceTest, ListenerPauseHoldsTheClipAndResumeContinues) {
    startSilent();
    SoundSource* s = source("coin");
    s->play();
    step(10); // 0.5 s of 0.9
    Audio::setPaused(true);
    // More than twice the clip's length, so it would have ended here if paused time counted.
    step(40); // 2 s paused
    EXPECT_TRUE(s->isPlaying());
    Audio::setPaused(false);
    step(6); // 0.3 s more: 0.8 of 0.9
    EXPECT_TRUE(s->isPlaying());
    // Another 0.2 s brings the time played to 1.0 s, past the end.
    step(4);
    EXPECT_FALSE(s->isPlaying());
}

TEST_F(SoundSourceTest, SourcesStartedDuringThePauseWaitForIt) {
    startSilent();
    Audio::setPaused(true);
    SoundSource* held = source("click");
    SoundSource* menu = source("click", "Menu");
    menu->ignoreListenerPause = true;
    held->play();
    menu->play();
    // Half a second outlasts a click, as menu shows, so held can still be playing only because its
    // time has not begun to run.
    step(10);
    EXPECT_TRUE(held->isPlaying());
    EXPECT_FALSE(menu->isPlaying()); // the pause screen's own click played through
    Audio::setPaused(false);
    step(2);
    EXPECT_FALSE(held->isPlaying());
}

TEST_F(SoundSourceTest, LoopPlaysUntilStoppedAndDisablingStops) {
    startSilent();
    SoundSource* s = source("hoof_a");
    s->loop = true;
    s->play();
    step(40);
    EXPECT_TRUE(s->isPlaying());
    // No frame is stepped after this: switching the entity off must end the loop and give up its
    // voice at once.
    s->entity().setActive(false);
    EXPECT_FALSE(s->isPlaying());
    EXPECT_EQ(Audio::voiceCount(), 0);
}

TEST_F(SoundSourceTest, PlayOnEnableStartsWithTheEntity) {
    startSilent();
    Entity* e = Entity::create("Music");
    // Switched off while the fields are filled in, so that the clip, group and playOnEnable are
    // all in place when the entity comes on.
    e->setActive(false);
    auto* s = e->addComponent<SoundSource>();
    s->clip = "music";
    s->loop = true;
    s->playOnEnable = true;
    s->mixerGroup = "Music";
    EXPECT_FALSE(s->isPlaying());
    e->setActive(true);
    EXPECT_TRUE(s->isPlaying());
}

TEST_F(SoundSourceTest, GainIsVolumeTimesGroupAndMuteSilences) {
    startSilent();
    SoundSource* s = source("click");
    s->mixerGroup = "Music";
    s->volume = 0.5f;
    Mixer::music().setVolumeDb(-6.f);
    // 0.5 times the 0.50119 of -6 dB is 0.2506, hence the wider tolerance.
    EXPECT_NEAR(s->effectiveGain(), 0.25f, 1e-3f);
    Mixer::music().setVolumeDb(-80.f);
    EXPECT_EQ(s->effectiveGain(), 0.f);
    // Back to full group gain, so the zero below can come only from mute.
    Mixer::music().setVolumeDb(0.f);
    s->mute = true;
    EXPECT_EQ(s->effectiveGain(), 0.f);
}

struct DistanceCase {
    float x, blend, gain;
};

TEST_F(SoundSourceTest, PlacedSoundsFallOffWithDistanceFromTheListener) {
    startSilent();
    Entity::create("Camera")->addComponent<AudioListener>();
    SoundSource* s = source("hoof");
    s->minDistance = 1.f;
    s->maxDistance = 100.f;
    // The placed gain is minDistance / distance, and blend mixes it with 1: at 10 m and 0.5 that
    // is 0.5 * 1 + 0.5 * 0.1 = 0.55. The fade runs from 80 to 100 m, so at 90 m half of 1/90 is
    // left. Closer than minDistance the gain stays 1.
    const DistanceCase cases[] = {
        {0.5f, 1.f, 1.f},  {10.f, 1.f, 0.1f},        {10.f, 0.5f, 0.55f},
        {10.f, 0.f, 1.f},  {90.f, 1.f, 0.5f / 90.f}, // inside the last fifth, fading to nothing
        {150.f, 1.f, 0.f},
    };
    for (const DistanceCase& c : cases) {
        s->transform().setPosition({c.x, 0, 0});
        s->spatialBlend = c.blend;
        EXPECT_NEAR(s->effectiveGain(), c.gain, 1e-4f) << "x=" << c.x << " blend=" << c.blend;
    }
    s->spatialBlend = 1.f;
    s->transform().setPosition({5, 0, 0});
    EXPECT_GT(s->pan(), 0.9f); // on the listener's right
    s->transform().setPosition({0, 0, 5});
    EXPECT_NEAR(s->pan(), 0.f, 1e-4f); // straight ahead
}

// What a camera is to the audio: a component that signs on as the scene's viewpoint.
class StandInCamera : public Component {
    GALLOP_COMPONENT(StandInCamera)
public:
    void onEnable() override { Viewpoint::add(*this); }
    void onDisable() override { Viewpoint::remove(*this); }
};
GALLOP_REGISTER(StandInCamera)

// The newest listener switched on is the one in use; when it goes the one before takes over, and
// a scene with none hears from its camera.
TEST_F(SoundSourceTest, TheNewestListenerHearsElseTheMainCamera) {
    startSilent();
    SoundSource* s = source("hoof");
    s->spatialBlend = 1.f;
    s->minDistance = 1.f;
    s->maxDistance = 100.f;
    s->transform().setPosition({10, 0, 0});
    EXPECT_NEAR(s->effectiveGain(), 1.f, 1e-4f) << "no ears at all: not placed";
    EXPECT_NEAR(s->pan(), 0.f, 1e-4f);

    Entity* camera = Entity::create("Camera");
    camera->addComponent<StandInCamera>();
    EXPECT_NEAR(s->effectiveGain(), 0.1f, 1e-4f) << "heard from the camera, 10 m off";
    EXPECT_GT(s->pan(), 0.9f);
    // A half turn about the vertical axis leaves the distance as it was and swaps left and right,
    // so only the pan changes.
    camera->transform().setEuler({0, 180, 0});
    EXPECT_LT(s->pan(), -0.9f) << "the camera turned round";

    Entity* near = Entity::create("Near");
    near->transform().setPosition({9, 0, 0});
    near->addComponent<AudioListener>();
    // The listener at x = 9 is 1 m from the source, which is minDistance, so full gain.
    EXPECT_NEAR(s->effectiveGain(), 1.f, 1e-4f);
    Entity* far = Entity::create("Far");
    far->transform().setPosition({-10, 0, 0});
    auto* farEars = far->addComponent<AudioListener>();
    // From x = -10 the source is 20 m away: 1/20, still short of the fade.
    EXPECT_NEAR(s->effectiveGain(), 0.05f, 1e-4f) << "the newest listener is the one in use";
    farEars->setEnabled(false);
    EXPECT_NEAR(s->effectiveGain(), 1.f, 1e-4f);
    // The other listener is already disabled, so none is left. Switching off the entity must sign
    // its listener off just as disabling the component did.
    near->setActive(false);
    EXPECT_NEAR(s->effectiveGain(), 0.1f, 1e-4f) << "back to the camera";
    farEars->setEnabled(true);
    EXPECT_EQ(AudioListener::current(), farEars);
}

TEST_F(SoundSourceTest, BadClipsAreLoggedAndNothingPlays) {
    startSilent();
    int errors = Log::errorCount();
    SoundSource* s = source("");
    s->play();
    s->clip = "tuba";
    s->play();
    s->playOneShot("kazoo");
    s->clip = "click";
    s->mixerGroup = "Drums";
    // An unknown group, unlike an unknown clip, does not stop the sound. The source's own
    // mixerGroup field is rewritten to the fallback.
    s->play();
    EXPECT_TRUE(s->isPlaying());
    EXPECT_EQ(s->mixerGroup, "SFX"); // fell back to the effects group
    EXPECT_EQ(Log::errorCount(), errors + 4);
}

TEST_F(SoundSourceTest, OnTheDummyDeviceVolumesReachTheMixer) {
    // SDL's dummy driver opens as a device without any sound hardware, so the path with a device
    // can be tested on any machine.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    ASSERT_TRUE(Audio::start());
    EXPECT_TRUE(Audio::hasDevice());
    EXPECT_LT(Audio::startSeconds(), 0.5);
    const Sound* music = Sounds::get("music");
    AudioVoice v = Audio::play(music, music->duration(), true, 0.5f, 0.f, false);
    ASSERT_TRUE(v);
    EXPECT_TRUE(Audio::playing(v));
    // A gain of 0.5 reads back as 64, half of a scale that ends at 128.
    EXPECT_EQ(Audio::channelVolume(v), 64);
    Audio::setMasterEnabled(false);
    // Switching the master off silences the channel without ending the voice, which is why the
    // same handle is still playing further down.
    EXPECT_EQ(Audio::channelVolume(v), 0);
    Audio::setMasterEnabled(true);
    Audio::setPaused(true);
    EXPECT_TRUE(Audio::playing(v)); // held, not ended
    Audio::setPaused(false);
    Audio::stop(v);
    EXPECT_FALSE(Audio::playing(v));
    EXPECT_FALSE(Audio::playing(AudioVoice{3, 12345})); // a stale handle reads as ended
}

} // namespace
} // namespace gallop
