// Queries and settings of the physics world: ray casts, overlap tests, gravity. Layer masks are bit
// sets of Entity::layer() values (bit n selects layer n); triggers are skipped unless asked for.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/physics/RaycastHit.h"

namespace gallop {

class Collider;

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

    static Vec3 gravity();
    static void setGravity(const Vec3& g);
};

} // namespace gallop
