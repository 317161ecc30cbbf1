// Where an entity is: local position, rotation and scale under a parent, and the tree of children.
// World values are derived on demand and cached until something above changes.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace gallop {

class Entity;

class Transform {
public:
    explicit Transform(Entity& owner) : entity_(&owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    Entity& entity() const { return *entity_; }

    const Vec3& localPosition() const { return localPosition_; }
    const Quat& localRotation() const { return localRotation_; }
    const Vec3& localScale() const { return localScale_; }
    void setLocalPosition(const Vec3& p);
    void setLocalRotation(const Quat& q);
    void setLocalScale(const Vec3& s);
    void setLocalEuler(const Vec3& degrees) { setLocalRotation(gallop::eulerDegrees(degrees)); }
    Vec3 localEuler() const { return toEulerDegrees(localRotation_); }

    Vec3 position() const;
    Quat rotation() const;
    Vec3 lossyScale() const;
    void setPosition(const Vec3& p);
    void setRotation(const Quat& q);
    Vec3 euler() const { return toEulerDegrees(rotation()); }
    void setEuler(const Vec3& degrees) { setRotation(gallop::eulerDegrees(degrees)); }

    Vec3 forward() const; // +Z
    Vec3 right() const;   // +X
    Vec3 up() const;      // +Y
    const Mat4& localToWorld() const;
    Mat4 worldToLocal() const;
    Vec3 transformPoint(const Vec3& p) const;
    Vec3 inverseTransformPoint(const Vec3& p) const;
    Vec3 transformDirection(const Vec3& d) const;

    void translate(const Vec3& delta, bool worldSpace = false);
    // Turns by Euler degrees about the local axes (or the world's).
    void rotate(const Vec3& degrees, bool worldSpace = false);
    void rotateAround(const Vec3& point, const Vec3& axis, float degrees);
    void lookAt(const Vec3& target, const Vec3& up = {0, 1, 0});

    Transform* parent() const { return parent_; }
    // Re-parents; with keepWorld the world pose stays where it was.
    void setParent(Transform* parent, bool keepWorld = true);
    Transform& root();
    size_t childCount() const { return children_.size(); }
    Transform* child(size_t index) const { return index < children_.size() ? children_[index] : nullptr; }
    const std::vector<Transform*>& children() const { return children_; }
    // A direct child by name, or a path of names separated by '/'.
    Transform* find(std::string_view path) const;
    size_t siblingIndex() const;
    void setSiblingIndex(size_t index);
    bool isChildOf(const Transform& ancestor) const;
    // Rises whenever any transform changes parent, so that systems keyed to the tree's shape
    // (which body a collider moves with) look again only after it changed.
    static uint64_t hierarchyVersion() { return hierarchyVersion_; }

private:
    void markDirty();

    Entity* entity_;
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    Vec3 localPosition_{0.f};
    Quat localRotation_{1.f, 0.f, 0.f, 0.f};
    Vec3 localScale_{1.f};
    mutable Mat4 world_{1.f};
    mutable bool dirty_ = true;
    static inline uint64_t hierarchyVersion_ = 0;
};

} // namespace gallop
