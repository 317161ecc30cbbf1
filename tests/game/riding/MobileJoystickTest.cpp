// The steering control: the wheel in both drag modes with its dead zone, gain and inversion, the
// scheme read from the store, tilt, the buttons, and keys and a gamepad on the same axis.
#include <cmath>

#include "animal/MAnimal.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/Image.h"
#include "engine/ui/Rect.h"
#include "engine/ui/UiSystem.h"
#include "game/progress/Progress.h"
#include "game/progress/ProgressKeys.h"
#include "game/riding/HorseSteering.h"
#include "tests/game/riding/RidingFixture.h"

namespace gallop::game::test {
namespace {

using ui::UiSystem;

// Each test works the control from outside, by pointer, key, stick, tilt or direct call, and reads
// the outcome from the shared axis, the held flag and the knob. press(), moveTo() and lift() feed
// the same pointer 0 and end with a frame, so the control has handled the event before the check.
// Tests that choose a scheme mark its keys in the store first and then call ApplyControlMode(),
// which turns them into flags and hides or shows the parts.
class JoystickTest : public RidingTest {
protected:
    void SetUp() override {
        RidingTest::SetUp();
        buildControls();
        frame(); // started and laid out
    }
    void press(Vec2 p) {
        UiSystem::pointerDown(0, p);
        frame();
    }
    void moveTo(Vec2 p) {
        UiSystem::pointerMove(0, p);
        frame();
    }
    void lift(Vec2 p) {
        UiSystem::pointerUp(0, p);
        frame();
    }
};

// The raw turn is 3 * dx / 300 * sensitivity, held to -1..1, and the knob sits at 100 times that:
// sensitivity 2 and dx 25 give 0.5 and 50. The field turn is what remains after the dead zone, so
// a turn of 0 can go with a knob at 5.
struct WheelCase {
    float sensitivity, yInput, dx; // dx: units right of the wheel's centre
    float turn, knob;              // published turn and where the knob sits
};

TEST_F(JoystickTest, AbsoluteWheelTurnsByThreeTimesTheShareOfItsWidth) {
    const WheelCase cases[] = {
        {1.f, 0.f, 50.f, 0.5f, 50.f},    // a sixth of the width right: half a turn
        {1.f, 0.f, -50.f, -0.5f, -50.f}, // and left
        {1.f, 0.f, 100.f, 1.f, 100.f},   // a third: full turn, knob stops there
        {1.f, 0.f, 140.f, 1.f, 100.f},   // beyond it the turn and knob hold
        {2.f, 0.f, 25.f, 0.5f, 50.f},    // gain doubles the turn; the knob shows the turn
        {1.f, 0.f, 5.f, 0.f, 5.f},       // turn 0.05 is in the dead zone: the rest axis goes out
        {1.f, 0.5f, 5.f, 0.05f, 5.f},    // but with a forward part the length is over it
    };
    for (const WheelCase& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "sensitivity " << c.sensitivity << " y " << c.yInput << " dx " << c.dx);
        joy->sensitivityX = c.sensitivity;
        joy->yInput = c.yInput;
        press(wheelCentre() + Vec2(c.dx, 0.f));
        EXPECT_NEAR(axis().x, c.turn, 1e-4f);
        EXPECT_NEAR(axis().y, c.yInput, 1e-6f);
        EXPECT_NEAR(knobX(), c.knob, 1e-3f);
        EXPECT_TRUE(held->Value);
        // Ends the touch, so the next case begins with a fresh press on a centred wheel.
        lift(wheelCentre() + Vec2(c.dx, 0.f));
    }
}

TEST_F(JoystickTest, AWheelPinnedByItsCornerStillTurnsFromItsMiddle) {
    auto* r = joy->entity().getComponent<ui::Rect>();
    r->place(ui::Align::BottomLeft, {40.f, -40.f}, {300.f, 100.f});
    frame();
    // Read after the frame that lays out the new placement. The turn must count from here: 50 left
    // of the middle is half a turn left, while the same point counted from the left edge is 100 to
    // the right and would be a full turn right.
    const Vec2 middle = r->screenBox().center();
    press(middle + Vec2(-50.f, 0.f));
    EXPECT_NEAR(axis().x, -0.5f, 1e-4f);
    EXPECT_NEAR(knobX(), -50.f, 1e-3f);
    lift(middle + Vec2(-50.f, 0.f));
}

TEST_F(JoystickTest, ReleaseCentresTheKnobAndPublishesTheRestAxis) {
    // A rest turn other than 0 shows that release publishes the rest axis and not merely zero.
    joy->x = 0.25f;
    joy->yInput = 0.f;
    int downs = 0, ups = 0;
    joy->OnJoystickDown.connect([&] { ++downs; });
    joy->OnJoystickUp.connect([&] { ++ups; });
    press(wheelCentre() + Vec2(80.f, 0.f));
    moveTo(wheelCentre() + Vec2(120.f, 10.f));
    EXPECT_FLOAT_EQ(axis().x, 1.f);
    lift(wheelCentre() + Vec2(120.f, 10.f));
    EXPECT_EQ(axis(), Vec2(0.25f, 0.f));
    EXPECT_FLOAT_EQ(knobX(), 0.f);
    EXPECT_FALSE(held->Value);
    // One press and one release make one event each; the move in between adds none.
    EXPECT_EQ(downs, 1);
    EXPECT_EQ(ups, 1);
}

TEST_F(JoystickTest, RelativeDragTurnsByTheMoveSinceTheLastEventScaledByScreenWidth) {
    Input::setScreenSize(1080, 720); // the canvas scales; work in its local units below
    frame();
    joy->m_Drag = true;
    const ui::Rect* r = joy->entity().getComponent<ui::Rect>();
    auto screenAt = [&](float localX) { return r->localToScreen({localX, 0.f}); };
    press(screenAt(0.f));
    EXPECT_FLOAT_EQ(axis().x, 0.f) << "no move yet";
    moveTo(screenAt(20.f)); // past the drag threshold: the drag begins here
    moveTo(screenAt(20.5f));
    // Only the last move counts, not the 20.5 units since the press: half a unit gives 0.54 at
    // this screen width. The whole unit that follows would give 1.08 and is held at 1.
    EXPECT_NEAR(axis().x, 0.54f, 1e-3f);
    EXPECT_NEAR(knobX(), 20.5f, 1e-3f) << "the knob sits under the finger";
    moveTo(screenAt(21.5f));
    EXPECT_FLOAT_EQ(axis().x, 1.f);
}

TEST_F(JoystickTest, InversionNegatesEachPublishedComponent) {
    struct Case {
        bool ix, iy;
        Vec2 expected;
    } cases[] = {{false, false, {0.5f, 0.4f}},
                 {true, false, {-0.5f, 0.4f}},
                 {false, true, {0.5f, -0.4f}},
                 {true, true, {-0.5f, -0.4f}}};
    for (const Case& c : cases) {
        joy->invertX = c.ix;
        joy->invertY = c.iy;
        joy->setAxisValue({0.5f, 0.4f});
        EXPECT_EQ(axis(), c.expected);
        // AxisValue() hands back the published value with the inversion already in it, so a reader
        // must not invert it again.
        EXPECT_EQ(joy->AxisValue(), c.expected);
    }
    joy->invertX = true;
    joy->invertY = false;
    joy->yInput = 0.3f;
    joy->setXInput(0.7f);
    // x keeps the value as given; the sign changes only on the way out, and y is filled in from
    // yInput.
    EXPECT_FLOAT_EQ(joy->x, 0.7f);
    EXPECT_EQ(axis(), Vec2(-0.7f, 0.3f));
}

TEST_F(JoystickTest, SchemeComesFromThePresenceOfTheTwoKeys) {
    // Tilt alone hides the wheel and shows nothing in its place. With both keys present the
    // buttons are shown, yet both flags stay true.
    struct Case {
        bool tilt, buttons;
        bool wheelShown, buttonsShown;
    } cases[] = {{false, false, true, false},
                 {true, false, false, false},
                 {false, true, false, true},
                 {true, true, false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "tilt " << c.tilt << " buttons " << c.buttons);
        // Presence alone decides, so a key left by the previous case would change this one.
        Progress::remove(keys::useAccelerometer);
        Progress::remove(keys::useButtons);
        if (c.tilt) Progress::mark(keys::useAccelerometer);
        if (c.buttons) Progress::mark(keys::useButtons);
        // A scene starts with the wheel showing; the scheme only ever hides it.
        joy->getComponent<ui::Image>()->setEnabled(true);
        knob->getComponent<ui::Image>()->setEnabled(true);
        joy->ApplyControlMode();
        EXPECT_EQ(joy->useAccelerometer, c.tilt);
        EXPECT_EQ(joy->useButtons, c.buttons);
        EXPECT_EQ(joy->bg->enabled(), c.wheelShown);
        EXPECT_EQ(joy->Jbutton->enabled(), c.wheelShown);
        EXPECT_EQ(leftBtn->activeSelf(), c.buttonsShown);
        EXPECT_EQ(rightBtn->activeSelf(), c.buttonsShown);
        EXPECT_FLOAT_EQ(joy->BgXSize, 300.f);
        EXPECT_FLOAT_EQ(joy->BgYSize, 100.f);
    }
}

TEST_F(JoystickTest, AnIconOnTheKnobGoesWithTheWheel) {
    // An image on a child of the knob, so hiding the wheel has to reach below the knob's own
    // image.
    auto* icon = Entity::create("Icon", knob.get())->addComponent<ui::Image>();
    Progress::mark(keys::useButtons);
    joy->ApplyControlMode();
    EXPECT_FALSE(icon->enabled());
    EXPECT_FALSE(joy->Jbutton->enabled());
}

TEST_F(JoystickTest, AHiddenWheelTakesNoTouch) {
    Progress::mark(keys::useButtons);
    joy->ApplyControlMode();
    frame();
    // On a visible wheel this touch would publish 0.6.
    press(wheelCentre() + Vec2(60.f, 0.f));
    EXPECT_FALSE(held->Value);
    EXPECT_EQ(axis(), Vec2(0.f));
}

TEST_F(JoystickTest, TiltPublishesTheRawSidewaysAccelerationEveryFrameOverTheButtons) {
    Progress::mark(keys::useAccelerometer);
    Progress::mark(keys::useButtons);
    joy->ApplyControlMode();
    joy->yInput = 0.2f;
    Input::simulateAcceleration({-0.83f, -0.3f, -0.5f});
    frame();
    EXPECT_NEAR(axis().x, -0.83f, 1e-5f) << "no gain, no clamp, no dead zone";
    EXPECT_FLOAT_EQ(axis().y, 0.2f);
    // The button alone would publish 1, but tilt writes the axis again on the next frame and wins.
    joy->RightPressed();
    frame();
    EXPECT_NEAR(axis().x, -0.83f, 1e-5f);
    // Smaller than the 0.05 that the wheel's dead zone swallows, and still published as it is.
    Input::simulateAcceleration({0.04f, -0.3f, -0.9f});
    frame();
    EXPECT_NEAR(axis().x, 0.04f, 1e-5f);
}

TEST_F(JoystickTest, ButtonsPublishFullTurnsAndReleaseToNoTurn) {
    joy->x = 0.3f;
    joy->yInput = 0.6f;
    joy->LeftPressed();
    // Checked without a frame in between: the button calls publish at once, with yInput as the
    // forward part.
    EXPECT_EQ(axis(), Vec2(-1.f, 0.6f));
    joy->LeftReleased();
    EXPECT_EQ(axis(), Vec2(0.f, 0.6f)) << "not the rest axis: x is forgotten";
    joy->RightPressed();
    EXPECT_EQ(axis(), Vec2(1.f, 0.6f));
    joy->RightReleased();
    EXPECT_EQ(axis(), Vec2(0.f, 0.6f));
}

TEST_F(JoystickTest, EveryFrameReannouncesTheAxis) {
    std::vector<Vec2> axes;
    std::vector<float> xs, ys;
    joy->OnAxisChange.connect([&](Vec2 a) { axes.push_back(a); });
    joy->OnXAxisChange.connect([&](float v) { xs.push_back(v); });
    joy->OnYAxisChange.connect([&](float v) { ys.push_back(v); });
    joy->setAxisValue({0.4f, 0.1f});
    frame(3);
    // Three frames give exactly three announcements, so setAxisValue() stores the value without
    // firing the event itself.
    ASSERT_EQ(axes.size(), 3u);
    EXPECT_EQ(axes.back(), Vec2(0.4f, 0.1f));
    EXPECT_FLOAT_EQ(xs.back(), 0.4f);
    EXPECT_FLOAT_EQ(ys.back(), 0.1f);
}

TEST_F(JoystickTest, KeysSteerThroughTheAxisAndTheHorseHearsIt) {
    Entity* horse = Entity::create("Horse");
    auto* animal = horse->addComponent<MAnimal>();
    auto* feed = joy->entity().addComponent<HorseSteering>();
    // The path under test: the control writes the shared axis, and HorseSteering copies it to the
    // animal's movementAxis.
    feed->axis = shared;
    feed->animal = animal;
    Input::simulateKey(Key::Right, true);
    // The key's axis climbs over several frames, so the check waits until it is close to 1.
    run(0.5f);
    EXPECT_GT(axis().x, 0.9f);
    EXPECT_FLOAT_EQ(animal->movementAxis.x, axis().x);
    Input::simulateKey(Key::Right, false);
    run(0.5f);
    EXPECT_FLOAT_EQ(axis().x, 0.f) << "letting go hands back the rest axis";
    EXPECT_FLOAT_EQ(animal->movementAxis.x, 0.f);
}

TEST_F(JoystickTest, AFingerOnTheWheelOutranksTheKeys) {
    press(wheelCentre() + Vec2(-50.f, 0.f));
    Input::simulateKey(Key::Right, true);
    run(0.3f);
    EXPECT_NEAR(axis().x, -0.5f, 1e-4f);
    // The key goes up before the finger does, so it is not left steering once the touch ends.
    Input::simulateKey(Key::Right, false);
    lift(wheelCentre() + Vec2(-50.f, 0.f));
}

TEST_F(JoystickTest, AGamepadInUseHoldsTiltOffUntilItRestsAWhile) {
    Progress::mark(keys::useAccelerometer);
    joy->ApplyControlMode();
    Input::simulateAcceleration({0.7f, -0.5f, -0.5f});
    frame();
    EXPECT_NEAR(axis().x, 0.7f, 1e-5f);

    // Opposite in sign to the tilt of 0.7, so the sign of the axis tells which source is steering.
    Input::simulateStick({-0.6f, 0.f});
    frame(2);
    EXPECT_LT(axis().x, -0.3f) << "the stick, not the tilt";
    EXPECT_FLOAT_EQ(axis().x, Input::axis("Horizontal"));
    Input::simulateStick({0.f, 0.f});
    // One second after the stick is centred the tilt is still held off; at 2.5 s in all it is
    // back, so the wait ends somewhere between the two.
    run(1.f);
    EXPECT_FLOAT_EQ(axis().x, 0.f) << "stick centred: straight on, the phone's lean ignored";
    run(1.5f);
    EXPECT_NEAR(axis().x, 0.7f, 1e-5f) << "the pad has rested: tilt is back";
}

} // namespace
} // namespace gallop::game::test
