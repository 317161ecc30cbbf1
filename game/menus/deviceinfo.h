// Sorts the device into a memory tier when the app starts and picks the graphics quality from it;
// the tier then caps which quality levels the settings panel may apply.
#pragma once

#include "engine/core/Component.h"

namespace gallop::game {

class deviceinfo : public Component {
    GALLOP_COMPONENT(deviceinfo)
public:
    struct Tier {
        int ramLevel; // what "RamLevel" holds: 0, 1 or 3
        int quality;  // the engine quality it starts at
    };
    static Tier tierFor(int memoryMB);

    // Runs as the object is created, ahead of the settings panel that reads the tier when it
    // wakes in the same scene.
    void onCreate() override;
};

} // namespace gallop::game
