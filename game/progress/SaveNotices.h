// Tells the player, in the game's words, when progress cannot be read or saved: the store's
// reports become notices on screen, each said once when it happens, not at every failed save.
#pragma once

#include <string>

#include "engine/store/StoreReport.h"

namespace gallop::game {

class SaveNotices {
public:
    // Listens to the store from now on; what already stands (a save that could not be read at
    // start) is shown at once.
    static void install();
    static void uninstall();

    // The notice for a report, and how long it stays.
    static std::string wording(const StoreReport& report);
    static float seconds(const StoreReport& report);
};

} // namespace gallop::game
