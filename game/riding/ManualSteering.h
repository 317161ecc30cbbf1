// Keys and a gamepad on the steering axis: the turn they ask for this frame, and whether a pad
// has been used lately enough that the phone's tilt must stay out of the way (a player holding a
// pad also holds the phone at some angle).
#pragma once

namespace gallop::game {

class ManualSteering {
public:
    float deadZone = 0.1f;
    float padHoldSeconds = 2.f; // real time, so a paused game does not hand back to tilt

    // Reads the devices; once a frame.
    void update();
    // Keys or the pad ask for a turn now; turn() is then its size (-1 .. 1).
    bool active() const { return active_; }
    float turn() const { return turn_; }
    // They asked for one last frame and let go in this one.
    bool endedThisFrame() const { return ended_; }
    bool padInUse() const { return padInUse_; }

private:
    float turn_ = 0.f;
    bool active_ = false;
    bool ended_ = false;
    bool padInUse_ = false;
    double lastPadUse_ = -1.0;
};

} // namespace gallop::game
