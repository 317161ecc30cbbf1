// The first-ride tutorial and the intro banner as built into each of the three ride scenes, used
// through the screen as a player would: the tiles take a touch over the HUD, the mount button
// comes back after the confirmation and closes the tutorial, and the banner greets, holds and
// folds away. A second ride of each scene skips the tutorial and shows its own line.
#include <string>

#include "content/builders/RideHudNames.h"
#include "engine/anim/Animator.h"
#include "engine/core/Scenes.h"
#include "engine/platform/AdNetwork.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Rect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "game/progress/Progress.h"
#include "game/progress/ProgressKeys.h"
#include "game/progress/SteeringChoice.h"
#include "game/ride/RideChoice.h"
#include "game/riding/InstructionAnimScript.h"
#include "game/riding/MobileJoystick.h"
#include "game/riding/Tutorial.h"
#include "game/services/HouseAdScreen.h"
#include "tests/content/PlayFixture.h"

namespace gallop {
namespace {

namespace hn = content::hudnames;
using game::InstructionAnimScript;

class RideIntroTest : public test::PlayFixture {
protected:
    void SetUp() override {
        test::PlayFixture::SetUp();
        ui::UiSystem::reset();
        ui::UiSystem::setReadsInput(false);
        Input::setScreenSize(1280, 720);
    }
    void TearDown() override {
        ui::UiSystem::reset();
        ui::UiSystem::setReadsInput(true);
        test::PlayFixture::TearDown();
    }
    static Entity* named(const std::string& name) {
        for (Entity* e : allEntities(true))
            if (e->name() == name) return e;
        return nullptr;
    }
    static bool shown(const Entity* e) { return e && e->activeInHierarchy(); }
    // A finger down and up on the middle of E, as drawn.
    static void tap(Entity* e) {
        ASSERT_TRUE(shown(e)) << (e ? e->name() : "nothing") << " is not on screen";
        const Vec2 at = e->getComponent<ui::Rect>()->screenBox().center();
        ui::UiSystem::pointerDown(0, at);
        frames(1);
        ui::UiSystem::pointerUp(0, at);
        frames(1);
    }
    static std::string state() {
        InstructionAnimScript* b = InstructionAnimScript::Instance.get();
        Animator* a = b ? b->Anim.get() : nullptr;
        return a ? a->currentState() : "";
    }
    static std::string line() {
        InstructionAnimScript* b = InstructionAnimScript::Instance.get();
        return b && b->TxtMsg ? b->TxtMsg->text : "";
    }
};

struct SceneCase {
    int chapter;
    const char* scene;
    const char* secondLine; // the banner of a later ride of level 1
};

TEST_F(RideIntroTest, TheFirstRideOfEachSceneTeachesSteeringThenEveryLaterRideSkipsIt) {
    const SceneCase cases[] = {
        {1, "PlayScene", "Let's Learn To Control Your Horse"},
        {2, "RaceScene", "Let's Cross The Finish Line To Complete The Level"},
        {3, "FreeRoam", "Collect Coins & Stay On Top Score To Win"},
    };
    for (const SceneCase& c : cases) {
        SCOPED_TRACE(c.scene);
        TearDown();
        SetUp();
        ASSERT_TRUE(game::RideChoice::choose(c.chapter, 1));
        ASSERT_TRUE(Scenes::load(c.scene));
        frames(2);

        // ---- the first ride ever ----
        EXPECT_TRUE(shown(named(hn::tutorialChoose)));
        EXPECT_FALSE(shown(named(hn::mountButton))) << "no ride before the steering is chosen";
        tap(named(hn::chooseButtons));
        EXPECT_EQ(game::SteeringChoice::current(), game::SteeringScheme::Buttons);
        auto* joy = findComponent<game::MobileJoystick>(true);
        ASSERT_NE(joy, nullptr);
        EXPECT_TRUE(joy->useButtons) << "the steering takes the choice at once";
        EXPECT_TRUE(shown(named(hn::tutorialConfirm)));
        EXPECT_FALSE(shown(named(hn::tutorialChoose)));
        frames(110);
        EXPECT_FALSE(shown(named(hn::tutorialConfirm)));
        EXPECT_TRUE(shown(named(hn::tutorialReady)));
        EXPECT_TRUE(shown(named(hn::tutorialPointer)));
        // Level 1's own line waits for the tutorial; free roam has one line for every ride.
        if (c.chapter != 3) {
            EXPECT_NE(state(), InstructionAnimScript::kSlideIn) << "a banner under the tutorial";
        }

        tap(named(hn::mountButton)); // the card and the pointer over it take no touch
        EXPECT_FALSE(shown(named(hn::mountButton))) << "the ride did not start";
        EXPECT_FALSE(shown(named(hn::tutorial)));
        EXPECT_TRUE(shown(named(hn::leftButton))) << "the ride is steered by the arrows chosen";
        EXPECT_TRUE(game::Progress::has(game::keys::tutorial));
        EXPECT_EQ(line(), game::Tutorial::kGreeting);
        // The banner's timing is the same in every scene (and costly to ride out three times).
        if (c.chapter == 1) {
            frames(110);
            EXPECT_EQ(state(), InstructionAnimScript::kSlideIn);
            frames(260);
            EXPECT_EQ(state(), InstructionAnimScript::kSlideOut) << "the banner makes way for the ride";
        }

        // ---- the next ride of the same level ----
        Scenes::clear();
        World::reset();
        content::registerAll();
        ASSERT_TRUE(game::RideChoice::choose(c.chapter, 1));
        ASSERT_TRUE(Scenes::load(c.scene));
        frames(2);
        EXPECT_FALSE(shown(named(hn::tutorial)));
        EXPECT_TRUE(shown(named(hn::mountButton)));
        EXPECT_EQ(line(), c.secondLine);
    }
}

bool isShadow(const Entity& e) {
    const std::string& n = e.name();
    return n.size() >= 6 && n.compare(n.size() - 6, 6, "Shadow") == 0;
}

// The drawn cards of the readouts' row (not their soft shadows): each piece itself when it draws,
// else its shown children.
void cardsOf(const Entity& e, std::vector<ui::Box>& out) {
    if (!e.activeInHierarchy() || isShadow(e)) return;
    if (e.getComponent<ui::Graphic>()) {
        out.push_back(e.getComponent<ui::Rect>()->screenBox());
        return;
    }
    for (const Transform* c : e.transform().children()) cardsOf(c->entity(), out);
}

// A banner ad along the top pushes the readouts' row down; the level's intro banner then drops
// in under the row where it now stands, never over faults, fences or the clock, in each scene,
// and sits where it always did when there is no ad.
TEST_F(RideIntroTest, TheIntroBannerDropsInUnderTheReadoutsWhereverTheyStand) {
    const std::pair<int, const char*> scenes[] = {{1, "PlayScene"}, {2, "RaceScene"}, {3, "FreeRoam"}};
    for (const auto& [chapter, scene] : scenes) {
        for (const bool ad : {true, false}) {
            SCOPED_TRACE(std::string(scene) + (ad ? " under a banner ad" : " without an ad"));
            TearDown();
            SetUp();
            game::Progress::mark(game::keys::tutorial);
            AdNetwork::reset();
            AdNetwork::initialize();
            const float adBottom = 50.f * game::HouseAdScreen::kUnitsPerPoint;
            if (ad) {
                const AdId b = AdNetwork::create(AdFormat::Banner, AdNetwork::kSampleBannerId, {},
                                                 {320, 50, false}, AdAnchor::Top);
                AdNetwork::load(b);
                AdNetwork::show(b);
                for (int i = 0; i < 150 && AdNetwork::banners().empty(); ++i) frames(1);
                ASSERT_EQ(AdNetwork::banners().size(), 1u) << "no banner to test with";
            }
            ASSERT_TRUE(game::RideChoice::choose(chapter, 1));
            ASSERT_TRUE(Scenes::load(scene));
            for (int i = 0; i < 200 && state() != InstructionAnimScript::kSlideIn; ++i) frames(1);
            ASSERT_EQ(state(), InstructionAnimScript::kSlideIn) << "the intro never came";
            frames(25); // past its drop and bounce
            Entity* panel = named(hn::introBanner)->find("Panel/Card");
            ASSERT_TRUE(shown(panel));
            const ui::Box intro = panel->getComponent<ui::Rect>()->screenBox();
            std::vector<ui::Box> cards;
            for (const char* part : {hn::readouts, hn::standing, "ClockCard"})
                if (Entity* e = named(part)) cardsOf(*e, cards);
            // The opponents' readouts show only once they ride (none do at the start of the game).
            ASSERT_GE(cards.size(), 2u) << "the first readout and the clock";
            float lowest = 0.f;
            for (const ui::Box& c : cards) {
                if (ad) {
                    EXPECT_GE(c.min.y, adBottom) << "a readout under the banner ad";
                }
                lowest = std::max(lowest, c.max.y);
            }
            EXPECT_GE(intro.min.y, lowest) << "the intro banner lies over the readouts";
            EXPECT_LT(intro.min.y, lowest + 40.f) << "the intro banner strays from the readouts";
        }
    }
    AdNetwork::reset();
}

} // namespace
} // namespace gallop
