/*
 * Each frame the guide closes in on the horse, then turns towards the current hurdle in point()
 * and rates the approach in cue(). The hurdle itself is kept in RideLinks, so other code can move
 * it on between frames. TutorialOn and Freez are a pair: the first stops time, the second starts
 * it again and sets timer, which holds back pointing and cues while the guide still follows.
 */
#include "game/riding/NavigationGuide.h"

#include <algorithm>
#include <cmath>

#include "animal/MAnimal.h"
#include "engine/core/Register.h"
#include "engine/core/Time.h"
#include "game/ride/GameManager.h"
#include "game/ride/RideLinks.h"
#include "game/riding/JumpIndicator.h"

namespace gallop::game {

GALLOP_REGISTER(NavigationGuide, .method("TutorialOn", &NavigationGuide::TutorialOn)
                                     .method("Freez", &NavigationGuide::Freez)
                                     .property("distance", &NavigationGuide::distance)
                                     .property("timer", &NavigationGuide::timer))

namespace {

float angleBetween(const Vec3& a, const Vec3& b) {
    const float la = glm::length(a), lb = glm::length(b);
    if (la < 1e-6f || lb < 1e-6f) return 0.f;
    // Rounding can push the cosine just past 1, where acos returns NaN, hence the clamp. The
    // result is in degrees, 0 to 180.
    return std::acos(std::clamp(glm::dot(a, b) / (la * lb), -1.f, 1.f)) * kRad2Deg;
}

} // namespace

Transform* NavigationGuide::currentHurdle() const {
    return RideLinks::currentHurdle();
}

void NavigationGuide::setCurrentHurdle(Transform* hurdle) {
    RideLinks::setCurrentHurdle(hurdle);
}

// Faster gaits take off from further away: index 3 gives 4.5, while 0 or 5 returns the current
// distance.
float NavigationGuide::takeOffDistance(int speedIndex, float current) {
    static constexpr float table[] = {2.7f, 3.0f, 4.5f, 5.5f};
    return speedIndex >= 1 && speedIndex <= 4 ? table[speedIndex - 1] : current;
}

float NavigationGuide::closeness(float d, float takeOff) {
    if (takeOff <= 0.f) return 0.2f;
    return std::clamp(1.f - d / (2.f * takeOff), 0.2f, 1.f);
}

Vec3 NavigationGuide::approachOf(const Transform& hurdle) const {
    const Vec3 d = hurdle.transformDirection(approachAxis);
    const float len = glm::length(d);
    return len > 1e-6f ? d / len : hurdle.right();
}

void NavigationGuide::onCreate() {
    Instance = this;
    // The flag is static and outlives a scene, so it is cleared here to let the jump tutorial
    // appear again.
    jumppause = false;
}

void NavigationGuide::onUpdate() {
    // Once the ride is over there is no fence left to point at: the arrow and its cue go, rather
    // than float over the horse under the result card.
    if (const GameManager* over = GameManager::instance.get(); over && over->rideEnded()) {
        entity().setActive(false);
        return;
    }
    // The animal is looked up only along with the rider. Where rider is set beforehand, animal
    // must be set too, or distance will not follow the gait.
    if (!rider) {
        GameManager* gm = GameManager::instance.get();
        if (gm && gm->rider) rider = gm->rider;
        if (Entity* r = rider.get()) animal = r->getComponent<MAnimal>();
        return;
    }
    Entity* r = rider.get();
    if (!r) return; // the horse went with its scene
    if (const MAnimal* a = animal.get()) distance = takeOffDistance(a->speedIndex(), distance);

    const float dt = Time::delta();
    const Vec3 at = transform().position();
    const Vec3 horse = r->transform().position();
    const Vec3 q{horse.x, at.y, horse.z};
    // Covers a share of the gap each frame: 0.4 of it at dt = 0.02. From dt = 0.05 up the clamp
    // puts the guide right on the horse instead of past it.
    transform().setPosition(at + (q - at) * std::clamp(dt * 20.f, 0.f, 1.f));

    if (timer > 0.f) {
        timer -= dt;
        return;
    }
    const Transform* hurdle = currentHurdle();
    if (!hurdle) return; // no course in this scene, or it is over
    point(*hurdle, dt);
    cue(*hurdle);
}

void NavigationGuide::point(const Transform& hurdle, float dt) {
    const Vec3 p = transform().position();
    const Vec3 h = hurdle.position();
    Vec3 flat{h.x - p.x, 0.f, h.z - p.z};
    // Right over the hurdle there is no heading to take, and normalizing a zero vector would give
    // NaN; the old rotation stays.
    if (glm::length(flat) < 1e-4f) return;
    const Quat want = lookRotation(glm::normalize(flat));
    transform().setRotation(glm::slerp(transform().rotation(), want, std::clamp(dt * 10.f, 0.f, 1.f)));
}

void NavigationGuide::cue(const Transform& hurdle) {
    const Entity* r = rider.get();
    const Vec3 back = approachOf(hurdle);
    // The approach axis points back at the horse, so its opposite is the jumping direction: 0
    // degrees is straight at the fence.
    directionDifference = angleBetween(r->transform().forward(), -back);
    JumpIndicator* ind = jumpIndicator.get();
    if (ind) {
        if (directionDifference > 60.f)
            ind->show(JumpIndicator::Cue::Red);
        else if (directionDifference > 20.f)
            ind->show(JumpIndicator::Cue::Yellow);
    }
    targetPoint = hurdle.position() + back * distance;
    // Distance is taken from the guide, which trails the horse slightly, and includes any height
    // difference.
    const float d = glm::length(transform().position() - targetPoint);
    const float c = closeness(d, distance);
    if (ind) ind->transform().setLocalScale(Vec3(1.2f * c));
    if (directionDifference < 20.f) {
        // jumppause is set when the call is queued, not when it runs, so the frames during the 0.2
        // delay cannot queue it again.
        if (c > 0.9f && GameManager::LevelNo == 1 && !jumppause) {
            jumppause = true;
            callLater("TutorialOn", 0.2f);
        }
        if (ind)
            ind->show(c > 0.9f   ? JumpIndicator::Cue::Green
                      : c > 0.3f ? JumpIndicator::Cue::Yellow
                                 : JumpIndicator::Cue::Red);
    }
}

void NavigationGuide::TutorialOn() {
    Time::setScale(0.f);
    if (jumptutorial) jumptutorial->setActive(true);
}

void NavigationGuide::Freez() {
    timer = 2.f;
    // Time is stopped by the tutorial on level 1 alone, so only there is it started again; the
    // two-second hold applies on every level.
    if (GameManager::LevelNo == 1) {
        Time::setScale(1.f);
        if (jumptutorial) jumptutorial->setActive(false);
    }
}

} // namespace gallop::game
