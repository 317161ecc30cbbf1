/*
 * Keeps each node's local pose as the stored truth and derives world values by walking up the
 * parents. The local setters write a field and flag the subtree through markDirty; the next
 * localToWorld rebuilds a flagged matrix. World-space setters convert their argument into the
 * parent's space and end in the local setters. Rotation and lossy scale are multiplied up the
 * chain at each call, not read from the cached matrix.
 */
#include "engine/core/Transform.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Entity.h"

namespace gallop {

void Transform::markDirty() {
    if (dirty_) return; // children of a dirty node are dirty already
    dirty_ = true;
    for (Transform* c : children_) c->markDirty();
}

void Transform::setLocalPosition(const Vec3& p) {
    localPosition_ = p;
    markDirty();
}
void Transform::setLocalRotation(const Quat& q) {
    localRotation_ = glm::normalize(q);
    markDirty();
}
void Transform::setLocalScale(const Vec3& s) {
    localScale_ = s;
    markDirty();
}

const Mat4& Transform::localToWorld() const {
    if (dirty_) {
        // Applied right to left: scale, then rotation, then offset. With scale 2, no rotation and
        // offset (5, 0, 0), the local point (1, 0, 0) lands at (7, 0, 0).
        Mat4 local = glm::translate(Mat4(1.f), localPosition_) * glm::mat4_cast(localRotation_) *
                     glm::scale(Mat4(1.f), localScale_);
        // The parent clears its own flag first, so no clean node sits under a dirty one, which
        // markDirty's early return depends on.
        world_ = parent_ ? parent_->localToWorld() * local : local;
        dirty_ = false;
    }
    return world_;
}

Mat4 Transform::worldToLocal() const {
    return glm::inverse(localToWorld());
}

Vec3 Transform::position() const {
    return Vec3(localToWorld()[3]);
}

Quat Transform::rotation() const {
    return parent_ ? glm::normalize(parent_->rotation() * localRotation_) : localRotation_;
}

// Multiplies per axis and ignores rotation, so it is only approximate below a rotated parent with
// unequal scales.
Vec3 Transform::lossyScale() const {
    return parent_ ? parent_->lossyScale() * localScale_ : localScale_;
}

void Transform::setPosition(const Vec3& p) {
    setLocalPosition(parent_ ? Vec3(parent_->worldToLocal() * Vec4(p, 1.f)) : p);
}

void Transform::setRotation(const Quat& q) {
    setLocalRotation(parent_ ? glm::inverse(parent_->rotation()) * q : q);
}

Vec3 Transform::forward() const {
    return rotation() * Vec3(0, 0, 1);
}
Vec3 Transform::right() const {
    return rotation() * Vec3(1, 0, 0);
}
Vec3 Transform::up() const {
    return rotation() * Vec3(0, 1, 0);
}

Vec3 Transform::transformPoint(const Vec3& p) const {
    return Vec3(localToWorld() * Vec4(p, 1.f));
}
Vec3 Transform::inverseTransformPoint(const Vec3& p) const {
    return Vec3(worldToLocal() * Vec4(p, 1.f));
}
Vec3 Transform::transformDirection(const Vec3& d) const {
    return rotation() * d;
}

void Transform::translate(const Vec3& delta, bool worldSpace) {
    setPosition(position() + (worldSpace ? delta : rotation() * delta));
}

void Transform::rotate(const Vec3& degrees, bool worldSpace) {
    Quat q = gallop::eulerDegrees(degrees);
    if (worldSpace)
        setRotation(q * rotation());
    else
        setLocalRotation(localRotation_ * q);
}

void Transform::rotateAround(const Vec3& point, const Vec3& axis, float degrees) {
    Quat q = glm::angleAxis(degrees * kDeg2Rad, glm::normalize(axis));
    // Swings the offset from the point: around the origin, 90 degrees about +Y takes (1, 0, 0) to
    // (0, 0, -1).
    setPosition(point + q * (position() - point));
    setRotation(q * rotation());
}

void Transform::lookAt(const Vec3& target, const Vec3& up) {
    Vec3 dir = target - position();
    if (glm::length(dir) < 1e-6f) return;
    setRotation(lookRotation(dir, up));
}

void Transform::setParent(Transform* parent, bool keepWorld) {
    if (parent == parent_ || parent == this) return;
    if (parent && parent->isChildOf(*this)) return; // would make a cycle
    // Read before relinking, since these values depend on the old parent.
    Vec3 wp = position();
    Quat wr = rotation();
    Vec3 ws = lossyScale();
    if (parent_) std::erase(parent_->children_, this);
    parent_ = parent;
    ++hierarchyVersion_;
    if (parent_) parent_->children_.push_back(this);
    if (keepWorld) {
        localPosition_ = parent_ ? Vec3(parent_->worldToLocal() * Vec4(wp, 1.f)) : wp;
        localRotation_ = parent_ ? glm::normalize(glm::inverse(parent_->rotation()) * wr) : wr;
        Vec3 ps = parent_ ? parent_->lossyScale() : Vec3(1.f);
        // Undoes the new parent's scale per axis: world 6 under parent 2 gives local 3. A parent
        // scale of 0 can't be divided out, so the world value is stored as it is.
        localScale_ = Vec3(ps.x != 0 ? ws.x / ps.x : ws.x, ps.y != 0 ? ws.y / ps.y : ws.y,
                           ps.z != 0 ? ws.z / ps.z : ws.z);
    }
    dirty_ = false; // force markDirty to walk the subtree
    markDirty();
    entity_->onParentChanged();
}

Transform& Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return *t;
}

// An empty path gives this transform itself. The first child with a matching name is taken without
// backtracking, so with two children "a", "a/b" looks for b under the first only.
Transform* Transform::find(std::string_view path) const {
    const Transform* at = this;
    while (!path.empty()) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const Transform* next = nullptr;
        for (Transform* c : at->children_)
            if (c->entity().name() == part) {
                next = c;
                break;
            }
        if (!next) return nullptr;
        at = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<Transform*>(at);
}

size_t Transform::siblingIndex() const {
    if (!parent_) return 0;
    auto& s = parent_->children_;
    return size_t(std::find(s.begin(), s.end(), this) - s.begin());
}

void Transform::setSiblingIndex(size_t index) {
    if (!parent_) return;
    auto& s = parent_->children_;
    // Erased first, so the index counts the remaining siblings: A moved to 1 in A, B, C gives B,
    // A, C.
    std::erase(s, this);
    s.insert(s.begin() + std::min(index, s.size()), this);
}

bool Transform::isChildOf(const Transform& ancestor) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == &ancestor) return true;
    return false;
}

} // namespace gallop
