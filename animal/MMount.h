// The seat on an animal: where a rider sits (the saddle's mount point) and who sits there now.
#pragma once

#include "engine/core/Component.h"

namespace gallop {

class MAnimal;
class MRider;

class MMount : public Component {
    GALLOP_COMPONENT(MMount)
public:
    // The entity a mounted rider is parented to; the mount's own entity when empty.
    Ref<Entity> mountPoint;

    MMount() = default;
    MMount(const MMount& other); // a copy seats nobody yet, on its own tree's mount point

    Transform& seat() const;
    MAnimal* animal() const;
    MRider* rider() const;
    bool occupied() const { return rider() != nullptr; }

    void onCreate() override;

private:
    friend class MRider;
    Ref<MRider> rider_;
};

} // namespace gallop
