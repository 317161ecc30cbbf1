#include "game/ui/ClockText.h"

namespace gallop::game {

std::string ClockText::hud(int seconds) {
    return join(seconds, ":");
}

std::string ClockText::panel(int seconds) {
    return join(seconds, " : ");
}

std::string ClockText::join(int seconds, const char* separator) {
    // A clock that overran by a frame would otherwise read "00:0-1".
    if (seconds < 0) seconds = 0;
    int m = seconds / 60, s = seconds % 60;
    return "0" + std::to_string(m) + separator + (s <= 9 ? "0" : "") + std::to_string(s);
}

} // namespace gallop::game
