// A ride played with a keyboard alone, and again with a gamepad alone: every control on the ride's
// screen has a key and a pad button that does what tapping it does (mount, steer, the pace steps,
// jump, sprint, pause, and the card that stops the ride for the first jump).
#include <functional>

#include "animal/MAnimal.h"
#include "content/builders/RideHudNames.h"
#include "engine/core/Entity.h"
#include "engine/ui/UiSystem.h"
#include "game/progress/Progress.h"
#include "game/progress/ProgressKeys.h"
#include "game/riding/NavigationGuide.h"
#include "tests/content/PlayFixture.h"

namespace gallop::test {
namespace {

using game::GameManager;

struct Device {
    const char* name;
    std::function<void(bool)> mount, left, faster, jump, sprint, pause, gotIt;
};

void key(Key k, bool down) {
    Input::simulateKey(k, down);
}
void pad(GamepadButton b, bool down) {
    Input::simulateGamepadButton(b, down);
}

const Device kDevices[] = {
    {"keyboard", [](bool d) { key(Key::Enter, d); }, [](bool d) { key(Key::Left, d); },
     [](bool d) { key(Key::Up, d); }, [](bool d) { key(Key::Space, d); },
     [](bool d) { key(Key::LeftShift, d); }, [](bool d) { key(Key::P, d); },
     [](bool d) { key(Key::Enter, d); }},
    {"gamepad", [](bool d) { pad(GamepadButton::A, d); }, [](bool d) { pad(GamepadButton::DpadLeft, d); },
     [](bool d) { pad(GamepadButton::DpadUp, d); }, [](bool d) { pad(GamepadButton::A, d); },
     [](bool d) { pad(GamepadButton::RightShoulder, d); }, [](bool d) { pad(GamepadButton::Start, d); },
     [](bool d) { pad(GamepadButton::A, d); }},
};

class RideKeysTest : public PlayFixture {
protected:
    static bool shown(const char* name) {
        Entity* e = findEntity(name);
        return e && e->activeInHierarchy();
    }
    // Frames as the app runs them: each begins by retiring the last one's presses.
    static void run(int n) {
        for (int i = 0; i < n; ++i) {
            Input::beginFrame();
            World::get().frame(kStep);
        }
    }
    static void hold(const std::function<void(bool)>& control, bool down) {
        Input::beginFrame();
        control(down);
        World::get().frame(kStep);
    }
    // Down for one frame, then up for one.
    static void press(const std::function<void(bool)>& control) {
        hold(control, true);
        hold(control, false);
    }
};

TEST_F(RideKeysTest, EveryControlOfTheRideHasAKeyAndAPadButton) {
    for (const Device& d : kDevices) {
        SCOPED_TRACE(d.name);
        ui::UiSystem::reset();
        Input::reset();
        game::Progress::mark(game::keys::tutorial);
        ASSERT_TRUE(game::RideChoice::choose(1, 1));
        ASSERT_TRUE(Scenes::load("PlayScene"));
        run(2);
        GameManager* gm = GameManager::instance.get();
        ASSERT_NE(gm, nullptr);
        auto* horse = gm->rider->getComponent<MAnimal>();
        ASSERT_TRUE(shown(content::hudnames::mountButton));

        // Paused before mounting: the key that resumes does not mount as well.
        press(d.pause);
        ASSERT_EQ(Time::scale(), 0.f) << "not paused";
        press(d.gotIt);
        ASSERT_EQ(Time::scale(), 1.f) << "not resumed";
        EXPECT_TRUE(shown(content::hudnames::mountButton)) << "mounted by the key that resumed";

        press(d.mount);
        EXPECT_FALSE(shown(content::hudnames::mountButton)) << "not mounted";
        EXPECT_TRUE(shown(content::hudnames::ridingButtons));
        run(int(2.f / kStep));

        const int pace = horse->speedIndex();
        press(d.faster);
        EXPECT_EQ(horse->speedIndex(), pace + 1) << "no pace step";
        press(d.faster);
        run(int(2.f / kStep));

        hold(d.left, true);
        run(10);
        EXPECT_LT(horse->movementAxis.x, -0.5f) << "no turn";
        hold(d.left, false);
        run(10);

        hold(d.sprint, true);
        EXPECT_TRUE(horse->isSprinting()) << "no sprint";
        hold(d.sprint, false);
        EXPECT_FALSE(horse->isSprinting());

        hold(d.jump, true);
        // Asked for a jump, the horse takes off at once or, with something ahead (a knocked
        // pole), at the best point within a stride.
        EXPECT_TRUE(!horse->grounded() || horse->jumpPending()) << "no jump";
        hold(d.jump, false);
        run(int(2.f / kStep));

        press(d.pause);
        EXPECT_EQ(Time::scale(), 0.f) << "not paused";
        EXPECT_TRUE(shown(content::hudnames::pausePanel));
        // The pause panel's own first button takes the key that paused nothing else.
        press(d.gotIt);
        EXPECT_EQ(Time::scale(), 1.f) << "not resumed";
        EXPECT_FALSE(shown(content::hudnames::pausePanel));
        EXPECT_FALSE(shown(content::hudnames::mountButton));

        // The first-jump card of level 1, called up here: dismissed from the device too.
        game::NavigationGuide* guide = game::NavigationGuide::Instance.get();
        ASSERT_NE(guide, nullptr);
        guide->TutorialOn();
        run(1);
        ASSERT_EQ(Time::scale(), 0.f);
        press(d.gotIt);
        EXPECT_FALSE(guide->jumptutorial->activeSelf()) << "the first-jump card is still up";
        Time::setScale(1.f);
        Scenes::clear();
    }
}

} // namespace
} // namespace gallop::test
