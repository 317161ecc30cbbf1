// The one way the game sets the engine's graphics quality (0 low, 1 medium, 2 high): the device's
// memory tier and the settings panel both go through here, and a level asked for on the command
// line holds against both for the whole run.
#pragma once

namespace gallop::game {

class GraphicsQuality {
public:
    static void apply(int level);
    static int current();
    // -1 when the command line chose nothing.
    static inline int pinned = -1;
};

} // namespace gallop::game
