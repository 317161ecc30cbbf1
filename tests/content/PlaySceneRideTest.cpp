// Chapter 1 can be ridden start to finish: level 1 of "PlayScene", ridden by the course autopilot
// over every hurdle in order, completes with a coin for each hurdle and records the level.
#include <sstream>

#include "animal/MAnimal.h"
#include "animal/MRider.h"
#include "content/bot/CourseRider.h"
#include "content/builders/RideHudNames.h"
#include "engine/core/Entity.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/progress/Progress.h"
#include "game/progress/ProgressKeys.h"
#include "game/ride/Hurdle.h"
#include "game/ride/HurdlePipe.h"
#include "game/ride/RideLinks.h"
#include "tests/content/PlayFixture.h"

namespace gallop::test {
namespace {

using game::GameManager;

class PlaySceneRideTest : public PlayFixture {
protected:
    void SetUp() override {
        PlayFixture::SetUp();
        // Not the first ride: the controls tutorial, which holds the mount button back, was taken.
        game::Progress::mark(game::keys::tutorial);
    }
};

Entity* named(const char* name) {
    for (Entity* e : allEntities(true))
        if (e->name() == name) return e;
    return nullptr;
}

std::string where(const MAnimal& horse) {
    std::ostringstream s;
    const Vec3 p = horse.transform().position();
    s << "horse at (" << p.x << ", " << p.y << ", " << p.z << ") heading " << horse.heading() << " at "
      << horse.currentSpeed() << " m/s";
    return s.str();
}

// Pressing mount sits the rider on the chosen horse, the sixth as much as the first, before the
// ride begins.
TEST_F(PlaySceneRideTest, TheMountButtonSeatsTheRiderOnTheChosenHorse) {
    game::RideSelection::horseIndex = 5;
    ASSERT_TRUE(Scenes::load("PlayScene"));
    frames(10);
    GameManager* gm = GameManager::instance.get();
    ASSERT_NE(gm, nullptr);
    ASSERT_GT(gm->riders.size(), 1u);
    auto* rider = gm->riders[1]->getComponent<MRider>();
    ASSERT_NE(rider, nullptr);
    EXPECT_FALSE(rider->isRiding()) << "the rider waits beside the horse until mount";
    named(content::hudnames::mountButton)->getComponent<ui::Button>()->press();
    frames(1);
    EXPECT_TRUE(rider->isRiding());
    EXPECT_EQ(rider->ridden(), gm->horses[5]->getComponent<MAnimal>());
    EXPECT_TRUE(gm->riders[1]->activeInHierarchy());
    EXPECT_TRUE(gm->isCalling("TimerTick"));
}

TEST_F(PlaySceneRideTest, LevelOneIsRiddenCleanToTheEnd) {
    ASSERT_TRUE(Scenes::load("PlayScene"));
    frames(2);
    GameManager* gm = GameManager::instance.get();
    ASSERT_NE(gm, nullptr) << "the scene has no ride manager";
    ASSERT_EQ(gm->currentLevel().hurdles.size(), 6u);
    Entity* horse = gm->rider.get();
    ASSERT_NE(horse, nullptr) << "no horse was put into the scene";
    auto* animal = horse->getComponent<MAnimal>();
    ASSERT_NE(animal, nullptr);

    // The mount button starts the ride and its clock; the autopilot takes the reins.
    Entity* mount = named(content::hudnames::mountButton);
    ASSERT_NE(mount, nullptr) << "the ride display has no mount button";
    ASSERT_NE(mount->getComponent<ui::Button>(), nullptr);
    mount->getComponent<ui::Button>()->press();
    ASSERT_TRUE(gm->isCalling("TimerTick")) << "the mount button did not start the clock";
    gm->entity().addComponent<content::CourseRider>();

    const auto& hurdles = gm->currentLevel().hurdles;
    std::vector<double> passedAt(hurdles.size(), -1.0);
    std::vector<bool> knocked(hurdles.size(), false);
    bool tutorialSeen = false, jumpCardSeen = false;
    // Forty seconds are allowed; the clock, the tutorial pause and the five-second finish fit
    // well inside this many frames.
    const int budget = int(150.f / kStep);
    int frame = 0;
    bool pressed = false;
    for (; frame < budget && !gm->isGameOver; ++frame) {
        Input::beginFrame();
        // The first-hurdle tutorial freezes the ride until a press; Enter leaves the horse alone.
        const bool tutorial = gm->CPTutorial && gm->CPTutorial->activeInHierarchy();
        tutorialSeen |= tutorial;
        if (tutorial != pressed) {
            Input::simulateKey(Key::Enter, tutorial);
            pressed = tutorial;
        }
        World::get().frame(kStep);
        // The guide's jump card pauses level 1 at the first take-off until its button is pressed.
        if (Entity* card = named("JumpTutorial"); card && card->activeInHierarchy()) {
            jumpCardSeen = true;
            if (Entity* ok = card->find("Card/OkButton"))
                if (auto* b = ok->getComponent<ui::Button>()) b->press();
        }
        for (size_t i = 0; i < hurdles.size(); ++i) {
            auto* h = hurdles[i] ? hurdles[i]->getComponent<game::Hurdle>() : nullptr;
            if (h && h->hadCollisions) knocked[i] = true;
            if (passedAt[i] < 0 && (!h || h->hurdleDone)) passedAt[i] = Time::now();
        }
    }

    for (size_t i = 0; i < hurdles.size(); ++i) {
        EXPECT_GE(passedAt[i], 0.0) << "hurdle " << i + 1 << " (" << hurdles[i]->name()
                                    << ") was never passed; " << where(*animal);
        EXPECT_FALSE(knocked[i]) << "hurdle " << i + 1 << " (" << hurdles[i]->name() << ") was knocked";
        if (i > 0 && passedAt[i] >= 0 && passedAt[i - 1] >= 0) {
            EXPECT_GT(passedAt[i], passedAt[i - 1]) << "hurdles " << i << " and " << i + 1 << " out of order";
        }
    }
    ASSERT_TRUE(gm->isGameOver) << "the ride never ended within " << budget << " frames; current hurdle "
                                << (game::RideLinks::currentHurdle()
                                        ? game::RideLinks::currentHurdle()->entity().name()
                                        : std::string("none"))
                                << ", " << where(*animal);
    EXPECT_FALSE(gm->FailDone) << "the clock ended the ride with " << gm->remainingTime << " s left and "
                               << gm->penalties << " faults";
    EXPECT_TRUE(tutorialSeen) << "level 1 shows the first-hurdle tutorial";
    EXPECT_TRUE(jumpCardSeen) << "level 1 shows the jump card before the first take-off";
    EXPECT_EQ(gm->hurdlesCrossed, 6);
    EXPECT_EQ(gm->penalties, 0);
    EXPECT_EQ(gm->collectedCash, 600) << "a coin of 100 for each of the six hurdles";
    EXPECT_GT(gm->remainingTime, 0);
    EXPECT_EQ(Prefs::getInt(game::keys::levelsPlayed), 1);
}

// A new player mounts and steers nothing: the horse canters straight on from the start into fence
// 4, out of turn, and knocks a pole. Only the fence to jump next can be faulted, so no fault is
// judged, and the readout, which must show the faults judged, says 0 of the 3 allowed all along.
TEST_F(PlaySceneRideTest, AFenceKnockedOutOfTurnByAHorseLeftAloneIsNoFaultAndTheReadoutSaysSo) {
    ASSERT_TRUE(Scenes::load("PlayScene"));
    frames(2);
    GameManager* gm = GameManager::instance.get();
    ASSERT_NE(gm, nullptr);
    named(content::hudnames::mountButton)->getComponent<ui::Button>()->press();
    const auto& hurdles = gm->currentLevel().hurdles;
    ASSERT_GE(hurdles.size(), 4u);
    Entity* fourth = hurdles[3].get();
    ASSERT_NE(fourth, nullptr);
    auto poles = [&] { return fourth->getComponentsInChildren<game::HurdlePipe>().size(); };
    const size_t standing = poles();
    ASSERT_GT(standing, 0u);
    auto* readout = named(content::hudnames::penaltiesLabel)->getComponent<ui::Text>();
    std::string wrong;
    for (int f = 0; f < int(20.f / kStep); ++f) {
        frames(1);
        const std::string judged = std::to_string(gm->penalties) + "/3";
        if (readout->text != judged && wrong.empty())
            wrong =
                readout->text + " shown, " + judged + " judged at " + std::to_string(float(f) * kStep) + " s";
    }
    EXPECT_LT(poles(), standing) << "the horse left alone did not knock fence 4";
    EXPECT_EQ(game::RideLinks::currentHurdle(), &hurdles[0]->transform())
        << "fence 1 is still the one to jump";
    EXPECT_EQ(gm->penalties, 0);
    EXPECT_EQ(readout->text, "0/3");
    EXPECT_TRUE(wrong.empty()) << wrong;
}

} // namespace
} // namespace gallop::test
