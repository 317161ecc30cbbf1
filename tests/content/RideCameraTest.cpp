// The ride camera in the real scenes: out of the starting gate at the gallop, the camera neither
// goes into the gate's roof or frame nor looks at the horse through them; in free roam, ridden at
// the checkpoint again and again, it never goes into the checkpoint's column. Once a ride has
// ended, the orbit keeps the horse in the middle of the picture.
#include <cmath>
#include <sstream>

#include "animal/HorseFactory.h"
#include "animal/MAnimal.h"
#include "content/bot/CourseRider.h"
#include "content/builders/ArenaBuilder.h"
#include "content/builders/RideHudNames.h"
#include "engine/core/Entity.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Rect.h"
#include "game/progress/Progress.h"
#include "game/progress/ProgressKeys.h"
#include "game/ride/Hurdle.h"
#include "game/ride/RandomCheckPoints.h"
#include "game/ride/RideEnd.h"
#include "game/riding/CameraClearance.h"
#include "game/riding/CameraTarget.h"
#include "game/riding/HorseSteering.h"
#include "game/riding/SmoothFollow.h"
#include "tests/content/PlayFixture.h"

namespace gallop::test {
namespace {

using game::GameManager;

// A little less than the ball the clearance keeps clear, so that touching counts as clear.
constexpr float kLens = 0.25f;

bool horsePart(const Collider& c) {
    return c.transform().root().entity().compareTag("Animal") ||
           c.entity().layer() == HorseFactory::kAnimalLayer;
}

// What the camera has gone into, if anything: solid scenery that stands still, or a marker. The
// unseen walls that keep the horses in (along a rail, over which the camera looks) do not count.
std::string inside(const Vec3& at) {
    for (Collider* c : Physics::overlapSphere(at, kLens, Physics::allLayers, true)) {
        if (horsePart(*c) || c->attachedRigidBody() ||
            c->entity().layer() == content::ArenaBuilder::kBoundsLayer)
            continue;
        const bool marker = c->entity().layer() == game::CameraClearance::kMarkerLayer;
        if (c->isTrigger && !marker) continue;
        return c->transform().root().entity().name() + "/" + c->entity().name();
    }
    return {};
}

// Whether still scenery other than a fence stands between the camera and the horse.
std::string hidden(const Vec3& at, const Vec3& focus) {
    const Vec3 d = focus - at;
    for (const RaycastHit& h : Physics::raycastAll(at, d, glm::length(d), Physics::allLayers)) {
        if (horsePart(*h.collider) || h.body ||
            h.collider->entity().layer() == content::ArenaBuilder::kBoundsLayer)
            continue;
        bool hurdle = false;
        for (const Transform* t = &h.collider->transform(); t && !hurdle; t = t->parent())
            hurdle = t->entity().getComponent<game::Hurdle>() != nullptr;
        if (!hurdle)
            return h.collider->transform().root().entity().name() + "/" + h.collider->entity().name();
    }
    return {};
}

class RideCameraTest : public PlayFixture {
public:
    GameManager* mounted(const char* scene) {
        // Not the first ride: the controls tutorial, which holds the mount button back, was taken.
        game::Progress::mark(game::keys::tutorial);
        EXPECT_TRUE(Scenes::load(scene));
        frames(2);
        GameManager* gm = GameManager::instance.get();
        if (!gm || !gm->rider) return nullptr;
        for (Entity* e : allEntities(true))
            if (e->name() == content::hudnames::mountButton) e->getComponent<ui::Button>()->press();
        for (game::HorseSteering* s : findComponents<game::HorseSteering>(true)) s->setEnabled(false);
        return gm;
    }
    // Each frame: where the camera is and whether it sees the horse; the first fault of each kind.
    struct Watch {
        std::string into, blocked;
        int blockedRun = 0, longestBlocked = 0;
        void look(GameManager& gm, const std::string& when) {
            const Vec3 at = gm.transform().position();
            const auto* t = gm.rider->getComponent<game::CameraTarget>();
            if (into.empty()) {
                const std::string in = inside(at);
                if (!in.empty()) into = in + " " + when;
            }
            const std::string h = t ? hidden(at, t->position()) : std::string();
            blockedRun = h.empty() ? 0 : blockedRun + 1;
            if (blockedRun > longestBlocked) {
                longestBlocked = blockedRun;
                blocked = h + " " + when;
            }
        }
    };
};

std::string at(int frame) {
    std::ostringstream s;
    s << "at " << float(frame) * 0.02f << " s";
    return s.str();
}

TEST_F(RideCameraTest, OutOfTheStartingGateTheCameraStaysOutOfItAndSeesTheHorse) {
    game::Progress::setInt(game::keys::levelsPlayedCh2, 4);
    ASSERT_TRUE(game::RideChoice::choose(2, 10));
    GameManager* gm = mounted("RaceScene");
    ASSERT_NE(gm, nullptr);
    auto* horse = gm->rider->getComponent<MAnimal>();
    Watch w;
    for (int f = 0; f < int(9.f / kStep); ++f) {
        horse->movementAxis = {0.f, 1.f};
        if (horse->speedIndex() != 4) horse->setSpeedIndex(4);
        frames(1);
        w.look(*gm, at(f));
    }
    EXPECT_TRUE(w.into.empty()) << "the camera went into " << w.into;
    // One step's lag behind a horse that has just passed a post is not a picture of the post.
    EXPECT_LE(w.longestBlocked, 1) << "the horse was hidden behind " << w.blocked;
}

// The checkpoint jumps wherever chance puts it, now and then right behind a horse, into the way
// of the camera coming after it.
TEST_F(RideCameraTest, ACheckpointThatLandsInTheCamerasWayIsNeverGoneInto) {
    game::RideChoice::chooseChapter(3);
    for (float side : {0.f, 1.f, 2.f, -2.5f}) {
        SCOPED_TRACE("the column " + std::to_string(side) + " m off the camera's way");
        GameManager* gm = mounted("FreeRoam");
        ASSERT_NE(gm, nullptr);
        auto* horse = gm->rider->getComponent<MAnimal>();
        Entity* cp = findEntity("CheckPoints") ? findEntity("CheckPoints")->find("CheckPoint") : nullptr;
        ASSERT_NE(cp, nullptr);
        Entity* beacon = cp->find("Beacon");
        ASSERT_NE(beacon, nullptr);
        Watch w;
        std::string inColumn;
        Vec3 parked(0.f);
        for (int f = 0; f < int(4.f / kStep); ++f) {
            horse->movementAxis = {0.f, 1.f};
            if (horse->speedIndex() != 4) horse->setSpeedIndex(4);
            if (f == int(2.5f / kStep)) {
                // Halfway between the horse and the camera, beside their line by SIDE, and just taken
                // by someone else, so that the horse's hindquarters do not take it away again.
                const Vec3 a = horse->transform().position(), c = gm->transform().position();
                Vec3 across = glm::normalize(Vec3(a.z - c.z, 0.f, c.x - a.x));
                cp->transform().setPosition(glm::mix(a, c, 0.5f) + across * side);
                cp->getComponent<game::RandomCheckPoints>()->done = true;
                parked = cp->transform().position();
            }
            frames(1);
            w.look(*gm, at(f));
            // The column with its rings, as drawn: 2 m round its axis, 10 m tall.
            const Vec3 cam = gm->transform().position(), foot = beacon->transform().position();
            if (inColumn.empty() && std::hypot(cam.x - foot.x, cam.z - foot.z) < 2.f && cam.y < foot.y + 10.f)
                inColumn = at(f);
        }
        EXPECT_EQ(cp->transform().position(), parked) << "the checkpoint moved";
        EXPECT_TRUE(w.into.empty()) << "the camera went into " << w.into;
        EXPECT_TRUE(inColumn.empty()) << "the camera went into the column " << inColumn;
    }
}

// After the ride's end, the orbit: the horse stays in the middle of the picture, with nothing
// between it and the camera, and once the result panel PANEL is up it is in sight beside it.
void watchTheOrbit(GameManager& gm, const char* panelName) {
    const auto* cam = gm.getComponent<Camera>();
    const auto* t = gm.rider->getComponent<game::CameraTarget>();
    Entity* panel = nullptr;
    for (Entity* e : allEntities(true))
        if (e->name() == panelName) panel = e;
    ASSERT_TRUE(cam && t && panel);
    RideCameraTest::Watch w;
    float worstMiddle = 0.f, worstBeside = -1e6f;
    std::string whenMiddle, whenBeside;
    int panelFrames = 0;
    for (int f = 0; f < int(14.f / 0.02f); ++f) {
        World::get().frame(0.02f);
        w.look(gm, at(f));
        const Vec3 p = cam->worldToScreen(t->position(), 1280.f, 720.f);
        if (!panel->activeInHierarchy()) {
            const float off = p.z <= 0.f ? 1e6f : std::abs(p.x - 640.f) / 640.f;
            if (off > worstMiddle) worstMiddle = off, whenMiddle = at(f);
        } else if (++panelFrames > int(1.f / 0.02f)) {
            // A horse's length either side of its middle, clear of the card and of the screen's edge.
            const ui::Rect* card = panel->find("Card")->getComponent<ui::Rect>();
            const float past = std::max(p.x + 90.f - card->screenBox().min.x, 90.f - p.x);
            if (p.z <= 0.f || past > worstBeside) worstBeside = p.z <= 0.f ? 1e6f : past, whenBeside = at(f);
        }
    }
    EXPECT_GT(panelFrames, int(2.f / 0.02f)) << "the result panel did not come up";
    EXPECT_LT(worstMiddle, 0.34f) << "the horse went out of the middle third " << whenMiddle;
    EXPECT_LT(worstBeside, 0.f) << "the horse went behind the panel or off the screen by " << worstBeside
                                << " px " << whenBeside;
    EXPECT_TRUE(w.into.empty()) << "the camera went into " << w.into;
    EXPECT_LE(w.longestBlocked, 1) << "the horse was hidden behind " << w.blocked;
}

TEST_F(RideCameraTest, TheOrbitAfterAClearRoundKeepsTheHorseInSightBesideTheCompletePanel) {
    ASSERT_TRUE(game::RideChoice::choose(1, 20));
    GameManager* gm = mounted("PlayScene");
    ASSERT_NE(gm, nullptr);
    gm->entity().addComponent<content::CourseRider>();
    for (int f = 0; f < int(120.f / kStep) && !game::SmoothFollow::Finishednow; ++f) frames(1);
    ASSERT_TRUE(game::SmoothFollow::Finishednow) << "the round was not finished";
    watchTheOrbit(*gm, content::hudnames::levelComplete);
}

// A new player's first course, the horse left standing until the clock runs out.
TEST_F(RideCameraTest, TheOrbitAfterTheTimeRanOutKeepsTheHorseInSightBesideTheFailPanel) {
    ASSERT_TRUE(game::RideChoice::choose(1, 1));
    GameManager* gm = mounted("PlayScene");
    ASSERT_NE(gm, nullptr);
    auto* horse = gm->rider->getComponent<MAnimal>();
    for (int f = 0; f < int(120.f / kStep) && !game::SmoothFollow::Finishednow; ++f) {
        horse->movementAxis = {0.f, 0.f};
        frames(1);
    }
    ASSERT_TRUE(game::SmoothFollow::Finishednow) << "the clock did not run out";
    watchTheOrbit(*gm, content::hudnames::levelFail);
}

// How far POINT is from the nearest of the arena rail's walls, level.
float offTheRail(const Vec3& point) {
    Entity* rail = findEntity("Arena") ? findEntity("Arena")->find("Rail") : nullptr;
    if (!rail) return -1.f;
    float nearest = 1e6f;
    for (const BoxCollider* wall : rail->getComponents<BoxCollider>()) {
        const Vec3 mid = rail->transform().position() + wall->center, half = wall->size * 0.5f;
        const float dx = std::max(std::abs(point.x - mid.x) - half.x, 0.f);
        const float dz = std::max(std::abs(point.z - mid.z) - half.z, 0.f);
        nearest = std::min(nearest, std::hypot(dx, dz));
    }
    return nearest;
}

// A ride that ends with the horse heading for the rail, and nobody to steer it after: it stops
// short of the rail or turns off it, and walks on along the ring instead of standing in it, with
// the orbit kept out of the scenery round it all the while.
TEST_F(RideCameraTest, AfterTheRideTheHorseLeftToItselfTurnsOffTheRailAndTheOrbitStaysOutOfIt) {
    struct Case {
        const char* what;
        Vec3 at;
        float heading;
        int speed;
        bool won;
    };
    const Case cases[] = {
        {"cantering at the far rail", {24.f, 0.f, 0.f}, 90.f, 3, false},
        {"galloping at the grandstand's rail after a clear round", {0.f, 0.f, 12.f}, 0.f, 4, true},
        {"cantering into a corner", {25.f, 0.f, 15.f}, 45.f, 3, false},
        {"cantering at the rail beside the gate", {-24.f, 0.f, 1.f}, 270.f, 3, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(game::RideChoice::choose(1, 2));
        GameManager* gm = mounted("PlayScene");
        ASSERT_NE(gm, nullptr);
        // Nobody steers: the player's own steering, left alone, hands the horse to itself.
        for (game::HorseSteering* s : findComponents<game::HorseSteering>(true)) s->setEnabled(true);
        auto* horse = gm->rider->getComponent<MAnimal>();
        Entity* head = gm->rider->find("Head");
        ASSERT_TRUE(horse && head);
        frames(10);
        horse->transform().setPosition(c.at);
        horse->setHeading(c.heading);
        horse->setSpeedIndex(c.speed);
        frames(1);
        gm->endRide(c.won ? game::RideEnd::clearRound() : game::RideEnd::outOfTimeOrFaults());
        Watch w;
        float nearest = 1e6f;
        std::string when;
        Vec3 tenBeforeTheEnd(0.f);
        constexpr int kSteps = int(30.f / kStep);
        for (int f = 0; f < kSteps; ++f) {
            frames(1);
            w.look(*gm, at(f));
            const float off = offTheRail(head->transform().position());
            if (off < nearest) nearest = off, when = at(f);
            if (f == kSteps - int(10.f / kStep)) tenBeforeTheEnd = horse->transform().position();
        }
        // Its head stays a little way off the rail: not over it, let alone through it.
        EXPECT_GT(nearest, 0.4f) << "the horse's head came " << nearest << " m from the rail " << when;
        const Vec3 d = horse->transform().position() - tenBeforeTheEnd;
        EXPECT_GT(std::hypot(d.x, d.z), 8.f) << "the horse stood still in the last 10 s";
        EXPECT_TRUE(w.into.empty()) << "the camera went into " << w.into;
    }
}

} // namespace
} // namespace gallop::test
