// The settings panel and the audio manager behind it: volumes as decibels in the store and on the
// mixer, the steering keys by presence, quality by memory tier, the sound swap of the empty arena,
// and every choice still there after the app starts again.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/audio/Mixer.h"
#include "engine/core/Entity.h"
#include "engine/core/Prefabs.h"
#include "engine/core/Scenes.h"
#include "engine/core/World.h"
#include "engine/platform/Device.h"
#include "engine/render/Graphics.h"
#include "engine/store/Prefs.h"
#include "engine/ui/Rect.h"
#include "engine/ui/Text.h"
#include "engine/ui/ToggleGroup.h"
#include "engine/ui/UiSystem.h"
#include "game/menus/AudioManager.h"
#include "game/menus/GraphicsQuality.h"
#include "game/menus/Settings.h"
#include "game/menus/deviceinfo.h"
#include "game/progress/Progress.h"
#include "game/progress/ProgressKeys.h"
#include "game/progress/SteeringChoice.h"
#include "game/ride/RideLinks.h"
#include "game/riding/JumpIndicator.h"
#include "tests/support/ScratchSaves.h"

namespace gallop::game::test {
namespace {

// What a switched-off volume is stored as, and also the lowest level the mixer is expected to
// reach: a stored -200 comes out as this.
constexpr float kOff = -80.f;

// Each test starts from an empty world and a scratch store. panel() builds a wired settings panel
// on top of what the store holds at that moment, and restart() drops everything in memory and
// reads the same store folder again.
class SettingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        World::reset();
        ui::UiSystem::reset();
        ui::UiSystem::setReadsInput(false);
        Mixer::reset();
        Graphics::setQuality(0);
        ui::Text::setScale(1.f);
        saves.open("settings");
        // Build positions as the game has them: the show-jumping scene is the second.
        int index = 0;
        for (const char* name : {"Home", "PlayScene", "RaceScene", "FreeRoam"})
            Scenes::add(name, index++, [](Scene&, std::any&) {});
        Scenes::load("Home");
    }
    void TearDown() override {
        Scenes::clear();
        World::reset();
        ui::UiSystem::reset();
        ui::UiSystem::setReadsInput(true);
        Mixer::reset();
        // These three are statics that single tests change. Left as they were, a memory size or a
        // command line choice would decide the outcome of later tests.
        Device::setMemoryMB(-1);
        GraphicsQuality::pinned = -1;
        SteeringChoice::chosenOnCommandLine = false;
        ui::Text::setScale(1.f);
        saves.close();
    }

    // The tag carries data for some toggles: for quality it is the level to store, for text size
    // the index of the scale. Without a group a toggle switches on its own.
    static ui::Toggle* toggle(Entity* parent, const std::string& name, const std::string& tag = "Untagged",
                              ui::ToggleGroup* group = nullptr) {
        Entity* e = Entity::create(name, parent);
        e->addComponent<ui::Rect>();
        e->setTag(tag);
        auto* t = e->addComponent<ui::Toggle>();
        t->group = group;
        return t;
    }

    // The panel as a scene would build it: every toggle wired to its action.
    Settings* panel() {
        // Tests read the toggles as soon as panel() returns, already set from the store, so every
        // field has to be filled in before this scope ends. The store must be prepared before the
        // call.
        BuildScope scope;
        Entity* p = Entity::create("Settings");
        p->addComponent<ui::Rect>();
        auto* s = p->addComponent<Settings>();
        s->musicSlider = toggle(p, "Music");
        s->musicSlider->onValueChanged.bindValue(s, "ToggleMusic");
        s->sfxSlider = toggle(p, "Effects");
        s->sfxSlider->onValueChanged.bindValue(s, "ToggleSFX");
        // One group for the three schemes, so turning one on turns the other two off.
        auto* steering = p->addComponent<ui::ToggleGroup>();
        s->tiltToggle = toggle(p, "Controls_tilt", "Untagged", steering);
        s->buttonsToggle = toggle(p, "Controls_buttons", "Untagged", steering);
        s->sliderToggle = toggle(p, "Controls_wheel", "Untagged", steering);
        for (ui::Toggle* t : {s->tiltToggle.get(), s->buttonsToggle.get(), s->sliderToggle.get()})
            s->bindSteering(*t);
        Entity* q = Entity::create("Quality", p);
        q->addComponent<ui::Rect>();
        auto* quality = q->addComponent<ui::ToggleGroup>();
        // The tags 0, 1 and 2 are the numbers that end up under the quality key; a press on High
        // stores 2.
        s->lowToggle = toggle(q, "Low", "0", quality);
        s->mediumToggle = toggle(q, "Medium", "1", quality);
        s->highToggle = toggle(q, "High", "2", quality);
        for (ui::Toggle* t : {s->lowToggle.get(), s->mediumToggle.get(), s->highToggle.get()})
            s->bindQuality(*t);
        for (const char* tag : {"0", "1", "2"}) {
            ui::Toggle* t = toggle(p, std::string("Text") + tag, tag);
            s->bindTextSize(*t);
            s->textSizeToggles.push_back(t);
        }
        // Keeps both sliders in the fixture's own fields as well, because the tests move them
        // directly.
        for (ui::Slider** slot : {&musicLevel, &sfxLevel}) {
            Entity* e = Entity::create("Level", p);
            e->addComponent<ui::Rect>();
            *slot = e->addComponent<ui::Slider>();
        }
        s->musicLevelSlider = musicLevel;
        s->sfxLevelSlider = sfxLevel;
        musicLevel->onValueChanged.bindValue(s, "MusicLevel");
        sfxLevel->onValueChanged.bindValue(s, "SFXLevel");
        s->colourSafeToggle = toggle(p, "ColourSafe");
        s->colourSafeToggle->onValueChanged.bindValue(s, "ToggleColourSafe");
        s->invertToggle = toggle(p, "Invert");
        s->invertToggle->onValueChanged.bindValue(s, "ToggleInvertSteering");
        return s;
    }

    // The app starting again: the store read back from its folder, every object gone.
    void restart() {
        Scenes::clear();
        World::reset();
        Mixer::reset();
        // Quality and text scale go back to their defaults, so a different value after the restart
        // can only have come from the store.
        Graphics::setQuality(0);
        ui::Text::setScale(1.f);
        // Drops the store held in memory before the folder is opened again. A choice that never
        // reached the disk is lost here, which is what the restart test is meant to notice.
        Prefs::replace();
        ASSERT_TRUE(Prefs::open(saves.folder().string()));
        int index = 0;
        for (const char* name : {"Home", "PlayScene", "RaceScene", "FreeRoam"})
            Scenes::add(name, index++, [](Scene&, std::any&) {});
        Scenes::load("Home");
    }

    // The level in force on the mixer, as opposed to the stored key: the two differ when a slider
    // lowers a volume that is switched on.
    static float musicDb() { return Mixer::music().volumeDb(); }
    static float sfxDb() { return Mixer::sfx().volumeDb(); }

    gallop::test::ScratchSaves saves;
    // Set by panel() and owned by the world. After a world reset they point at destroyed objects
    // until panel() is called again.
    ui::Slider* musicLevel = nullptr;
    ui::Slider* sfxLevel = nullptr;
};

TEST_F(SettingsTest, TheSharedManagerIsMadeOnceFromItsResourceAndOutlivesTheScene) {
    // The resource stays registered after this test, so it must not reach into the test's frame.
    static int made;
    // A static keeps its value when the test is repeated in the same process, so it is set back to
    // zero by hand.
    made = 0;
    Prefabs::add(AudioManager::kResource, [](Transform* parent) {
        ++made;
        Entity* e = Entity::create("AudioManager", parent);
        // An unusual value on purpose: finding it on the instance proves that the manager was
        // built from this resource and not with its default fields.
        e->addComponent<AudioManager>()->buttonClick = "whoosh";
        return e;
    });
    AudioManager* a = AudioManager::Instance();
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->buttonClick, "whoosh") << "the resource's own fields";
    EXPECT_EQ(AudioManager::Instance(), a);
    EXPECT_EQ(RideLinks::shared("AudioManager"), a) << "the ride finds the same one by name";
    ASSERT_NE(a->bgmSource.get(), nullptr);
    EXPECT_EQ(a->bgmSource->mixerGroup, "Music");
    EXPECT_EQ(a->sfxSource->mixerGroup, "SFX");
    // Changing scene and running a frame would remove an object that belongs to the old scene. The
    // same pointer and a count of one show that the manager was neither lost nor made again.
    Scenes::load("PlayScene");
    World::get().frame(0.02f);
    EXPECT_EQ(AudioManager::Instance(), a);
    EXPECT_EQ(made, 1);
    // This volume goes to the music source as a plain factor and is separate from the decibels on
    // the mixer.
    RideLinks::setMusicVolume(0.15f);
    EXPECT_FLOAT_EQ(a->bgmSource->volume, 0.15f);
}

TEST_F(SettingsTest, TheEmptyArenaSwapsTheAudienceForBreathing) {
    AudioManager* a = AudioManager::Instance();
    // Breathing replaces the audience only in PlayScene with fewer than 12 finished levels: 11
    // still swaps, 12 does not. A count of -4 falls on the low side and 5000 on the high side.
    struct Case {
        const char* scene;
        int levelsPlayed;
        bool breath;
    };
    // A save out of range (a hand-edited or foreign file) reads as the rest of the game reads it.
    const Case cases[] = {{"PlayScene", 0, true},   {"PlayScene", 11, true}, {"PlayScene", 12, false},
                          {"PlayScene", 20, false}, {"PlayScene", -4, true}, {"PlayScene", 5000, false},
                          {"RaceScene", 0, false},  {"Home", 0, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.scene) + " after " + std::to_string(c.levelsPlayed) + " levels");
        // Scene and progress change while the same manager stays up, so clipFor has to look at
        // both on each call and may not rely on what held when the manager was made.
        Scenes::load(c.scene);
        Progress::setInt(keys::levelsPlayed, c.levelsPlayed);
        ASSERT_EQ(AudioManager::Instance(), a);
        // The second argument marks a clip as one the empty arena may replace. These four
        // reactions pass true and come back as horsebreath in the rows with breath set.
        for (const std::string* s : {&a->oh_no, &a->crowd_oh, &a->claps, &a->finalclaps})
            EXPECT_EQ(a->clipFor(*s, true), c.breath ? a->horsebreath : *s);
        // Passing false must return the clip's own name in every row, including those where the
        // audience is swapped.
        EXPECT_EQ(a->clipFor(a->bling, false), a->bling) << "the coin is never swapped";
        EXPECT_EQ(a->clipFor(a->buttonClick, false), a->buttonClick);
    }
}

TEST_F(SettingsTest, VolumesAreDecibelsInTheStoreAndOnTheMixer) {
    // An empty optional stands for a key that is not in the store, which must read as full volume,
    // 0 dB.
    struct Case {
        std::optional<float> volMusic, volSfx, musicLevel; // absent when empty
        float music, sfx;                                  // the mixer's dB once the manager is up
    };
    // A stored slider level of -12 applies while music is on, but music switched off stays at -80
    // whatever the slider says. Values outside the range are pulled in: -200 becomes -80 and 3
    // becomes 0.
    const Case cases[] = {
        {{}, {}, {}, 0.f, 0.f},        {kOff, 0.f, {}, kOff, 0.f},    {-0.5f, kOff, {}, -0.5f, kOff},
        {0.f, 0.f, -12.f, -12.f, 0.f}, {kOff, 0.f, -12.f, kOff, 0.f}, {-200.f, 3.f, {}, kOff, 0.f},
    };
    for (const Case& c : cases) {
        // The manager outlives scenes, so only a world reset makes the next Instance() build a new
        // one that reads the store again.
        World::reset();
        Mixer::reset();
        // Removes what the previous row wrote; otherwise an absent value would be tested with an
        // old one still stored.
        for (const char* k : {keys::volMusic, keys::volSfx, keys::musicLevel}) Prefs::remove(k);
        if (c.volMusic) Prefs::setFloat(keys::volMusic, *c.volMusic);
        if (c.volSfx) Prefs::setFloat(keys::volSfx, *c.volSfx);
        if (c.musicLevel) Prefs::setFloat(keys::musicLevel, *c.musicLevel);
        // Called for its effect alone: bringing up the manager puts the stored volumes on the
        // mixer.
        AudioManager::Instance();
        EXPECT_FLOAT_EQ(musicDb(), c.music);
        EXPECT_FLOAT_EQ(sfxDb(), c.sfx);
    }
}

TEST_F(SettingsTest, TheTogglesStoreZeroOrMinusEightyAndTheSlidersALevelBeside) {
    Settings* s = panel();
    // What must hold after the act: the two stored volumes first, then the two levels on the
    // mixer. The steps build on each other, so their order cannot be changed.
    struct Step {
        const char* what;
        std::function<void()> act;
        float volMusic, volSfx, music, sfx;
    };
    // Toggle and slider are kept apart. Moving the music slider to 0.75 while music is off changes
    // nothing audible, but its level of -10 dB is remembered, so switching music on stores 0 and
    // brings the mixer to -10. In the same way, effects set to -6 stay silent while their slider
    // is at the start, and come through at -6 once it reaches the end.
    const Step steps[] = {
        {"music off", [&] { s->musicSlider->setIsOn(false); }, kOff, 0.f, kOff, 0.f},
        {"effects off", [&] { s->sfxSlider->setIsOn(false); }, kOff, kOff, kOff, kOff},
        {"music slider to three quarters", [&] { musicLevel->setValue(0.75f); }, kOff, kOff, kOff, kOff},
        {"music on again, at the slider's level", [&] { s->musicSlider->setIsOn(true); }, 0.f, kOff, -10.f,
         kOff},
        {"effects on", [&] { s->sfxSlider->setIsOn(true); }, 0.f, 0.f, -10.f, 0.f},
        {"effects slider to the start", [&] { sfxLevel->setValue(0.f); }, 0.f, 0.f, -10.f, kOff},
        {"a volume set directly", [&] { s->SFXVolume(-6.f); }, 0.f, -6.f, -10.f, kOff},
        {"effects slider to the end", [&] { sfxLevel->setValue(1.f); }, 0.f, -6.f, -10.f, -6.f},
    };
    for (const Step& st : steps) {
        st.act();
        // The fallback of 99 is no possible volume, so a key that was never written fails the
        // check. The first step already expects the effects key at 0, although only music was
        // touched.
        EXPECT_FLOAT_EQ(Prefs::getFloat(keys::volMusic, 99.f), st.volMusic) << st.what;
        EXPECT_FLOAT_EQ(Prefs::getFloat(keys::volSfx, 99.f), st.volSfx) << st.what;
        EXPECT_FLOAT_EQ(musicDb(), st.music) << st.what;
        EXPECT_FLOAT_EQ(sfxDb(), st.sfx) << st.what;
    }
    EXPECT_FLOAT_EQ(Prefs::getFloat(keys::musicLevel), -10.f);
    // The start of the slider is silence, -80 dB, and not just a low level. sliderFor is the way
    // back, so a stored level puts the slider where the player left it: 0.3 to decibels and back
    // gives 0.3.
    EXPECT_FLOAT_EQ(Settings::levelDb(0.f), kOff);
    EXPECT_FLOAT_EQ(Settings::sliderFor(kOff), 0.f);
    EXPECT_FLOAT_EQ(Settings::sliderFor(Settings::levelDb(0.3f)), 0.3f);
}

TEST_F(SettingsTest, TheTogglesShowOnForVolumesAboveMinusOne) {
    struct Case {
        float stored;
        bool shown;
    };
    // The limit itself counts as off: -0.5 shows on, -1 shows off.
    for (const Case c : {Case{0.f, true}, Case{-0.5f, true}, Case{-1.f, false}, Case{kOff, false}}) {
        World::reset();
        Prefs::setFloat(keys::volMusic, c.stored);
        Prefs::setFloat(keys::volSfx, c.stored);
        Settings* s = panel();
        EXPECT_EQ(s->musicSlider->isOn, c.shown) << c.stored;
        EXPECT_EQ(s->sfxSlider->isOn, c.shown) << c.stored;
        // The toggles above are already right although the panel is closed, so they are set when
        // the panel is built and not when it is first opened.
        EXPECT_FALSE(s->entity().activeSelf()) << "the panel starts closed";
    }
}

TEST_F(SettingsTest, SteeringTogglesWriteAndDeleteThePresenceKeys) {
    // Without this mark the panel's wake would select tilt and low quality, and the state each row
    // prepares would be overwritten.
    Progress::mark(keys::tutorial);
    // There are keys for tilt and buttons only. The wheel is the absence of both, so choosing it
    // has to delete whichever is there.
    struct Case {
        const char* before; // "tilt", "buttons", "wheel", "both"
        const char* chosen; // the toggle turned on
        bool tilt, buttons;
    };
    // The rows starting from both keys cover a store that no single choice leaves behind; one
    // choice has to bring it back to at most one key.
    const Case cases[] = {
        {"wheel", "tilt", true, false},   {"buttons", "tilt", true, false},
        {"both", "tilt", true, false},    {"wheel", "buttons", false, true},
        {"tilt", "buttons", false, true}, {"tilt", "wheel", false, false},
        {"both", "wheel", false, false},  {"buttons", "wheel", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.before) + " then " + c.chosen);
        World::reset();
        const std::string before = c.before;
        Prefs::remove(keys::useAccelerometer);
        Prefs::remove(keys::useButtons);
        if (before == "tilt" || before == "both") Prefs::setInt(keys::useAccelerometer, 1);
        if (before == "buttons" || before == "both") Prefs::setInt(keys::useButtons, 1);
        // Built after the keys are written, because the panel picks the toggle to show from them.
        Settings* s = panel();
        s->entity().setActive(true);
        const std::string chosen = c.chosen;
        ui::Toggle* t = chosen == "tilt"      ? s->tiltToggle.get()
                        : chosen == "buttons" ? s->buttonsToggle.get()
                                              : s->sliderToggle.get();
        // A press, as the player makes it; the group turns the others off.
        t->flip();
        if (!t->isOn) t->setIsOn(true); // already on: the wake had shown it
        EXPECT_EQ(Prefs::has(keys::useAccelerometer), c.tilt);
        EXPECT_EQ(Prefs::has(keys::useButtons), c.buttons);
        EXPECT_EQ(s->tiltToggle->isOn, c.tilt);
        EXPECT_EQ(s->buttonsToggle->isOn, c.buttons);
        // The wheel toggle must be on exactly when neither key is present.
        EXPECT_EQ(s->sliderToggle->isOn, !c.tilt && !c.buttons);
        // A toggle going off changes nothing by itself.
        const bool tiltBefore = Prefs::has(keys::useAccelerometer);
        // When one toggle in a group goes on, another goes off and reports it too. If that call
        // changed the keys, it could undo the choice just made.
        s->ToggleControls(false);
        EXPECT_EQ(Prefs::has(keys::useAccelerometer), tiltBefore);
    }
}

TEST_F(SettingsTest, BeforeTheFirstRideTheWakeSelectsTiltAndLowQuality) {
    // The store starts with the opposite of what is expected, buttons and quality 2, and the
    // tutorial is left unmarked. The wake then has to replace both, not just fill in missing
    // values.
    SteeringChoice::choose(SteeringScheme::Buttons);
    Prefs::setInt(keys::qualityLevel, 2);
    Settings* s = panel();
    EXPECT_TRUE(Prefs::has(keys::useAccelerometer));
    EXPECT_FALSE(Prefs::has(keys::useButtons));
    // The fallback of -1 tells a stored 0 from a key that is missing.
    EXPECT_EQ(Prefs::getInt(keys::qualityLevel, -1), 0);
    EXPECT_TRUE(s->tiltToggle->isOn);
    EXPECT_TRUE(s->lowToggle->isOn);

    // A scheme asked for on the command line holds for the run.
    World::reset();
    SteeringChoice::choose(SteeringScheme::Buttons);
    // Has to be set before panel(), as the wake inside that call is what would otherwise select
    // tilt.
    SteeringChoice::chosenOnCommandLine = true;
    panel();
    EXPECT_TRUE(Prefs::has(keys::useButtons));
    EXPECT_FALSE(Prefs::has(keys::useAccelerometer));
}

// Each limit is tried from both sides: 3699 MB is still the lowest tier and 3700 the next, 5699
// and 5700 likewise. The stored tier goes from 1 to 3 without a 2, while the quality goes 0, 1, 2.
TEST_F(SettingsTest, MemoryTiersAtTheirBoundaries) {
    struct Case {
        int mb, ramLevel, quality;
    };
    const Case cases[] = {{0, 0, 0}, {3699, 0, 0}, {3700, 1, 1}, {5699, 1, 1}, {5700, 3, 2}, {16000, 3, 2}};
    for (const Case& c : cases) {
        World::reset();
        Graphics::setQuality(1 - c.quality / 2); // anything but the tier's own
        // The memory size has to be in place before deviceinfo is added, since that component
        // turns it into a tier and a quality.
        Device::setMemoryMB(c.mb);
        Entity::create("Device")->addComponent<deviceinfo>();
        EXPECT_EQ(Prefs::getInt(keys::ramLevel, -1), c.ramLevel) << c.mb << " MB";
        EXPECT_EQ(Graphics::quality(), c.quality) << c.mb << " MB";
    }
}

TEST_F(SettingsTest, TheTierCapsWhichQualityApplies) {
    Progress::mark(keys::tutorial);
    // The choice is stored as made, and the lower of choice and tier is what applies. At 4000 MB,
    // High stores 2 but runs at 1; at 3000 MB every choice runs at 0.
    struct Case {
        int mb;
        const char* chosen;
        int stored, inForce;
    };
    const Case cases[] = {
        {3000, "High", 2, 0}, {3000, "Medium", 1, 0}, {3000, "Low", 0, 0},
        {4000, "High", 2, 1}, {4000, "Medium", 1, 1}, {4000, "Low", 0, 0},
        {8000, "High", 2, 2}, {8000, "Medium", 1, 1}, {8000, "Low", 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.mb) + " MB, " + c.chosen);
        World::reset();
        Device::setMemoryMB(c.mb);
        // The panel comes up on another level, so the press is a change.
        Prefs::setInt(keys::qualityLevel, std::string(c.chosen) == "Low" ? 1 : 0);
        // The device comes before the panel, so the tier is already known when the press decides
        // which quality may apply.
        Entity::create("Device")->addComponent<deviceinfo>();
        Settings* s = panel();
        s->entity().setActive(true);
        // Finds the toggle by its entity's name, which panel() sets to Low, Medium or High.
        for (ui::Toggle* t : {s->lowToggle.get(), s->mediumToggle.get(), s->highToggle.get()})
            if (t->entity().name() == c.chosen) t->flip();
        EXPECT_EQ(Prefs::getInt(keys::qualityLevel, -1), c.stored);
        EXPECT_EQ(Graphics::quality(), c.inForce);
    }
}

TEST_F(SettingsTest, AQualityToggleWithoutANumberForATagChangesNothing) {
    Progress::mark(keys::tutorial);
    Settings* s = panel();
    s->lowToggle->entity().setTag("low");
    // Written after the panel is up and different from 0, so a tag that was read as zero by
    // mistake would show as a change.
    Prefs::setInt(keys::qualityLevel, 1);
    // Tells the panel which toggle the next ToggleQuality call is about; the level is taken from
    // that toggle's tag, here one that is no number.
    s->activeToggle(&s->lowToggle->entity());
    s->ToggleQuality(true);
    EXPECT_EQ(Prefs::getInt(keys::qualityLevel), 1);
}

TEST_F(SettingsTest, EveryChoiceIsRememberedAfterARestart) {
    Progress::mark(keys::tutorial);
    // Enough memory for the top tier, so the medium choice is not capped. A quality of 1 after the
    // restart must then be the player's choice, as the tier alone would give 2.
    Device::setMemoryMB(8000);
    {
        Entity::create("Device")->addComponent<deviceinfo>();
        Settings* s = panel();
        s->entity().setActive(true);
        s->musicSlider->setIsOn(false);
        sfxLevel->setValue(0.5f);
        s->buttonsToggle->flip();
        s->mediumToggle->flip();
        s->colourSafeToggle->flip();
        s->invertToggle->flip();
        s->textSizeToggles[2]->flip();
        EXPECT_FLOAT_EQ(ui::Text::scale(), Settings::kTextScales[2]);
    }
    // The old panel and both slider pointers are gone after this. The memory size stays as it was
    // set above, so the device lands in the same tier again.
    restart();
    Entity::create("Device")->addComponent<deviceinfo>();
    // Builds a fresh panel and points sfxLevel at its new slider, so the checks below see only
    // what was read from the store.
    Settings* s = panel();
    EXPECT_FALSE(s->musicSlider->isOn);
    // The effects toggle stays on although the slider was lowered to half, because the two are
    // stored under separate keys.
    EXPECT_TRUE(s->sfxSlider->isOn);
    EXPECT_FLOAT_EQ(sfxLevel->value, 0.5f);
    EXPECT_TRUE(s->buttonsToggle->isOn);
    EXPECT_FALSE(s->tiltToggle->isOn);
    EXPECT_FALSE(s->sliderToggle->isOn);
    EXPECT_TRUE(s->mediumToggle->isOn);
    EXPECT_FALSE(s->highToggle->isOn);
    EXPECT_EQ(Graphics::quality(), 1) << "a tier-3 device puts the stored choice back";
    EXPECT_TRUE(s->colourSafeToggle->isOn);
    EXPECT_TRUE(JumpIndicator::colourSafeChosen());
    EXPECT_TRUE(s->invertToggle->isOn);
    EXPECT_TRUE(s->textSizeToggles[2]->isOn);
    EXPECT_FALSE(s->textSizeToggles[0]->isOn);
    EXPECT_FLOAT_EQ(ui::Text::scale(), Settings::kTextScales[2]);
    // The mixer was reset with the restart, so the manager has to bring the stored levels back:
    // music switched off gives -80, and the effects slider at 0.5 gives -20.
    AudioManager::Instance();
    EXPECT_FLOAT_EQ(musicDb(), kOff);
    EXPECT_FLOAT_EQ(sfxDb(), -20.f);
}

} // namespace
} // namespace gallop::game::test
