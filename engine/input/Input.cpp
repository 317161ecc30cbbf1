/*
 * Collects SDL events and synthetic input into one shared State that the static Input getters
 * read. With a front end, a frame runs in order: beginFrame drops the last frame's edges, text and
 * scroll, handleEvent or the simulate calls record new input, and step then turns held keys, pads
 * and tilt into axes and gravity. When nobody called beginFrame, step does the dropping itself,
 * which lets a run without a window work. Controllers and the accelerometer are opened on the
 * first event and released by reset.
 */
#include "engine/input/Input.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <optional>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/Axis.h"
#include "engine/input/Gamepads.h"
#include "engine/input/KeyMap.h"
#include "engine/input/TouchTracker.h"
#include "engine/input/VirtualPhone.h"

namespace gallop {
namespace {

// Counts the slot of Key::Unknown too, as that is the enum's first value.
constexpr size_t kKeys = size_t(Key::Count);
constexpr int kMouseTouch = 0;

// Ties SDL's finger id, which can be any 64-bit value, to the small touch id the game sees.
struct Finger {
    SDL_FingerID sdl;
    int id;
};

struct State {
    // held lasts until the key is released; down and up are edges that retireFrame clears.
    std::array<bool, kKeys> held{}, down{}, up{};
    bool anyKeyDown = false; // also keys the game has no name for
    bool mouseButtonDown = false;
    bool mouseTouch = false; // the left button is holding touch 0
    TouchTracker touches;
    std::vector<Finger> fingers;
    Gamepads pads;
    VirtualPhone phone;
    Axis horizontal, vertical;
    std::optional<Vec3> simulatedAcceleration;
    SDL_Sensor* sensor = nullptr;
    std::optional<Vec3> sensorValue;
    int width = 1280, height = 720;
    std::string text;
    Vec2 scroll{0.f};
    // Set by beginFrame and cleared by step, so step knows whether the edges were already retired
    // this frame.
    bool begunSinceStep = false;
    bool devicesOpened = false;
    uint64_t lastStepFrame = 0;
};

// Built on first use and kept at one address; reset assigns over it, so references to it stay
// good.
State& state() {
    static State s;
    return s;
}

void setKey(Key k, bool down) {
    State& s = state();
    size_t i = size_t(k);
    if (i >= kKeys) return;
    if (down) {
        s.anyKeyDown = true;
        // A key pressed and released within one frame leaves both edges set with held false, so a
        // quick tap still shows.
        if (!s.held[i]) s.down[i] = true;
    } else if (s.held[i]) {
        s.up[i] = true;
    }
    s.held[i] = down;
}

void retireFrame() {
    State& s = state();
    s.down.fill(false);
    s.up.fill(false);
    s.anyKeyDown = false;
    s.mouseButtonDown = false;
    s.touches.beginFrame();
    s.pads.beginFrame();
    s.text.clear();
    s.scroll = Vec2(0.f);
}

// The sensor speaks in the phone's portrait axes and in m/s² of the force holding it up; the
// game wants the screen's axes and gravity's direction in g.
Vec3 sensorToScreen(const float* d) {
    // Lying flat and face up, the sensor reads about +9.81 on z, which becomes (0, 0, -1).
    Vec3 v = -Vec3(d[0], d[1], d[2]) / SDL_STANDARD_GRAVITY;
    switch (SDL_GetDisplayOrientation(0)) {
    case SDL_ORIENTATION_LANDSCAPE:
        // With the phone's right side up, gravity is (-1, 0, 0) in portrait axes and turns into
        // (0, -1, 0), down the screen.
        return {-v.y, v.x, v.z};
    case SDL_ORIENTATION_LANDSCAPE_FLIPPED:
        return {v.y, -v.x, v.z};
    case SDL_ORIENTATION_PORTRAIT_FLIPPED:
        return {-v.x, -v.y, v.z};
    default:
        return v;
    }
}

void openDevices() {
    State& s = state();
    // Set before the attempt, so a failure is logged once and not tried again on each event.
    s.devicesOpened = true;
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER | SDL_INIT_SENSOR) != 0) {
        Log::error("input: no game controllers or sensors (", SDL_GetError(), ")");
        return;
    }
    for (int i = 0; i < SDL_NumSensors(); ++i)
        if (SDL_SensorGetDeviceType(i) == SDL_SENSOR_ACCEL) {
            s.sensor = SDL_SensorOpen(i);
            if (s.sensor) {
                Log::info("input: accelerometer ", SDL_SensorGetName(s.sensor));
                break;
            }
        }
}

void closeDevices() {
    State& s = state();
    // Handles have to go before the subsystem that owns them shuts down.
    s.pads.closeAll();
    if (s.sensor) SDL_SensorClose(s.sensor);
    s.sensor = nullptr;
    if (s.devicesOpened && SDL_WasInit(SDL_INIT_GAMECONTROLLER | SDL_INIT_SENSOR))
        SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER | SDL_INIT_SENSOR);
    s.devicesOpened = false;
}

int presetPressed() {
    const State& s = state();
    if (s.down[size_t(Key::Num1)]) return -1;
    if (s.down[size_t(Key::Num2)]) return 0;
    if (s.down[size_t(Key::Num3)]) return 1;
    // Anything outside -1..1 tells VirtualPhone::update that no preset was pressed.
    return 99;
}

float digital(Key negative, Key negative2, Key positive, Key positive2, float pad) {
    const State& s = state();
    float v = float(s.held[size_t(positive)] || s.held[size_t(positive2)]) -
              float(s.held[size_t(negative)] || s.held[size_t(negative2)]);
    // Opposite keys cancel to 0; a key and the D-pad in the same direction add to 2, which the
    // clamp cuts to 1.
    return std::clamp(v + pad, -1.f, 1.f);
}

void step() {
    State& s = state();
    if (!s.begunSinceStep) retireFrame();
    s.begunSinceStep = false;
    s.lastStepFrame = Time::frameCount();
    // Real time: menus read the axes while the game is paused at time scale 0.
    float dt = Time::unscaledDelta();
    s.phone.update(s.held[size_t(Key::Q)], s.held[size_t(Key::E)], presetPressed(), dt);
    if (s.sensor) {
        float d[3];
        // A failed read keeps the last good value.
        if (SDL_SensorGetData(s.sensor, d, 3) == 0) s.sensorValue = sensorToScreen(d);
    }
    Vec2 stick = s.pads.leftStick();
    s.horizontal.update(digital(Key::Left, Key::A, Key::Right, Key::D, s.pads.dpadX()), stick.x, dt);
    s.vertical.update(digital(Key::Down, Key::S, Key::Up, Key::W, s.pads.dpadY()), stick.y, dt);
}

// Finds the lowest id not in use. A touch that began and ended in this frame still counts as
// active, so a second tap gets another id and doesn't overwrite the first.
int freeTouchId() {
    const State& s = state();
    for (int id = 0;; ++id)
        if (!s.touches.active(id)) return id;
}

Vec2 fingerPosition(const SDL_TouchFingerEvent& f) {
    const State& s = state();
    // SDL gives finger positions as fractions of the window: x 0.5 at width 1280 is pixel 640.
    return {f.x * float(s.width), f.y * float(s.height)};
}

void handleFinger(const SDL_Event& e) {
    State& s = state();
    auto it = std::find_if(s.fingers.begin(), s.fingers.end(),
                           [&](const Finger& f) { return f.sdl == e.tfinger.fingerId; });
    Vec2 pos = fingerPosition(e.tfinger);
    if (e.type == SDL_FINGERDOWN) {
        // A second down without an up means the old touch's end was lost; it is cancelled so that
        // its id doesn't stay active for good.
        if (it != s.fingers.end()) s.touches.release(it->id, pos, true), s.fingers.erase(it);
        int id = freeTouchId();
        s.fingers.push_back({e.tfinger.fingerId, id});
        s.touches.press(id, pos);
        return;
    }
    if (it == s.fingers.end()) return;
    if (e.type == SDL_FINGERMOTION) {
        s.touches.move(it->id, pos);
    } else {
        s.touches.release(it->id, pos);
        s.fingers.erase(it);
    }
}

void handleMouse(const SDL_Event& e) {
    State& s = state();
    switch (e.type) {
    case SDL_MOUSEBUTTONDOWN:
        s.mouseButtonDown = true;
        // Touches already arrive as touches; the mouse is touch 0 only when no finger holds it.
        if (e.button.button == SDL_BUTTON_LEFT && !s.touches.active(kMouseTouch)) {
            s.mouseTouch = true;
            s.touches.press(kMouseTouch, {float(e.button.x), float(e.button.y)});
        }
        break;
    case SDL_MOUSEBUTTONUP:
        // mouseTouch, not the button alone, decides: when a finger owned touch 0 at the press, the
        // release must not end the finger's touch.
        if (e.button.button == SDL_BUTTON_LEFT && s.mouseTouch) {
            s.mouseTouch = false;
            s.touches.release(kMouseTouch, {float(e.button.x), float(e.button.y)});
        }
        break;
    case SDL_MOUSEMOTION:
        if (s.mouseTouch) s.touches.move(kMouseTouch, {float(e.motion.x), float(e.motion.y)});
        break;
    default:
        break;
    }
}

void releaseEverything() {
    State& s = state();
    // Goes through setKey so that keyUp reports these releases as well.
    for (size_t i = 0; i < kKeys; ++i)
        if (s.held[i]) setKey(Key(i), false);
    // release changes phases and queues ends but never erases from the list, so the loop's
    // iterators stay valid.
    for (const Touch& t : s.touches.touches()) s.touches.release(t.id, t.position, true);
    s.fingers.clear();
    s.mouseTouch = false;
}

} // namespace

void Input::install() {
    World::get().addSystem(Phase::Input, "input", step);
}

void Input::beginFrame() {
    State& s = state();
    retireFrame();
    s.begunSinceStep = true;
    // A world that was reset has lost its systems; the step did not run last frame.
    if (Time::frameCount() == 0 || s.lastStepFrame != Time::frameCount()) install();
}

void Input::handleEvent(const SDL_Event& e) {
    State& s = state();
    if (!s.devicesOpened) openDevices();
    if (s.pads.handle(e)) return;
    switch (e.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        // The system's auto-repeat isn't a new press and would otherwise set anyKeyDown again
        // while a key is held.
        if (e.key.repeat) break;
        if (Key k = KeyMap::fromScancode(e.key.keysym.scancode); k != Key::Unknown)
            setKey(k, e.type == SDL_KEYDOWN);
        else if (e.type == SDL_KEYDOWN)
            s.anyKeyDown = true;
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        // SDL also makes mouse events out of touches; the finger events already cover those.
        if (e.button.which != SDL_TOUCH_MOUSEID) handleMouse(e);
        break;
    case SDL_MOUSEMOTION:
        if (e.motion.which != SDL_TOUCH_MOUSEID) handleMouse(e);
        break;
    case SDL_MOUSEWHEEL:
        s.scroll += Vec2(e.wheel.preciseX, e.wheel.preciseY);
        break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP:
        handleFinger(e);
        break;
    case SDL_TEXTINPUT:
        s.text += e.text.text;
        break;
    case SDL_WINDOWEVENT:
        // Keys released while another window has focus never arrive; let nothing stick.
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) releaseEverything();
        break;
    default:
        break;
    }
}

void Input::reset() {
    // Must come first: assigning a new State would drop the sensor and pad pointers without
    // closing them.
    closeDevices();
    State& s = state();
    s = State{};
}

float Input::axis(const std::string& name) {
    if (name == "Horizontal") return state().horizontal.value();
    if (name == "Vertical") return state().vertical.value();
    return 0.f;
}

float Input::axisRaw(const std::string& name) {
    if (name == "Horizontal") return state().horizontal.raw();
    if (name == "Vertical") return state().vertical.raw();
    return 0.f;
}

bool Input::key(Key k) {
    return size_t(k) < kKeys && state().held[size_t(k)];
}
bool Input::keyDown(Key k) {
    return size_t(k) < kKeys && state().down[size_t(k)];
}
bool Input::keyUp(Key k) {
    return size_t(k) < kKeys && state().up[size_t(k)];
}

bool Input::anyPressBegan() {
    const State& s = state();
    return s.anyKeyDown || s.mouseButtonDown || s.pads.anyButtonDown() || s.touches.anyBegan();
}

int Input::touchCount() {
    return int(state().touches.touches().size());
}

const Touch& Input::touch(int index) {
    // Returned for a bad index, so callers get a reference without a null check; id -1 marks it.
    static const Touch none{-1, Vec2(0.f), Vec2(0.f), TouchPhase::Cancelled};
    const auto& all = state().touches.touches();
    return index >= 0 && size_t(index) < all.size() ? all[size_t(index)] : none;
}

const std::vector<Touch>& Input::touches() {
    return state().touches.touches();
}

// A simulated value wins until reset, then the real sensor, and the virtual phone only when
// neither has given one.
Vec3 Input::acceleration() {
    const State& s = state();
    if (s.simulatedAcceleration) return *s.simulatedAcceleration;
    if (s.sensorValue) return *s.sensorValue;
    return s.phone.gravity();
}

bool Input::gamepadConnected() {
    return state().pads.connected();
}
bool Input::gamepadButton(GamepadButton b) {
    return size_t(b) < size_t(GamepadButton::Count) && state().pads.button(b);
}
bool Input::gamepadButtonDown(GamepadButton b) {
    return size_t(b) < size_t(GamepadButton::Count) && state().pads.buttonDown(b);
}

const std::string& Input::typedText() {
    return state().text;
}

void Input::setTextInput(bool on) {
    // Without a window there may be no video subsystem to ask.
    if (!SDL_WasInit(SDL_INIT_VIDEO)) return;
    if (on)
        SDL_StartTextInput();
    else
        SDL_StopTextInput();
}

Vec2 Input::scrollDelta() {
    return state().scroll;
}

int Input::screenWidth() {
    return state().width;
}
int Input::screenHeight() {
    return state().height;
}
void Input::setScreenSize(int width, int height) {
    if (width <= 0 || height <= 0) {
        // A minimised window may report this every frame; say it once.
        static std::pair<int, int> lastBad{1, 1};
        // lastBad starts as a valid size, so the first bad one is logged whatever it is.
        if (lastBad != std::pair{width, height})
            Log::error("input: ignoring screen size ", width, "x", height);
        lastBad = {width, height};
        return;
    }
    state().width = width;
    state().height = height;
}

void Input::simulateKey(Key k, bool down) {
    setKey(k, down);
}

void Input::simulateTouch(int id, Vec2 position, TouchPhase phase) {
    TouchTracker& t = state().touches;
    switch (phase) {
    case TouchPhase::Began:
        t.press(id, position);
        break;
    case TouchPhase::Moved:
        t.move(id, position);
        break;
    case TouchPhase::Stationary:
        // Stationary is what beginFrame gives a touch that gets no move, so there is nothing to
        // record.
        break;
    case TouchPhase::Ended:
        t.release(id, position);
        break;
    case TouchPhase::Cancelled:
        t.release(id, position, true);
        break;
    }
}

void Input::simulateAcceleration(Vec3 g) {
    state().simulatedAcceleration = g;
}

void Input::simulateText(const std::string& utf8) {
    state().text += utf8;
}

void Input::simulateGamepadButton(GamepadButton b, bool down) {
    // Count and beyond have no slot in the pad's arrays.
    if (size_t(b) < size_t(GamepadButton::Count)) state().pads.simulateButton(b, down);
}

void Input::simulateStick(Vec2 stick) {
    state().pads.simulateStick(stick);
}

} // namespace gallop
