// Moving the focus with arrow keys or a D-pad: which control lies next in a direction, which one
// to start from, and the hold-to-repeat of a held key (a first step at once, more after a pause).
#pragma once

#include <array>
#include <functional>
#include <vector>

#include "engine/ui/Box.h"
#include "engine/ui/NavKey.h"

namespace gallop::ui {

class FocusNavigator {
public:
    static constexpr float kRepeatDelay = 0.4f;
    static constexpr float kRepeatEvery = 0.1f;

    // The index of the box nearest to `from` in the direction (screen, y down), or -1. Only boxes
    // ahead count; those in line with `from` win over nearer ones off to the side.
    static int neighbour(const std::vector<Box>& boxes, int from, Vec2 direction);
    // Where focus starts when there is none: the top-left box, reading rows top to bottom.
    static int first(const std::vector<Box>& boxes);
    static Vec2 directionOf(NavKey k);

    // Key state, for repeats. `press` runs an action at once for a key going down and again for
    // each repeat that update() finds due.
    void key(NavKey k, bool down, const std::function<void(NavKey)>& act);
    void update(float realDelta, const std::function<void(NavKey)>& act);
    void releaseAll();
    bool anyHeld() const;

private:
    static bool repeats(NavKey k);
    std::array<bool, size_t(NavKey::Count)> held_{};
    std::array<float, size_t(NavKey::Count)> wait_{};
};

} // namespace gallop::ui
