// The game's start-up and shut-down around its frame loop, one home for the app and for the
// harnesses that run the whole game inside a process of their own (the soak), so that they set the
// game up as players get it.
#pragma once

#include <string>

#include "app/Options.h"

namespace gallop::app {

// What comes before the command line is read: the allocator's settings and every scene, prefab
// and component registered.
void prepareProcess();
// Everything the first frame needs but the window and the sound device, from the checked options:
// the log file, the store, input, analytics, settings, the ad network, the ride the options ask
// for. Under --speed max scenes are prepared on the calling thread. Returns the data folder.
std::string openGame(const Options& opt);
// The scene the game opens behind the splash: the asked-for one, or Home when there is none of
// that name (with an error in the log).
std::string firstScene(const Options& opt);
// After the loop: the scenes gone, workers stopped, the sound device closed, the analytics file
// closed and the store saved. The window, if any, is closed after this.
void closeGame();

} // namespace gallop::app
