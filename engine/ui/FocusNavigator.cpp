#include "engine/ui/FocusNavigator.h"

#include <cmath>
#include <limits>

namespace gallop::ui {
namespace {

// How far apart two spans are along one axis (0 when they overlap).
float gap(float aLo, float aHi, float bLo, float bHi) {
    return std::max({0.f, bLo - aHi, aLo - bHi});
}

} // namespace

Vec2 FocusNavigator::directionOf(NavKey k) {
    switch (k) {
    case NavKey::Left:
        return {-1, 0};
    case NavKey::Right:
        return {1, 0};
    case NavKey::Up:
        return {0, -1};
    case NavKey::Down:
        return {0, 1};
    default:
        return {0, 0};
    }
}

int FocusNavigator::neighbour(const std::vector<Box>& boxes, int from, Vec2 dir) {
    if (from < 0 || size_t(from) >= boxes.size() || dir == Vec2(0.f)) return -1;
    const Box& a = boxes[size_t(from)];
    int axis = std::abs(dir.x) > 0 ? 0 : 1, across = 1 - axis;
    float sign = dir[axis] > 0 ? 1.f : -1.f;
    int best = -1;
    float bestCost = std::numeric_limits<float>::max();
    for (size_t i = 0; i < boxes.size(); ++i) {
        if (int(i) == from) continue;
        const Box& b = boxes[i];
        // Ahead: its centre lies beyond ours in the direction.
        float ahead = (b.center()[axis] - a.center()[axis]) * sign;
        if (ahead <= 0.5f) continue;
        float edgeGap = std::max(0.f, sign > 0 ? b.min[axis] - a.max[axis] : a.min[axis] - b.max[axis]);
        float side = gap(a.min[across], a.max[across], b.min[across], b.max[across]);
        float offCentre = std::abs(b.center()[across] - a.center()[across]);
        // Off to the side costs far more than distance ahead, so a control in line wins over a nearer
        // one that is diagonally off; overlapping rows or columns cost nothing.
        float cost = edgeGap + ahead * 0.1f + side * 8.f + offCentre * 0.1f;
        if (cost < bestCost) {
            bestCost = cost;
            best = int(i);
        }
    }
    return best;
}

int FocusNavigator::first(const std::vector<Box>& boxes) {
    int best = -1;
    for (size_t i = 0; i < boxes.size(); ++i) {
        if (best < 0) {
            best = int(i);
            continue;
        }
        const Box& b = boxes[i];
        const Box& c = boxes[size_t(best)];
        bool sameRow = gap(b.min.y, b.max.y, c.min.y, c.max.y) == 0;
        if (sameRow ? b.center().x < c.center().x : b.center().y < c.center().y) best = int(i);
    }
    return best;
}

bool FocusNavigator::repeats(NavKey k) {
    return k == NavKey::Left || k == NavKey::Right || k == NavKey::Up || k == NavKey::Down ||
           k == NavKey::Erase;
}

void FocusNavigator::key(NavKey k, bool down, const std::function<void(NavKey)>& act) {
    size_t i = size_t(k);
    if (i >= held_.size()) return;
    if (!down) {
        held_[i] = false;
        return;
    }
    if (held_[i]) return;
    held_[i] = true;
    wait_[i] = kRepeatDelay;
    act(k);
}

void FocusNavigator::update(float dt, const std::function<void(NavKey)>& act) {
    for (size_t i = 0; i < held_.size(); ++i) {
        if (!held_[i] || !repeats(NavKey(i))) continue;
        wait_[i] -= dt;
        // A long frame may owe more than one step; a very long one (a stall) only one.
        int owed = 0;
        while (wait_[i] <= 0 && owed < 3) {
            wait_[i] += kRepeatEvery;
            ++owed;
            act(NavKey(i));
        }
        if (wait_[i] <= 0) wait_[i] = kRepeatEvery;
    }
}

void FocusNavigator::releaseAll() {
    held_.fill(false);
}

bool FocusNavigator::anyHeld() const {
    for (bool h : held_)
        if (h) return true;
    return false;
}

} // namespace gallop::ui
