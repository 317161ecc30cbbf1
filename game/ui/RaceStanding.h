// The race's two readouts beside the distance and the rivals' counts: which lap the player is on
// out of the race's laps ("2/3"), and the player's place among the horses racing ("2nd"). Horses
// on the same count are told apart by who is nearer the gate they are making for. Side by side in
// the starting gate nobody has a place yet: it shows from the start line on.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Entity.h"
#include "engine/ui/Text.h"

namespace gallop::game {

class RaceStanding : public Component {
    GALLOP_COMPONENT(RaceStanding)
public:
    Ref<ui::Text> lapLabel;
    Ref<ui::Text> placeLabel;

    // The lap a horse that has counted COUNTED of the race's WAYPOINTS gates is on, from 1 to the
    // race's last lap: a lap begins at the start line, the first gate counted.
    static int lapOf(int counted, int waypoints);
    static int lapsOf(int waypoints);
    // "1st", "2nd", "3rd", "4th"...
    static std::string ordinal(int place);
    // What the place readout shows before the race has begun.
    static constexpr const char* kNoPlace = "-";

    // 1 for the leader; opponents not out in the race do not count. 0 before the race has begun:
    // until the player has crossed the start line, or a rival has gone on from it to the next gate.
    int place() const;

    void onUpdate() override;
};

} // namespace gallop::game
