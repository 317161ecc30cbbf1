// The low setting's contact shadow: it lies on the ground under the horse whatever the horse does,
// turned along it, fainter and wider while the horse is in the air, and it is not drawn at the
// settings that have a shadow map.
#include <gtest/gtest.h>

#include <cmath>

#include "content/prefabs/ContactShadow.h"
#include "engine/core/Entity.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Graphics.h"
#include "engine/render/MeshRenderer.h"

namespace gallop::content {
namespace {

class ContactShadowTest : public ::testing::Test {
protected:
    void SetUp() override {
        World::reset();
        was_ = Graphics::quality();
        Graphics::setQuality(0);
        BuildScope scope;
        // A slab whose top is 0.5 m up, and a horse standing on it heading east.
        Entity* ground = Entity::create("Ground");
        ground->transform().setPosition({0.f, 0.f, 0.f});
        ground->addComponent<BoxCollider>()->size = {40.f, 1.f, 40.f};
        horse = Entity::create("Horse");
        horse->transform().setPosition({2.f, 0.5f, -3.f});
        horse->transform().setEuler({0.f, 90.f, 0.f});
        shadow = ContactShadow::addTo(*horse, 1.6f);
    }
    void TearDown() override {
        Graphics::setQuality(was_);
        World::reset();
    }
    static void frames(int n) {
        for (int i = 0; i < n; ++i) World::get().frame(0.02f);
    }
    MeshRenderer* drawn() const {
        Entity* p = horse->find("ContactShadow");
        return p ? p->getComponent<MeshRenderer>() : nullptr;
    }
    Entity* horse = nullptr;
    ContactShadow* shadow = nullptr;
    int was_ = 0;
};

TEST_F(ContactShadowTest, LiesOnTheGroundUnderTheHorseAndStaysThereThroughAJump) {
    frames(2);
    MeshRenderer* r = drawn();
    ASSERT_NE(r, nullptr);
    EXPECT_TRUE(r->isActiveAndEnabled());
    const Transform& patch = r->transform();
    EXPECT_NEAR(patch.position().x, 2.f, 1e-3f);
    EXPECT_NEAR(patch.position().z, -3.f, 1e-3f);
    EXPECT_NEAR(patch.position().y, 0.52f, 1e-3f) << "just over the ground";
    EXPECT_NEAR(std::abs(glm::dot(patch.forward(), Vec3(1.f, 0.f, 0.f))), 1.f, 1e-3f) << "along the horse";
    const float standing = r->material->colour.a;
    const Vec3 size = patch.lossyScale();

    horse->transform().setPosition({4.f, 1.7f, -3.f}); // over a fence
    frames(1);
    EXPECT_NEAR(patch.position().y, 0.52f, 1e-3f) << "left on the ground";
    EXPECT_NEAR(patch.position().x, 4.f, 1e-3f);
    EXPECT_LT(r->material->colour.a, standing) << "fainter";
    EXPECT_GT(patch.lossyScale().x, size.x) << "wider";
}

TEST_F(ContactShadowTest, IsNotDrawnWhereAShadowMapIs) {
    for (int q : {1, 2, 0}) {
        Graphics::setQuality(q);
        frames(1);
        ASSERT_NE(drawn(), nullptr);
        EXPECT_EQ(drawn()->isActiveAndEnabled(), Graphics::shadowMapSize() == 0) << "quality " << q;
    }
    horse->setActive(false);
    frames(1);
    EXPECT_FALSE(drawn()->isActiveAndEnabled()) << "a hidden horse casts none";
}

} // namespace
} // namespace gallop::content
