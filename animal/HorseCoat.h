// Coat colours that read from afar, one per horse, each with its mane, lower legs and hooves, and
// the colour of every part role of horse, tack and rider for a given accent.
#pragma once

#include <string>
#include <vector>

#include "animal/ModelLayout.h"

namespace gallop {

struct HorseCoat {
    std::string name;
    Vec3 coat;
    Vec3 mane;
    Vec3 points; // lower legs
    Vec3 muzzle;

    static const std::vector<HorseCoat>& all(); // bay, chestnut, black, grey, palomino, dun
    // By name, or bay (with an error in the log) for a name it does not know.
    static const HorseCoat& named(const std::string& name);
    // The colour of a part role, with the stable's accent for cloth, wraps, jacket and helmet.
    Vec3 colourOf(PartColour role, const Vec3& accent) const;
};

} // namespace gallop
