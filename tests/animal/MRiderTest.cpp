// Mounting parents the rider to the horse's seat so it rides along; dismounting sets it down beside.
#include "animal/MRider.h"
#include "AnimalFixture.h"
#include "animal/MMount.h"

namespace gallop::test {

class RiderTest : public AnimalTest {
protected:
    struct Pair {
        MAnimal* horse;
        MMount* mount;
        Entity* seat;
        MRider* rider;
    };
    // The seat hangs two levels below the horse, so its place in the world follows from the whole
    // chain of parents. The rider starts as a separate root at (5, 0, 5), well away from the seat,
    // so a mount that fails to move it would show.
    static Pair make(bool mountOnStart = false) {
        BuildScope scope;
        Entity* h = Entity::create("Horse");
        auto* animal = h->addComponent<MAnimal>();
        Entity* body = Entity::create("Body", h);
        Entity* seat = Entity::create("MountPoint", body);
        seat->transform().setLocalPosition({0.f, 1.6f, 0.1f});
        auto* mount = h->addComponent<MMount>();
        mount->mountPoint = seat;
        Entity* r = Entity::create("Rider");
        r->transform().setPosition({5.f, 0.f, 5.f});
        auto* rider = r->addComponent<MRider>();
        rider->storedMount = mount;
        rider->mountOnStart = mountOnStart;
        return {animal, mount, seat, rider};
    }
};

TEST_F(RiderTest, MountParentsToTheSeatAndRidesAlong) {
    Pair p = make();
    int mounts = 0;
    p.rider->onMount.connect([&] { ++mounts; });
    ASSERT_TRUE(p.rider->mountAnimal());
    EXPECT_TRUE(p.rider->isRiding());
    EXPECT_EQ(p.mount->rider(), p.rider);
    EXPECT_EQ(p.rider->ridden(), p.horse);
    EXPECT_EQ(p.rider->transform().parent(), &p.seat->transform());
    EXPECT_EQ(p.rider->transform().localPosition(), Vec3(0.f));
    EXPECT_EQ(mounts, 1);

    p.horse->movementAxis = {0.f, 1.f};
    run(2.f);
    Vec3 seatAt = p.seat->transform().position();
    // The seat itself must have left its starting place first; with a horse that stood still, the
    // next check would pass without any riding along.
    EXPECT_GT(glm::length(seatAt - Vec3(0.f, 1.6f, 0.1f)), 1.f);
    EXPECT_LT(glm::length(p.rider->transform().position() - seatAt), 1e-4f);
}

TEST_F(RiderTest, DismountLeavesTheHorseAndStandsBesideIt) {
    Pair p = make();
    // Turning the horse first shows that the dismount side follows its heading, since a fixed
    // offset in world axes would end up elsewhere.
    p.horse->setHeading(90.f);
    ASSERT_TRUE(p.rider->mountAnimal());
    p.rider->dismountAnimal();
    EXPECT_FALSE(p.rider->isRiding());
    EXPECT_EQ(p.rider->transform().parent(), nullptr);
    EXPECT_FALSE(p.mount->occupied());
    // Facing +X, the horse's left is +Z; the rider stands on the ground there.
    Vec3 at = p.rider->transform().position();
    // Turned this way, the seat lies 0.1 along X from the horse's origin, yet the rider must stand
    // at X = 0: the spot is measured from the horse, not from the seat.
    EXPECT_NEAR(at.x, 0.f, 1e-4f);
    EXPECT_NEAR(at.y, 0.f, 1e-4f);
    EXPECT_NEAR(at.z, p.rider->dismountSide, 1e-4f);
    p.rider->dismountAnimal(); // a second time is harmless
    EXPECT_EQ(p.rider->transform().parent(), nullptr);
}

TEST_F(RiderTest, MountOnStartAndStoredMountGivenLater) {
    Pair p = make(true);
    // One frame is enough for the start-up mount, with no call to mountAnimal().
    run(1.f / 60);
    EXPECT_TRUE(p.rider->isRiding());

    // The ride set-up hands a rider the mount of another horse.
    Pair q = make();
    q.rider->storedMount = nullptr;
    // Without a stored mount the call reports false, and the refusal leaves the rider able to
    // mount once it is given one.
    EXPECT_FALSE(q.rider->mountAnimal());
    q.rider->setStoredMount(q.mount);
    EXPECT_TRUE(q.rider->mountAnimal());
}

TEST_F(RiderTest, AnOccupiedSeatTurnsASecondRiderAway) {
    Pair p = make();
    BuildScope scope;
    Entity* other = Entity::create("Other");
    auto* second = other->addComponent<MRider>();
    second->storedMount = p.mount;
    ASSERT_TRUE(p.rider->mountAnimal());
    // The refusal has to come before any reparenting, so the second rider keeps no parent. The
    // same call succeeds once the seat is free.
    EXPECT_FALSE(second->mountAnimal());
    EXPECT_EQ(other->transform().parent(), nullptr);
    p.rider->dismountAnimal();
    EXPECT_TRUE(second->mountAnimal());
}

TEST_F(RiderTest, DestroyedRiderFreesTheSeat) {
    Pair p = make();
    ASSERT_TRUE(p.rider->mountAnimal());
    // Nobody calls dismountAnimal() here, so the rider's own destruction has to release the seat.
    // It is checked one frame later, through the mount alone.
    destroy(&p.rider->entity());
    run(1.f / 60);
    EXPECT_FALSE(p.mount->occupied());
}

} // namespace gallop::test
