#include "content/bot/CourseRider.h"

#include <cmath>

#include "animal/MAnimal.h"
#include "engine/core/Register.h"
#include "game/ride/GameManager.h"
#include "game/ride/Hurdle.h"
#include "game/ride/RideLinks.h"
#include "game/riding/HorseSteering.h"
#include "game/riding/NavigationGuide.h"

namespace gallop::content {

GALLOP_REGISTER(CourseRider, .property("pace", &CourseRider::pace)
                                 .property("lookAhead", &CourseRider::lookAhead)
                                 .property("riding", &CourseRider::riding))

MAnimal* CourseRider::horse() const {
    if (game::GameManager* gm = game::GameManager::instance.get())
        if (Entity* h = gm->rider.get())
            if (auto* a = h->getComponent<MAnimal>()) return a;
    return getComponent<MAnimal>();
}

void CourseRider::onStart() {
    if (!direct) return;
    for (game::HorseSteering* s : findComponents<game::HorseSteering>(true)) s->setEnabled(false);
}

void CourseRider::setTurn(MAnimal& a, float turn) {
    turn_ = turn;
    if (direct) a.movementAxis.x = turn;
}

void CourseRider::steerTowards(MAnimal& a, const Vec3& point) {
    const Vec3 at = a.transform().position();
    const float wanted = std::atan2(point.x - at.x, point.z - at.z) * kRad2Deg;
    setTurn(a, std::clamp(deltaAngle(a.heading(), wanted) / fullTurnAt, -1.f, 1.f));
}

// Out to the side the horse is on, well clear of the wings, then back behind the fence.
void CourseRider::circleRound(const Vec3& at, const Vec3& centre, const Vec3& line, const Vec3& side,
                              float along) {
    auto inside = [&](const Vec3& p) {
        return std::abs(p.x) <= keepWithin.x && std::abs(p.z) <= keepWithin.y;
    };
    auto clampIn = [&](Vec3 p) {
        p.x = std::clamp(p.x, -keepWithin.x, keepWithin.x);
        p.z = std::clamp(p.z, -keepWithin.y, keepWithin.y);
        return p;
    };
    // Round on the horse's side, unless that side runs into the rail and the other does not: crossing
    // over short of the fence takes the horse through its front.
    float s = glm::dot(at - centre, side) < 0.f ? -1.f : 1.f;
    if (!inside(centre - line * 16.f + side * (s * 10.f)) && inside(centre - line * 16.f - side * (s * 10.f)))
        s = -s;
    detour_ = {clampIn(centre + side * (s * 9.f) + line * std::max(along, 0.f)),
               clampIn(centre - line * 16.f + side * (s * 10.f)), clampIn(centre - line * 10.f)};
    ++circles;
}

void CourseRider::onFixedUpdate() {
    MAnimal* a = horse();
    if (!a || !riding) return;
    Transform* target = game::RideLinks::currentHurdle();
    auto* hurdle = target ? target->entity().getComponent<game::Hurdle>() : nullptr;
    jumpWanted_ = false;
    // Whoever pressed jump, a take-off belongs to the fence the horse is heading for.
    if (a->jumping() && !wasJumping_ && target) jumpedAt_ = &target->entity();
    wasJumping_ = a->jumping();
    // The course is done (or there is none): ride on straight and let the ride slow the horse.
    if (!target || !hurdle || hurdle->hurdleDone) {
        detour_.clear();
        // Straight on, turning in from the rail rather than walking into it.
        const Vec3 at = a->transform().position();
        const bool nearRail = std::abs(at.x) > keepWithin.x || std::abs(at.z) > keepWithin.y;
        if (nearRail)
            steerTowards(*a, Vec3(0.f));
        else
            setTurn(*a, 0.f);
        return;
    }
    if (!paced_ && direct) {
        a->movementAxis.y = 1.f;
        a->setSpeedIndex(pace);
        paced_ = true;
    }
    const Vec3 at = a->transform().position();
    const Vec3 centre = target->position();
    Vec3 line = target->forward();
    line.y = 0.f;
    line = glm::normalize(line);
    const Vec3 side(line.z, 0.f, -line.x);
    const float along = glm::dot(at - centre, line);
    const float lateral = glm::dot(at - centre, side);
    if (!detour_.empty()) {
        Vec3 flat = detour_.front() - at;
        flat.y = 0.f;
        if (glm::length(flat) < 3.f) detour_.erase(detour_.begin());
        if (!detour_.empty()) {
            steerTowards(*a, detour_.front());
            return;
        }
    }

    const float v = a->currentSpeed();
    // Asks for the jump while the guide's marker is green, as a rider would, late in the green so
    // that the approach has room to line up; the horse itself finds its take-off point in the
    // stride that follows.
    const float takeoff = 0.8f * game::NavigationGuide::takeOffDistance(a->speedIndex(), 3.5f);
    // Lined up: heading near the line and, held so, crossing the fence near its middle.
    const Vec3 heading = a->forward();
    const float closing = glm::dot(heading, line);
    const float crossing = closing > 0.3f ? lateral - along * glm::dot(heading, side) / closing : lateral;
    const bool lined = std::abs(crossing) < 0.8f && std::abs(lateral) < 2.5f &&
                       std::abs(deltaAngle(a->heading(), std::atan2(line.x, line.z) * kRad2Deg)) < 30.f;
    const bool near = along > -takeoff && along < 1.f && std::abs(lateral) < 6.f;
    if (near && !lined && jumpedAt_.get() != &target->entity()) {
        circleRound(at, centre, line, side, along);
        steerTowards(*a, detour_.front());
        return;
    }
    // Aim at a point on the line through the fence ahead of the horse, never far past the fence.
    const float aimAlong = along < -0.5f ? std::min(along + lookAhead, 3.f) : 3.f;
    steerTowards(*a, centre + line * aimAlong);
    if (a->grounded() && lined && v > 3.f && along < 0.f && along > -takeoff &&
        jumpedAt_.get() != &target->entity()) {
        jumpWanted_ = true;
        if (direct && a->jump()) jumpedAt_ = &target->entity();
    }
}

} // namespace gallop::content
