// The scripted player's hands on a touch screen: given what an autopilot wants (a turn, a
// take-off, a pace), it works the HUD's controls for the chosen steering scheme through pointer
// events, one finger on the steering and one tapping jump and the pace steps, as a person
// holding a phone would. Tilt leans the (simulated) phone instead of using a finger.
#pragma once

#include "engine/core/Math.h"
#include "game/progress/SteeringChoice.h"

namespace gallop {
class Entity;
class MAnimal;
} // namespace gallop

namespace gallop::content {

class Autopilot;

class TouchHands {
public:
    // A turn below this share of a full lock presses no button at all.
    static constexpr float kButtonDeadZone = 0.05f;

    // One frame of play: called from the input phase, once the riding controls are shown.
    void act(const Autopilot& autopilot, const MAnimal& horse, game::SteeringScheme scheme);
    // Lifts both fingers and levels the phone (end of a ride).
    void letGo();

    int taps() const { return taps_; }

private:
    void steer(float turn, game::SteeringScheme scheme);
    void holdWheel(float turn);
    void holdButton(int side); // -1 left, 0 none, 1 right
    bool tap(const char* name);

    bool wheelHeld_ = false;
    Vec2 wheelAt_{0.f};
    int buttonSide_ = 0;
    float dab_ = 0.f; // the share of a press owed to the turn so far
    Vec2 buttonAt_{0.f};
    bool tapDown_ = false; // the tapping finger is down; it lifts next frame
    Vec2 tapAt_{0.f};
    bool tilted_ = false;
    int taps_ = 0;
};

} // namespace gallop::content
