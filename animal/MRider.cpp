#include "animal/MRider.h"

#include <algorithm>
#include <cmath>

#include "animal/MAnimal.h"
#include "animal/MMount.h"
#include "engine/core/Log.h"
#include "engine/core/Register.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace gallop {

GALLOP_REGISTER(MRider, .method("mountAnimal", &MRider::mountAnimal)
                            .method("dismountAnimal", &MRider::dismountAnimal)
                            .property("mountOnStart", &MRider::mountOnStart)
                            .property("dismountSide", &MRider::dismountSide)
                            .property("mountSeconds", &MRider::mountSeconds)
                            .event("onMount", &MRider::onMount)
                            .event("onDismount", &MRider::onDismount))

MRider::MRider(const MRider& o)
    : Component(o), storedMount(o.storedMount), mountOnStart(o.mountOnStart), dismountSide(o.dismountSide),
      mountSeconds(o.mountSeconds) {}

bool MRider::isRiding() const {
    MMount* m = riding_.get();
    return m && m->rider_.get() == this;
}

MAnimal* MRider::ridden() const {
    return isRiding() ? riding_->animal() : nullptr;
}

bool MRider::mountAnimal() {
    return mount(true);
}

bool MRider::mount(bool climb) {
    MMount* m = storedMount.get();
    if (!m) {
        Log::error("rider '", entity().name(), "' has no mount to climb on");
        return false;
    }
    if (m->occupied() && m->rider() != this) return false;
    if (isRiding() && riding_.get() != m) dismountAnimal();
    m->rider_ = this;
    riding_ = m;
    const float reach = glm::distance(transform().position(), m->seat().position());
    transform().setParent(&m->seat(), true);
    // Climbing on takes a moment: the rider steps up from where it stands, swings over and
    // settles into the saddle (onLateUpdate), instead of appearing there.
    climbing_ = climb && mountSeconds > 0.f && entity().activeInHierarchy() && reach < kClimbReach;
    climbed_ = 0.f;
    climbFrom_ = transform().localPosition();
    climbTurn_ = transform().localRotation();
    hips_ = entity().find("Hips");
    climbHips_ = hips_ ? hips_->transform().localPosition().y : 0.f;
    if (!climbing_) sit();
    onMount();
    return true;
}

void MRider::sit() {
    climbing_ = false;
    transform().setLocalPosition(Vec3(0.f));
    transform().setLocalRotation(Quat(1.f, 0.f, 0.f, 0.f));
}

float MRider::climbProgress() const {
    if (!isRiding()) return 0.f;
    return climbing_ ? std::clamp(climbed_ / std::max(mountSeconds, 1e-3f), 0.f, 1.f) : 1.f;
}

void MRider::onLateUpdate() {
    if (!climbing_) return;
    if (!isRiding()) {
        climbing_ = false;
        return;
    }
    climbed_ += Time::delta();
    const float t = climbProgress();
    if (t >= 1.f) {
        sit();
        return;
    }
    auto ease = [](float x, float a, float b) {
        float u = std::clamp((x - a) / (b - a), 0.f, 1.f);
        return u * u * (3.f - 2.f * u);
    };
    // The hips lead: up beside the horse first (a foot in the stirrup and a spring), then across
    // and over the back, and down into the seat with a little give. The rider's own pose goes
    // from standing to seated meanwhile, so the feet are placed under wherever the hips must be
    // for this frame's pose: never a rider standing on the horse's back.
    const float up = 1.f - std::pow(1.f - ease(t, 0.f, 0.5f), 2.f);
    const float across = ease(t, 0.3f, 0.9f);
    const Vec3 seat(0.f);
    const float hipsFrom = climbFrom_.y + climbHips_;
    const float hipsNow = hips_ ? hips_->transform().localPosition().y : 0.f;
    Vec3 p = climbFrom_ + (seat - climbFrom_) * across;
    p.y = hipsFrom * (1.f - up) + 0.16f * std::sin(kPi * ease(t, 0.3f, 1.f)) - hipsNow;
    transform().setLocalPosition(p);
    transform().setLocalRotation(glm::slerp(climbTurn_, Quat(1.f, 0.f, 0.f, 0.f), ease(t, 0.f, 0.7f)));
}

void MRider::dismountAnimal() {
    if (!isRiding()) return;
    MMount* m = riding_.get();
    Transform& horse = m->transform().root();
    m->rider_ = nullptr;
    riding_ = nullptr;
    climbing_ = false;
    Vec3 beside = horse.position() - horse.right() * dismountSide;
    float yaw = horse.euler().y;
    transform().setParent(nullptr, false);
    transform().setPosition(beside);
    transform().setRotation(eulerDegrees(0.f, yaw, 0.f));
    onDismount();
}

void MRider::onStart() {
    // A rider who starts the scene mounted is in the saddle from the first frame.
    if (mountOnStart && !isRiding()) mount(false);
}

void MRider::onDestroy() {
    if (MMount* m = riding_.get(); m && m->rider_.get() == this) m->rider_ = nullptr;
}

} // namespace gallop
