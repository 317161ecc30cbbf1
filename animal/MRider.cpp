#include "animal/MRider.h"

#include "animal/MAnimal.h"
#include "animal/MMount.h"
#include "engine/core/Log.h"
#include "engine/core/Register.h"
#include "engine/core/Transform.h"

namespace gallop {

GALLOP_REGISTER(MRider, .method("mountAnimal", &MRider::mountAnimal)
                            .method("dismountAnimal", &MRider::dismountAnimal)
                            .property("mountOnStart", &MRider::mountOnStart)
                            .property("dismountSide", &MRider::dismountSide)
                            .event("onMount", &MRider::onMount)
                            .event("onDismount", &MRider::onDismount))

MRider::MRider(const MRider& o)
    : Component(o), storedMount(o.storedMount), mountOnStart(o.mountOnStart), dismountSide(o.dismountSide) {}

bool MRider::isRiding() const {
    MMount* m = riding_.get();
    return m && m->rider_.get() == this;
}

MAnimal* MRider::ridden() const {
    return isRiding() ? riding_->animal() : nullptr;
}

bool MRider::mountAnimal() {
    MMount* m = storedMount.get();
    if (!m) {
        Log::error("rider '", entity().name(), "' has no mount to climb on");
        return false;
    }
    if (m->occupied() && m->rider() != this) return false;
    if (isRiding() && riding_.get() != m) dismountAnimal();
    m->rider_ = this;
    riding_ = m;
    transform().setParent(&m->seat(), false);
    transform().setLocalPosition(Vec3(0.f));
    transform().setLocalRotation(Quat(1.f, 0.f, 0.f, 0.f));
    onMount();
    return true;
}

void MRider::dismountAnimal() {
    if (!isRiding()) return;
    MMount* m = riding_.get();
    Transform& horse = m->transform().root();
    m->rider_ = nullptr;
    riding_ = nullptr;
    Vec3 beside = horse.position() - horse.right() * dismountSide;
    float yaw = horse.euler().y;
    transform().setParent(nullptr, false);
    transform().setPosition(beside);
    transform().setRotation(eulerDegrees(0.f, yaw, 0.f));
    onDismount();
}

void MRider::onStart() {
    if (mountOnStart && !isRiding()) mountAnimal();
}

void MRider::onDestroy() {
    if (MMount* m = riding_.get(); m && m->rider_.get() == this) m->rider_ = nullptr;
}

} // namespace gallop
