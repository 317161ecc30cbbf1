// The game controllers plugged in, through SDL's controller mapping, merged into one pad: the
// game has one player, so any pad's button counts. Pads come and go while the game runs.
#pragma once

#include <array>
#include <vector>

#include "engine/input/Input.h"

struct _SDL_GameController;

namespace gallop {

class Gamepads {
public:
    void beginFrame();
    // SDL device events; return true when the event was a controller's.
    bool handle(const SDL_Event& event);
    void closeAll();

    bool connected() const { return !pads_.empty() || simulated_; }
    bool button(GamepadButton b) const { return held_[size_t(b)]; }
    bool buttonDown(GamepadButton b) const { return down_[size_t(b)]; }
    bool anyButtonDown() const;
    Vec2 leftStick() const { return stick_; } // x right, y up, -1..1
    // Digital left/right and up/down from the D-pad: -1, 0 or 1.
    float dpadX() const;
    float dpadY() const;

    void simulateButton(GamepadButton b, bool down);
    void simulateStick(Vec2 stick);

private:
    struct Pad {
        int instance;
        _SDL_GameController* controller;
    };
    void open(int deviceIndex);
    void close(int instance);
    void setButton(GamepadButton b, bool down);

    std::vector<Pad> pads_;
    std::array<bool, size_t(GamepadButton::Count)> held_{};
    std::array<bool, size_t(GamepadButton::Count)> down_{};
    Vec2 stick_{0.f};
    bool simulated_ = false;
};

} // namespace gallop
