/*
 * Blends in stages over one accumulator per slot: begin() clears them, add() folds in samples,
 * result() fills the unclaimed weight with the rest value. A slot beyond the size given to
 * resize() is ignored. A slot must keep one target until the next begin(), since `sum` is read
 * differently for each.
 */
#include "engine/anim/PoseBlender.h"

namespace gallop {
namespace {

Quat toQuat(const Vec4& v) {
    return Quat(v.w, v.x, v.y, v.z);
}
Vec4 fromQuat(const Quat& q) {
    return {q.x, q.y, q.z, q.w};
}

} // namespace

void PoseBlender::resize(size_t slots) {
    acc_.resize(slots);
}

void PoseBlender::begin() {
    for (Acc& a : acc_) a = Acc{};
}

void PoseBlender::add(size_t slot, TrackTarget target, const Vec4& value, float weight) {
    if (slot >= acc_.size() || weight <= 0.f) return;
    Acc& a = acc_[slot];
    switch (target) {
    case TrackTarget::Rotation:
        // Turns by the sample's share of the weight so far: 0.5 then 0.25 gives 0.25 / 0.75, a
        // third of the way.
        a.sum = a.weight <= 0.f
                    ? value
                    : fromQuat(glm::slerp(toQuat(a.sum), toQuat(value), weight / (a.weight + weight)));
        break;
    case TrackTarget::Active:
        if (weight > a.heaviest) {
            a.heaviest = weight;
            a.sum = value;
        }
        break;
    default:
        a.sum += value * weight;
        break;
    }
    a.weight += weight;
}

bool PoseBlender::result(size_t slot, TrackTarget target, const Vec4& rest, Vec4& out) const {
    if (slot >= acc_.size() || acc_[slot].weight <= 0.f) return false;
    const Acc& a = acc_[slot];
    float w = a.weight;
    switch (target) {
    case TrackTarget::Rotation:
        out = w >= 1.f ? a.sum : fromQuat(glm::slerp(toQuat(a.sum), toQuat(rest), 1.f - w));
        break;
    case TrackTarget::Active:
        // The flag has no in-between: the rest value wins while it holds the larger share.
        out = (1.f - w) > a.heaviest ? rest : a.sum;
        break;
    default:
        // `sum` is already weighted: a total of 2 is divided out, while 0.6 takes 0.4 of rest.
        out = w >= 1.f ? a.sum / w : a.sum + rest * (1.f - w);
        break;
    }
    return true;
}

} // namespace gallop
