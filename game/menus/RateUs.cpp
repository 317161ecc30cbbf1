/*
 * Moves the filled stars toward targetRating and spins the chosen star. ResetStars changes rating_
 * one star at a time and ends when the two match, while onUpdate separately eases speed toward
 * targetSpeed and turns the star. A click sets both targets and starts the routine.
 */
#include "game/menus/RateUs.h"

#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/core/Register.h"
#include "engine/core/Time.h"
#include "engine/platform/AppInfo.h"
#include "engine/platform/Device.h"

namespace gallop::game {

GALLOP_REGISTER(RateUs, .method("OnStarClick", &RateUs::OnStarClick)
                            .method("RateThisGame", &RateUs::RateThisGame)
                            .routine("ResetStars", &RateUs::ResetStars)
                            .property("targetRating", &RateUs::targetRating)
                            .property("rotationSpeed", &RateUs::rotationSpeed)
                            .property("targetSpeed", &RateUs::targetSpeed)
                            .property("speed", &RateUs::speed))

ui::Image* RateUs::starImage(int n) const {
    if (n < 1 || size_t(n) > stars.size()) return nullptr;
    return stars[size_t(n - 1)].get();
}

void RateUs::onStart() {
    startRoutine("ResetStars");
}

Routine RateUs::ResetStars() {
    for (;;) {
        // On the way down the top star is emptied before the count drops: from 4 to 2, star 4
        // empties, then star 3 a step of 0.1 seconds later.
        if (rating_ >= 1 && targetRating < rating_)
            if (ui::Image* s = starImage(rating_)) s->sprite = star;
        if (rating_ < targetRating)
            ++rating_;
        else if (rating_ > targetRating)
            --rating_;
        if (rating_ >= 1)
            if (ui::Image* s = starImage(rating_)) s->sprite = star_filled;
        co_await Seconds{kStep};
        // The target is compared again after the wait, so a click made meanwhile keeps the loop
        // going toward the new rating.
        if (rating_ == targetRating) {
            co_await NextFrame{};
            co_return;
        }
    }
}

void RateUs::OnStarClick(int n) {
    // Turning away a bad number here keeps a click from aiming the rating at a star that does not
    // exist.
    if (n < 1 || size_t(n) > stars.size()) {
        Log::error("rating: no star ", n, " of ", stars.size());
        return;
    }
    targetRating = n;
    targetSpeed = rotationSpeed;
    startRoutine("ResetStars");
    if (ui::InputField* f = inputFeild.get()) f->entity().setActive(n < 4);
}

void RateUs::RateThisGame() {
    Device::openUrl(AppInfo::storePage());
}

void RateUs::onUpdate() {
    const float dt = Time::delta();
    speed = moveTowards(speed, targetSpeed, dt * rotationSpeed * 2.f);
    ui::Image* chosen = starImage(targetRating);
    if (targetSpeed > 0.f) {
        // With rotationSpeed at 1000, a click jumps speed to 500, it climbs by 2000 a second until
        // it passes 999, and targetSpeed then drops to 0. About a quarter of a second later speed
        // falls below 500 and the spin ends.
        if (speed < kSpinFloor)
            speed = kSpinFloor;
        else if (speed > targetSpeed - 1.f)
            targetSpeed = 0.f;
    } else if (speed < kSpinFloor) {
        // The identity rotation sets the star upright, wherever in its turn the spin ended.
        if (chosen) chosen->transform().setLocalRotation(Quat(1.f, 0.f, 0.f, 0.f));
        speed = 0.f;
    }
    if (chosen) {
        Transform& t = chosen->transform();
        t.setLocalRotation(t.localRotation() * glm::angleAxis(-speed * dt * kDeg2Rad, Vec3(0.f, 0.f, 1.f)));
    }
}

} // namespace gallop::game
