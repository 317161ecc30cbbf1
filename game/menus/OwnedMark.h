// Beside a horse in the showroom: a lock with its price while the horse is not the player's, a
// tick once it is. It looks each time it comes into view, which is after every purchase, since
// buying happens on another panel.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Entity.h"

namespace gallop::game {

class OwnedMark : public Component {
    GALLOP_COMPONENT(OwnedMark)
public:
    int cost = 0;
    std::string key; // the item's ownership key, "Horse2"
    Ref<Entity> lockedMark, ownedMark;

    void Refresh();
    void onEnable() override;
};

} // namespace gallop::game
