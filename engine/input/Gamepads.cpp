/*
 * Merges the controllers SDL reports into one set of held buttons, one set of press edges and one
 * left stick. Device events open and close handles, while button and axis events write the shared
 * state whichever pad sent them. Simulated input goes into the same state, so the button and stick
 * getters can't tell the two apart. The edges last until beginFrame clears them, so it has to run
 * before a frame's events are handled.
 */
#include "engine/input/Gamepads.h"

#include <SDL.h>

#include <algorithm>

#include "engine/core/Log.h"

namespace gallop {
namespace {

// Gives -1 for SDL buttons the game has no name for, such as the guide button or a stick click;
// handle then leaves the state alone.
int toButton(Uint8 b) {
    switch (b) {
    case SDL_CONTROLLER_BUTTON_A:
        return int(GamepadButton::A);
    case SDL_CONTROLLER_BUTTON_B:
        return int(GamepadButton::B);
    case SDL_CONTROLLER_BUTTON_X:
        return int(GamepadButton::X);
    case SDL_CONTROLLER_BUTTON_Y:
        return int(GamepadButton::Y);
    case SDL_CONTROLLER_BUTTON_BACK:
        return int(GamepadButton::Back);
    case SDL_CONTROLLER_BUTTON_START:
        return int(GamepadButton::Start);
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
        return int(GamepadButton::LeftShoulder);
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
        return int(GamepadButton::RightShoulder);
    case SDL_CONTROLLER_BUTTON_DPAD_UP:
        return int(GamepadButton::DpadUp);
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
        return int(GamepadButton::DpadDown);
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
        return int(GamepadButton::DpadLeft);
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
        return int(GamepadButton::DpadRight);
    default:
        return -1;
    }
}

// Sint16 reaches one step further down than up: -32768 / 32767 is about -1.00003, which the clamp
// brings back to -1.
float stickValue(Sint16 v) {
    return std::clamp(float(v) / 32767.f, -1.f, 1.f);
}

} // namespace

void Gamepads::beginFrame() {
    // held_ stays, since a button kept down sends no further event.
    down_.fill(false);
}

bool Gamepads::anyButtonDown() const {
    return std::any_of(down_.begin(), down_.end(), [](bool b) { return b; });
}

float Gamepads::dpadX() const {
    return float(button(GamepadButton::DpadRight)) - float(button(GamepadButton::DpadLeft));
}

float Gamepads::dpadY() const {
    return float(button(GamepadButton::DpadUp)) - float(button(GamepadButton::DpadDown));
}

void Gamepads::setButton(GamepadButton b, bool down) {
    size_t i = size_t(b);
    // Only the change from up to down makes an edge, so held_ must be read before the next line
    // overwrites it.
    if (down && !held_[i]) down_[i] = true;
    held_[i] = down;
}

void Gamepads::open(int deviceIndex) {
    SDL_GameController* c = SDL_GameControllerOpen(deviceIndex);
    if (!c) {
        Log::error("gamepad ", deviceIndex, " could not be opened: ", SDL_GetError());
        return;
    }
    // A device index shifts as pads come and go; the instance id stays with the pad and is what
    // the removal event carries.
    int instance = int(SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c)));
    for (const Pad& p : pads_)
        if (p.instance == instance) {
            SDL_GameControllerClose(c); // SDL counts opens; keep one
            return;
        }
    pads_.push_back({instance, c});
    const char* name = SDL_GameControllerName(c);
    Log::info("gamepad connected: ", name ? name : "(unnamed)");
}

void Gamepads::close(int instance) {
    auto it = std::find_if(pads_.begin(), pads_.end(), [&](const Pad& p) { return p.instance == instance; });
    if (it == pads_.end()) return;
    SDL_GameControllerClose(it->controller);
    pads_.erase(it);
    Log::info("gamepad disconnected");
    if (pads_.empty() && !simulated_) {
        // A pulled pad must not leave a button or the stick stuck on.
        held_.fill(false);
        stick_ = Vec2(0.f);
    }
}

void Gamepads::closeAll() {
    for (const Pad& p : pads_) SDL_GameControllerClose(p.controller);
    pads_.clear();
    held_.fill(false);
    down_.fill(false);
    stick_ = Vec2(0.f);
    simulated_ = false;
}

bool Gamepads::handle(const SDL_Event& e) {
    switch (e.type) {
    case SDL_CONTROLLERDEVICEADDED:
        open(e.cdevice.which);
        return true;
    case SDL_CONTROLLERDEVICEREMOVED:
        close(e.cdevice.which);
        return true;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
        if (int b = toButton(e.cbutton.button); b >= 0)
            setButton(GamepadButton(b), e.type == SDL_CONTROLLERBUTTONDOWN);
        return true;
    case SDL_CONTROLLERAXISMOTION:
        // SDL's stick y grows downwards; ours grows up like the "Vertical" axis.
        if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX) stick_.x = stickValue(e.caxis.value);
        if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY) stick_.y = -stickValue(e.caxis.value);
        return true;
    default:
        return false;
    }
}

// Makes connected() true with no pad plugged in, until closeAll.
void Gamepads::simulateButton(GamepadButton b, bool down) {
    simulated_ = true;
    setButton(b, down);
}

void Gamepads::simulateStick(Vec2 stick) {
    simulated_ = true;
    // Each component is clamped on its own, so (2, 0.5) becomes (1, 0.5).
    stick_ = glm::clamp(stick, Vec2(-1.f), Vec2(1.f));
}

} // namespace gallop
