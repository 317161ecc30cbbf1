// The home screen's settings, rating and quit panels and its cash, driven through the UI as a
// player would: taps and keys, then a restart that finds every choice where it was left.
#include <gtest/gtest.h>

#include <string>

#include "content/builders/HomeActionBar.h"
#include "content/builders/HomeDialogPanels.h"
#include "content/scenes/HomeScene.h"
#include "engine/audio/Mixer.h"
#include "engine/core/Scenes.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/platform/AppLoop.h"
#include "engine/platform/Device.h"
#include "engine/render/Graphics.h"
#include "engine/store/Prefs.h"
#include "engine/ui/Rect.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiSystem.h"
#include "game/menus/HomeDialogs.h"
#include "game/progress/CashBank.h"
#include "game/progress/Progress.h"
#include "game/progress/ProgressKeys.h"
#include "game/progress/SteeringChoice.h"
#include "tests/content/ScreenFixture.h"

namespace gallop {
namespace {

namespace dn = content::dialognames;
namespace an = content::actionnames;

// Each test sets up stored progress first, then openHome loads the scene and fetches the dialogs
// component that shown() asks for the open panel. Taps and keys change the choices, and the checks
// read them back from the widgets and from the game's stores. For the restart, in-memory state is
// put back to defaults while the save folder stays, so a choice found afterwards must have come
// from the saved data.
class HomeSettingsTest : public test::ScreenFixture {
protected:
    void SetUp() override {
        test::ScreenFixture::SetUp();
        // A fixed memory figure keeps the device tier the same on whatever machine runs the tests.
        // The restart test needs that tier to differ from the medium the player picks.
        Device::setMemoryMB(8000);
    }
    void TearDown() override {
        Device::setMemoryMB(-1);
        test::ScreenFixture::TearDown();
    }
    void openHome() {
        ASSERT_TRUE(Scenes::load("Home"));
        frames(2);
        dialogs = findEntity(content::homenames::canvas)->getComponent<game::HomeDialogs>();
        ASSERT_NE(dialogs, nullptr);
    }
    // The app closed and started again on the same data folder.
    void restart() {
        Scenes::clear();
        World::reset();
        Mixer::reset();
        ui::UiSystem::reset();
        // Quality 0 and scale 1 differ from what the test chose (1 and 1.15), so the later checks
        // fail unless start-up puts the saved values back.
        Graphics::setQuality(0);
        ui::Text::setScale(1.f);
        Prefs::replace();
        // Opened on the same folder and ahead of registerAll and openHome, so that both find the
        // saved choices.
        ASSERT_TRUE(Prefs::open(saves_.string()));
        content::registerAll();
        openHome();
    }
    // With no panel open this gives "(none)" rather than null, so a failed comparison prints a
    // readable name.
    std::string shown() const {
        Entity* p = dialogs ? dialogs->shown() : nullptr;
        return p ? p->name() : "(none)";
    }
    static std::string focused() {
        ui::Selectable* s = ui::UiSystem::focused();
        return s ? s->entity().name() : "(none)";
    }

    // Borrowed from the scene's canvas entity, not owned; every new load has to go through
    // openHome to point it at the new component.
    game::HomeDialogs* dialogs = nullptr;
};

TEST_F(HomeSettingsTest, TheCashShowsTheBalanceOnEveryPanel) {
    // Banked before the scene opens, so the label has to pick up an existing balance; 1250 is big
    // enough to need the thousands comma.
    game::CashBank::AddCash(1250);
    openHome();
    Entity* cash = findEntity(an::cash);
    ASSERT_NE(cash, nullptr);
    EXPECT_EQ(cash->find("Amount")->getComponent<ui::Text>()->text, "1,250");
    tap(content::homenames::playButton);
    EXPECT_TRUE(cash->activeInHierarchy()) << "over the chapter cards too";
    tap(content::homenames::startButton);
    EXPECT_TRUE(cash->activeInHierarchy()) << "and over a level grid";
}

TEST_F(HomeSettingsTest, ChoicesMadeInThePanelAreThereAfterARestart) {
    game::Progress::mark(game::keys::tutorial);
    openHome();
    EXPECT_EQ(shown(), "(none)");
    tap(an::settings);
    ASSERT_EQ(shown(), dn::settings);
    EXPECT_EQ(focused(), dn::music) << "keys and pad start on the first control";
    EXPECT_TRUE(isOn(dn::music));
    EXPECT_TRUE(isOn(dn::low)) << "a fresh install starts at low quality";

    // Each tap moves a control off its starting state, so a restart that merely restored the
    // defaults would be caught.
    tap(dn::buttons);
    tap(dn::music);
    tap(dn::medium);
    tap(dn::colourSafe);
    tap(dn::invert);
    tap(std::string(dn::textSize) + "1");
    EXPECT_TRUE(game::Progress::has(game::keys::useButtons));
    EXPECT_FALSE(game::Progress::has(game::keys::useAccelerometer));
    // Music off is kept as a level of -80 dB, an amplitude of 0.0001, both in the store and on the
    // live mixer.
    EXPECT_FLOAT_EQ(Prefs::getFloat(game::keys::volMusic), -80.f);
    EXPECT_FLOAT_EQ(Mixer::music().volumeDb(), -80.f);
    EXPECT_EQ(Prefs::getInt(game::keys::qualityLevel), 1);
    EXPECT_EQ(Graphics::quality(), 1);
    EXPECT_FALSE(isOn(dn::low));
    tap(dn::close);
    EXPECT_EQ(shown(), "(none)");
    EXPECT_EQ(focused(), an::settings) << "the focus goes back where it came from";

    restart();
    // These three are checked before the settings panel is opened, so the values must be applied
    // at start-up and not by the panel.
    EXPECT_FLOAT_EQ(Mixer::music().volumeDb(), -80.f) << "the music stays off from the start";
    EXPECT_EQ(Graphics::quality(), 1) << "the tier would give high; the player's medium is put back";
    EXPECT_FLOAT_EQ(ui::Text::scale(), 1.15f);
    tap(an::settings);
    ASSERT_EQ(shown(), dn::settings);
    EXPECT_FALSE(isOn(dn::music));
    // Effects was never tapped: turning the music off must leave it on.
    EXPECT_TRUE(isOn(dn::effects));
    EXPECT_TRUE(isOn(dn::buttons));
    EXPECT_FALSE(isOn(dn::tilt));
    EXPECT_FALSE(isOn(dn::wheel));
    EXPECT_TRUE(isOn(dn::medium));
    EXPECT_FALSE(isOn(dn::high));
    EXPECT_TRUE(isOn(dn::colourSafe));
    EXPECT_TRUE(isOn(dn::invert));
    EXPECT_TRUE(isOn(std::string(dn::textSize) + "1"));
    EXPECT_EQ(game::SteeringChoice::current(), game::SteeringScheme::Buttons);
}

TEST_F(HomeSettingsTest, EscOnTheMainMenuAsksBeforeQuitting) {
    openHome();
    key(ui::NavKey::Back);
    ASSERT_EQ(shown(), dn::quit);
    EXPECT_EQ(focused(), dn::stay) << "the safe answer is the one under Enter";
    // The same key that opened the panel closes it again, and that counts as staying.
    key(ui::NavKey::Back);
    EXPECT_EQ(shown(), "(none)");
    EXPECT_FALSE(AppLoop::quitting());
    tap(an::quit);
    ASSERT_EQ(shown(), dn::quit);
    tap(dn::quitButton);
    EXPECT_TRUE(AppLoop::quitting());
    AppLoop::run({.frames = 0}); // clears the request
}

TEST_F(HomeSettingsTest, ALowRatingAsksForFeedbackAndTheRateButtonOpensTheStore) {
    std::string opened;
    Device::setUrlOpener([&](const std::string& url) {
        opened = url;
        return true;
    });
    openHome();
    tap(an::rate);
    ASSERT_EQ(shown(), dn::rate);
    EXPECT_EQ(findEntity(dn::feedback), nullptr);
    tap(std::string(dn::star) + "2");
    EXPECT_NE(findEntity(dn::feedback), nullptr);
    // Raising the rating from 2 to 5 must take the feedback entry away again.
    tap(std::string(dn::star) + "5");
    EXPECT_EQ(findEntity(dn::feedback), nullptr);
    tap(dn::rateButton);
    EXPECT_EQ(opened, "https://play.google.com/store/apps/details?id=io.gallop.trails");
    // The opener holds a reference to the local string, so it is replaced before that string goes
    // out of scope.
    Device::setUrlOpener({});
}

} // namespace
} // namespace gallop
