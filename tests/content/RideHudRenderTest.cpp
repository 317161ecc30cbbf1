#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "content/Content.h"
#include "content/builders/RideHudNames.h"
#include "content/records/ContentFiles.h"
#include "engine/core/Scenes.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/store/Prefs.h"
#include "engine/ui/Rect.h"
#include "engine/ui/UiSystem.h"
#include "game/progress/Progress.h"
#include "game/progress/ProgressKeys.h"
#include "game/ride/GameManager.h"
#include "game/ride/RideSelection.h"
#include "game/ui/GameUI.h"
#include "tests/engine/render/GlFixture.h"
#include "tests/support/ScratchSaves.h"

namespace gallop::test {
namespace {

// "PlayScene" drawn in a 1280 x 720 window: the HUD over the ride. With GALLOP_HUD_SHOTS set to a
// folder, the start, the ride, the pause panel and both result panels are written there as PNGs.
class RideHudRender : public GlFixture {
protected:
    static void SetUpTestSuite() { openWindow(1280, 720); }
    void SetUp() override {
        GlFixture::SetUp();
        if (IsSkipped()) return;
        saves_.open("ridehud-render");
        // Not the first ride: the controls tutorial, which holds the mount button back, was taken.
        game::Progress::mark(game::keys::tutorial);
        content::ContentFiles::setFolder(std::string(GALLOP_SOURCE_DIR) + "/content/data");
        game::RideChoice::reset();
        content::registerAll();
        game::RideChoice::choose(1, 1);
        Input::setScreenSize(window()->width(), window()->height());
    }
    void TearDown() override {
        if (!IsSkipped()) {
            Scenes::clear();
            content::ContentFiles::setFolder({});
            saves_.close();
        }
        GlFixture::TearDown();
    }
    static Pixels run(float seconds) { // in 0.05 s frames
        for (int i = 1; i < int(seconds / 0.05f); ++i) World::get().frame(0.05f);
        return frame(0.05f);
    }
    static void shoot(const Pixels& p, const char* name) {
        if (const char* dir = std::getenv("GALLOP_HUD_SHOTS"))
            Screenshot::writePng(std::string(dir) + "/" + name + ".png", p);
    }
    static void tap(const char* name) {
        Entity* e = findEntity(name);
        ASSERT_NE(e, nullptr) << name;
        Vec2 at = e->getComponent<ui::Rect>()->screenBox().center();
        ui::UiSystem::pointerDown(0, at);
        frame(0.05f);
        ui::UiSystem::pointerUp(0, at);
        frame(0.05f);
    }
    // Pixels of a box (fractions of the image) that are dark like the readouts' ink, and light
    // like their cards.
    static void inkAndCard(const Pixels& p, float x0, float y0, float x1, float y1, int& dark, int& light,
                           int& all) {
        dark = light = all = 0;
        for (int y = int(y0 * float(p.height)); y < int(y1 * float(p.height)); ++y)
            for (int x = int(x0 * float(p.width)); x < int(x1 * float(p.width)); ++x) {
                const uint8_t* px = &p.rgba[(size_t(y) * size_t(p.width) + size_t(x)) * 4];
                const int lum = (px[0] + px[1] + px[2]) / 3;
                dark += lum < 70;
                light += lum > 215;
                ++all;
            }
    }

    ScratchSaves saves_;
};

TEST_F(RideHudRender, MidRideShowsTheReadoutsAndTheHorse) {
    ASSERT_TRUE(Scenes::load("PlayScene"));
    shoot(run(1.f), "start");
    tap(content::hudnames::mountButton);
    const Pixels ride = run(1.5f);
    shoot(ride, "riding");
    ASSERT_GT(ride.width, 0);

    // Readouts top left and the clock top right: bold ink on light cards.
    struct Corner {
        const char* what;
        float x0, x1;
    };
    for (const Corner& c :
         {Corner{"cash", 0.03f, 0.17f}, Corner{"faults", 0.2f, 0.33f}, Corner{"clock", 0.74f, 0.89f}}) {
        int dark = 0, light = 0, all = 0;
        inkAndCard(ride, c.x0, 0.04f, c.x1, 0.14f, dark, light, all);
        EXPECT_GT(dark, all / 60) << c.what << ": text strokes";
        EXPECT_GT(light, all / 4) << c.what << ": the card";
    }

    // The horse: where it stands on screen, the picture changes when it is taken away.
    game::GameManager* gm = game::GameManager::instance.get();
    ASSERT_NE(gm, nullptr);
    Entity* horse = gm->rider.get();
    ASSERT_NE(horse, nullptr);
    Camera* cam = Camera::main();
    ASSERT_NE(cam, nullptr);
    const Vec3 s = cam->worldToScreen(horse->transform().position() + Vec3(0, 1.f, 0), float(ride.width),
                                      float(ride.height));
    ASSERT_GT(s.z, 0.f);
    ASSERT_TRUE(s.x > 0 && s.x < float(ride.width) && s.y > 0 && s.y < float(ride.height));
    horse->setActive(false);
    const Pixels bare = frame(0.f);
    horse->setActive(true);
    int changed = 0, all = 0;
    for (int y = int(s.y) - 40; y < int(s.y) + 40; ++y)
        for (int x = int(s.x) - 40; x < int(s.x) + 40; ++x) {
            if (x < 0 || y < 0 || x >= ride.width || y >= ride.height) continue;
            const size_t i = (size_t(y) * size_t(ride.width) + size_t(x)) * 4;
            int d = 0;
            for (int k = 0; k < 3; ++k)
                d += std::abs(int(ride.rgba[i + size_t(k)]) - int(bare.rgba[i + size_t(k)]));
            changed += d > 60;
            ++all;
        }
    EXPECT_GT(changed, all / 5) << "the horse around (" << s.x << ", " << s.y << ")";

    // The panels, for a look.
    game::GameUI::instance->PauseGame();
    shoot(run(0.3f), "paused");
    game::GameUI::instance->ResumeGame();
    gm->startRoutine(gm->SetLevelComplete(0));
    shoot(run(0.5f), "complete");
    EXPECT_TRUE(findEntity(content::hudnames::levelComplete));

    // Restart builds the ride afresh; this time the clock runs out.
    game::GameUI* before = game::GameUI::instance.get();
    game::GameUI::instance->Restart();
    World::get().frame(0.05f); // the loading screen starts the load as it starts
    Scenes::waitForWorkers();
    Scenes::update();
    run(0.3f); // built at the end of the first frame, started in the next
    ASSERT_NE(game::GameUI::instance.get(), nullptr);
    EXPECT_NE(game::GameUI::instance.get(), before);
    gm = game::GameManager::instance.get();
    ASSERT_NE(gm, nullptr);
    gm->remainingTime = 0;
    gm->SetLevelFalied();
    shoot(run(0.5f), "fail");
    EXPECT_TRUE(findEntity(content::hudnames::levelFail));
    EXPECT_TRUE(findEntity("ReasonTxt"));
}

} // namespace
} // namespace gallop::test
