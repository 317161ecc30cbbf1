// Every scene, the engine's sandboxes included, is lit by the one afternoon: the same sky, ambient
// light and sun colour; each tunes only its fog, shadow reach and where the sun stands.
#include "content/builders/Daylight.h"

#include "engine/core/Entity.h"
#include "engine/render/Light.h"
#include "engine/render/RenderSettings.h"
#include "tests/content/PlayFixture.h"

namespace gallop::test {
namespace {

struct Afternoon {
    Vec3 zenith, horizon, ground, ambientSky, ambientGround, sunColour;
    float sunIntensity = 0.f;
};

// What the scene just built shows.
Afternoon shown() {
    const RenderSettings& rs = RenderSettings::get();
    Afternoon a{rs.skyZenith, rs.skyHorizon, rs.skyGround, rs.ambientSky, rs.ambientGround, Vec3(0.f)};
    if (Entity* sun = findEntity("Sun"))
        if (auto* light = sun->getComponent<Light>()) {
            a.sunColour = light->colour;
            a.sunIntensity = light->intensity;
        }
    return a;
}

class SceneDaylight : public PlayFixture, public ::testing::WithParamInterface<const char*> {};

TEST_P(SceneDaylight, IsTheSharedAfternoon) {
    {
        BuildScope scope;
        content::applyDaylight({});
    }
    const Afternoon expected = shown();
    World::reset();
    RenderSettings::reset();
    ASSERT_TRUE(Scenes::load(GetParam()));
    frames(1);
    const Afternoon a = shown();
    EXPECT_EQ(a.zenith, expected.zenith);
    EXPECT_EQ(a.horizon, expected.horizon);
    EXPECT_EQ(a.ground, expected.ground);
    EXPECT_EQ(a.ambientSky, expected.ambientSky);
    EXPECT_EQ(a.ambientGround, expected.ambientGround);
    EXPECT_EQ(a.sunColour, expected.sunColour) << "the scene has a sun of its own, or none";
    EXPECT_EQ(a.sunIntensity, expected.sunIntensity);
}

INSTANTIATE_TEST_SUITE_P(Scenes, SceneDaylight,
                         ::testing::Values("Home", "PlayScene", "RaceScene", "FreeRoam", "Demo", "Stable"));

} // namespace
} // namespace gallop::test
