// Keeps the ride camera out of the scenery: after SmoothFollow has placed it, brings it in along its
// own line towards the horse to just short of a grandstand, rail or tree in the way, and lets it ease
// back out once the view is clear. It moves the camera level and keeps its heading, so the follow,
// which reads both back next step, carries on as if nothing had been in the way.
//
// Under something over the horse (a starting gate's roof) it ducks instead, as low as it must to
// see the horse under its edge, and rises again with the follow as the horse comes out.
//
// Horses, hurdles (frames and poles alike: the camera passes them at every jump), anything with a
// body and triggers never hold the camera off; only static colliders on `layerMask` do, and the
// trigger volumes of markers on `markerMask` (a checkpoint's column), which horses ride into but
// the camera must not. Wherever it ends up, the camera itself (a ball the size of its near plane)
// is never inside any of them, hurdles included: out from under a roof it has come into, over a
// low one, or else nearer the horse.
#pragma once

#include <cstdint>

#include "animal/HorseFactory.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/physics/Physics.h"

namespace gallop::game {

class CameraClearance : public Component {
    GALLOP_COMPONENT(CameraClearance)
public:
    // Markers' trigger volumes sit on this layer.
    static constexpr int kMarkerLayer = 11;

    uint32_t layerMask = Physics::allLayers & ~Physics::layerBit(HorseFactory::kAnimalLayer);
    uint32_t markerMask = Physics::layerBit(kMarkerLayer);
    float radius = 0.35f;     // of the ball that holds the near plane
    float margin = 0.4f;      // kept between the camera and the face it would pass through, level
    float minDistance = 1.5f; // never nearer the focus than this, level
    float returnTime = 0.45f; // seconds to ease back out to the follow's distance

    // How far behind the focus the camera was last shown, along the follow's line, level.
    float shownDistance() const { return distance_; }
    bool pulledIn() const { return pulled_; }

    void onDisable() override;
    void onLateUpdate() override;

private:
    // The farthest level distance behind `focus`, up to `reach`, from which the camera at FROM's
    // height sees it.
    float clearDistance(const Vec3& focus, const Vec3& from, const Vec3& ahead, float reach) const;
    // AT's height, or the height at AT's place from which the camera sees FOCUS under the edge of
    // something over the horse that hides it from AT.
    float duckedHeight(const Vec3& focus, const Vec3& at) const;
    bool blocked(const Vec3& from, const Vec3& to, RaycastHit& hit) const;
    // Whether the camera's ball at AT is inside scenery or a marker.
    bool inside(const Vec3& at) const;
    // AT, or the nearest place to it the camera's ball is clear, still looking at FOCUS.
    Vec3 keepOut(const Vec3& at, const Vec3& focus) const;
    void show(const Vec3& at, const Vec3& focus, float yaw);
    void release();

    // Where the follow last put the camera: a frame without a fixed step leaves the camera where
    // this component moved it, and that must not be taken for the follow's choice.
    Vec3 followPosition_{0.f};
    Quat followRotation_{1.f, 0.f, 0.f, 0.f};
    Vec3 shown_{0.f};
    float distance_ = 0.f;
    float speed_ = 0.f;
    bool pulled_ = false;
};

} // namespace gallop::game
