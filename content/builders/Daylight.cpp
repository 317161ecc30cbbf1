/*
 * Fills the shared render settings from fixed colours and the caller's distances, and makes the
 * sun and camera entities, which go back to the caller.
 */
#include "content/builders/Daylight.h"

#include "engine/core/Entity.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/RenderSettings.h"

namespace gallop::content {

// The settings are shared, so a second call overwrites them, but it also creates a second sun.
Entity* applyDaylight(const Daylight& d) {
    RenderSettings& rs = RenderSettings::get();
    rs.skyZenith = {0.22f, 0.46f, 0.86f};
    rs.skyHorizon = {0.84f, 0.89f, 0.93f};
    rs.skyGround = {0.6f, 0.6f, 0.5f};
    rs.ambientSky = {0.62f, 0.72f, 0.9f};
    rs.ambientGround = {0.56f, 0.5f, 0.38f};
    rs.fogStart = d.fogStart;
    rs.fogEnd = d.fogEnd;
    rs.shadowDistance = d.shadowDistance;
    Entity* sun = Entity::create("Sun");
    sun->transform().setEuler(d.sunEuler);
    auto* light = sun->addComponent<Light>();
    light->colour = {1.f, 0.94f, 0.82f};
    light->intensity = 1.1f;
    return sun;
}

Entity* firstCamera(const Vec3& at, const Vec3& target, float farClip) {
    Entity* cam = Entity::create("Main Camera");
    cam->setTag("MainCamera");
    auto* c = cam->addComponent<Camera>();
    c->fieldOfView = 55.f;
    c->farClip = farClip;
    // Position comes before lookAt, since the direction to the target is worked out from where the
    // camera stands.
    cam->transform().setPosition(at);
    cam->transform().lookAt(target);
    return cam;
}

} // namespace gallop::content
