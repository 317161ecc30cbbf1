// How a ride ends, for GameManager::endRide: won or lost, how long until the result is taken, what
// the crowd does, and when the win banner comes up. Whatever ends a ride (the final hurdle, the
// clock, the race, the end of a waypoint trail) describes its end with one of these, and the ride
// manager runs the same end steps for all of them.
#pragma once

namespace gallop::game {

struct RideEnd {
    bool won = false;
    // Seconds until the result is taken. A win waits whole seconds, as SetLevelComplete counts
    // them; a loss calls SetLevelFalied after this long.
    float resultAfter = 5.f;
    const char* sound = nullptr; // one of the audio manager's effect calls, or none
    // The win banner comes up this long after the end, unless the fail banner is up by then.
    float winBannerAfter = 0.f;
    // A first step down towards the walk before the usual one (0: none).
    float earlySlowAfter = 0.f;
    bool freezesClock = false; // the seconds shown stay as they are
    bool clockEnded = false;   // the clock took the decision; a final hurdle no longer completes

    // The final hurdle passed: the win is taken 5 s later, over the final clap.
    static RideEnd clearRound() {
        return {.won = true,
                .resultAfter = 5.f,
                .sound = "PlayFinalClapSound",
                .winBannerAfter = 1.5f,
                .earlySlowAfter = 0.5f,
                .freezesClock = true};
    }
    // Out of time, or one fault past the allowance: the fail panel 5 s later.
    static RideEnd outOfTimeOrFaults() {
        return {.won = false,
                .resultAfter = 5.f,
                .sound = "PlayCrowdOhNoSound",
                .freezesClock = true,
                .clockEnded = true};
    }
    // Free roam's time is up; the scores decided WON.
    static RideEnd timeUp(bool won) {
        return {.won = won,
                .resultAfter = 5.f,
                .sound = won ? nullptr : "PlayCrowdOhNoSound",
                .freezesClock = true,
                .clockEnded = true};
    }
    // The race decided at the player's last gate; the clock counts on until the result is taken.
    static RideEnd raceWon(int wait) {
        return {.won = true, .resultAfter = float(wait), .sound = "PlayClapSound"};
    }
    static RideEnd raceLost(float wait) {
        return {.won = false, .resultAfter = wait, .sound = "PlayCrowdOhNoSound"};
    }
    // A horse on a waypoint trail reached its end: won at once.
    static RideEnd trailEnd() { return {.won = true, .resultAfter = 0.f}; }
};

} // namespace gallop::game
