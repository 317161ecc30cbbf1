// Which physical key is which of the game's keys. By position, not by letter, so W/A/S/D sit
// under the same fingers on any keyboard layout; a phone's back button counts as Escape.
#pragma once

#include "engine/input/Input.h"

namespace gallop {

class KeyMap {
public:
    static Key fromScancode(int scancode); // an SDL_Scancode; Key::Unknown for keys the game ignores
};

} // namespace gallop
