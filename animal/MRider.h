// A rider that sits on an animal: it keeps the mount it is meant for (its stored mount), and on
// command climbs on (its entity is parented to the mount's seat) or gets off beside the animal.
#pragma once

#include "animal/MMount.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace gallop {

class MAnimal;

class MRider : public Component {
    GALLOP_COMPONENT(MRider)
public:
    Ref<MMount> storedMount;
    bool mountOnStart = false;
    // How far to the animal's left a dismounted rider stands.
    float dismountSide = 0.9f;

    Event<> onMount;
    Event<> onDismount;

    MRider() = default;
    MRider(const MRider& other); // a copy keeps the stored mount but sits nowhere yet

    void setStoredMount(MMount* mount) { storedMount = mount; }
    MMount* mount() const { return storedMount.get(); }
    bool isRiding() const;
    // The animal under the rider while riding, null otherwise.
    MAnimal* ridden() const;

    // Sits on the stored mount; false when there is none or someone else already sits there.
    bool mountAnimal();
    void dismountAnimal();

    void onStart() override;
    void onDestroy() override;

private:
    Ref<MMount> riding_;
};

} // namespace gallop
