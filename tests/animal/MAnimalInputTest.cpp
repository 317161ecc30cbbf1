// The player's keys: speed steps from up/down, jump, sprint that the game may switch off mid-hold.
#include "animal/MAnimalInput.h"
#include "AnimalFixture.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"

namespace gallop::test {

// Each test starts from reset input and one horse that carries the key component beside its
// controller. Keys are simulated and the result is read off the horse, so the whole way from key
// to controller is covered.
class PlayerKeys : public AnimalTest {
protected:
    void SetUp() override {
        AnimalTest::SetUp();
        Input::reset();
        Input::install();
        BuildScope scope;
        Entity* e = Entity::create("Horse");
        horse = e->addComponent<MAnimal>();
        e->addComponent<MAnimalInput>();
    }
    void TearDown() override {
        Input::reset();
        AnimalTest::TearDown();
    }
    // The events go in after the input frame opens and before the world steps, so the horse meets
    // them in that same step. A key stays down until its release is simulated, so an empty frame()
    // can stand for holding.
    static void frame(std::function<void()> events = {}) {
        Input::beginFrame();
        if (events) events();
        World::get().frame(1.f / 60);
    }
    static void tap(Key k) {
        frame([k] { Input::simulateKey(k, true); });
        frame([k] { Input::simulateKey(k, false); });
    }
    MAnimal* horse = nullptr;
};

TEST_F(PlayerKeys, UpSetsOffThenStepsUpAndDownStepsBackToAHalt) {
    frame();
    EXPECT_EQ(horse->movementAxis.y, 0.f);
    // The first press only sets the horse off: the axis goes from 0 to 1 while the index stays at
    // 1. The next two, with W counting as Up, take it to 3.
    tap(Key::Up);
    EXPECT_EQ(horse->movementAxis.y, 1.f);
    EXPECT_EQ(horse->speedIndex(), 1);
    tap(Key::W);
    tap(Key::Up);
    EXPECT_EQ(horse->speedIndex(), 3);
    tap(Key::Down);
    tap(Key::S);
    EXPECT_EQ(horse->speedIndex(), 1);
    EXPECT_EQ(horse->movementAxis.y, 1.f);
    // At index 1 there is no slower step left, so this press clears the axis instead.
    tap(Key::Down);
    EXPECT_EQ(horse->movementAxis.y, 0.f);
}

TEST_F(PlayerKeys, KeysMeantForAPausedGamesMenuLeaveTheHorseAlone) {
    tap(Key::Up);
    tap(Key::Up);
    tap(Key::Up);
    // A standing horse cannot jump, so it must be under way or the jump check below would prove
    // nothing.
    for (int i = 0; i < 60; ++i) frame();
    Time::setScale(0.f);
    // Two downs and one up would leave index 2 if they got through, so the presses cannot cancel
    // out.
    for (Key k : {Key::Down, Key::S, Key::Up, Key::Space, Key::LeftShift}) tap(k);
    Time::setScale(1.f);
    frame();
    EXPECT_EQ(horse->speedIndex(), 3);
    EXPECT_FALSE(horse->jumping());
    EXPECT_FALSE(horse->sprint());
}

TEST_F(PlayerKeys, HoldingUpKeepsStepping) {
    frame([] { Input::simulateKey(Key::Up, true); });
    // No new key event arrives here; the steps up to 4 come from the held key alone.
    for (int i = 0; i < 150; ++i) frame(); // 2.5 s held
    EXPECT_EQ(horse->speedIndex(), 4);
}

TEST_F(PlayerKeys, SpaceJumpsAndShiftSprintsWhileHeld) {
    tap(Key::Up);
    tap(Key::Up);
    tap(Key::Up);
    for (int i = 0; i < 120; ++i) frame();
    frame([] { Input::simulateKey(Key::LeftShift, true); });
    EXPECT_TRUE(horse->isSprinting());
    // The game runs out of stamina and switches it off; the held key must not turn it back on.
    horse->setSprint(false);
    frame();
    frame();
    EXPECT_FALSE(horse->sprint());
    frame([] { Input::simulateKey(Key::LeftShift, false); });
    EXPECT_FALSE(horse->sprint());

    tap(Key::Space);
    EXPECT_TRUE(horse->jumping());
}

TEST_F(PlayerKeys, TurnKeysSteerAndLetGoOfTheTurn) {
    tap(Key::Up);
    for (int i = 0; i < 30; ++i) frame([] { Input::simulateKey(Key::Right, true); });
    EXPECT_GT(horse->movementAxis.x, 0.5f);
    frame([] { Input::simulateKey(Key::Right, false); });
    for (int i = 0; i < 30; ++i) frame();
    EXPECT_EQ(horse->movementAxis.x, 0.f);
    // A steering wheel's value stays when no key is touched.
    horse->movementAxis.x = -0.4f;
    frame();
    EXPECT_EQ(horse->movementAxis.x, -0.4f);
}

} // namespace gallop::test
