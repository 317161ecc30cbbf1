// The "Horizontal" and "Vertical" axes: how they rise, snap and fall back, frame by frame.
#include "InputFixture.h"

namespace gallop::test {
namespace {

// The keys held during one frame and the smoothed axis expected after it. The rows are one
// continuous run, each starting from the value the row before left.
struct AxisFrame {
    bool left, right;
    float expected; // "Horizontal" after the frame, with 0.1 s frames
};

TEST_F(InputTest, HorizontalRisesSnapsAndFallsBackFrameByFrame) {
    // The axis moves 3 units a second, so 0.3 in a 0.1 s frame, and stops at 1: 0.9 + 0.3 gives
    // 1.0. On a reversal 1.0 drops to 0 and then moves to -0.3 in the same frame. Released, it
    // falls back at the same rate and stops at 0.
    const AxisFrame frames[] = {
        {false, true, 0.3f},
        {false, true, 0.6f},
        {false, true, 0.9f},
        {false, true, 1.0f},
        {true, false, -0.3f}, // reversed: snaps through 0 at once, then rises the other
                              // way
        {true, false, -0.6f},
        {false, false, -0.3f},
        {false, false, 0.0f},
        {false, false, 0.0f},
        {true, true, 0.0f}, // both held cancel out
    };
    int n = 0;
    for (const AxisFrame& f : frames) {
        frame(
            [&] {
                // Sets both keys on every frame, so a false in the table also releases a key held
                // in the row before.
                Input::simulateKey(Key::Left, f.left);
                Input::simulateKey(Key::Right, f.right);
            },
            0.1f);
        EXPECT_NEAR(Input::axis("Horizontal"), f.expected, 1e-4f) << "frame " << n;
        // The raw value has no smoothing: it is -1, 0 or 1 straight from the keys, and 0 when both
        // are held.
        EXPECT_EQ(Input::axisRaw("Horizontal"), float(f.right) - float(f.left)) << "frame " << n;
        ++n;
    }
}

TEST_F(InputTest, LettersDriveTheAxesLikeArrowsAndVerticalGrowsUpwards) {
    frame([] { Input::simulateKey(Key::W, true); }, 0.1f);
    EXPECT_NEAR(Input::axis("Vertical"), 0.3f, 1e-4f);
    // Both keys change within one frame, so this is a reversal as well: 0.3 snaps to 0 and ends at
    // -0.3.
    frame([] { Input::simulateKey(Key::W, false), Input::simulateKey(Key::S, true); }, 0.1f);
    EXPECT_NEAR(Input::axis("Vertical"), -0.3f, 1e-4f);
    frame([] { Input::simulateKey(Key::S, false), Input::simulateKey(Key::D, true); }, 0.1f);
    EXPECT_NEAR(Input::axis("Horizontal"), 0.3f, 1e-4f);
    EXPECT_EQ(Input::axis("Jump"), 0.f);
    // An unknown axis name reads as 0.
    EXPECT_EQ(Input::axisRaw("Nonsense"), 0.f);
}

TEST_F(InputTest, AxesKeepMovingWhileTheGameIsPaused) {
    Time::setScale(0.f);
    frame([] { Input::simulateKey(Key::Right, true); }, 0.1f);
    // The axis rises by the full 0.3 although scaled time stands still, so it must be driven by
    // real frame time. Menus can rely on it during a pause.
    EXPECT_NEAR(Input::axis("Horizontal"), 0.3f, 1e-4f);
}

TEST_F(InputTest, StickPassesUnsmoothedPastItsDeadZone) {
    frame([] { Input::simulateStick({0.1f, 0.f}); });
    EXPECT_EQ(Input::axis("Horizontal"), 0.f); // resting in the dead zone
    frame([] { Input::simulateStick({1.f, -0.6f}); });
    EXPECT_NEAR(Input::axis("Horizontal"), 1.f, 1e-4f);
    // What lies past the dead zone of 0.2 is stretched back to the full range, so a full push
    // still gives 1. It arrives in a single frame, with none of the key smoothing.
    EXPECT_NEAR(Input::axis("Vertical"), -0.5f, 1e-4f); // (0.6 - 0.2) / 0.8
    EXPECT_TRUE(Input::gamepadConnected());
}

TEST_F(InputTest, DpadCountsAsKeys) {
    frame([] { Input::simulateGamepadButton(GamepadButton::DpadLeft, true); }, 0.1f);
    EXPECT_NEAR(Input::axis("Horizontal"), -0.3f, 1e-4f);
    EXPECT_TRUE(Input::gamepadButtonDown(GamepadButton::DpadLeft));
    // Nothing changes in this frame and the button stays held. The Down query is true only in the
    // frame of the press, the plain one for as long as it is held.
    frame({}, 0.1f);
    EXPECT_FALSE(Input::gamepadButtonDown(GamepadButton::DpadLeft));
    EXPECT_TRUE(Input::gamepadButton(GamepadButton::DpadLeft));
}

} // namespace
} // namespace gallop::test
