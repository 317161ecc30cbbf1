// The navigation guide: following the horse, pointing at the hurdle to take next as the course
// moves on, the take-off distance by pace, the indicator's colour and size by heading and
// distance, its shapes and colours for the colour-blind, and the level 1 jump tutorial.
#include "game/riding/NavigationGuide.h"

#include <algorithm>
#include <cmath>

#include "animal/MAnimal.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/render/MeshRenderer.h"
#include "game/progress/Progress.h"
#include "game/progress/ProgressKeys.h"
#include "game/ride/Hurdle.h"
#include "game/ride/RideEnd.h"
#include "game/ride/RideLinks.h"
#include "game/riding/JumpIndicator.h"
#include "tests/game/riding/RidingFixture.h"

namespace gallop::game::test {
namespace {

using Cue = JumpIndicator::Cue;

class GuideTest : public RidingTest {
protected:
    void guideRide(int level = 2) {
        buildRide(1, level);
        BuildScope scope;
        Entity* g = Entity::create("NavigationGuide");
        guide = g->addComponent<NavigationGuide>();
        Entity* ind = Entity::create("JumpIndicator", g);
        ind->transform().setLocalPosition({0.f, 2.5f, 0.f});
        indicator = ind->addComponent<JumpIndicator>();
        for (size_t i = 0; i < 3; ++i) indicator->marks[i] = Entity::create("Mark" + std::to_string(i), ind);
        guide->jumpIndicator = indicator;
        tutorial = Entity::create("JumpTutorial");
        tutorial->setActive(false);
        guide->jumptutorial = tutorial;
    }
    Entity& horse() const { return *gm->horses[0]; }
    MAnimal& animal() const { return *horse().getComponent<MAnimal>(); }
    // Puts horse and guide `d` units short of the first hurdle's take-off point, heading `off`
    // degrees away from the approach line.
    void placeAt(float d, float off) {
        const Vec3 takeOff =
            hurdles[0]->transform().position() + hurdles[0]->transform().right() * guide->distance;
        const Vec3 at = takeOff - Vec3(0.f, 0.f, d);
        horse().transform().setPosition(at);
        animal().setHeading(off);
        guide->transform().setPosition(at);
    }
    float scale() const { return indicator->transform().localScale().x; }

    NavigationGuide* guide = nullptr;
    JumpIndicator* indicator = nullptr;
    Ref<Entity> tutorial;
};

TEST_F(GuideTest, TakeOffDistanceByPace) {
    const float expected[] = {3.5f, 2.7f, 3.0f, 4.5f, 5.5f, 3.5f};
    for (int i = 0; i <= 5; ++i) EXPECT_FLOAT_EQ(NavigationGuide::takeOffDistance(i, 3.5f), expected[i]) << i;
}

TEST_F(GuideTest, WaitsForTheRiderThenFollowsAtItsOwnHeight) {
    guideRide();
    guide->transform().setPosition({5.f, 0.3f, 0.f});
    frame();
    ASSERT_EQ(guide->rider.get(), &horse()) << "taken from the ride manager";
    EXPECT_EQ(guide->animal.get(), &animal());
    horse().transform().setPosition({1.f, 1.2f, 2.f});
    frame(30);
    const Vec3 p = guide->transform().position();
    EXPECT_NEAR(p.x, 1.f, 1e-3f);
    EXPECT_NEAR(p.z, 2.f, 1e-3f);
    EXPECT_FLOAT_EQ(p.y, 0.3f);
}

struct CueCase {
    int speedIndex;
    float shortOf; // units before the take-off point
    float off;     // heading, degrees away from the approach
    Cue cue;
    float scale;
};

TEST_F(GuideTest, IndicatorColourAndSizeByHeadingAndDistance) {
    const CueCase cases[] = {
        {4, 0.f, 0.f, Cue::Green, 1.2f}, // at the gallop's point, 5.5 out
        {4, 1.05f, 0.f, Cue::Green, 1.2f * (1.f - 1.05f / 11.f)},
        {4, 1.2f, 0.f, Cue::Yellow, 1.2f * (1.f - 1.2f / 11.f)},
        {4, 7.5f, 0.f, Cue::Yellow, 1.2f * (1.f - 7.5f / 11.f)},
        {4, 7.9f, 0.f, Cue::Red, 1.2f * (1.f - 7.9f / 11.f)},
        {4, 20.f, 0.f, Cue::Red, 0.24f},                        // smallest from 1.6 distances out
        {1, 0.5f, 0.f, Cue::Green, 1.2f * (1.f - 0.5f / 5.4f)}, // walk: 2.7 out
        {1, 0.6f, 0.f, Cue::Yellow, 1.2f * (1.f - 0.6f / 5.4f)},
        {4, 0.f, 45.f, Cue::Yellow, 1.2f}, // off the line: yellow however near
        {4, 20.f, 45.f, Cue::Yellow, 0.24f},
        {4, 0.f, 70.f, Cue::Red, 1.2f},
        {4, 0.f, -70.f, Cue::Red, 1.2f},
        {4, 0.f, 15.f, Cue::Green, 1.2f}, // lined up enough
    };
    guideRide();
    frame(); // the rider is picked up
    for (const CueCase& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "speed " << c.speedIndex << " short " << c.shortOf << " off " << c.off);
        animal().setSpeedIndex(c.speedIndex);
        guide->distance = NavigationGuide::takeOffDistance(c.speedIndex, 3.5f);
        placeAt(c.shortOf, c.off);
        frame();
        EXPECT_EQ(indicator->cue, c.cue);
        EXPECT_EQ(indicator->colour, JumpIndicator::colourOf(c.cue));
        EXPECT_NEAR(scale(), c.scale, 2e-3f);
        EXPECT_NEAR(NavigationGuide::directionDifference, std::abs(c.off), 1e-2f);
    }
}

TEST_F(GuideTest, FencesFacingTheWayTheyAreJumpedTakeTheirBackAsTheApproach) {
    guideRide();
    frame();
    // Turned so that its forward runs along the jump (+X here), as the arena builds its fences.
    hurdles[0]->transform().setEuler({0.f, 90.f, 0.f});
    guide->approachAxis = {0.f, 0.f, -1.f};
    animal().setSpeedIndex(3);
    guide->distance = 4.5f;
    const Vec3 takeOff = hurdles[0]->transform().position() - Vec3(4.5f, 0.f, 0.f);
    horse().transform().setPosition(takeOff);
    guide->transform().setPosition(takeOff);
    animal().setHeading(90.f);
    frame();
    EXPECT_NEAR(glm::length(guide->targetPoint - takeOff), 0.f, 1e-3f);
    EXPECT_NEAR(NavigationGuide::directionDifference, 0.f, 1e-2f);
    EXPECT_EQ(indicator->cue, Cue::Green);
}

TEST_F(GuideTest, PointsAtTheNextHurdleAfterEachJump) {
    guideRide();
    frame();
    for (size_t i = 0; i < hurdles.size(); ++i) {
        SCOPED_TRACE(i);
        // The horse stands off to the side; the guide must turn to each hurdle in turn.
        horse().transform().setPosition({-12.f, 0.f, 20.f * float(i)});
        frame(60);
        ASSERT_EQ(RideLinks::currentHurdle(), &hurdles[i]->transform());
        const Vec3 to = hurdles[i]->transform().position() - guide->transform().position();
        const Vec3 want = glm::normalize(Vec3(to.x, 0.f, to.z));
        EXPECT_GT(glm::dot(guide->transform().forward(), want), 0.999f);
        // Passing the hurdle moves the course on, as its trigger does.
        if (Hurdle* next = hurdles[i]->getComponent<Hurdle>()->nextHurdle.get())
            guide->setCurrentHurdle(&next->transform());
    }
    EXPECT_EQ(guide->currentHurdle(), &hurdles.back()->transform());
}

// When the ride ends, won or lost, the arrow and its cue go instead of floating over the horse
// under the result card.
TEST_F(GuideTest, GoesWhenTheRideEnds) {
    for (const RideEnd& end : {RideEnd::clearRound(), RideEnd::outOfTimeOrFaults()}) {
        SCOPED_TRACE(end.won ? "won" : "lost");
        guideRide();
        frame(5);
        ASSERT_TRUE(indicator->entity().activeInHierarchy());
        gm->endRide(end);
        frame();
        EXPECT_FALSE(indicator->entity().activeInHierarchy());
        EXPECT_FALSE(guide->entity().activeInHierarchy());
        World::reset();
    }
}

TEST_F(GuideTest, LevelOneFreezesOnceForTheJumpTutorial) {
    guideRide(1);
    frame();
    animal().setSpeedIndex(3);
    guide->distance = 4.5f;
    placeAt(0.f, 0.f);
    frame();
    EXPECT_TRUE(NavigationGuide::jumppause);
    EXPECT_FLOAT_EQ(Time::scale(), 1.f) << "0.2 s later, not at once";
    run(0.24f);
    EXPECT_FLOAT_EQ(Time::scale(), 0.f);
    EXPECT_TRUE(shown(tutorial));
    const Vec3 frozenAt = guide->transform().position();
    horse().transform().setPosition(frozenAt + Vec3(3.f, 0.f, 0.f));
    frame(10);
    EXPECT_EQ(guide->transform().position(), frozenAt) << "still while time stands still";

    guide->Freez();
    EXPECT_FLOAT_EQ(Time::scale(), 1.f);
    EXPECT_FALSE(shown(tutorial));
    EXPECT_FLOAT_EQ(guide->timer, 2.f);
    const Cue before = indicator->cue;
    placeAt(20.f, 0.f);
    run(1.5f);
    EXPECT_EQ(indicator->cue, before) << "resting: following only";
    run(1.f);
    EXPECT_EQ(indicator->cue, Cue::Red);
    placeAt(0.f, 0.f);
    run(1.f);
    EXPECT_FALSE(shown(tutorial)) << "once a scene";
    EXPECT_FLOAT_EQ(Time::scale(), 1.f);
}

TEST_F(GuideTest, NoTutorialAfterLevelOne) {
    guideRide(2);
    frame();
    placeAt(0.f, 0.f);
    run(1.f);
    EXPECT_FALSE(NavigationGuide::jumppause);
    EXPECT_FLOAT_EQ(Time::scale(), 1.f);
}

TEST_F(GuideTest, ANewGuideClearsTheTutorialFlagAndTakesOver) {
    NavigationGuide::jumppause = true;
    guideRide();
    EXPECT_FALSE(NavigationGuide::jumppause);
    EXPECT_EQ(NavigationGuide::Instance.get(), guide);
}

// How a colour looks to a viewer without red (protan) or green (deutan) cones: the Viénot,
// Brettel and Mollon projection in linear light, back to sRGB.
Vec3 asSeenWithout(bool red, Vec4 c) {
    auto toLinear = [](float v) {
        return v <= 0.04045f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f);
    };
    auto toSrgb = [](float v) {
        v = std::clamp(v, 0.f, 1.f);
        return v <= 0.0031308f ? 12.92f * v : 1.055f * std::pow(v, 1.f / 2.4f) - 0.055f;
    };
    const Vec3 l(toLinear(c.r), toLinear(c.g), toLinear(c.b));
    const float rg = red ? 0.11238f * l.r + 0.88762f * l.g : 0.29275f * l.r + 0.70725f * l.g;
    const float b = red ? 0.00401f * (l.r - l.g) + l.b : 0.02234f * (l.g - l.r) + l.b;
    return {toSrgb(rg), toSrgb(rg), toSrgb(b)};
}

// The closest two cues of a palette, as either viewer sees them.
float closestPair(const Vec4& (*colourOf)(Cue)) {
    const Cue cues[] = {Cue::Red, Cue::Yellow, Cue::Green};
    float closest = 1e9f;
    for (bool red : {true, false})
        for (int i = 0; i < 3; ++i)
            for (int j = i + 1; j < 3; ++j)
                closest = std::min(closest, glm::length(asSeenWithout(red, colourOf(cues[i])) -
                                                        asSeenWithout(red, colourOf(cues[j]))));
    return closest;
}

TEST_F(GuideTest, TheColourSafeCuesStayApartWithoutRedOrGreen) {
    EXPECT_LT(closestPair(&JumpIndicator::colourOf), 0.25f) << "yellow and green run together";
    EXPECT_GT(closestPair(&JumpIndicator::safeColourOf), 0.5f);
}

TEST_F(GuideTest, ColourSafeSettingAddsAShapePerCue) {
    JumpIndicator::chooseColourSafe(true);
    EXPECT_TRUE(Progress::has(keys::colourSafeIndicator));
    guideRide();
    EXPECT_TRUE(indicator->colourSafe) << "read from the store";
    auto mat = Material::make(Vec4(1.f));
    indicator->entity().addComponent<MeshRenderer>()->material = mat;
    frame();
    animal().setSpeedIndex(4);
    guide->distance = 5.5f;
    const std::pair<float, Cue> steps[] = {{20.f, Cue::Red}, {4.f, Cue::Yellow}, {0.f, Cue::Green}};
    for (auto [shortOf, cue] : steps) {
        placeAt(shortOf, 0.f);
        frame();
        ASSERT_EQ(indicator->cue, cue);
        for (size_t i = 0; i < 3; ++i) EXPECT_EQ(shown(indicator->marks[i]), i == size_t(cue)) << i;
        EXPECT_EQ(indicator->colour, JumpIndicator::colourOf(cue)) << "the guide's cue is unchanged";
        EXPECT_EQ(mat->colour, JumpIndicator::safeColourOf(cue)) << "what is drawn is the safe one";
    }
    indicator->setColourSafe(false);
    for (size_t i = 0; i < 3; ++i) EXPECT_FALSE(shown(indicator->marks[i]));
    EXPECT_EQ(mat->colour, JumpIndicator::green);
}

TEST_F(GuideTest, IndicatorTintsItsOwnMaterial) {
    guideRide();
    auto mat = Material::make(Vec4(1.f));
    indicator->entity().addComponent<MeshRenderer>()->material = mat;
    indicator->show(Cue::Yellow);
    EXPECT_EQ(mat->colour, JumpIndicator::yellow);
}

} // namespace
} // namespace gallop::game::test
