// An axis-aligned box in 2D (min inclusive, max exclusive), for rectangles, clips and extents.
#pragma once

#include <algorithm>

#include "engine/core/Math.h"

namespace gallop::ui {

// Holds two corners and answers the geometric questions that layout, clipping and hit tests ask.
// The max edge is outside, so boxes that merely touch do not overlap, and a point on a shared edge
// belongs to one of them only. Intersecting disjoint boxes gives an empty box, not an inverted
// one: x ranges 0..10 and 20..30 give 20..20.
struct Box {
    Vec2 min{0.f};
    Vec2 max{0.f};

    static Box fromSize(Vec2 origin, Vec2 size) { return {origin, origin + size}; }
    static Box everything() { return {Vec2(-1e9f), Vec2(1e9f)}; }
    Vec2 size() const { return max - min; }
    Vec2 center() const { return (min + max) * 0.5f; }
    float width() const { return max.x - min.x; }
    float height() const { return max.y - min.y; }
    bool empty() const { return max.x <= min.x || max.y <= min.y; }
    bool contains(Vec2 p) const { return p.x >= min.x && p.y >= min.y && p.x < max.x && p.y < max.y; }
    bool overlaps(const Box& o) const {
        return min.x < o.max.x && o.min.x < max.x && min.y < o.max.y && o.min.y < max.y;
    }
    Box intersect(const Box& o) const {
        Box b{glm::max(min, o.min), glm::min(max, o.max)};
        b.max = glm::max(b.max, b.min);
        return b;
    }
    Box grow(float by) const { return {min - Vec2(by), max + Vec2(by)}; }
    bool operator==(const Box&) const = default;
};

} // namespace gallop::ui
