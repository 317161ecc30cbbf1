// What the home scene should open on when a ride hands back to it: set by the ride's Next, read
// (and cleared) by the home menus, which then open the level panel instead of the showroom.
#pragma once

namespace gallop::game {

struct HomeReturn {
    static inline bool selectLevel = false;
};

} // namespace gallop::game
