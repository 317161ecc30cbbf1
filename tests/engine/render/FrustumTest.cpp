/*
 * Checks the camera's mathematics without opening a window. A table of boxes is tested against a
 * Frustum built from projection times view, then worldToScreen and screenRay are checked against
 * each other, and last the choice made by Camera::main(). Cameras live in the one shared World, so
 * each test starts and ends with a reset; a camera left behind could be picked as the main one.
 */
#include <gtest/gtest.h>

#include "engine/core/Entity.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Frustum.h"

using namespace gallop;

namespace {

struct CullCase {
    const char* what;
    Bounds box;
    bool visible;
};

class FrustumCulling : public testing::TestWithParam<CullCase> {
protected:
    void SetUp() override { World::reset(); }
    void TearDown() override { World::reset(); }
};

TEST_P(FrustumCulling, CameraAtTheOriginLookingAlongZ) {
    Entity* e = Entity::create("cam");
    auto* cam = e->addComponent<Camera>();
    cam->fieldOfView = 60.f;
    cam->nearClip = 0.5f;
    cam->farClip = 100.f;
    // The view is applied first and the projection second, so the planes come out in world space,
    // where the boxes are given.
    const Frustum f(cam->projection(16.f / 9.f) * cam->view());
    EXPECT_EQ(f.intersects(GetParam().box), GetParam().visible) << GetParam().what;
}

// The far plane is at 100: a box at 120 with half-size 5 starts at 115 and is culled, while one at
// 99 spans 94 to 104 and stays. The box round the camera has no corner in view, so a test of
// corners alone would wrongly cull it.
INSTANTIATE_TEST_SUITE_P(
    Table, FrustumCulling,
    testing::Values(CullCase{"ahead", Bounds::fromCenterExtents({0, 0, 10}, Vec3(1)), true},
                    CullCase{"behind", Bounds::fromCenterExtents({0, 0, -10}, Vec3(1)), false},
                    CullCase{"beyond the far plane", Bounds::fromCenterExtents({0, 0, 120}, Vec3(5)), false},
                    CullCase{"across the far plane", Bounds::fromCenterExtents({0, 0, 99}, Vec3(5)), true},
                    CullCase{"far out to the right", Bounds::fromCenterExtents({40, 0, 10}, Vec3(1)), false},
                    CullCase{"far out to the left", Bounds::fromCenterExtents({-40, 0, 10}, Vec3(1)), false},
                    CullCase{"overhead", Bounds::fromCenterExtents({0, 30, 10}, Vec3(1)), false},
                    CullCase{"straddling the left edge", Bounds::fromCenterExtents({-18, 0, 20}, Vec3(6)),
                             true},
                    CullCase{"round the camera", Bounds::fromCenterExtents({0, 0, 0}, Vec3(50)), true},
                    CullCase{"empty bounds", Bounds{}, false}));

TEST(CameraView, ThingsToTheRightOfTheCameraShowOnTheRight) {
    // The world keeps +X to the right of +Z forward; the picture must agree, or steering right
    // would turn the horse left on screen.
    World::reset();
    Entity* e = Entity::create("cam");
    auto* cam = e->addComponent<Camera>();
    e->transform().setPosition({0, 2, 0});
    e->transform().setEuler({0, 90, 0}); // now facing +X, so its right is -Z
    const Vec3 right = cam->worldToScreen(e->transform().position() + e->transform().forward() * 10.f +
                                              e->transform().right() * 2.f,
                                          1280, 720);
    const Vec3 up = cam->worldToScreen(
        e->transform().position() + e->transform().forward() * 10.f + Vec3(0, 2, 0), 1280, 720);
    EXPECT_GT(right.x, 640.f);
    EXPECT_NEAR(right.y, 360.f, 1e-2f);
    // z is the depth along the view direction, 10, and not the distance to the point, which is
    // about 10.2.
    EXPECT_NEAR(right.z, 10.f, 1e-3f);
    // Screen y grows downwards, so a point above the camera's height lands below 360 in value.
    EXPECT_LT(up.y, 360.f);
    EXPECT_LT(cam->worldToScreen({-50, 2, 0}, 1280, 720).z, 0.f); // behind
    Vec3 origin, dir;
    // The way back: a ray through the pixel just computed must head for the same world point.
    cam->screenRay({right.x, right.y}, 1280, 720, origin, dir);
    EXPECT_NEAR(glm::dot(dir, glm::normalize(e->transform().forward() * 10.f + e->transform().right() * 2.f)),
                1.f, 1e-4f);
    World::reset();
}

TEST(CameraView, MainCameraPrefersTheTaggedOne) {
    World::reset();
    // The untagged camera is made first, so picking by order of creation would fail here.
    Entity::create("first")->addComponent<Camera>();
    Entity* tagged = Entity::create("main");
    tagged->setTag("MainCamera");
    auto* want = tagged->addComponent<Camera>();
    EXPECT_EQ(Camera::main(), want);
    tagged->setActive(false);
    // An inactive tagged camera is passed over and the untagged one serves, rather than none.
    EXPECT_NE(Camera::main(), want);
    EXPECT_NE(Camera::main(), nullptr);
    World::reset();
}

} // namespace
