// The scripted player on the home screen, as a person with the game open on a phone: it reads what
// the screen and the saved progress show, decides what it wants next (a look at the settings and a
// change of each, a quit and a fresh start of the app half-way, the cheapest horse or rider the
// cash now buys, the next level of the first chapter not yet done) and touches one control at a
// time to get there: the first-run notices and dialogs are answered, ads are closed once they let
// it, the arrows walk the showroom, PLAY, the chapter cards and the level grid lead into a ride.
// Nothing is reached that a finger could not reach.
#pragma once

#include <string>

#include "engine/core/Math.h"

namespace gallop {
class Entity;
}

namespace gallop::content {

// What is on ROOT by NAME at any depth (or by an 'a/b' path from it), shown or not.
Entity* under(Entity* root, const std::string& name);

// A finger on the screen: down on the middle of what it taps, up a frame later.
class Finger {
public:
    // False (and nothing touched) when E is not on the screen.
    bool tap(Entity* e);
    // Down at a share of E's width from its left edge (a slider's track).
    bool tapAlong(Entity* e, float share);
    bool down() const { return down_; }
    void lift();

private:
    static constexpr int kId = 7; // apart from the riding fingers
    bool down_ = false;
    Vec2 at_{0.f};
};

class HomeWalk {
public:
    enum class Outcome {
        Looking, // waiting for the screen to settle, or for something to go
        Touched,
        RideChosen, // a level was tapped and let go: the loading screen takes over
        QuitAsked,  // the quit dialog was answered
    };

    // A fresh visit of the home scene (after start-up or a ride).
    void arrive();
    // One look at the screen and at most one touch. `restartDone`: the app was quit and started
    // again once already in this game.
    Outcome step(bool restartDone);

    // What the store shows: every level of every chapter done.
    static bool gameDone();
    // Whether this is the point half-way through at which the player quits and comes back.
    static bool restartDue(bool restartDone);
    // A full-screen ad is up: FINGER closes it once it can be closed. False when none is up.
    static bool answerAd(Finger& finger);

private:
    bool answerOverlays();
    bool walkSettings();
    Outcome walkTo();

    Finger finger_;
    double arrivedAt_ = 0;
    double touchedAt_ = -1e9;
    int settingsStep_ = 0;
    bool restartDone_ = false;
    bool saidNoMenus_ = false;
    Outcome afterLift_ = Outcome::Touched;
};

} // namespace gallop::content
