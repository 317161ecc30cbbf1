/*
 * Turns an autopilot's wishes into pointer events and a simulated lean, one frame at a time. The
 * steering goes out first on its own finger, then a second finger handles one tap at a time for
 * the jump or a pace step. What is pressed, and where, is kept between frames, so a later frame
 * can move or lift the same finger, and letGo() has to end the ride to release whatever is still
 * held.
 */
#include "content/bot/TouchHands.h"

#include <algorithm>
#include <cmath>

#include "animal/MAnimal.h"
#include "content/bot/Autopilot.h"
#include "content/builders/RideHudNames.h"
#include "engine/core/Entity.h"
#include "engine/input/Input.h"
#include "engine/ui/Rect.h"
#include "engine/ui/UiSystem.h"
#include "game/progress/Progress.h"
#include "game/progress/ProgressKeys.h"

namespace gallop::content {
namespace {

namespace names = hudnames;

// Two different pointer ids let a tap start and end while the steering finger stays down.
constexpr int kSteeringFinger = 11;
constexpr int kTappingFinger = 12;

// Null when the control is missing or hidden. It is looked up afresh on each call, so no pointer
// to a HUD element outlives the frame.
const ui::Rect* shownRect(const char* name) {
    Entity* e = findEntity(name);
    if (!e || !e->activeInHierarchy()) return nullptr;
    return e->getComponent<ui::Rect>();
}

} // namespace

void TouchHands::act(const Autopilot& autopilot, const MAnimal& horse, game::SteeringScheme scheme) {
    // A player who chose inverted steering moves the other way for the same turn.
    const bool inverted = game::Progress::getInt(game::keys::invertSteering) != 0;
    steer(inverted ? -autopilot.wantedTurn() : autopilot.wantedTurn(), scheme);
    // A tap lasts two calls: down in one, up in the next. The return keeps a new press from
    // landing in the frame that lifts the old one.
    if (tapDown_) {
        ui::UiSystem::pointerUp(kTappingFinger, tapAt_);
        tapDown_ = false;
        return;
    }
    // The jump comes before pace. In the air the wish is ignored, and pace steps go on.
    if (autopilot.wantsJump() && horse.grounded()) {
        tap(names::jumpButton);
        return;
    }
    // An index held to the horse's own speed set can be reached, so the pace taps come to an end.
    const int wanted = horse.speedSet.clampIndex(autopilot.wantedPace());
    if (horse.speedIndex() < wanted)
        tap(names::paceUp);
    else if (horse.speedIndex() > wanted)
        tap(names::paceDown);
}

void TouchHands::steer(float turn, game::SteeringScheme scheme) {
    switch (scheme) {
    case game::SteeringScheme::Wheel:
        holdWheel(turn);
        break;
    case game::SteeringScheme::Buttons: {
        // Buttons only know full lock: a part turn is pressed for that share of the frames, the
        // way a thumb dabs at them.
        const float share = std::min(std::abs(turn), 1.f);
        // A turn of 0.25 adds up to 1 on the fourth frame and presses for that one frame; a full
        // turn presses on every frame and so holds the button.
        dab_ += share;
        const bool press = share > kButtonDeadZone && dab_ >= 1.f;
        if (press) dab_ -= 1.f;
        // Near straight ahead the debt is dropped, so tiny turns never add up to a press.
        if (share <= kButtonDeadZone) dab_ = 0.f;
        holdButton(press ? (turn < 0.f ? -1 : 1) : 0);
        break;
    }
    // A turn of 0.6 gives (0.6, -0.8, 0), still of length 1. The max keeps the root real if the
    // turn goes past 1.
    case game::SteeringScheme::Tilt:
        // Lean the phone: its sideways share of gravity is the turn.
        Input::simulateAcceleration({turn, -std::sqrt(std::max(0.f, 1.f - turn * turn)), 0.f});
        tilted_ = true;
        break;
    }
}

// Absolute wheel: a finger a third of the wheel's width right of its middle is a full right turn.
void TouchHands::holdWheel(float turn) {
    const ui::Rect* r = shownRect(names::wheel);
    if (!r) return;
    const ui::Box box = r->screenBox();
    const Vec2 at = box.center() + Vec2(turn * box.size().x / 3.f, 0.f);
    if (!wheelHeld_) {
        ui::UiSystem::pointerDown(kSteeringFinger, at);
        wheelHeld_ = true;
    } else if (glm::length(at - wheelAt_) > 0.5f) {
        ui::UiSystem::pointerMove(kSteeringFinger, at);
    }
    wheelAt_ = at;
}

void TouchHands::holdButton(int side) {
    if (side == buttonSide_) return;
    // Both buttons share the steering finger, so the old one is lifted before the other is
    // pressed.
    if (buttonSide_ != 0) ui::UiSystem::pointerUp(kSteeringFinger, buttonAt_);
    // Cleared before the lookup: if the new button is hidden, the state reads as nothing held and
    // the next call tries again.
    buttonSide_ = 0;
    if (side == 0) return;
    const ui::Rect* r = shownRect(side < 0 ? names::leftButton : names::rightButton);
    if (!r) return;
    buttonAt_ = r->screenBox().center();
    ui::UiSystem::pointerDown(kSteeringFinger, buttonAt_);
    buttonSide_ = side;
}

bool TouchHands::tap(const char* name) {
    const ui::Rect* r = shownRect(name);
    if (!r) return false;
    tapAt_ = r->screenBox().center();
    ui::UiSystem::pointerDown(kTappingFinger, tapAt_);
    tapDown_ = true;
    ++taps_;
    return true;
}

// Only what is down gets lifted, at its last point. The tap count is kept.
void TouchHands::letGo() {
    if (wheelHeld_) ui::UiSystem::pointerUp(kSteeringFinger, wheelAt_);
    if (buttonSide_ != 0) ui::UiSystem::pointerUp(kSteeringFinger, buttonAt_);
    if (tapDown_) ui::UiSystem::pointerUp(kTappingFinger, tapAt_);
    if (tilted_) Input::simulateAcceleration({0.f, -1.f, 0.f});
    wheelHeld_ = tapDown_ = tilted_ = false;
    dab_ = 0.f;
    buttonSide_ = 0;
}

} // namespace gallop::content
