// What the player does with keys, pointer, touch, gamepad and the phone's tilt, gathered once a
// frame. Screen positions are in window pixels with the origin at the top left.
// The window front end feeds SDL events in; tests and the bot feed synthetic ones the same way.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Math.h"

union SDL_Event;

namespace gallop {

enum class Key {
    Unknown,
    Left,
    Right,
    Up,
    Down,
    A,
    D,
    W,
    S,
    Q,
    E,
    R,
    P,
    M,
    Space,
    LeftShift,
    RightShift,
    Escape,
    Enter,
    Backspace,
    Tab,
    F1,
    F2,
    F12,
    Num1,
    Num2,
    Num3,
    Count
};

enum class GamepadButton {
    A,
    B,
    X,
    Y,
    Back,
    Start,
    LeftShoulder,
    RightShoulder,
    DpadUp,
    DpadDown,
    DpadLeft,
    DpadRight,
    Count
};

enum class TouchPhase { Began, Moved, Stationary, Ended, Cancelled };

struct Touch {
    int id = 0;         // the mouse is touch 0 on the desktop
    Vec2 position{0.f}; // pixels, origin top left
    Vec2 delta{0.f};
    TouchPhase phase = TouchPhase::Began;
};

class Input {
public:
    // Frame plumbing (the app loop): start a frame, then hand over each event of the frame.
    // beginFrame retires the last frame's presses and releases; without a front end calling it
    // (headless), the frame's input step does that itself. Tests call it before feeding a frame.
    static void beginFrame();
    static void handleEvent(const SDL_Event& event);
    static void reset();
    // Hooks the per-frame input step (axes, tilt, sensor) into the world; again after
    // World::reset. beginFrame also does it when it finds the step missing.
    static void install();

    // "Horizontal" (left/right, A/D, stick X) and "Vertical" (up/down, W/S, stick Y), -1..1,
    // smoothed towards the raw value; unknown names read 0.
    static float axis(const std::string& name);
    static float axisRaw(const std::string& name);

    static bool key(Key k);     // held
    static bool keyDown(Key k); // went down this frame
    static bool keyUp(Key k);   // went up this frame
    // Any key, gamepad button, mouse button or touch began this frame.
    static bool anyPressBegan();

    static int touchCount();
    static const Touch& touch(int index);
    static const std::vector<Touch>& touches();

    // The phone's acceleration in g: (0, 0, -1) lying flat. On the desktop, keys tilt a
    // virtual phone (see VirtualPhone.h: Q/E lean while held, 1/2/3 lean left/level/right).
    // Screen axes: x right, y up, z out of the screen, whatever way the phone is turned.
    static Vec3 acceleration();

    static bool gamepadConnected();
    static bool gamepadButton(GamepadButton b);
    static bool gamepadButtonDown(GamepadButton b);

    // Text typed this frame (UTF-8), for input fields; Backspace and Enter come as keys.
    static const std::string& typedText();
    // Asks for text events (and, on a phone, the on-screen keyboard).
    static void setTextInput(bool on);
    // Mouse wheel movement this frame, in notches (y > 0 away from the player).
    static Vec2 scrollDelta();

    static int screenWidth();
    static int screenHeight();
    static void setScreenSize(int width, int height);

    // Synthetic input for tests and the bot; takes effect in the current frame.
    static void simulateKey(Key k, bool down);
    static void simulateTouch(int id, Vec2 position, TouchPhase phase);
    static void simulateAcceleration(Vec3 g);
    static void simulateText(const std::string& utf8);
    static void simulateGamepadButton(GamepadButton b, bool down);
    static void simulateStick(Vec2 stick); // x right, y up
};

} // namespace gallop
