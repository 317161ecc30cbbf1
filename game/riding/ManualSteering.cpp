#include "game/riding/ManualSteering.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/input/Input.h"

namespace gallop::game {

void ManualSteering::update() {
    const bool keys =
        Input::key(Key::Left) || Input::key(Key::Right) || Input::key(Key::A) || Input::key(Key::D);
    const double now = Time::realNow();
    if (Input::gamepadConnected()) {
        // The pad shares the Horizontal axis with the keys: with no steering key down, what
        // moves the axis is the stick or the D-pad.
        bool used = !keys && std::abs(Input::axisRaw("Horizontal")) > 0.f;
        for (GamepadButton b : {GamepadButton::A, GamepadButton::X, GamepadButton::RightShoulder,
                                GamepadButton::DpadUp, GamepadButton::DpadDown})
            used = used || Input::gamepadButton(b);
        if (used) lastPadUse_ = now;
        padInUse_ = lastPadUse_ >= 0.0 && now - lastPadUse_ <= padHoldSeconds;
    } else {
        padInUse_ = false;
        lastPadUse_ = -1.0;
    }
    const bool was = active_;
    turn_ = Input::axis("Horizontal");
    active_ = std::abs(turn_) > deadZone;
    if (!active_) turn_ = 0.f;
    ended_ = was && !active_;
}

} // namespace gallop::game
