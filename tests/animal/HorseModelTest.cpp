// The built horse: named tack pieces that show and hide all their parts, the seat wired to the
// mount, and a rider who sits on it at the saddle.
#include "animal/HorseModel.h"

#include <thread>

#include "AnimalFixture.h"
#include "animal/GaitClips.h"
#include "animal/HorseFactory.h"
#include "animal/HorseLayout.h"
#include "animal/MMount.h"
#include "animal/MRider.h"
#include "animal/TackPiece.h"
#include "engine/anim/Animator.h"
#include "engine/render/MeshRenderer.h"

namespace gallop::test {

// Builds dressed horses through the production factory calls, steps the world at least one frame,
// then judges them from outside by counting renderers, comparing transforms or asking the animator
// which states it has. Visibility is measured as a difference between counts on the same horse, so
// the tests do not depend on how many meshes a model has. The copy tests repeat a measurement on
// the source horse after changing the copy, which catches references that still point into the
// source.
class HorseModelTest : public AnimalTest {
protected:
    // Locomotion goes on before the model, and the rider is made last because it is handed the
    // finished horse. The build scope closes on return, so callers must still run a frame before
    // they check anything.
    Entity* horse(bool tackShown) {
        BuildScope scope;
        Entity* h = Entity::create("Horse");
        HorseFactory::addLocomotion(*h);
        HorseModel::addTo(*h, {"dun", {0.8f, 0.2f, 0.2f}, 1.6f, tackShown});
        rider = HorseModel::makeRider("Rider", {}, h);
        return h;
    }
    // Counts renderers that would be drawn now, so a part under an inactive parent drops out of
    // the total.
    static int visibleMeshes(Entity& e) {
        int n = 0;
        for (MeshRenderer* r : e.getComponentsInChildren<MeshRenderer>())
            n += r->isActiveAndEnabled() ? 1 : 0;
        return n;
    }
    // Null until horse() runs, and replaced by each call, so it belongs to the horse built last.
    MRider* rider = nullptr;
};

TEST_F(HorseModelTest, TackPiecesShowAndHideAllTheirParts) {
    Entity* h = horse(true);
    run(1.f / 60);
    for (const char* name :
         {HorseLayout::kSaddle, HorseLayout::kSaddleCloth, HorseLayout::kBridle, HorseLayout::kLegWraps}) {
        Entity* piece = h->find(std::string("Model/Tack/") + name);
        ASSERT_NE(piece, nullptr) << name;
        ASSERT_NE(piece->getComponent<TackPiece>(), nullptr) << name;
        // Taken afresh for each piece. The previous piece is shown again by then, so each
        // comparison covers one piece alone.
        int before = visibleMeshes(*h);
        piece->setActive(false);
        int hidden = visibleMeshes(*h);
        EXPECT_LT(hidden, before) << name;
        piece->setActive(true);
        EXPECT_EQ(visibleMeshes(*h), before) << name;
    }
    // The wraps sit on all four legs, under one piece.
    EXPECT_EQ(h->find("Model/Tack/LegWraps")->getComponent<TackPiece>()->parts.size(), 4u);
}

TEST_F(HorseModelTest, HiddenTackStaysHiddenUntilShownAndSurvivesTheHorseBeingHidden) {
    Entity* h = horse(false);
    run(1.f / 60);
    int bare = visibleMeshes(*h);
    Entity* saddle = h->find("Model/Tack/Saddle");
    // Built with tack not shown, the saddle still exists in the hierarchy but its own active flag
    // is off, which is why find() must return it here.
    EXPECT_FALSE(saddle->activeSelf());
    saddle->setActive(true);
    int saddled = visibleMeshes(*h);
    EXPECT_GT(saddled, bare);
    // Hiding the whole horse and showing it again brings back what it wore, no more.
    h->setActive(false);
    h->setActive(true);
    EXPECT_EQ(visibleMeshes(*h), saddled);
}

TEST_F(HorseModelTest, RiderSitsInTheSaddleOfTheHorseItWasGiven) {
    Entity* h = horse(true);
    run(1.f / 60);
    ASSERT_TRUE(rider->isRiding());
    Entity* seat = h->find("Model/Body/MountPoint");
    ASSERT_NE(seat, nullptr);
    // Compares addresses, so the rider must hang from this very mount point and not merely sit
    // near it.
    EXPECT_EQ(rider->transform().parent(), &seat->transform());
    // The horse is 1.6 m high, so the rider's origin must lie between 1.52 and 1.68 m, within five
    // percent of that height.
    EXPECT_NEAR(rider->transform().position().y, 1.6f, 0.08f);
}

TEST_F(HorseModelTest, ASpawnedCopyWearsAndSeatsOnItsOwnModel) {
    Entity* original = horse(true);
    run(1.f / 60);
    Entity* copy = spawn(*original, Vec3(10.f, 0.f, 0.f), Quat(1.f, 0.f, 0.f, 0.f));
    run(1.f / 60);
    int originalMeshes = visibleMeshes(*original);
    // Goes through the component's own list of parts rather than the entity's active flag. If the
    // copied list still named the original's parts, the count on the next line would fall.
    copy->find("Model/Tack/Saddle")->getComponent<TackPiece>()->show(false);
    EXPECT_EQ(visibleMeshes(*original), originalMeshes) << "hiding the copy's saddle hid the original's";
    EXPECT_LT(visibleMeshes(*copy), originalMeshes);
    auto* mount = copy->getComponent<MMount>();
    EXPECT_EQ(&mount->seat(), &copy->find("Model/Body/MountPoint")->transform());
    // The original had been given a rider before it was copied, yet the copy's mount must report
    // an empty seat.
    EXPECT_FALSE(mount->occupied());
}

TEST_F(HorseModelTest, AHiddenHorseIsMeshedWhenFirstShownAndACopyMeshesItself) {
    // Passes true so that renderers on a switched-off horse are counted too; a renderer counts
    // only once its mesh has indices.
    auto meshed = [](Entity& e) {
        int n = 0;
        for (MeshRenderer* r : e.getComponentsInChildren<MeshRenderer>(true))
            n += r->mesh && r->mesh->indexCount() > 0 ? 1 : 0;
        return n;
    };
    Entity* hidden = nullptr;
    {
        BuildScope scope;
        hidden = Entity::create("Hidden");
        HorseModel::addTo(*hidden, {"dun", {0.8f, 0.2f, 0.2f}, 1.6f, true});
        // Switched off inside the build scope, before any frame has run, so this horse has never
        // been on show.
        hidden->setActive(false);
    }
    run(1.f / 60);
    const int all = int(hidden->getComponentsInChildren<MeshRenderer>(true).size());
    // Without this floor, a model with no renderers would satisfy the equalities below as zero
    // equals zero.
    ASSERT_GT(all, 10);
    EXPECT_EQ(meshed(*hidden), 0) << "a horse nobody has seen holds no vertices";
    Entity* copy = spawn(*hidden, Vec3(10.f, 0.f, 0.f), Quat(1.f, 0.f, 0.f, 0.f));
    copy->setActive(true);
    run(1.f / 60);
    EXPECT_EQ(meshed(*copy), all) << "the copy is drawn whole";
    // Checked before the original is shown, since after that its own meshes would hide a leak from
    // the copy.
    EXPECT_EQ(meshed(*hidden), 0) << "meshing the copy reached into the original";
    hidden->setActive(true);
    run(1.f / 60);
    EXPECT_EQ(meshed(*hidden), all);
}

TEST_F(HorseModelTest, GaitsMadeOnALoadingWorkerServeHorsesBuiltMeanwhileAndAfter) {
    // Sizes no other horse of this program has, so the worker makes them, not a cache.
    const float sizes[] = {1.31f, 1.33f, 1.35f};
    // Captures sizes by reference, so the array must outlive the thread. No fatal assertion may
    // come before the join, because leaving the test with a joinable thread would terminate the
    // program.
    std::thread worker([&] {
        for (float s : sizes) HorseModel::prepare({"dun", {0.8f, 0.2f, 0.2f}, s, true});
    });
    std::vector<Entity*> horses;
    {
        BuildScope scope;
        // 1.31 is also on the worker's list, so both threads may want the same gaits at once,
        // while 1.32 and 1.34 are made only on this thread.
        for (float s : {1.32f, 1.34f, 1.31f}) {
            Entity* h = Entity::create("Horse");
            HorseFactory::addLocomotion(*h);
            HorseModel::addTo(*h, {"dun", {0.8f, 0.2f, 0.2f}, s, true});
            horses.push_back(h);
        }
    }
    worker.join();
    {
        BuildScope scope;
        // The worker has finished, so these three horses use sizes it has already prepared. With
        // the three above, six horses are checked.
        for (float s : sizes) {
            Entity* h = Entity::create("Horse");
            HorseFactory::addLocomotion(*h);
            HorseModel::addTo(*h, {"dun", {0.8f, 0.2f, 0.2f}, s, true});
            horses.push_back(h);
        }
    }
    run(1.f / 60);
    for (Entity* h : horses) {
        auto* animator = h->getComponentInChildren<Animator>();
        ASSERT_NE(animator, nullptr);
        // Walks the gaits by number up to and including Gallop. The jump is not in that range and
        // is checked by itself.
        for (int g = 0; g <= int(HorseGait::Gallop); ++g)
            EXPECT_TRUE(animator->hasState(GaitClips::stateName(HorseGait(g))))
                << GaitClips::stateName(HorseGait(g));
        EXPECT_TRUE(animator->hasState(GaitClips::kJump));
    }
}

} // namespace gallop::test
