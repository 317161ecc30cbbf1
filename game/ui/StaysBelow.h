// Keeps a top-placed HUD piece (the level's intro banner) clear under a row of cards wherever that
// row stands now: pushed down by a banner ad along the top, the row takes the piece down with it.
// The piece never rises above where it was built.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Entity.h"
#include "engine/core/Math.h"

namespace gallop::game {

class StaysBelow : public Component {
    GALLOP_COMPONENT(StaysBelow)
public:
    // The cards to stay under; hidden ones are passed over.
    std::vector<Ref<Entity>> above;
    float gap = 20.f; // canvas units between the lowest card and the piece

    void onStart() override;
    void onLateUpdate() override;

private:
    Vec2 home_{0.f};
    bool started_ = false;
};

} // namespace gallop::game
