// The player's rider is seen in every ride scene where a player mounts: drawn standing beside the
// horse's near side from the first frames, climbing on at MOUNT, and then sat in the drawn saddle
// at the canter and over a fence, for a young, small horse as for a grown one.
#include <cmath>
#include <sstream>

#include "animal/MAnimal.h"
#include "animal/MMount.h"
#include "animal/MRider.h"
#include "animal/TackPiece.h"
#include "content/bot/CourseRider.h"
#include "content/builders/RideHudNames.h"
#include "engine/core/Entity.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Button.h"
#include "game/progress/Progress.h"
#include "game/progress/ProgressKeys.h"
#include "game/ride/Hurdle.h"
#include "tests/content/PlayFixture.h"

namespace gallop::test {
// Named, not anonymous: the test program compiles its files in batches, where helpers of the same
// name in other files' anonymous namespaces would meet these.
namespace player_rider {

using game::GameManager;

Entity* named(const char* name) {
    for (Entity* e : allEntities(true))
        if (e->name() == name) return e;
    return nullptr;
}

// What of an entity's tree is drawn this frame: the renderers switched on, and the box round them.
struct Drawn {
    int renderers = 0;
    Bounds box;
};

Drawn drawnUnder(const Entity& root) {
    Drawn d;
    MeshRenderer::drawn().each([&](MeshRenderer& r) {
        if (!r.mesh || !r.entity().activeInHierarchy()) return;
        if (&r.transform() != &root.transform() && !r.transform().isChildOf(root.transform())) return;
        ++d.renderers;
        d.box.grow(r.worldBounds());
    });
    return d;
}

// A tack piece rides on the horse's joints, not under its own object.
Drawn drawnPiece(const TackPiece& piece) {
    Drawn d;
    for (const Ref<Entity>& part : piece.parts) {
        if (!part) continue;
        const Drawn p = drawnUnder(*part);
        d.renderers += p.renderers;
        d.box.grow(p.box);
    }
    return d;
}

std::string at(const Vec3& p) {
    std::ostringstream s;
    s << "(" << p.x << ", " << p.y << ", " << p.z << ")";
    return s.str();
}

struct SceneCase {
    const char* name;
    const char* scene;
    int chapter;
    int horse;
    const char* horseName; // as the stable names it, for its rank's key
    int rank;              // which sizes a young show jumper
    float scale;           // the size both horse and rider take
};

class PlayerRiderTest : public PlayFixture, public ::testing::WithParamInterface<SceneCase> {
protected:
    void SetUp() override {
        PlayFixture::SetUp();
        // Not the first ride: the controls tutorial, which holds the mount button back, was taken.
        game::Progress::mark(game::keys::tutorial);
    }
};

TEST_P(PlayerRiderTest, StandsBesideTheHorseClimbsOnAndStaysInTheSaddle) {
    const SceneCase& c = GetParam();
    game::RideChoice::chooseChapter(c.chapter);
    game::RideSelection::horseIndex = c.horse;
    game::Progress::setInt(game::keys::horseRankForName(c.horseName), c.rank);
    ASSERT_TRUE(Scenes::load(c.scene));
    // Past the tenth of a second after which the show-jumping tack rule sizes and dresses the horse.
    frames(10);
    GameManager* gm = GameManager::instance.get();
    ASSERT_NE(gm, nullptr);
    ASSERT_GT(gm->riders.size(), 1u);
    Entity& riderRoot = *gm->riders[1];
    auto* rider = riderRoot.getComponent<MRider>();
    ASSERT_NE(rider, nullptr);
    Entity* horse = gm->rider.get();
    ASSERT_NE(horse, nullptr);
    auto* animal = horse->getComponent<MAnimal>();
    ASSERT_NE(animal, nullptr);
    EXPECT_NEAR(horse->transform().lossyScale().x, c.scale, 1e-4f);

    // Before MOUNT: a whole rider, drawn, a step off the horse's near side and as tall as it is.
    EXPECT_TRUE(riderRoot.activeInHierarchy()) << "the player's rider is switched off before MOUNT";
    Drawn standing = drawnUnder(riderRoot);
    ASSERT_GE(standing.renderers, 6) << "the rider is not drawn before MOUNT";
    const Transform& h = horse->transform();
    const Vec3 off = standing.box.center() - h.position();
    const float aside = glm::dot(off, -h.right());
    EXPECT_GT(aside, 0.6f * c.scale) << "the rider stands on the horse's near side, clear of it; at "
                                     << at(standing.box.center()) << " horse at " << at(h.position());
    EXPECT_LT(glm::length(Vec2(off.x, off.z)), 2.f * c.scale) << "the rider waits beside the horse";
    EXPECT_LT(standing.box.min.y - h.position().y, 0.1f) << "the rider stands on the ground";
    const float tall = standing.box.max.y - standing.box.min.y;
    EXPECT_GT(tall, 1.4f * c.scale) << "standing, not sat";
    EXPECT_LT(tall, 2.f * c.scale) << "the rider is sized to the horse";

    // MOUNT: a climb of under a second and a half, then sat; the saddle's drawn box is the seat.
    Entity* button = named(content::hudnames::mountButton);
    ASSERT_NE(button, nullptr);
    button->getComponent<ui::Button>()->press();
    frames(1);
    EXPECT_TRUE(rider->climbing()) << "the rider climbs on instead of appearing in the saddle";
    int frame = 0;
    for (; frame < int(1.5f / kStep) && rider->climbing(); ++frame) {
        frames(1);
        EXPECT_GE(drawnUnder(riderRoot).renderers, standing.renderers)
            << "the rider vanished during the climb";
    }
    ASSERT_TRUE(rider->isRiding());
    ASSERT_FALSE(rider->climbing());
    Entity* saddleObject = horse->find("Model/Tack/Saddle");
    auto* saddle = saddleObject ? saddleObject->getComponent<TackPiece>() : nullptr;
    ASSERT_NE(saddle, nullptr);
    Entity* hips = riderRoot.find("Hips");
    ASSERT_NE(hips, nullptr);

    // Riding on: the canter to the first fence and over it for a show jump, the canter on its own
    // in the open field. Every frame the rider is drawn whole, at the horse's scale, with its hips
    // over the saddle's seat.
    if (c.chapter == 1) gm->entity().addComponent<content::CourseRider>();
    auto* first = c.chapter == 1 ? gm->currentLevel().hurdles.at(0)->getComponent<game::Hurdle>() : nullptr;
    bool jumped = false, cantered = false;
    float worstAcross = 0.f, worstAlong = 0.f, lowest = 1e9f, highest = -1e9f;
    const int budget = int((c.chapter == 1 ? 20.f : 4.f) / kStep);
    for (frame = 0; frame < budget; ++frame) {
        frames(1);
        if (Entity* card = named("JumpTutorial"); card && card->activeInHierarchy())
            if (Entity* ok = card->find("Card/OkButton"))
                if (auto* b = ok->getComponent<ui::Button>()) b->press();
        if (gm->CPTutorial && gm->CPTutorial->activeInHierarchy()) gm->CPTutorial->setActive(false);
        if (Time::scale() == 0.f) Time::setScale(1.f);
        ASSERT_TRUE(rider->isRiding()) << "frame " << frame;
        ASSERT_TRUE(riderRoot.activeInHierarchy()) << "frame " << frame;
        const Drawn d = drawnUnder(riderRoot);
        ASSERT_GE(d.renderers, standing.renderers) << "frame " << frame << ": the seated rider is not drawn";
        const Drawn seat = drawnPiece(*saddle);
        ASSERT_GT(seat.renderers, 0) << "the ridden horse's saddle is not drawn";
        const Vec3 p = hips->transform().position() - seat.box.center();
        worstAcross = std::max(worstAcross, std::abs(glm::dot(p, h.right())));
        worstAlong = std::max(worstAlong, std::abs(glm::dot(p, h.forward())));
        const Vec3 hp = hips->transform().position();
        EXPECT_TRUE(hp.x >= seat.box.min.x && hp.x <= seat.box.max.x && hp.z >= seat.box.min.z &&
                    hp.z <= seat.box.max.z)
            << "frame " << frame << ": the hips at " << at(hp) << " are not over the saddle";
        const float up = hips->transform().position().y - seat.box.max.y;
        lowest = std::min(lowest, up);
        highest = std::max(highest, up);
        EXPECT_NEAR(riderRoot.transform().lossyScale().x, c.scale, 1e-4f);
        cantered |= animal->gait() == HorseGait::Canter;
        jumped |= animal->jumping();
        if (first && first->hurdleDone && !animal->jumping() && frame > 0) break;
    }
    EXPECT_TRUE(cantered) << "the horse never cantered";
    if (first) {
        EXPECT_TRUE(first->hurdleDone) << "the first fence was never passed";
        EXPECT_TRUE(jumped) << "the horse never jumped";
    }
    // The hips stay on the saddle's middle line, within its length (leaning back a little as the
    // horse's forehand rises at take-off), sat in it or risen a hand or so at the trot and in the
    // two-point seat, never sunk into the horse.
    EXPECT_LT(worstAcross, 0.08f * c.scale) << "the rider slid off the saddle sideways";
    EXPECT_LT(worstAlong, 0.3f * c.scale) << "the rider sits ahead of or behind the saddle";
    EXPECT_GT(lowest, -0.12f * c.scale) << "the hips sank into the horse";
    EXPECT_LT(highest, 0.3f * c.scale) << "the rider floats above the saddle";
}

INSTANTIATE_TEST_SUITE_P(
    Scenes, PlayerRiderTest,
    ::testing::Values(SceneCase{"showJumpingYoungHorse", "PlayScene", 1, 0, "Duke", 1, 0.8f},
                      SceneCase{"showJumpingGrownHorse", "PlayScene", 1, 4, "Sunny", 5, 1.f},
                      SceneCase{"freeRoam", "FreeRoam", 3, 0, "Duke", 1, 1.f}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace player_rider
} // namespace gallop::test
