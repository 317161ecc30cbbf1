/*
 * Drives a graphic's alpha and the object's scale from one cosine wave, restarted at each enable.
 */
#include "game/ui/Pulse.h"

#include <cmath>

#include "engine/core/Entity.h"
#include "engine/core/Register.h"
#include "engine/core/Time.h"
#include "engine/ui/Graphic.h"

namespace gallop::game {

GALLOP_REGISTER(Pulse, .property("period", &Pulse::period).property("minAlpha", &Pulse::minAlpha))

void Pulse::onEnable() {
    start_ = Time::realNow();
    // Kept once only: a later enable could find the alpha already dimmed.
    if (auto* g = entity().getComponent<ui::Graphic>(); g && alpha_ < 0.f) alpha_ = g->colour.a;
}

void Pulse::onUpdate() {
    // The floor avoids dividing by zero. At 1.2 seconds, t peaks after 0.6.
    const float p = period > 0.05f ? period : 0.05f;
    // 0 at the start of a breath, 1 at its top.
    const float t = 0.5f - 0.5f * std::cos(float(Time::realNow() - start_) * 6.2831853f / p);
    if (auto* g = entity().getComponent<ui::Graphic>(); g && alpha_ >= 0.f)
        g->colour.a = alpha_ * (minAlpha + (1.f - minAlpha) * t);
    const float s = 1.f + grow * t;
    transform().setLocalScale({s, s, 1.f});
}

} // namespace gallop::game
