// Trigger hooks: enter and exit once per pass, stays in between, and a fair exit when one side
// leaves the world while inside.
#include "tests/engine/physics/PhysicsFixture.h"

namespace gallop::test {
namespace {

class TriggerTest : public PhysicsTest {
protected:
    // A gate 2 m deep at the origin and a body 6 m before it, moving through along +Z.
    void SetUp() override {
        PhysicsTest::SetUp();
        BuildScope scope;
        gate = box("Gate", {0, 1, 0}, {4, 2, 2}, true);
        gateLog = gate->addComponent<ContactLog>();
    }
    Entity* gate = nullptr;
    ContactLog* gateLog = nullptr;
};

struct Mover {
    const char* name;
    bool kinematic;
};

class TriggerPassTest : public TriggerTest, public ::testing::WithParamInterface<Mover> {};

TEST_P(TriggerPassTest, EnterAndExitOncePerPassWithStaysBetween) {
    Entity* horse = capsuleBody("Horse", {0, 1, -6}, GetParam().kinematic);
    auto* horseLog = horse->addComponent<ContactLog>();
    auto* rb = horse->getComponent<RigidBody>();
    const float speed = 5.f; // 0.1 m a step: about 30 steps inside a 2 m gate with a 0.8 m body
    for (int i = 0; i < 150; ++i) {
        if (GetParam().kinematic)
            horse->transform().translate({0, 0, speed * Time::fixedStep});
        else
            rb->setVelocity({0, 0, speed});
        step();
    }
    ASSERT_GT(horse->transform().position().z, 6.f) << "the body should have passed the gate";
    for (ContactLog* log : {gateLog, horseLog}) {
        EXPECT_EQ(log->count("trigger enter"), 1);
        EXPECT_EQ(log->count("trigger exit"), 1);
        EXPECT_GE(log->count("trigger stay"), 20);
        EXPECT_LE(log->count("trigger stay"), 35);
        EXPECT_EQ(log->entries.front().what, "trigger enter");
        EXPECT_EQ(log->entries.back().what, "trigger exit");
        EXPECT_EQ(log->count("collision enter"), 0) << "a trigger never reports as a solid contact";
    }
    EXPECT_EQ(gateLog->entries.front().other, "Horse");
    EXPECT_EQ(horseLog->entries.front().other, "Gate");
}

INSTANTIATE_TEST_SUITE_P(Movers, TriggerPassTest,
                         ::testing::Values(Mover{"kinematic", true}, Mover{"dynamic", false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TriggerTest, ColliderOnAChildReportsToItsOwnEntityAndToTheBodyEntity) {
    Entity* horse;
    Entity* chest;
    {
        BuildScope scope;
        horse = Entity::create("Horse");
        horse->transform().setPosition({0, 1, -5});
        auto* rb = horse->addComponent<RigidBody>();
        rb->isKinematic = true;
        chest = Entity::create("Chest", horse);
        chest->transform().setLocalPosition({0, 0, 1});
        chest->addComponent<SphereCollider>()->radius = 0.3f;
    }
    auto* horseLog = horse->addComponent<ContactLog>();
    auto* chestLog = chest->addComponent<ContactLog>();
    step();
    horse->transform().setPosition({0, 1, -1}); // the chest sphere now sits inside the gate
    step();
    EXPECT_EQ(horseLog->count("trigger enter"), 1);
    EXPECT_EQ(chestLog->count("trigger enter"), 1);
    EXPECT_EQ(gateLog->count("trigger enter"), 1);
    EXPECT_EQ(gateLog->entries.front().other, "Chest") << "the gate hears of the collider, not the body";
}

TEST_F(TriggerTest, EachColliderOfABodyEntersOnItsOwn) {
    // Two parts of one horse crossing a gate: two enters, one per part, told apart by name.
    Entity* horse;
    {
        BuildScope scope;
        horse = Entity::create("Horse");
        horse->transform().setPosition({0, 1, -5});
        auto* rb = horse->addComponent<RigidBody>();
        rb->useGravity = false;
        rb->setFreezeRotation(true);
        for (const char* part : {"Chest", "Croup"}) {
            Entity* e = Entity::create(part, horse);
            e->transform().setLocalPosition({0, 0, part[1] == 'h' ? 0.8f : -0.8f});
            e->addComponent<SphereCollider>()->radius = 0.4f;
        }
    }
    auto* horseLog = horse->addComponent<ContactLog>();
    for (int i = 0; i < 120; ++i) {
        horse->getComponent<RigidBody>()->setVelocity({0, 0, 5});
        step();
    }
    ASSERT_GT(horse->transform().position().z, 5.f);
    EXPECT_EQ(gateLog->count("trigger enter"), 2);
    EXPECT_EQ(gateLog->count("trigger exit"), 2);
    ASSERT_GE(gateLog->entries.size(), 2u);
    EXPECT_EQ(gateLog->entries[0].other, "Chest") << "the front part is in first";
    EXPECT_EQ(gateLog->first("trigger exit")->other, "Chest") << "and out first";
    EXPECT_EQ(horseLog->count("trigger enter"), 2) << "the body's entity hears of both parts";
}

// Leaving the world while inside: the survivor gets its exit at once, the leaver hears nothing more.
enum class Leave { DeactivateBody, DestroyBody, DisableBodyCollider, DeactivateGate };

class TriggerLeaveTest : public TriggerTest, public ::testing::WithParamInterface<Leave> {};

TEST_P(TriggerLeaveTest, SurvivorGetsOneExit) {
    Entity* horse = capsuleBody("Horse", {0, 1, 0}, true);
    auto* horseLog = horse->addComponent<ContactLog>();
    step(3);
    ASSERT_EQ(gateLog->count("trigger enter"), 1);
    ASSERT_EQ(horseLog->count("trigger enter"), 1);
    size_t horseBefore = horseLog->entries.size();

    switch (GetParam()) {
    case Leave::DeactivateBody:
        horse->setActive(false);
        break;
    case Leave::DestroyBody:
        destroy(horse);
        break;
    case Leave::DisableBodyCollider:
        horse->getComponent<CapsuleCollider>()->setEnabled(false);
        break;
    case Leave::DeactivateGate:
        gate->setActive(false);
        break;
    }
    step(3);

    bool gateLeft = GetParam() == Leave::DeactivateGate;
    ContactLog* survivor = gateLeft ? horseLog : gateLog;
    EXPECT_EQ(survivor->count("trigger exit"), 1);
    EXPECT_EQ(survivor->entries.back().what, "trigger exit");
    if (gateLeft) {
        EXPECT_EQ(gateLog->count("trigger exit"), 0);
    } else if (GetParam() != Leave::DestroyBody) {
        EXPECT_EQ(horseLog->entries.size(), horseBefore) << "a deactivated side gets no further hooks";
    }
}

std::string leaveName(const ::testing::TestParamInfo<Leave>& info) {
    static const char* const names[] = {"DeactivateBody", "DestroyBody", "DisableBodyCollider",
                                        "DeactivateGate"};
    return names[int(info.param)];
}

INSTANTIATE_TEST_SUITE_P(Ways, TriggerLeaveTest,
                         ::testing::Values(Leave::DeactivateBody, Leave::DestroyBody,
                                           Leave::DisableBodyCollider, Leave::DeactivateGate),
                         leaveName);

TEST_F(TriggerTest, ReactivatedInsideEntersAgain) {
    Entity* horse = capsuleBody("Horse", {0, 1, 0}, true);
    step(2);
    horse->setActive(false);
    step(2);
    horse->setActive(true);
    step(2);
    EXPECT_EQ(gateLog->count("trigger enter"), 2);
    EXPECT_EQ(gateLog->count("trigger exit"), 1);
}

TEST_F(TriggerTest, ExitHookThatDestroysTheOtherSideIsSafe) {
    // A hook that tears things down while the world is handing out hooks.
    struct Killer : ContactLog {
        void onTriggerEnter(Collider& c) override {
            ContactLog::onTriggerEnter(c);
            c.entity().setActive(false);
            destroy(&c.entity());
        }
    };
    auto* killer = gate->addComponent<Killer>();
    Entity* horse = capsuleBody("Horse", {0, 1, 0}, true);
    auto* horseLog = horse->addComponent<ContactLog>();
    step(3);
    EXPECT_EQ(killer->count("trigger enter"), 1);
    EXPECT_EQ(killer->count("trigger exit"), 1);
    EXPECT_EQ(findEntity("Horse"), nullptr);
    (void)horseLog;
}

// Two overlapping gates ridden through, made in either order: the hooks of one step go out in the
// order the gates were first touched, whichever of them sits lower in memory, so a replay hears the
// same hooks in the same order.
class TriggerOrderTest : public PhysicsTest, public ::testing::WithParamInterface<bool> {};

TEST_P(TriggerOrderTest, HooksOfOneStepFollowTheOrderOfFirstTouch) {
    const bool farMadeFirst = GetParam();
    {
        BuildScope scope;
        if (farMadeFirst) box("Far", {0, 1, 1.5f}, {4, 2, 2}, true);
        box("Near", {0, 1, 0}, {4, 2, 2}, true);
        if (!farMadeFirst) box("Far", {0, 1, 1.5f}, {4, 2, 2}, true);
    }
    Entity* horse = capsuleBody("Horse", {0, 1, -4}, true);
    auto* log = horse->addComponent<ContactLog>();
    // Into Near, then on into Far while still in Near.
    for (int i = 0; i < 44; ++i) {
        horse->transform().translate({0, 0, 0.1f});
        step();
    }
    ASSERT_EQ(log->count("trigger enter"), 2);
    horse->transform().setPosition({0, 1, 40}); // out of both in one step
    step(2);
    ASSERT_EQ(log->count("trigger exit"), 2);
    std::vector<std::string> sameStep; // the stays of the last step in both, then the exits
    for (const auto& e : log->entries)
        if (e.what != "trigger enter") sameStep.push_back(e.other);
    ASSERT_GE(sameStep.size(), 4u);
    const std::vector<std::string> want{"Near", "Far", "Near", "Far"};
    EXPECT_EQ(std::vector<std::string>(sameStep.end() - 4, sameStep.end()), want);
}

INSTANTIATE_TEST_SUITE_P(MadeInEitherOrder, TriggerOrderTest, ::testing::Bool(),
                         [](const auto& info) { return std::string(info.param ? "FarFirst" : "NearFirst"); });

TEST_F(TriggerTest, MovedStaticTriggerFindsTheBodyWhereItNowIs) {
    Entity* horse = capsuleBody("Horse", {20, 1, 0}, true);
    step(2);
    EXPECT_EQ(gateLog->count("trigger enter"), 0);
    gate->transform().setPosition({20, 1, 0}); // a checkpoint jumping to a new spot
    step(2);
    EXPECT_EQ(gateLog->count("trigger enter"), 1);
    (void)horse;
}

} // namespace
} // namespace gallop::test
