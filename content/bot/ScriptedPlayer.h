// The scripted player behind `gallop --bot`. The whole game: from the home screen it plays as a
// person does (HomeWalk), through the first ride's tutorial, every level of every chapter in
// order, the shops and the settings, with a quit and a fresh start of the app half-way. From a
// level (`--level`): it opens each chapter's ride scene, taps mount, rides
// with the stored steering scheme through the HUD's touch controls (an autopilot decides where to
// go and when to jump: the course in show jumping, the gates or the checkpoint in the race and
// free roam; TouchHands works the wheel, buttons or tilt, jump and pace),
// clears the tutorials the way a player would (a key press, the card's button), and rides every
// level in turn, logging each result. It drives the game only through its inputs and buttons, so
// a bot round exercises the same paths as a person.
#pragma once

#include <string>

namespace gallop::content {

class ScriptedPlayer {
public:
    // Hooks the bot into the frame, right after input is read. It starts at `firstLevel` of
    // `chapter` and rides to the chapter's end, then, with `allChapters`, on through the next ones.
    static void install(int chapter = 1, int firstLevel = 1, bool allChapters = true);
    // The whole game from the home screen; DATADIR keeps the bot's notes over a restart.
    static void installWholeGame(const std::string& dataDir);
    // The bot quit the app half-way and wants it started again on the same data folder.
    static bool restartAsked();
    // On each complete panel, the bot also taps the x2 reward when an ad is ready for it and
    // watches the ad to its end (`--bot-reward`). Off by default: the rewarded path is a player's
    // choice, not part of the bot's round.
    static inline bool watchesRewardedAds = false;
    // Levels the bot has finished, completed or not, since install (for tests).
    static int levelsRidden();
    static int levelsCompleted();
};

} // namespace gallop::content
