// Queries and settings of the physics world: ray casts, overlap tests, gravity. Layer masks are bit
// sets of Entity::layer() values (bit n selects layer n); triggers are skipped unless asked for.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/physics/RaycastHit.h"

namespace gallop {

class Collider;

// A solid collider that a shape overlaps, how deep, and the way out (a unit vector that moves the
// shape clear along it).
struct Penetration {
    Collider* collider = nullptr;
    float depth = 0.f;
    Vec3 out{0.f, 1.f, 0.f};
};

class Physics {
public:
    static constexpr uint32_t allLayers = 0xffffffffu;
    static constexpr uint32_t layerBit(int layer) { return layer >= 0 && layer < 32 ? 1u << layer : 0u; }

    // The nearest hit along the ray within maxDistance. `direction` need not be normalised.
    static bool raycast(const Vec3& origin, const Vec3& direction, float maxDistance, RaycastHit& hit,
                        uint32_t layerMask = allLayers, bool hitTriggers = false);
    static bool raycast(const Vec3& origin, const Vec3& direction, float maxDistance,
                        uint32_t layerMask = allLayers, bool hitTriggers = false);
    // Every collider along the ray, nearest first, each once.
    static std::vector<RaycastHit> raycastAll(const Vec3& origin, const Vec3& direction, float maxDistance,
                                              uint32_t layerMask = allLayers, bool hitTriggers = false);
    // Colliders whose shape overlaps the sphere.
    static std::vector<Collider*> overlapSphere(const Vec3& center, float radius,
                                                uint32_t layerMask = allLayers, bool hitTriggers = false);

    // Moves COLLIDER's shape (a convex one: box, sphere or capsule) from where it stands, shifted by
    // `shift`, along `motion`: the first solid collider on `layerMask` it would run into, with the
    // distance it can go. Faces it moves away from or along are no obstacle, so a shape already
    // touching something can still leave it. Its own body's colliders and triggers never count;
    // other bodies only when `hitBodies`. The collider need not be in the world: a disabled one
    // is swept as a shape.
    static bool sweep(const Collider& collider, const Vec3& motion, RaycastHit& hit,
                      uint32_t layerMask = allLayers, bool hitBodies = true, const Vec3& shift = Vec3(0.f));
    // The solid colliders on `layerMask` that COLLIDER's shape overlaps where it stands now, each once
    // with its deepest overlap; its own body's colliders and triggers never count. A disabled
    // collider is tested as a shape.
    static std::vector<Penetration> penetrations(const Collider& collider, uint32_t layerMask = allLayers);
    // The same as if the collider's entity stood at `world` (a trial move or turn).
    static std::vector<Penetration> penetrations(const Collider& collider, const Mat4& world,
                                                 uint32_t layerMask = allLayers);

    static Vec3 gravity();
    static void setGravity(const Vec3& g);
};

} // namespace gallop
