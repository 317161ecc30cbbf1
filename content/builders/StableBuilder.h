// Puts the stable into a ride scene: the six horses (hidden, at the start, in showroom order, each
// with its controller, model and tack hidden), the player's rider and the two opponents' riders.
#pragma once

#include <vector>

#include "engine/core/Entity.h"

namespace gallop::content {

struct ArenaPlan;
class StableBook;

struct StableObjects {
    std::vector<Ref<Entity>> horses;
    std::vector<Ref<Entity>> riders;               // 1 the player's, 2 and 0 the opponents'
    std::vector<std::vector<Ref<Entity>>> saddles; // tack of horses 0 to 4, four pieces each
};

class StableBuilder {
public:
    // Tack pieces in the order the ride shows them as a horse's rank grows: saddle first, leg
    // wraps last.
    static const char* const kTackOrder[4];

    static StableObjects build(const StableBook& stable, const ArenaPlan& arena, int selectedHorse);
    // On the loading worker: what building the stable would make once a process on the main thread.
    static void prepare(const StableBook& stable);
    // The four tack pieces of a horse's model in kTackOrder, as the ride's tack arrays hold them.
    static std::vector<Ref<Entity>> tackPieces(Entity& horse);
};

} // namespace gallop::content
