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
    // Seconds the climb from beside the animal into the saddle takes; 0 sits at once. A rider
    // further than kClimbReach from the seat, or not shown, sits at once whatever this says.
    float mountSeconds = 0.f;
    static constexpr float kClimbReach = 3.f;

    Event<> onMount;
    Event<> onDismount;

    MRider() = default;
    MRider(const MRider& other); // a copy keeps the stored mount but sits nowhere yet

    void setStoredMount(MMount* mount) { storedMount = mount; }
    MMount* mount() const { return storedMount.get(); }
    bool isRiding() const;
    // Between the start of a mount and the moment the rider sits in the saddle.
    bool climbing() const { return climbing_; }
    float climbProgress() const;
    // The animal under the rider while riding, null otherwise.
    MAnimal* ridden() const;

    // Sits on the stored mount; false when there is none or someone else already sits there.
    bool mountAnimal();
    void dismountAnimal();

    void onStart() override;
    void onLateUpdate() override;
    void onDestroy() override;

private:
    bool mount(bool climb);
    void sit();

    Ref<MMount> riding_;
    bool climbing_ = false;
    float climbed_ = 0.f;
    Vec3 climbFrom_{0.f};
    Quat climbTurn_{1.f, 0.f, 0.f, 0.f};
    float climbHips_ = 0.f; // the hips' height above the rider's feet as the climb began
    Ref<Entity> hips_;
};

} // namespace gallop
