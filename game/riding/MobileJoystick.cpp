/*
 * Steering from touch, tilt, keys or pad goes through setAxisValue, which applies the inversions
 * and publishes the result; onUpdate then reads it back and raises the axis events. A touch runs
 * from onPointerDown through drag to release, and while it or a side button holds the axis,
 * steerByHand leaves it alone. StartGame runs once per component. With a starting gate it locks
 * the horse's sideways movement and leaves the unlocking, the follow camera and the sprint hint to
 * smoothfollowon three seconds later.
 */
#include "game/riding/MobileJoystick.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "animal/MAnimal.h"
#include "engine/core/Log.h"
#include "engine/core/Register.h"
#include "engine/input/Input.h"
#include "engine/ui/Image.h"
#include "engine/ui/Rect.h"
#include "game/progress/Progress.h"
#include "game/progress/ProgressKeys.h"
#include "game/ride/Chapters.h"
#include "game/ride/GameManager.h"
#include "game/ride/RideSelection.h"
#include "game/riding/SharedBool.h"
#include "game/riding/SharedVector2.h"
#include "game/riding/SmoothFollow.h"

namespace gallop::game {

// StartGame schedules smoothfollowon by its name as a string, so that string and the name
// registered here must change together.
GALLOP_REGISTER(MobileJoystick, .method("ApplyControlMode", &MobileJoystick::ApplyControlMode)
                                    .method("StartGame", &MobileJoystick::StartGame)
                                    .method("smoothfollowon", &MobileJoystick::smoothfollowon)
                                    .method("LeftPressed", &MobileJoystick::LeftPressed)
                                    .method("LeftReleased", &MobileJoystick::LeftReleased)
                                    .method("RightPressed", &MobileJoystick::RightPressed)
                                    .method("RightReleased", &MobileJoystick::RightReleased)
                                    .property("invertX", &MobileJoystick::invertX)
                                    .property("deathpoint", &MobileJoystick::deathpoint)
                                    .property("invertY", &MobileJoystick::invertY)
                                    .property("sensitivityX", &MobileJoystick::sensitivityX)
                                    .property("sensitivityY", &MobileJoystick::sensitivityY)
                                    .property("yInput", &MobileJoystick::yInput)
                                    .property("x", &MobileJoystick::x)
                                    .property("m_Drag", &MobileJoystick::m_Drag)
                                    .property("useAccelerometer", &MobileJoystick::useAccelerometer)
                                    .property("useButtons", &MobileJoystick::useButtons)
                                    .event("OnJoystickDown", &MobileJoystick::OnJoystickDown)
                                    .event("OnJoystickUp", &MobileJoystick::OnJoystickUp)
                                    .event("OnAxisChange", &MobileJoystick::OnAxisChange)
                                    .event("OnXAxisChange", &MobileJoystick::OnXAxisChange)
                                    .event("OnYAxisChange", &MobileJoystick::OnYAxisChange)
                                    .event("OnJoystickPressed", &MobileJoystick::OnJoystickPressed))

namespace {

// A row that is too short or has an empty slot is logged and skipped, so one missing opponent does
// not stop the ride from starting.
void show(const std::vector<Ref<Entity>>& row, size_t i, const char* what) {
    if (i < row.size() && row[i]) {
        row[i]->setActive(true);
        return;
    }
    Log::error("ride start: ", what, "[", i, "] is missing");
}

} // namespace

// The stored setting flips the authored value instead of replacing it: authored true with the
// setting on gives false.
void MobileJoystick::onCreate() {
    // The player's choice turns the whole axis round, whichever way it was authored.
    if (Progress::getInt(keys::invertSteering) != 0) invertX = !invertX;
    if (!axisValue)
        Log::error("steering control '", entity().name(), "' has no shared axis; the horse will not hear it");
}

void MobileJoystick::onStart() {
    ApplyControlMode();
}

// The value comes back with the inversions already applied. Passing it to setAxisValue again would
// flip an inverted axis back.
Vec2 MobileJoystick::AxisValue() const {
    const SharedVector2* shared = axisValue.get();
    return shared ? shared->Value : localAxis_;
}

// Callers pass the turn as the player made it, since the inversions belong here alone: with
// invertX on, {0.4, 0} is published as {-0.4, 0}.
void MobileJoystick::setAxisValue(Vec2 v) {
    if (invertX) v.x = -v.x;
    if (invertY) v.y = -v.y;
    localAxis_ = v;
    if (SharedVector2* shared = axisValue.get()) shared->set(v);
}

// x is also the resting turn that restAxis() returns, so a value set here comes back after the
// wheel is let go.
void MobileJoystick::setXInput(float v) {
    x = v;
    setAxisValue({v, yInput});
}

bool MobileJoystick::Pressed() const {
    const SharedBool* shared = pressed.get();
    return shared ? shared->Value : localPressed_;
}

// The state is stored before the event, so a listener that asks Pressed() gets the new answer. The
// event is raised on every call, even when the value is the same.
void MobileJoystick::setPressed(bool v) {
    localPressed_ = v;
    if (SharedBool* shared = pressed.get()) shared->set(v);
    OnJoystickPressed(v);
}

void MobileJoystick::ApplyControlMode() {
    bg = getComponent<ui::Image>();
    Entity* knob = entity().child(0);
    Jbutton = knob ? knob->getComponent<ui::Image>() : nullptr;
    if (const ui::Rect* r = entity().getComponent<ui::Rect>()) {
        BgXSize = r->size().x;
        BgYSize = r->size().y;
    }
    // What counts is whether the key exists, not the value stored under it. The wheel is the
    // choice when neither key is there.
    useAccelerometer = Progress::has(keys::useAccelerometer);
    useButtons = Progress::has(keys::useButtons);
    // A scene starts with the wheel's pictures on; they come back when the wheel is chosen again
    // during a ride (the first-ride tutorial asks after the scene has started on tilt).
    const bool wheel = !useAccelerometer && !useButtons;
    // Only the picture is switched off, not the object: this component lives on it and has to keep
    // updating to publish tilt, keys and pad.
    if (ui::Image* b = bg.get()) b->setEnabled(wheel);
    // The knob's own marks (an icon on it) go with it.
    if (knob)
        for (ui::Image* j : knob->getComponentsInChildren<ui::Image>(true)) j->setEnabled(wheel);
    if (rightBtn) rightBtn->setActive(useButtons);
    if (leftBtn) leftBtn->setActive(useButtons);
}

void MobileJoystick::onUpdate() {
    // The dead zone is copied and the devices are read before anything else, so that active() and
    // endedThisFrame() below speak of this frame.
    manual.deadZone = deathpoint;
    manual.update();
    if (useAccelerometer && !manual.padInUse() && !manual.active())
        setAxisValue({Input::acceleration().x, yInput});
    else
        steerByHand();
    // Read back instead of reusing the input, so listeners get the inverted value. The events go
    // out every frame, changed or not.
    const Vec2 a = AxisValue();
    OnAxisChange(a);
    OnXAxisChange(a.x);
    OnYAxisChange(a.y);
}

void MobileJoystick::steerByHand() {
    // A finger on the wheel or a button has the axis; keys and pad wait for it to let go.
    if (Pressed() || buttonHeld_) return;
    // With no request and no release this frame, the axis keeps its last value. The exception is a
    // pad in use while tilt is chosen: rest is then written each idle frame, or the last tilt
    // reading would go on steering.
    if (manual.active())
        setAxisValue({manual.turn(), yInput});
    else if (manual.endedThisFrame() || (useAccelerometer && manual.padInUse()))
        setAxisValue(restAxis());
}

void MobileJoystick::onDisable() {
    // Hidden while held, the release would never arrive and the turn would stick.
    if (pointer_ >= 0) release();
    // Left set, this flag would make steerByHand return early after the control is shown again,
    // until a side button was released.
    buttonHeld_ = false;
}

// False means local must not be used: there is no rect, it has not been laid out yet, or the
// conversion gave no finite point.
bool MobileJoystick::toLocal(Vec2 screen, Vec2& local) {
    const ui::Rect* r = entity().getComponent<ui::Rect>();
    if (!r || r->laidOutIn() == 0) return false;
    // The wheel may be laid out only after this component started.
    BgXSize = r->size().x;
    BgYSize = r->size().y;
    // From the picture's centre, wherever its pivot was put: a wheel pinned by a corner must
    // still read a touch left of its middle as a left turn.
    const ui::Box box = r->localBox();
    local = r->screenToLocal(screen) - box.center();
    // std::clamp does not stop a NaN, so it is caught here before drag can publish it as a turn.
    return std::isfinite(local.x) && std::isfinite(local.y);
}

void MobileJoystick::placeKnob(Vec2 at) {
    if (ui::Image* j = Jbutton.get()) j->rect().anchoredPosition = at;
}

void MobileJoystick::onPointerDown(const ui::PointerEvent& e) {
    if (pointer_ >= 0 && pointer_ != e.pointerId) return; // a second finger on the wheel
    pointer_ = e.pointerId;
    setPressed(true);
    OnJoystickDown();
    // The drag origin moves to the touch before the first drag() call. In relative mode that first
    // call then measures no movement, instead of the jump from where the previous drag ended.
    Vec2 p;
    if (toLocal(e.position, p)) DeltaDrag = p;
    drag(e.position);
}

void MobileJoystick::onDrag(const ui::PointerEvent& e) {
    if (e.pointerId == pointer_) drag(e.position);
}

void MobileJoystick::onPointerUp(const ui::PointerEvent& e) {
    if (e.pointerId == pointer_) release();
}

// The result starts as the resting axis, so a point that cannot be converted publishes rest and
// not an old turn.
void MobileJoystick::drag(Vec2 screen) {
    Vec2 a = restAxis();
    Vec2 p;
    if (toLocal(screen, p)) {
        float turn = 0.f;
        if (m_Drag) {
            placeKnob(p);
            // Relative mode: the turn is the movement since the last event, scaled by screen
            // width. On a screen 1000 wide with sensitivity 1 the scale is 1, so a move of 0.5
            // gives half a turn and 1 or more gives a full one.
            turn = std::clamp((p.x - DeltaDrag.x) * sensitivityX * float(Input::screenWidth()) * 0.001f, -1.f,
                              1.f);
            DeltaDrag = p;
            a = {turn, yInput};
        } else if (BgXSize > 0.f) {
            // Absolute mode: at sensitivity 1 a third of the width from the centre is full turn.
            // On a wheel 300 wide, p.x = 50 gives 3 * 50 / 300 = 0.5 and the knob sits at 0.5 *
            // 300 / 3 = 50; at p.x = 140 the turn stops at 1 and the knob at 100.
            turn = std::clamp(mult * (p.x / BgXSize) * sensitivityX, -1.f, 1.f);
            placeKnob({turn * BgXSize / mult, 0.f});
            a = {turn, yInput};
        }
    }
    // The dead zone is measured on the whole vector, yInput included. With yInput 0 and deathpoint
    // 0.1, a turn of 0.05 counts as rest.
    setAxisValue(glm::length(a) > deathpoint ? a : restAxis());
}

// Shared by a lifted finger and by onDisable. The axis is at rest and the knob centred before
// OnJoystickUp is raised, but OnJoystickPressed(false) goes out while the old turn still stands.
void MobileJoystick::release() {
    pointer_ = -1;
    setPressed(false);
    setAxisValue(restAxis());
    placeKnob({0.f, 0.f});
    OnJoystickUp();
}

// The side buttons give a full turn at once, and buttonHeld_ keeps keys and pad from overwriting
// it. They go through setAxisValue like the rest, so inverted steering swaps them too.
void MobileJoystick::LeftPressed() {
    buttonHeld_ = true;
    setAxisValue({-1.f, yInput});
}

void MobileJoystick::RightPressed() {
    buttonHeld_ = true;
    setAxisValue({1.f, yInput});
}

void MobileJoystick::LeftReleased() {
    buttonHeld_ = false;
    setAxisValue({0.f, yInput});
}

void MobileJoystick::RightReleased() {
    buttonHeld_ = false;
    setAxisValue({0.f, yInput});
}

MAnimal* MobileJoystick::selectedAnimal() const {
    GameManager* gm = GameManager::instance.get();
    if (!gm) return nullptr;
    // A negative index is raised to 0 before the cast; as a size_t, -1 would become a huge number.
    const size_t i = size_t(std::max(RideSelection::horseIndex, 0));
    if (i >= gm->horses.size() || !gm->horses[i]) {
        Log::error("ride start: no horse ", i, " to hold at the start");
        return nullptr;
    }
    return gm->horses[i]->getComponent<MAnimal>();
}

// A highlight found by name is not stored in sprintFocus, so each call without one set walks all
// entities again.
Entity* MobileJoystick::sprintHighlight() const {
    if (Entity* e = sprintFocus.get()) return e;
    // Authored hidden, so the search must look at inactive objects too.
    for (Entity* e : allEntities(true))
        if (e->name() == "SprintFocus") return e;
    Log::error("ride start: the display has no SprintFocus");
    return nullptr;
}

void MobileJoystick::StartGame(Entity* sender) {
    // A second tap that lands before the button is gone must not start a second clock, open
    // the doors again or queue a second release of the start hold.
    if (rideStarted_) return;
    // Set before any of the work and not cleared by this class, so each component starts at most
    // one ride.
    rideStarted_ = true;
    setAxisValue(restAxis());
    if (sender) sender->setActive(false);
    GameManager* gm = GameManager::instance.get();
    if (!gm) {
        Log::error("ride start: there is no GameManager in the scene");
        return;
    }
    gm->StartTimer();
    if (riderUI) riderUI->setActive(true);

    const ChapterRecord& rules = GameManager::rules();
    // The horse cannot move sideways while the doors open. smoothfollowon has to run to lift that
    // lock.
    if (rules.startingGate) {
        if (SmoothFollow* cam = gm->getComponent<SmoothFollow>()) cam->AnimateDoors();
        if (MAnimal* a = selectedAnimal()) a->lockHorizontalMovement = true;
        callLater("smoothfollowon", 3.f);
    }
    if (const OpponentRule& o = rules.opponents; o.key) {
        // Behind a starting gate the hint waits for the doors (smoothfollowon).
        if (!rules.startingGate && Chapters::opponentProgress(rules) == o.sprintHintAt)
            if (Entity* f = sprintHighlight()) f->setActive(true);
        // Horses and riders do not pair up by index: opponent 0 is AIHorses[0] with riders[2],
        // opponent 1 is AIHorses[1] with riders[0].
        if (Chapters::opponentRides(rules, 0)) {
            show(gm->AIHorses, 0, "AIHorses");
            show(gm->riders, 2, "riders");
        }
        if (Chapters::opponentRides(rules, 1)) {
            show(gm->AIHorses, 1, "AIHorses");
            show(gm->riders, 0, "riders");
        }
    }
}

// The second half of a gated start. It looks the horse up again through RideSelection, so the
// selection must not change during the wait or another horse would be unlocked.
void MobileJoystick::smoothfollowon() {
    if (MAnimal* a = selectedAnimal()) a->lockHorizontalMovement = false;
    GameManager* gm = GameManager::instance.get();
    if (gm) {
        if (SmoothFollow* cam = gm->getComponent<SmoothFollow>())
            cam->setEnabled(true);
        else
            Log::error("race start: no SmoothFollow on the GameManager's object");
    }
    const ChapterRecord& rules = GameManager::rules();
    // The test is for equality, so the hint shows at one exact progress value and not at later
    // ones.
    if (const OpponentRule& o = rules.opponents; o.key && Chapters::opponentProgress(rules) == o.sprintHintAt)
        if (Entity* f = sprintHighlight()) f->setActive(true);
}

} // namespace gallop::game
