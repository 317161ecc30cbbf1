// How the ride's clocks read: the HUD's countdown ("02:05") and the complete panel's time taken
// ("02 : 05"). Minutes are written in full after a leading "0", so ten minutes read "010:00".
#pragma once

#include <string>

namespace gallop::game {

class ClockText {
public:
    static std::string hud(int seconds);
    static std::string panel(int seconds);

private:
    static std::string join(int seconds, const char* separator);
};

} // namespace gallop::game
