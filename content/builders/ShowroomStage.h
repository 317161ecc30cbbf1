// The showroom's stage in the home scene: the six horses of the stable standing where the camera
// looks, all hidden until the showroom shows one, each under the object name it has in every ride
// scene (so its rank is found by the same key), at the size of a rank 5 horse, with its tack
// hidden; the riders of the shop beside them, hidden too; and the showroom component itself.
#pragma once

#include <vector>

#include "engine/core/Entity.h"

namespace gallop::game {
class HomeCamera;
}

namespace gallop::content {

class StableBook;
class PriceList;

struct ShowroomObjects {
    game::HomeCamera* camera = nullptr;
    std::vector<Ref<Entity>> horses;
    std::vector<Ref<Entity>> riders;
};

class ShowroomStage {
public:
    // The authored scale: a rank 5 horse stands at the stable's height; lower ranks are smaller.
    static constexpr float kAuthoredScale = 1.5f;

    static ShowroomObjects build(const StableBook& stable, const PriceList& prices);
};

} // namespace gallop::content
