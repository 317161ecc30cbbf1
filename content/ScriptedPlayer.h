// The scripted player behind `gallop --bot`: it opens the show-jumping scene, mounts, hands the
// reins to the course autopilot, clears the tutorials the way a player would (a key press, the
// card's button), and rides every level in turn, logging each result. It drives the game only
// through its inputs and buttons, so a bot round exercises the same paths as a person.
#pragma once

namespace gallop::content {

class ScriptedPlayer {
public:
    // Hooks the bot into the frame, right after input is read. `firstLevel` is where it starts.
    static void install(int firstLevel = 1);
    // Levels the bot has finished, completed or not, since install (for tests).
    static int levelsRidden();
    static int levelsCompleted();
};

} // namespace gallop::content
