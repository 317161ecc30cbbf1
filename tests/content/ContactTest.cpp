// Nothing passes through the horse: the last show-jumping course ridden round by the course
// autopilot, each of its fences galloped at without a jump (through the middle and at each wing),
// and the race's four hedges met at the gallop with and without a jump. In every fixed step no
// solid part of the horse (barrel, chest, neck, head and, on the ground, legs), nor its drawn
// chest, may stand deeper than a few centimetres in anything solid; a horse that runs into a fence
// is stopped or turned along it and can ride on.
#include <algorithm>
#include <cmath>
#include <map>
#include <sstream>

#include "animal/HorseFactory.h"
#include "animal/HorseLayout.h"
#include "animal/MAnimal.h"
#include "animal/ModelBuilder.h"
#include "content/bot/CourseRider.h"
#include "content/builders/RideHudNames.h"
#include "engine/core/Entity.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Button.h"
#include "game/progress/Progress.h"
#include "game/progress/ProgressKeys.h"
#include "game/ride/Hurdle.h"
#include "game/ride/RideChoice.h"
#include "game/riding/HorseSteering.h"
#include "game/ui/GameUI.h"
#include "tests/content/PlayFixture.h"

namespace gallop::test {
namespace {

using game::GameManager;

// Scenery stands still, so the body never goes in further than its skin; a knocked pole or block
// flies, and may be a step's travel into the horse before the solver has it out again.
constexpr float kIntoScenery = 0.03f;
constexpr float kIntoLoosePiece = 0.07f;

struct Overlap {
    float depth = 0.f;
    std::string what;
};

// How far the drawn point P, whose outward normal is N, stands inside something solid on MASK (0
// when outside), and the deepest thing it is in.
std::pair<float, Collider*> drawnDepth(const Vec3& p, const Vec3& n, uint32_t mask) {
    const auto in = [&](float d) { return Physics::overlapSphere(p - n * d, 0.002f, mask); };
    std::vector<Collider*> at = in(0.f);
    if (at.empty()) return {0.f, nullptr};
    float d = 0.01f;
    while (d < 0.6f && !in(d).empty()) d += 0.01f;
    return {d, at.front()};
}

// The deepest overlap of the horse's solid parts with scenery and with loose pieces, and of its
// drawn chest (the breast, the points of the shoulders and the base of the neck, what a fence at
// chest height meets first), which must stay out of them as well as the colliders do.
struct Worst {
    Overlap scenery, loose, drawnScenery, drawnLoose;
    Vec3 last{1e6f};

    void add(Entity& horse, const std::string& when) {
        const uint32_t notHorses = ~Physics::layerBit(HorseFactory::kAnimalLayer);
        // The drawn chest swings with the gait a few centimetres about the shapes; standing, it
        // must be clear of what stopped the horse.
        const Vec3 at = horse.transform().position();
        if (glm::length(at - last) < 0.002f) addDrawn(horse, when + " standing", notHorses);
        last = at;
        for (Collider* part : horse.getComponentsInChildren<Collider>()) {
            if (part->isTrigger || !part->isActiveAndEnabled()) continue;
            for (const Penetration& p : Physics::penetrations(*part, notHorses)) {
                Overlap& o = p.collider->attachedRigidBody() ? loose : scenery;
                if (p.depth <= o.depth) continue;
                o.depth = p.depth;
                o.what = part->entity().name() + " in " + p.collider->transform().root().entity().name() +
                         "/" + p.collider->entity().name() + " " + when;
            }
        }
    }

    void addDrawn(Entity& horse, const std::string& when, uint32_t mask) {
        static const char* kFront[] = {"Chest", "ShoulderL", "ShoulderR", "NeckBase"};
        std::map<std::string, Entity*> joints;
        for (MeshRenderer* r : horse.getComponentsInChildren<MeshRenderer>())
            if (Entity* j = r->entity().parent()) joints[j->name()] = j;
        if (!joints.count("Body")) return;
        // The drawn meshes give their arrays back once on the GPU; the parts are built again here,
        // for the horse's size (its body joint stands 1.18 m up on a standard horse).
        const float height =
            joints["Body"]->transform().localPosition().y / 1.18f * HorseLayout::kStandardHeight;
        for (const ModelPart& part : HorseLayout::make(height).parts) {
            if (!joints.count(part.joint)) continue;
            if (std::none_of(std::begin(kFront), std::end(kFront),
                             [&](const char* n) { return part.name == n; }))
                continue;
            const Mat4& world = joints[part.joint]->transform().localToWorld();
            for (const MeshVertex& v : ModelBuilder::partMesh(part).vertices) {
                const Vec3 p(world * Vec4(v.position, 1.f));
                const auto [depth, in] =
                    drawnDepth(p, glm::normalize(Vec3(world * Vec4(v.normal, 0.f))), mask);
                if (!in) continue;
                Overlap& o = in->attachedRigidBody() ? drawnLoose : drawnScenery;
                if (depth <= o.depth) continue;
                o.depth = depth;
                o.what = "drawn " + part.name + " in " + in->transform().root().entity().name() + "/" +
                         in->entity().name() + " " + when;
            }
        }
    }
    // Nothing of the horse, collider or drawn, deeper in anything than it may be.
    void expectClear() const {
        EXPECT_LE(scenery.depth, kIntoScenery) << scenery.what;
        EXPECT_LE(loose.depth, kIntoLoosePiece) << loose.what;
        EXPECT_LE(drawnScenery.depth, kIntoScenery) << drawnScenery.what;
        EXPECT_LE(drawnLoose.depth, kIntoLoosePiece) << drawnLoose.what;
    }
};

class ContactTest : public PlayFixture {
protected:
    // The scene with its ride started and the player's own steering let go.
    MAnimal* start(const char* scene, int chapter, int level) {
        EXPECT_TRUE(game::RideChoice::choose(chapter, level));
        // Not the first ride: the controls tutorial, which holds the mount button back, was taken.
        game::Progress::mark(game::keys::tutorial);
        EXPECT_TRUE(Scenes::load(scene));
        frames(2);
        GameManager* gm = GameManager::instance.get();
        if (!gm || !gm->rider) return nullptr;
        for (Entity* e : allEntities(true))
            if (e->name() == content::hudnames::mountButton) e->getComponent<ui::Button>()->press();
        for (game::HorseSteering* s : findComponents<game::HorseSteering>(true)) s->setEnabled(false);
        return gm->rider->getComponent<MAnimal>();
    }

    // Puts the horse BACK metres before AT on the line LINE, heading along it, and gallops it on
    // for SECONDS, taking off JUMP metres before AT (never when negative). How far past AT it got.
    static float runAt(MAnimal& a, const Vec3& at, const Vec3& line, float back, float jump, float seconds,
                       Worst& worst, const std::string& what) {
        // Put down between runs only on the ground, not in the middle of a jump.
        for (int k = 0; k < 100 && !a.grounded(); ++k) frames(1);
        // Nearer, where another fence of the course stands at the start: a horse put down inside
        // a pole is no run at the fence.
        a.setHeading(std::atan2(line.x, line.z) * kRad2Deg);
        for (;; back -= 0.5f) {
            a.transform().setPosition(at - line * back);
            if (back <= 4.f || standsClear(a.entity())) break;
        }
        a.movementAxis = {0.f, 1.f};
        a.setSpeedIndex(4);
        float farthest = -back;
        bool jumped = false;
        for (int k = 0; k < int(seconds / kStep); ++k) {
            if (!jumped && jump >= 0.f && glm::dot(a.transform().position() - at, line) > -jump)
                jumped = a.jump();
            frames(1);
            worst.add(a.entity(), what + " at " + std::to_string(float(k) * kStep) + " s");
            farthest = std::max(farthest, glm::dot(a.transform().position() - at, line));
        }
        return farthest;
    }
    // Whether no solid part of the horse overlaps anything where it stands.
    static bool standsClear(Entity& horse) {
        const uint32_t notHorses = ~Physics::layerBit(HorseFactory::kAnimalLayer);
        for (Collider* part : horse.getComponentsInChildren<Collider>())
            if (!part->isTrigger && part->isActiveAndEnabled())
                for (const Penetration& p : Physics::penetrations(*part, notHorses))
                    if (p.depth > 0.01f) return false;
        return true;
    }
    // Turned round towards TOWARDS at a trot: how far the horse gets in SECONDS.
    static float rideAway(MAnimal& a, const Vec3& towards, float seconds, Worst& worst,
                          const std::string& what) {
        const Vec3 from = a.transform().position();
        a.setSpeedIndex(2);
        for (int k = 0; k < int(seconds / kStep); ++k) {
            const Vec3 to = towards - a.transform().position();
            const float wanted = std::atan2(to.x, to.z) * kRad2Deg;
            a.movementAxis = {std::clamp(deltaAngle(a.heading(), wanted) / 30.f, -1.f, 1.f), 1.f};
            frames(1);
            worst.add(a.entity(), what + " riding away");
        }
        return glm::length(a.transform().position() - from);
    }
};

Vec3 level(Vec3 v) {
    v.y = 0.f;
    return glm::normalize(v);
}

TEST_F(ContactTest, TheLastCourseRiddenRound) {
    MAnimal* a = start("PlayScene", 1, 20);
    ASSERT_NE(a, nullptr);
    GameManager* gm = GameManager::instance.get();
    gm->entity().addComponent<content::CourseRider>();
    Worst worst;
    int frame = 0;
    for (; frame < int(120.f / kStep) && !gm->isGameOver; ++frame) {
        // The tutorials of level 1 are long done; any card in the way is answered.
        frames(1);
        worst.add(a->entity(), "on the round at " + std::to_string(float(frame) * kStep) + " s");
    }
    EXPECT_EQ(gm->hurdlesCrossed, int(gm->currentLevel().hurdles.size())) << "the round was not ridden";
    worst.expectClear();
}

TEST_F(ContactTest, EveryFenceOfTheLastCourseGallopedIntoStopsOrTurnsTheHorse) {
    MAnimal* a = start("PlayScene", 1, 20);
    ASSERT_NE(a, nullptr);
    GameManager* gm = GameManager::instance.get();
    const auto& fences = gm->currentLevel().hurdles;
    ASSERT_EQ(fences.size(), 12u);
    for (const Ref<Entity>& fence : fences) {
        const Vec3 at = fence->transform().position();
        const Vec3 line = level(fence->transform().forward());
        const Vec3 right(line.z, 0.f, -line.x);
        // Through the middle, into each wing (or a wall's pillar, or a gate's post), and past
        // each wing's outer post.
        for (float side : {0.f, -2.1f, 2.1f, -2.6f, 2.6f}) {
            std::ostringstream what;
            what << fence->name() << " at " << side << " m";
            SCOPED_TRACE(what.str());
            // From as far back as the ring allows, up to 12 m.
            float back = 12.f;
            const auto inRing = [](const Vec3& p) { return std::abs(p.x) < 27.f && std::abs(p.z) < 17.f; };
            while (back > 5.f && !inRing(at + right * side - line * back)) back -= 0.5f;
            Worst worst;
            runAt(*a, at + right * side, line, back, -1.f, 2.5f, worst, what.str());
            // Back the way it came, as a rider takes a horse away from a fence it ran into.
            EXPECT_GT(rideAway(*a, at + right * side - line * 40.f, 5.f, worst, what.str()), 2.f)
                << "the horse is stuck";
            worst.expectClear();
        }
    }
}

// The hedges stand on the outer half of the going, off the racing line, and are jumped like a
// fence; a horse that does not take off is stopped in front of one, not carried through it.
TEST_F(ContactTest, TheRaceHedgesStopAHorseThatDoesNotJumpAndAreClearedByOneThatDoes) {
    MAnimal* a = start("RaceScene", 2, 10);
    ASSERT_NE(a, nullptr);
    GameManager* gm = GameManager::instance.get();
    // Out of the stalls.
    frames(int(3.5f / kStep));
    ASSERT_EQ(gm->Hudles.size(), 4u);
    for (const Ref<Entity>& hedge : gm->Hudles) {
        ASSERT_TRUE(hedge->activeInHierarchy()) << hedge->name() << " is not out at level 10";
        const Vec3 at = hedge->transform().position();
        const Vec3 line = level(hedge->transform().forward());
        for (bool jump : {false, true}) {
            const std::string what = hedge->name() + (jump ? " jumped" : " run into");
            SCOPED_TRACE(what);
            Worst worst;
            // Near enough that the line, straight where the going may bend, stays on it.
            const float farthest = runAt(*a, at, line, 8.f, jump ? 3.f : -1.f, 3.5f, worst, what);
            if (jump) {
                EXPECT_GT(farthest, 3.f) << "the jump did not clear the hedge";
            } else {
                EXPECT_LT(farthest, 0.f) << "the horse went through the hedge";
            }
            worst.expectClear();
        }
    }
}

// A new player who mounts and touches nothing: the horse canters on as it stands until something
// stops it, and whatever that is, it is not ridden into.
TEST_F(ContactTest, AHorseLeftToItselfCantersOnAndGoesIntoNothing) {
    MAnimal* a = start("PlayScene", 1, 1);
    ASSERT_NE(a, nullptr);
    // The player's own steering, left alone.
    for (game::HorseSteering* s : findComponents<game::HorseSteering>(true)) s->setEnabled(true);
    const Vec3 from = a->transform().position();
    Worst worst;
    for (int f = 0; f < int(20.f / kStep); ++f) {
        frames(1);
        // The first-jump card stops the ride once; its button is the only thing pressed.
        if (Entity* card = findEntity("JumpTutorial"); card && card->activeInHierarchy())
            if (Entity* ok = card->find("Card/OkButton")) ok->getComponent<ui::Button>()->press();
        worst.add(a->entity(), "at " + std::to_string(float(f) * kStep) + " s");
    }
    const Vec3 d = a->transform().position() - from;
    EXPECT_GT(std::hypot(d.x, d.z), 10.f) << "the horse stood at the start";
    worst.expectClear();
}

} // namespace
} // namespace gallop::test
