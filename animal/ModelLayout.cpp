/*
 * Answers questions about the joint tree by walking from a joint up through its parents, and
 * builds the rotations that lay parts along a direction. Joints are looked up by name with a
 * linear search.
 */
#include "animal/ModelLayout.h"

#include <algorithm>
#include <cmath>

namespace gallop {

const ModelJoint* ModelLayout::joint(const std::string& name) const {
    for (const ModelJoint& j : joints)
        if (j.name == name) return &j;
    return nullptr;
}

Vec3 ModelLayout::restPosition(const std::string& name) const {
    Vec3 p(0.f);
    // Plain addition is enough because joints have no rest rotation. The walk ends at an empty or
    // unknown parent name.
    for (const ModelJoint* j = joint(name); j; j = j->parent.empty() ? nullptr : joint(j->parent))
        p += j->position;
    return p;
}

std::string ModelLayout::path(const std::string& name) const {
    std::string out;
    for (const ModelJoint* j = joint(name); j; j = j->parent.empty() ? nullptr : joint(j->parent))
        out = out.empty() ? j->name : j->name + "/" + out;
    return out;
}

Quat ModelLayout::alongY(const Vec3& direction) {
    Vec3 d = glm::length(direction) > 1e-6f ? glm::normalize(direction) : Vec3(0, 1, 0);
    const Vec3 up(0.f, 1.f, 0.f);
    float c = glm::dot(up, d);
    // Straight down has no usable cross product with up, so a half turn about X is chosen.
    if (c < -0.9999f) return glm::angleAxis(kPi, Vec3(1.f, 0.f, 0.f));
    Vec3 axis = glm::cross(up, d);
    if (glm::length(axis) < 1e-6f) return Quat(1.f, 0.f, 0.f, 0.f);
    // Rounding can push the dot product just above 1, where acos gives NaN.
    return glm::angleAxis(std::acos(std::min(c, 1.f)), glm::normalize(axis));
}

Quat ModelLayout::frame(const Vec3& y, const Vec3& z) {
    Vec3 ay = glm::normalize(y);
    // Removes the part of z that lies along y, leaving the nearest direction at right angles to
    // it.
    Vec3 az = z - ay * glm::dot(z, ay);
    if (glm::length(az) < 1e-6f) return alongY(ay);
    az = glm::normalize(az);
    return glm::quat_cast(glm::mat3(glm::cross(ay, az), ay, az));
}

} // namespace gallop
