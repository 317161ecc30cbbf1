// Keeps a card that stands where a banner ad can show (a result card at the right, whose stars
// and badge reach up to the top edge) out from under the ad: while the banner overlaps any part
// of the card, the card shrinks into the room beside the banner (below a banner along the top)
// and keeps the side of the screen it stood nearest to; with no banner in its way it stands as
// built. The banner itself stays shown.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Entity.h"
#include "engine/core/Math.h"
#include "engine/ui/Box.h"

namespace gallop::content {

class ClearOfBanner : public Component {
    GALLOP_COMPONENT(ClearOfBanner)
public:
    Ref<Entity> card; // placed in a parent that spans its canvas
    // Its siblings that shrink and move with it (the card's soft shadow), placed in the same parent.
    std::vector<Ref<Entity>> along;
    float gap = 12.f;   // left between the banner and the card
    float margin = 8.f; // kept from the screen's far edge
    float least = 0.5f; // the card never shrinks below this (a banner that leaves no room wins)

    void onLateUpdate() override;

    // The scale the card stands at now (1: as built).
    float scale() const { return scale_; }
    // The card and everything on it (stars, badges over its edge) at its built place, in canvas
    // units; empty before the card was first placed.
    const ui::Box& reach() const { return reach_; }

private:
    bool kept_ = false;
    Vec2 home_{0.f};
    std::vector<Vec2> alongHome_;
    float scale_ = 1.f;
    ui::Box reach_;
};

} // namespace gallop::content
