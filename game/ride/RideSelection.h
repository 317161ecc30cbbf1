// The horse the player picked in the showroom, read by the ride scenes when they start. It lives for
// the process and is never saved: after a restart the showroom begins again at horse 0.
#pragma once

namespace gallop::game {

struct RideSelection {
    static inline int horseIndex = 0;
};

} // namespace gallop::game
