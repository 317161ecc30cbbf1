// "RaceScene" drawn in a 1280 x 720 window: the starting gate shut under the HUD, the doors open
// two seconds after mounting, and the race camera behind the galloping horse with both opponents
// out. With GALLOP_RACE_SHOTS set to a folder the three frames are written there as PNGs.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "animal/MAnimal.h"
#include "content/Content.h"
#include "content/builders/RideHudNames.h"
#include "content/records/ContentFiles.h"
#include "engine/core/Scenes.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/store/Prefs.h"
#include "engine/ui/Rect.h"
#include "engine/ui/UiSystem.h"
#include "game/progress/Progress.h"
#include "game/progress/ProgressKeys.h"
#include "game/ride/GameManager.h"
#include "game/ride/RideSelection.h"
#include "game/riding/HorseSteering.h"
#include "tests/engine/render/GlFixture.h"
#include "tests/support/ScratchSaves.h"

namespace gallop::test {
namespace {

class RaceSceneRender : public GlFixture {
protected:
    static void SetUpTestSuite() { openWindow(1280, 720); }
    void SetUp() override {
        GlFixture::SetUp();
        if (IsSkipped()) return;
        saves_.open("race-render");
        // Not the first ride: the controls tutorial, which holds the mount button back, was taken.
        game::Progress::mark(game::keys::tutorial);
        content::ContentFiles::setFolder(std::string(GALLOP_SOURCE_DIR) + "/content/data");
        game::RideChoice::reset();
        content::registerAll();
        game::RideChoice::choose(2, 3);
        Input::setScreenSize(window()->width(), window()->height());
    }
    void TearDown() override {
        if (!IsSkipped()) {
            Scenes::clear();
            content::ContentFiles::setFolder({});
            saves_.close();
            game::RideChoice::reset();
        }
        GlFixture::TearDown();
    }
    static void shoot(const Pixels& p, const char* name) {
        if (const char* dir = std::getenv("GALLOP_RACE_SHOTS"))
            Screenshot::writePng(std::string(dir) + "/" + name + ".png", p);
    }
    // Where a point of the world lands in the frame, or nothing when it is behind or outside.
    static bool onScreen(const Vec3& world, const Pixels& p) {
        Camera* cam = Camera::main();
        if (!cam) return false;
        const Vec3 s = cam->worldToScreen(world, float(p.width), float(p.height));
        return s.z > 0.f && s.x > 0.f && s.x < float(p.width) && s.y > 0.f && s.y < float(p.height);
    }

    ScratchSaves saves_;
};

TEST_F(RaceSceneRender, TheGateOpensAndTheCameraRidesWithTheRace) {
    Prefs::setInt(game::keys::levelsPlayedCh2, 4);
    ASSERT_TRUE(Scenes::load("RaceScene"));
    for (int i = 0; i < 20; ++i) World::get().frame(0.05f);
    const Pixels shut = frame(0.05f);
    shoot(shut, "race-start");
    game::GameManager* gm = game::GameManager::instance.get();
    ASSERT_NE(gm, nullptr);
    Entity* gate = findEntity("StartGate");
    ASSERT_NE(gate, nullptr);
    EXPECT_TRUE(onScreen(gate->transform().position() + Vec3(0, 1.5f, 0), shut)) << "the start shows no gate";

    Entity* mount = findEntity(content::hudnames::mountButton);
    ASSERT_NE(mount, nullptr);
    const Vec2 at = mount->getComponent<ui::Rect>()->screenBox().center();
    ui::UiSystem::pointerDown(0, at);
    frame(0.05f);
    ui::UiSystem::pointerUp(0, at);
    for (int i = 0; i < 40; ++i) World::get().frame(0.05f);
    shoot(frame(0.05f), "race-doors");

    // Past the hold: gallop down the straight towards the bend, steering for the gates.
    for (game::HorseSteering* s : findComponents<game::HorseSteering>(true)) s->setEnabled(false);
    auto* horse = gm->rider->getComponent<MAnimal>();
    Entity& gates = *gm->waypoints;
    size_t next = 0;
    for (int i = 0; i < int(7.f / 0.05f); ++i) {
        const Vec3 p = horse->transform().position();
        Vec3 g = gates.child(next)->transform().position();
        if (std::hypot(g.x - p.x, g.z - p.z) < 3.f) g = gates.child(++next % 12)->transform().position();
        const float wanted = std::atan2(g.x - p.x, g.z - p.z) / kDeg2Rad;
        horse->movementAxis = {std::clamp(deltaAngle(horse->heading(), wanted) / 25.f, -1.f, 1.f), 1.f};
        if (horse->speedIndex() != 4) horse->setSpeedIndex(4);
        World::get().frame(0.05f);
    }
    const Pixels race = frame(0.05f);
    shoot(race, "race-mid");
    EXPECT_GE(next, 2u) << "the horse did not get round";
    EXPECT_TRUE(onScreen(horse->transform().position() + Vec3(0, 1.f, 0), race))
        << "the race camera is not behind the horse";
}

} // namespace
} // namespace gallop::test
