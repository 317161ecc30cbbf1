/*
 * Resolves a mount's seat, animal and rider on request, and once created re-aims the seat at the
 * mount point in its own entity tree.
 */
#include "animal/MMount.h"

#include "animal/MAnimal.h"
#include "animal/MRider.h"
#include "animal/ModelRig.h"
#include "engine/core/Register.h"

namespace gallop {

GALLOP_REGISTER(MMount)

MMount::MMount(const MMount& o) : Component(o), mountPoint(o.mountPoint) {}

void MMount::onCreate() {
    // With no counterpart in this tree the result is null, and seat() falls back to the mount's
    // own transform.
    mountPoint = ModelRig::counterpart(mountPoint.get(), transform().root().entity());
}

Transform& MMount::seat() const {
    Entity* e = mountPoint.get();
    return e ? e->transform() : transform();
}

MRider* MMount::rider() const {
    return rider_.get();
}

MAnimal* MMount::animal() const {
    return entity().getComponentInParent<MAnimal>();
}

} // namespace gallop
