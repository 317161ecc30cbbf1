// Signed distances to simple shapes (negative inside), the vocabulary the sprites are painted in.
#pragma once

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/Math.h"

namespace gallop::ui {

// Stateless helpers that return distances in the units of the points given; unite, subtract and
// intersect combine those results into compound shapes.
struct Sdf {
    static float circle(Vec2 p, Vec2 c, float r) { return glm::length(p - c) - r; }
    static float ring(Vec2 p, Vec2 c, float r, float halfWidth) {
        return std::abs(glm::length(p - c) - r) - halfWidth;
    }
    static float box(Vec2 p, Vec2 c, Vec2 half, float radius = 0) {
        // The corner radius is taken off the half size here and given back at the end, so rounding
        // does not enlarge the box: with half 10 and radius 3 the flat sides stay at 10.
        Vec2 q = glm::abs(p - c) - half + Vec2(radius);
        return glm::length(glm::max(q, Vec2(0.f))) + std::min(std::max(q.x, q.y), 0.f) - radius;
    }
    static float segment(Vec2 p, Vec2 a, Vec2 b, float r) {
        Vec2 pa = p - a, ba = b - a;
        // Clamping gives the segment round ends; a and b must differ, as their squared distance is
        // the divisor.
        float h = glm::clamp(glm::dot(pa, ba) / glm::dot(ba, ba), 0.f, 1.f);
        return glm::length(pa - ba * h) - r;
    }
    // Needs at least one vertex. d stays squared until the return, which saves a root per edge.
    static float polygon(Vec2 p, const std::vector<Vec2>& v) {
        float d = glm::dot(p - v[0], p - v[0]);
        float s = 1.f;
        // j trails i and starts at the last vertex, so the closing edge is included.
        for (size_t i = 0, j = v.size() - 1; i < v.size(); j = i, ++i) {
            Vec2 e = v[j] - v[i], w = p - v[i];
            Vec2 b = w - e * glm::clamp(glm::dot(w, e) / glm::dot(e, e), 0.f, 1.f);
            d = std::min(d, glm::dot(b, b));
            bool c1 = p.y >= v[i].y, c2 = p.y<v[j].y, c3 = e.x * w.y> e.y * w.x;
            // Each edge crossed by a ray from p flips the sign, so an odd count means inside,
            // whichever way the vertices wind.
            if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) s = -s;
        }
        return s * std::sqrt(d);
    }
    static float unite(float a, float b) { return std::min(a, b); }
    static float subtract(float a, float b) { return std::max(a, -b); }
    static float intersect(float a, float b) { return std::max(a, b); }
    // Angle of p around c in degrees, clockwise on screen from the +x axis (y points down).
    static float angle(Vec2 p, Vec2 c) { return std::atan2(p.y - c.y, p.x - c.x) * kRad2Deg; }
};

} // namespace gallop::ui
