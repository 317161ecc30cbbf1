// The first-ride controls tutorial and the level intro banner: the steering choice and the keys it
// leaves (on the disk at once, as the settings panel leaves them), the screens in their order, the
// banner's line for each chapter and level, and that the tutorial is taken once only.
#include <memory>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/anim/Clip.h"
#include "engine/core/Scenes.h"
#include "engine/store/PrefStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/progress/Progress.h"
#include "game/progress/ProgressKeys.h"
#include "game/ride/Chapters.h"
#include "game/ride/RideChoice.h"
#include "game/riding/InstructionAnimScript.h"
#include "game/riding/Tutorial.h"
#include "tests/game/riding/RidingFixture.h"

namespace gallop::game::test {
namespace {

// Adds a banner and a tutorial to the steering controls. No GameManager is built, so pressing the
// mount button here hides it without a full ride start.
class TutorialTest : public RidingTest {
protected:
    // The steering controls, the banner and the tutorial of a ride scene of CHAPTER and LEVEL,
    // started. The tutorial's children: 0 ready card, 1 confirmation, 2 pointer, 3 choosing screen.
    void buildScene(int chapter = 1, int level = 1) {
        // On failure only buildScene returns, and the test goes on with whatever tutorial, text
        // and anim held before.
        ASSERT_TRUE(RideChoice::choose(chapter, level));
        buildControls();
        {
            BuildScope scope;
            Entity* banner = Entity::create("IntroBanner");
            text = Entity::create("Text", banner)->addComponent<ui::Text>();
            anim = banner->addComponent<Animator>();
            anim->addState("Folded", std::make_shared<Clip>("Folded", WrapMode::Clamp), 1.f, false);
            // The clips carry just a name and a wrap mode; the tests look at which state is
            // current, not at any movement.
            for (const char* s : {InstructionAnimScript::kSlideIn, InstructionAnimScript::kSlideOut})
                anim->addState(s, std::make_shared<Clip>(s, WrapMode::Clamp), 1.f, false);
            // Starting folded keeps slidIn() false until the banner script really asks for the
            // slide.
            anim->defaultState = "Folded";
            banner->addComponent<InstructionAnimScript>();

            Entity* root = Entity::create("Tutorial");
            // The order of creation fixes the child indexes that childShown() is asked for, so a
            // new screen must not be put in between.
            for (const char* name : {"Ready", "Confirm", "Pointer"})
                Entity::create(name, root)->setActive(false);
            Entity::create("Choose", root);
            tutorial = root->addComponent<Tutorial>();
            tutorial->MountButton = mountBtn;
        }
        frame();
    }
    Entity* child(size_t i) const { return tutorial->entity().child(i); }
    // False for a missing child as well as for a hidden one, so a false result alone does not
    // prove the child exists.
    bool childShown(size_t i) const { return child(i) && child(i)->activeSelf(); }
    // True only while the slide-in state is current; before it, and after the banner slides out
    // again, this is false.
    bool slidIn() const { return anim->currentState() == InstructionAnimScript::kSlideIn; }
    // What a fresh read of the store's folder finds: what reached the disk.
    bool onDisk(const char* key) const {
        // A second store opened on the same folder sees only what was written out, whereas
        // Progress::has also sees values still in memory. It tells whether the key is there, not
        // its value.
        PrefStore fresh;
        fresh.open(dir.string());
        return fresh.has(key);
    }

    Tutorial* tutorial = nullptr;
    ui::Text* text = nullptr;
    Animator* anim = nullptr;
};

// The wheel is the scheme with neither key in the store, so the test writes nothing for it.
enum class Before { Wheel, Tilt, Buttons };

// The tile tapped, by the method it calls.
enum class Tile { Tilt, Buttons, Wheel };

// There is no default branch: a new tile needs its own case here, or picking it would do nothing.
void pick(Tutorial& t, Tile tile) {
    switch (tile) {
    case Tile::Tilt:
        return t.AccelometerFunc();
    case Tile::Buttons:
        return t.ButtonFunc();
    case Tile::Wheel:
        return t.SliderFunc();
    }
}

// The two key flags serve three checks: the key in the store, the key on disk and the joystick's
// own flag. With tilt, neither the wheel nor the buttons are shown.
struct ChoiceCase {
    Before before; // as the settings panel left it
    Tile tile;
    const char* what;
    bool tilt, buttons; // the keys after the choice
    bool wheelShown, buttonsShown;
};

// Covers each tile after a different earlier scheme, and the wheel after all three. Going back to
// the wheel matters most, because it must remove a key rather than write one.
TEST_F(TutorialTest, EachChoiceWritesItsSchemeAndTheSteeringTakesItAtOnce) {
    const ChoiceCase cases[] = {
        {Before::Wheel, Tile::Tilt, "tilt", true, false, false, false},
        {Before::Buttons, Tile::Tilt, "tilt after buttons", true, false, false, false},
        {Before::Wheel, Tile::Buttons, "buttons", false, true, false, true},
        {Before::Tilt, Tile::Buttons, "buttons after tilt", false, true, false, true},
        {Before::Wheel, Tile::Wheel, "wheel", false, false, true, false},
        {Before::Tilt, Tile::Wheel, "wheel after tilt", false, false, true, false},
        {Before::Buttons, Tile::Wheel, "wheel after buttons", false, false, true, false},
    };
    for (const ChoiceCase& c : cases) {
        SCOPED_TRACE(c.what);
        Scenes::clear();
        World::reset();
        // The store outlives the world's reset, so keys left by the previous case are removed by
        // hand.
        Progress::remove(keys::tutorial);
        Progress::remove(keys::useAccelerometer);
        Progress::remove(keys::useButtons);
        if (c.before == Before::Tilt) SteeringChoice::choose(SteeringScheme::Tilt);
        if (c.before == Before::Buttons) SteeringChoice::choose(SteeringScheme::Buttons);
        buildScene();
        // Without this, a joystick that started on the wrong scheme could pass the checks below
        // without having changed at all.
        ASSERT_EQ(joy->useButtons, c.before == Before::Buttons) << "the scene started on the old scheme";

        pick(*tutorial, c.tile);
        // No frame runs between the tap and these checks, so the store, the disk and the controls
        // must all be up to date when the tile's method returns.
        EXPECT_EQ(Progress::has(keys::useAccelerometer), c.tilt);
        EXPECT_EQ(Progress::has(keys::useButtons), c.buttons);
        EXPECT_EQ(onDisk(keys::useAccelerometer), c.tilt) << "the choice waits for a later flush";
        EXPECT_EQ(onDisk(keys::useButtons), c.buttons);
        EXPECT_EQ(joy->useAccelerometer, c.tilt);
        EXPECT_EQ(joy->useButtons, c.buttons);
        EXPECT_EQ(joy->bg->enabled(), c.wheelShown);
        EXPECT_EQ(joy->Jbutton->enabled(), c.wheelShown);
        EXPECT_EQ(leftBtn->activeSelf(), c.buttonsShown);
        EXPECT_EQ(rightBtn->activeSelf(), c.buttonsShown);
    }
}

// Follows the screens by child index: 3 is up first, then 1 for two seconds, then 0 and 2 together
// with the mount button.
TEST_F(TutorialTest, AChoiceIsConfirmedForTwoSecondsThenTheMountButtonComes) {
    buildScene();
    EXPECT_TRUE(tutorial->up());
    EXPECT_FALSE(mountBtn->activeSelf()) << "the ride cannot start before the choice";
    EXPECT_TRUE(childShown(3));

    tutorial->ButtonFunc();
    EXPECT_TRUE(childShown(1)) << "the confirmation";
    EXPECT_FALSE(childShown(3)) << "the choosing screen goes with the choice";
    // 95 frames, just short of the two seconds; the 10 frames of the next run pass the mark at 2.1
    // s.
    run(1.9f);
    EXPECT_TRUE(childShown(1));
    EXPECT_FALSE(mountBtn->activeSelf());
    run(0.2f);
    EXPECT_FALSE(childShown(1));
    EXPECT_TRUE(childShown(0));
    EXPECT_TRUE(childShown(2));
    EXPECT_TRUE(mountBtn->activeSelf());
    EXPECT_FALSE(Progress::has(keys::tutorial)) << "taken only once it is closed";
}

TEST_F(TutorialTest, TheLastScreenCannotBeReachedBeforeThePauseIsOver) {
    buildScene();
    tutorial->AccelometerFunc();
    Time::setScale(0.f);
    // 150 frames still run at time scale 0, but game time stands still, so the confirmation must
    // not count them.
    run(3.f);
    EXPECT_FALSE(mountBtn->activeSelf()) << "the two seconds are game time";
    Time::setScale(1.f);
    run(2.1f);
    EXPECT_TRUE(mountBtn->activeSelf());
}

TEST_F(TutorialTest, TheFirstRideGreetsOnCloseAndEveryLaterRideSkipsTheTutorial) {
    // First ride ever, level 1: no banner until the tutorial is closed.
    buildScene(1, 1);
    // Longer than the two seconds after which a banner would normally slide in, so the wait for
    // the tutorial is really seen.
    run(3.f);
    EXPECT_FALSE(slidIn());
    EXPECT_EQ(text->text, "");
    tutorial->SliderFunc();
    // The button has to be on the screen before it is pressed, and it comes two seconds after the
    // choice.
    run(2.1f);
    mountBtn->getComponent<ui::Button>()->press(); // the ride starts and hides the button
    // The tutorial notices the hidden mount button and closes, so give it a frame before looking.
    frame();
    EXPECT_FALSE(tutorial->entity().activeSelf()) << "starting the ride closes the tutorial";
    EXPECT_TRUE(Progress::has(keys::tutorial));
    EXPECT_TRUE(onDisk(keys::tutorial)) << "taken, even if the app dies in this ride";
    EXPECT_EQ(text->text, Tutorial::kGreeting);
    // The banner's two seconds count from the closing of the tutorial, not from the start of the
    // scene, which is long past by now.
    run(1.9f);
    EXPECT_FALSE(slidIn());
    run(0.2f);
    EXPECT_TRUE(slidIn());

    // The second ride: no tutorial, the mount button at once, the same line two seconds in.
    Scenes::clear();
    // The world is rebuilt but the store is kept, so the tutorial key from the first ride is what
    // the second one finds.
    World::reset();
    buildScene(1, 1);
    EXPECT_FALSE(tutorial->entity().activeSelf());
    EXPECT_FALSE(tutorial->up());
    EXPECT_TRUE(mountBtn->activeSelf());
    EXPECT_EQ(text->text, "Let's Learn To Control Your Horse");
    run(1.9f);
    EXPECT_FALSE(slidIn());
    run(0.2f);
    EXPECT_TRUE(slidIn());
}

TEST_F(TutorialTest, LeavingTheSceneWithTheTutorialUpDoesNotCountAsTakingIt) {
    buildScene();
    tutorial->ButtonFunc();
    // Tearing the scene down also takes the tutorial away. That must not be mistaken for the
    // player closing it, or the key would be written here.
    Scenes::clear();
    World::reset();
    EXPECT_FALSE(Progress::has(keys::tutorial));
    buildScene();
    EXPECT_TRUE(tutorial->up()) << "asked again on the next ride";
}

TEST_F(TutorialTest, TheBannerSlidesInTwoSecondsAfterTheStartWithItsLevelsLine) {
    // Marked before the scene is built, so the tutorial stays away and the banner counts from the
    // start of the ride.
    Progress::mark(keys::tutorial);
    buildScene(2, 3);
    EXPECT_EQ(text->text, "Stay Ahead Of Your Opponent");
    run(1.9f);
    EXPECT_FALSE(slidIn());
    run(0.2f);
    EXPECT_TRUE(slidIn());
    // Opens and closes the tutorial again by hand. With its key already stored, closing it must
    // leave the level's line alone.
    tutorial->entity().setActive(true);
    tutorial->entity().setActive(false);
    EXPECT_EQ(text->text, "Stay Ahead Of Your Opponent") << "the greeting is for the first ride only";

    Scenes::clear();
    World::reset();
    buildScene(1, 16);
    // Well past the two seconds, so a banner that was merely late would have shown by now.
    run(3.f);
    EXPECT_FALSE(slidIn()) << "level 16 has no line";
    EXPECT_EQ(text->text, "");
}

// One lookup and its expected result; the tutorial flag is part of the question because it changes
// the answer for some first levels.
struct IntroCase {
    int chapter, level;
    bool tutorialDone;
    const char* line; // null: no banner
};

// Needs no scene or store, since the lookup takes all it depends on as arguments. With the
// tutorial not done, level 1 of chapters 1 and 2 has no line, while chapter 1 level 2, chapter 2
// level 6 and chapter 3 still have theirs. Levels without a line and chapters outside 1 to 3 give
// null, not an empty string.
TEST(IntroText, EachChapterAndLevelHasItsLine) {
    const IntroCase cases[] = {
        {1, 1, false, nullptr}, // the tutorial's closing greets instead
        {1, 1, true, "Let's Learn To Control Your Horse"},
        {1, 2, false, "Practice To Steer Your Horse"},
        {1, 3, true, "Take Him To More Spots"},
        {1, 4, true, "Take Control Of Your Stallion"},
        {1, 5, true, "It's Time To Make Him Jump!"},
        {1, 6, true, "Getting Bigger And Stronger"},
        {1, 7, true, "Avoid Hurdles"},
        {1, 8, true, "Push Him For Bigger Jumps"},
        {1, 9, true, "Make Him Familiar"},
        {1, 10, true, "Stay Focused And Jump Better"},
        {1, 11, true, "Train Them Well"},
        {1, 12, true, "Pushing The Limits"},
        {1, 13, true, "Show Time"},
        {1, 14, true, "Impress The Crowd"},
        {1, 15, true, "Taking It To The Next Level"},
        {1, 16, true, nullptr},
        {1, 17, true, "Conquer The Stage"},
        {1, 18, true, ": Rocking The Show"},
        {1, 19, true, "Keeping The Winning Streak"},
        {1, 20, true, nullptr},
        {1, 21, true, nullptr},
        {1, 0, true, nullptr},
        {2, 1, false, nullptr},
        {2, 1, true, "Let's Cross The Finish Line To Complete The Level"},
        {2, 2, true, "You Can Sprint Till Stamina Runs Out"},
        {2, 3, true, "Stay Ahead Of Your Opponent"},
        {2, 4, true, "Watch Out For Hurdle On The Track"},
        {2, 5, true, "Another Opponent is Here For Race"},
        {2, 6, false, "Another Hurdle is Added On The Track"},
        {2, 7, true, nullptr},
        {2, 10, true, nullptr},
        {3, 1, false, "Collect Coins & Stay On Top Score To Win"},
        {3, 1, true, "Collect Coins & Stay On Top Score To Win"},
        {3, 7, true, "Collect Coins & Stay On Top Score To Win"},
        {0, 1, true, nullptr},
        {4, 1, true, nullptr},
    };
    for (const IntroCase& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "chapter " << c.chapter << " level " << c.level << " tutorial " << c.tutorialDone);
        const char* got = Chapters::intro(c.chapter, c.level, c.tutorialDone);
        // The null case is checked apart so that an unexpected line is printed; the message is
        // built only on failure, when got is not null.
        if (!c.line)
            EXPECT_EQ(got, nullptr) << got;
        else
            EXPECT_STREQ(got, c.line);
    }
}

} // namespace
} // namespace gallop::game::test
