#include "game/ride/RideDisplay.h"

#include "engine/core/Entity.h"

namespace gallop::game {

RideDisplay* RideDisplay::find() {
    // Asked every second by the clock; the scene walk runs again only when the display goes away.
    static Ref<Component> cached;
    if (Component* c = cached.get(); c && c->entity().activeInHierarchy())
        if (auto* d = dynamic_cast<RideDisplay*>(c)) return d;
    auto* d = findComponent<RideDisplay>();
    cached = dynamic_cast<Component*>(d);
    return d;
}

} // namespace gallop::game
