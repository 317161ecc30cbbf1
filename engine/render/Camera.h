// A perspective camera. The renderer draws through the main one: the active camera on an entity
// tagged "MainCamera", else the first active camera found.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace gallop {

class Camera : public Component {
    GALLOP_COMPONENT(Camera)
public:
    float fieldOfView = 60.f; // vertical, degrees
    float nearClip = 0.3f;
    float farClip = 1000.f;
    // Moves the picture across the screen without turning the camera, as a share of the screen's
    // half-width and half-height: x -0.5 shows what is straight ahead a quarter of the way in from
    // the left edge (room beside a panel), 0 in the middle.
    Vec2 lensShift{0.f};

    static Camera* main();
    void onEnable() override;
    void onDisable() override;

    Mat4 view() const;
    // The GL view matrix of a pose in the world (the sun's shadow view uses it too).
    static Mat4 viewFromPose(const Vec3& eye, const Quat& rotation);
    Mat4 projection(float aspect) const;
    // A world point on a screen of the given size: x, y in pixels from the top left, z the
    // distance in front of the camera (negative behind it).
    Vec3 worldToScreen(const Vec3& world, float width, float height) const;
    // The ray from the camera through a screen pixel (origin top left): origin and unit direction.
    void screenRay(Vec2 pixel, float width, float height, Vec3& origin, Vec3& direction) const;
};

} // namespace gallop
