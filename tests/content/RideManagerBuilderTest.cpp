// The one ride-manager set-up of the three ride scenes: what every scene hands over lands in the
// same fields, what a scene does not have stays empty, and a display without a first-hurdle card
// still leaves the tutorial an object to show and dismiss.
#include <gtest/gtest.h>

#include "content/builders/RideHud.h"
#include "content/builders/RideManagerBuilder.h"
#include "engine/core/World.h"
#include "game/ride/GameManager.h"

namespace gallop::content {
namespace {

class RideManagerBuilderTest : public ::testing::Test {
protected:
    void SetUp() override { World::reset(); }
    void TearDown() override { World::reset(); }
};

TEST_F(RideManagerBuilderTest, EveryRideSceneGetsTheSameManager) {
    BuildScope scope;
    RideManagerParts parts;
    parts.sharedContent = Entity::create("Arena");
    parts.raceContent = Entity::create("RaceDressing");
    for (int i = 0; i < 2; ++i) parts.stable.horses.emplace_back(Entity::create("Horse" + std::to_string(i)));
    parts.stable.riders = {Entity::create("R0"), Entity::create("R1"), Entity::create("R2")};
    parts.stable.saddles.resize(5);
    for (auto& row : parts.stable.saddles)
        for (int p = 0; p < 4; ++p) row.emplace_back(Entity::create("Tack"));
    parts.opponents = {Entity::create("Stefen"), Entity::create("Jason")};
    RideHud noCard; // a display without the first-hurdle card
    game::GameManager* gm = RideManagerBuilder::build(std::move(parts), noCard);

    ASSERT_NE(gm, nullptr);
    EXPECT_EQ(gm->chapters.size(), 2u);
    EXPECT_EQ(gm->chapters[1]->name(), "RaceDressing");
    EXPECT_EQ(gm->horses.size(), 2u);
    EXPECT_EQ(gm->riders.size(), 3u);
    for (auto* tack :
         {&gm->Horse1Saddle, &gm->Horse2Saddle, &gm->Horse3Saddle, &gm->Horse4Saddle, &gm->Horse5Saddle})
        EXPECT_EQ(tack->size(), 4u);
    EXPECT_EQ(gm->AIHorses.size(), 2u);
    EXPECT_TRUE(gm->levelsData.empty());
    EXPECT_FALSE(gm->waypoints);
    EXPECT_EQ(gm->Chapter3Time, 300) << "a scene without a clock of its own keeps the authored one";
    ASSERT_TRUE(gm->CPTutorial);
    EXPECT_FALSE(gm->CPTutorial->activeSelf());
}

TEST_F(RideManagerBuilderTest, TheRaceClockComesFromTheScene) {
    BuildScope scope;
    RideManagerParts parts;
    parts.clock = 180;
    game::GameManager* gm = RideManagerBuilder::build(std::move(parts), RideHud{});
    EXPECT_EQ(gm->Chapter3Time, 180);
}

} // namespace
} // namespace gallop::content
