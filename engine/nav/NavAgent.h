// Walks its entity over the navigation mesh to a destination, steering round obstacles and other
// agents (a Detour crowd agent). With updatePosition off it only plans: a controller reads
// desiredVelocity, moves the body itself, and the agent follows the entity's position.
#pragma once

#include <limits>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace gallop {

class NavAgent : public Component {
    GALLOP_COMPONENT(NavAgent)
public:
    NavAgent() = default;
    NavAgent(const NavAgent& other);

    float speed = 3.5f;         // metres per second at best
    float acceleration = 8.f;   // metres per second squared
    float angularSpeed = 120.f; // degrees per second, when turning the entity
    float radius = 0.5f;
    float height = 2.f;
    float baseOffset = 0.f;       // entity height above the mesh surface
    float stoppingDistance = 0.f; // stop this far from the destination
    bool updatePosition = true;
    bool updateRotation = true;
    // The agent counts as stuck after this many seconds without getting closer by progressStep,
    // and then plans again.
    float stuckSeconds = 2.f;
    float progressStep = 0.5f;

    // Plans a path (pathPending until the crowd has done it). False when the point is off the mesh.
    bool setDestination(const Vec3& target);
    const Vec3& destination() const { return destination_; }
    void resetPath();

    // Distance along the path to the destination; infinity while unknown or without a path.
    float remainingDistance() const;
    bool pathPending() const;
    bool hasPath() const;
    // Within stoppingDistance of the destination (or within the agent's radius, if that is larger).
    bool hasArrived() const;
    // Made no progress for stuckSeconds; cleared once it moves on. replans counts the retries.
    bool isStuck() const { return stuck_; }
    int replans() const { return replans_; }

    bool isStopped() const { return stopped_; }
    void setStopped(bool stopped);
    // Moves the agent (and, with updatePosition, the entity) to a point on the mesh at once.
    bool warp(const Vec3& position);

    bool isOnNavMesh() const;
    Vec3 velocity() const;
    Vec3 desiredVelocity() const;
    Vec3 nextPosition() const;
    std::vector<Vec3> pathCorners() const;

    void onEnable() override;
    void onDisable() override;

    // Called by the crowd and by Navigation.
    void beforeCrowdUpdate(float dt);
    void afterCrowdUpdate(float dt);
    void onJoinedCrowd();
    int crowdIndex() const { return crowdIndex_; }
    void setCrowdIndex(int index) { crowdIndex_ = index; }

private:
    struct Params {
        float speed, acceleration, radius, height;
        bool stopped;
        bool operator==(const Params&) const = default;
    };
    Params params() const { return {speed, acceleration, radius, height, stopped_}; }
    bool requestTarget();
    void turnTowards(const Vec3& direction, float dt);

    Vec3 destination_{0.f};
    bool hasDestination_ = false;
    bool stopped_ = false;
    bool stuck_ = false;
    int replans_ = 0;
    float bestRemaining_ = std::numeric_limits<float>::infinity();
    float sinceProgress_ = 0.f;
    float remaining_ = std::numeric_limits<float>::infinity();
    bool arrived_ = false;
    Params pushed_{};
    int crowdIndex_ = -1;
};

} // namespace gallop
