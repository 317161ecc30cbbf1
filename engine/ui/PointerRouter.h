// Turns each pointer's down, move and up into the UI's pointer events: finds the handlers by
// bubbling up from the picked entity, starts a drag once the pointer has moved far enough, and
// sends a click when it comes up over the control it went down on. Every pointer (each finger,
// the mouse) is followed on its own, so a thumb can hold the wheel while the other taps jump.
#pragma once

#include <functional>
#include <vector>

#include "engine/core/Object.h"
#include "engine/ui/PointerEvent.h"

namespace gallop::ui {

class PointerRouter {
public:
    using Pick = std::function<Entity*(Vec2)>;

    // Screen pixels the pointer must travel before a drag begins.
    float dragThreshold = 10.f;

    // Each returns the entity that took the press (down) or null.
    Entity* down(int id, Vec2 position, const Pick& pick);
    void move(int id, Vec2 position, const Pick& pick);
    void up(int id, Vec2 position, const Pick& pick);
    void cancel(int id);
    void cancelAll();

    bool isDown(int id) const;
    std::vector<int> downIds() const;
    // The handler, found by bubbling from `from` upwards: the nearest entity with an enabled
    // component of that kind.
    template <class Handler> static Entity* handlerFor(Entity* from);

private:
    struct Pointer {
        int id = 0;
        Vec2 position{0.f}, pressPosition{0.f};
        Ref<Entity> press, drag;
        bool dragging = false;
        bool eligibleForClick = false;
    };
    Pointer* find(int id);
    PointerEvent eventFor(const Pointer& p, Vec2 delta, Entity* hit) const;
    void release(Pointer& p, Vec2 position, Entity* hit, bool allowClick);

    std::vector<Pointer> pointers_;
};

} // namespace gallop::ui
