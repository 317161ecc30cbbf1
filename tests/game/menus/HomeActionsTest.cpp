// The home screen's small actions: the pages they open, the share notice, the back key, the
// rating panel's stars and spin, and the room a shown feedback field makes.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Entity.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/platform/AppInfo.h"
#include "engine/platform/AppLoop.h"
#include "engine/platform/Device.h"
#include "engine/ui/Notices.h"
#include "engine/ui/Rect.h"
#include "game/menus/AudioManager.h"
#include "game/menus/Home.h"
#include "game/menus/HomeDialogs.h"
#include "game/menus/InputFieldTrick.h"
#include "game/menus/Quit.h"
#include "game/menus/RateUs.h"
#include "tests/game/menus/MenusFixture.h"
#include "tests/support/game/FakeAds.h"

namespace gallop::game::test {
namespace {

// Stands in for the device: pages asked for are recorded instead of opened, and the clipboard is
// the test one.
class HomeActionsTest : public MenusTest {
protected:
    void SetUp() override {
        MenusTest::SetUp();
        Input::reset();
        // The opener holds a pointer to this fixture, so TearDown has to take it away before the
        // fixture is gone. Returning true tells the caller that the page opened.
        Device::setUrlOpener([this](const std::string& url) {
            opened.push_back(url);
            return true;
        });
        Device::setClipboardForTests(true);
    }
    // Undoes SetUp in reverse, with the base fixture last.
    void TearDown() override {
        Device::setUrlOpener({});
        Device::setClipboardForTests(false);
        Input::reset();
        MenusTest::TearDown();
    }

    // A panel of five stars (empty pictures to start) and a hidden feedback field.
    RateUs* ratingPanel() {
        BuildScope scope;
        Entity* p = Entity::create("RateUs");
        p->addComponent<ui::Rect>();
        auto* r = p->addComponent<RateUs>();
        for (int i = 1; i <= 5; ++i) {
            Entity* s = Entity::create("Star" + std::to_string(i), p);
            s->addComponent<ui::Rect>();
            auto* img = s->addComponent<ui::Image>();
            // Starts with the empty picture, so a filled star in a test was filled by the panel
            // itself.
            img->sprite = r->star;
            // Pushed in order, so the star for rating n is stars[n - 1].
            r->stars.push_back(img);
        }
        Entity* f = Entity::create("Feedback", p);
        f->addComponent<ui::Rect>();
        r->inputFeild = f->addComponent<ui::InputField>();
        f->setActive(false);
        return r;
    }
    // Writes the row as text, so a rating of 3 reads "***..", and a gap or a star filled out of
    // order would show as well.
    static std::string filled(const RateUs& r) {
        std::string s;
        for (const Ref<ui::Image>& i : r.stars) s += i->sprite == r.star_filled ? '*' : '.';
        return s;
    }
    // The size of the turn about z in degrees, without its direction.
    static float angle(const ui::Image& i) {
        return std::abs(toEulerDegrees(i.transform().localRotation()).z);
    }

    std::vector<std::string> opened;
};

TEST_F(HomeActionsTest, ThePagesOpenAtTheStoreAndThePolicy) {
    Home* home = Entity::create("Home")->addComponent<Home>();
    RateUs* rate = ratingPanel();
    home->MoreGames();
    home->PrivacyPolicy();
    rate->RateThisGame();
    EXPECT_EQ(opened,
              (std::vector<std::string>{AppInfo::developerPage(), AppInfo::privacyPolicy(),
                                        "https://play.google.com/store/apps/details?id=io.gallop.trails"}));
}

TEST_F(HomeActionsTest, HomeStartsTheMusicAtFullVolume) {
    AudioManager* audio = AudioManager::Instance();
    // Lowered first, so the full volume checked below has to come from Home starting.
    audio->bgmSource->volume = 0.15f;
    Entity::create("Home")->addComponent<Home>();
    frames(1);
    EXPECT_TRUE(audio->bgmSource->isPlaying());
    EXPECT_FLOAT_EQ(audio->bgmSource->volume, 1.f);
}

TEST_F(HomeActionsTest, SharingCopiesTheStoreAddressAndSaysSoForAMoment) {
    Home* home = Entity::create("Home")->addComponent<Home>();
    frames(1);
    home->ShareGame();
    EXPECT_EQ(ui::Notices::showing(), "") << "the share waits for the end of the frame";
    frames(1);
    EXPECT_EQ(Device::clipboardText(), AppInfo::storePage());
    // The steps come a frame apart: the first frame after the request fills the clipboard, and the
    // notice is looked for one frame later.
    frames(1);
    EXPECT_EQ(ui::Notices::showing(), Home::kCopied);
}

TEST_F(HomeActionsTest, TheBackKeyQuitsAtOnce) {
    Entity::create("Back")->addComponent<Quit>();
    frames(1);
    EXPECT_FALSE(AppLoop::quitting());
    // The input frame is opened before the key goes down, so the press falls in the world frame
    // stepped next.
    Input::beginFrame();
    Input::simulateKey(Key::Escape, true);
    World::get().frame(0.02f);
    EXPECT_TRUE(AppLoop::quitting());
    // The loop clears the request when it next runs.
    AppLoop::run({.frames = 0});
}

TEST_F(HomeActionsTest, TheStarsStepToTheChosenRatingATenthOfASecondApart) {
    RateUs* r = ratingPanel();
    frames(1);
    EXPECT_EQ(filled(*r), "*....") << "the first star fills at once";
    // Holds the time of each change. From one star to the default rating of 3 there are two
    // changes, and 40 frames of 0.02 s leave 0.8 s for them.
    std::vector<double> at;
    for (int i = 0; i < 40; ++i) {
        const int before = r->rating();
        frames(1);
        if (r->rating() != before) at.push_back(Time::now());
    }
    ASSERT_EQ(at.size(), 2u);
    EXPECT_EQ(filled(*r), "***..");
    // The stars can change only on a frame, so the gap may be off by one frame of 0.02 s; the
    // tolerance is just above that.
    EXPECT_NEAR(at[1] - at[0], RateUs::kStep, 0.021);

    struct Case {
        int click;
        const char* right; // just after the click's frame
        const char* then;  // once it settled
        bool field;
    };
    // The rows build on each other, as each click starts from the rating the last one left. From
    // 3, a click on 5 shows 4 and then 5; from 5, a click on 1 shows 4 and then goes down to 1.
    // The first step is taken in the click's own frame. The feedback field is up for ratings of 3
    // and below.
    const Case cases[] = {
        {5, "****.", "*****", false}, {1, "****.", "*....", true}, {4, "**...", "****.", false},
        {4, "****.", "****.", false}, {2, "***..", "**...", true}, {3, "***..", "***..", true},
    };
    for (const Case& c : cases) {
        r->OnStarClick(c.click);
        frames(1);
        EXPECT_EQ(filled(*r), c.right) << "click " << c.click;
        // Enough for the longest way, the four steps between 5 and 1.
        frames(40);
        EXPECT_EQ(filled(*r), c.then) << "click " << c.click;
        EXPECT_EQ(r->inputFeild->entity().activeSelf(), c.field) << "click " << c.click;
    }
    // One below and one above the row of stars; the target stays at the 3 chosen by the last case.
    r->OnStarClick(0);
    r->OnStarClick(6);
    EXPECT_EQ(r->targetRating, 3) << "stars that are not there are not chosen";
}

TEST_F(HomeActionsTest, TheChosenStarSpinsUpThenSettlesUpright) {
    RateUs* r = ratingPanel();
    r->rotationSpeed = 1440.f;
    // 0.6 s, in which the opening fill to 3 stars is done before the click.
    frames(30);
    r->OnStarClick(2);
    frames(1);
    EXPECT_GE(r->speed, RateUs::kSpinFloor);
    float top = 0.f;
    int frame = 0;
    // Runs until both the speed and the speed it is heading for are 0, since either alone can be 0
    // while the spin is still under way. The cap of 500 frames, or 10 s, keeps a spin that does
    // not end from hanging the test.
    for (; frame < 500 && (r->speed > 0.f || r->targetSpeed > 0.f); ++frame) {
        frames(1);
        top = std::max(top, r->speed);
    }
    EXPECT_GT(top, 1400.f);
    EXPECT_LT(frame, 500) << "the spin ends";
    // Star 2 is at index 1.
    EXPECT_NEAR(angle(*r->stars[1]), 0.f, 1e-3f) << "upright again";

    // With the default speed the chosen star keeps turning at the floor.
    r->rotationSpeed = 10.f;
    r->OnStarClick(4);
    frames(200);
    EXPECT_FLOAT_EQ(r->speed, RateUs::kSpinFloor);
}

TEST_F(HomeActionsTest, AShownFieldMakesRoomOnceAndTakesItBack) {
    Entity* dialog = Entity::create("Dialog");
    auto* d = dialog->addComponent<ui::Rect>();
    d->place(ui::Align::Center, {0, 0}, {600, 400});
    Entity* below = Entity::create("RateButton", dialog);
    auto* b = below->addComponent<ui::Rect>();
    b->place(ui::Align::Top, {0, 300}, {200, 80});
    Entity* field = Entity::create("Feedback", dialog);
    // Hidden before the trick is added and given its two rects, so the first time it is shown is
    // in the loop, with both in place.
    field->setActive(false);
    field->addComponent<ui::Rect>()->place(ui::Align::Top, {0, 200}, {500, 70});
    auto* trick = field->addComponent<InputFieldTrick>();
    trick->dRectTransform = d;
    trick->bRectTransform = b;
    // Showing the field adds 80 to the dialog's height, 400 to 480, and to the button's offset,
    // 300 to 380. Each call is doubled because a repeat must not add or take away another 80, and
    // the second round shows that nothing is left over from the first.
    for (int round = 0; round < 2; ++round) {
        field->setActive(true);
        field->setActive(true);
        EXPECT_FLOAT_EQ(d->sizeDelta.y, 480.f);
        EXPECT_FLOAT_EQ(b->anchoredPosition.y, 380.f);
        field->setActive(false);
        field->setActive(false);
        EXPECT_FLOAT_EQ(d->sizeDelta.y, 400.f);
        EXPECT_FLOAT_EQ(b->anchoredPosition.y, 300.f);
    }
}

// The banner at the top of the main menu would cover the settings panel's header.
TEST_F(HomeActionsTest, TheBannerStepsAsideWhileTheSettingsAreUp) {
    auto* ads = Entity::create("Ads")->addComponent<AdsManager>();
    auto* dialogs = Entity::create("Dialogs")->addComponent<HomeDialogs>();
    // Goes through pointers to the members, so the new panels land in the dialogs object itself
    // and not in copies.
    for (Ref<Entity>* p : {&dialogs->settingsPanel, &dialogs->ratePanel, &dialogs->quitPanel}) {
        *p = Entity::create("Panel");
        (*p)->setActive(false);
    }
    dialogs->OpenRating();
    dialogs->CloseDialogs();
    EXPECT_TRUE(ads->calls.empty()) << "the rating panel leaves the banner alone";
    dialogs->OpenSettings();
    EXPECT_EQ(ads->calls, std::vector<std::string>{"HideBanner"});
    // Opening the settings again adds no second HideBanner. AskQuit then takes their place, and
    // that is what brings the banner back.
    dialogs->OpenSettings();
    dialogs->AskQuit();
    EXPECT_EQ(ads->calls, (std::vector<std::string>{"HideBanner", "ShowBanner"}));
    // This closes the quit question, which adds no call; the last pair comes from the settings
    // being opened and closed once more.
    dialogs->CloseDialogs();
    dialogs->OpenSettings();
    dialogs->CloseDialogs();
    EXPECT_EQ(ads->calls, (std::vector<std::string>{"HideBanner", "ShowBanner", "HideBanner", "ShowBanner"}));
}

} // namespace
} // namespace gallop::game::test
