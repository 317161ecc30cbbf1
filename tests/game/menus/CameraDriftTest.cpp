// The showroom camera's drift: it opens on the placed view, keeps the horse in the middle of the
// picture, and moves slowly and within a small range, so it reads as a living shot and never as a
// camera that wanders off.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Entity.h"
#include "game/menus/CameraDrift.h"
#include "tests/game/menus/MenusFixture.h"

namespace gallop::game::test {
namespace {

const Vec3 kPlaced{-2.9f, 1.55f, -5.6f};
const Vec3 kTarget{-1.7f, 1.05f, 0.f};

class CameraDriftTest : public MenusTest {};

TEST_F(CameraDriftTest, OpensOnThePlacedViewThenSwaysSlowlyAndNarrowlyWhileLookingAtTheHorse) {
    Entity* cam = nullptr;
    CameraDrift* drift = nullptr;
    {
        BuildScope scope;
        cam = Entity::create("Main Camera");
        cam->transform().setPosition(kPlaced);
        cam->transform().lookAt(kTarget);
        drift = cam->addComponent<CameraDrift>();
        drift->target = kTarget;
    }
    frames(1);
    EXPECT_LT(glm::distance(cam->transform().position(), kPlaced), 0.01f)
        << "the first frame is the placed view";

    const float placedDistance = glm::distance(kPlaced, kTarget);
    Vec3 last = cam->transform().position();
    float farthest = 0.f, fastest = 0.f, worstAim = 0.f;
    for (int i = 0; i < 1500; ++i) { // 30 s
        frames(1);
        const Vec3 at = cam->transform().position();
        farthest = std::max(farthest, glm::distance(at, kPlaced));
        fastest = std::max(fastest, glm::distance(at, last) / 0.02f);
        last = at;
        const Vec3 toTarget = glm::normalize(kTarget - at);
        worstAim = std::max(worstAim,
                            std::acos(std::clamp(glm::dot(toTarget, cam->transform().forward()), -1.f, 1.f)));
        const float d = glm::distance(at, kTarget);
        ASSERT_NEAR(d / placedDistance, 1.f, 0.05f) << "the camera keeps its distance from the horse";
    }
    EXPECT_GT(farthest, 0.15f) << "over half a minute the camera visibly drifts";
    EXPECT_LT(farthest, 0.8f) << "the drift stays a small move round the placed view";
    EXPECT_LT(fastest, 0.12f) << "metres a second: a slow drift, never a pan";
    EXPECT_LT(worstAim * kRad2Deg, 0.5f) << "the horse stays in the middle of the picture";
}

} // namespace
} // namespace gallop::game::test
