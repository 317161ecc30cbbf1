// What "PlayScene" holds for the ride manager: every level's hurdles by the names levels.json gives
// them, the stable in showroom order with its tack, the chapter and level dressing; fences whose
// poles rest untouched until a horse hits them; and a scene that still builds from broken records.
#include <filesystem>
#include <fstream>

#include "animal/MAnimal.h"
#include "content/builders/LevelDressing.h"
#include "content/records/ArenaPlan.h"
#include "content/records/CourseBook.h"
#include "content/records/StableBook.h"
#include "engine/core/Entity.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/MeshRenderer.h"
#include "game/ride/Hurdle.h"
#include "game/ride/HurdlePipe.h"
#include "game/ride/RideLinks.h"
#include "game/riding/HorseSteering.h"
#include "tests/content/PlayFixture.h"

namespace gallop::test {
namespace {

using game::GameManager;

// Loading goes through load(), which fixes the chapter and level before the scene is built and
// hands back the live ride manager. The checks then compare what the manager and the scene tree
// hold with the content records, read separately by the test. Two tests go on to ride: they switch
// off every HorseSteering and set the horse's position, heading, axis and speed index themselves,
// then step frames and look at where things end up. Choices such as the horse index, the level and
// the content folder are shared static state, so each is set before the scene loads.
class PlaySceneTest : public PlayFixture {
protected:
    // The checks here are EXPECT because gtest's ASSERT macros return without a value and cannot
    // be used in a function that returns a pointer. A failed load therefore carries on to the
    // return, and callers must test the pointer before using it.
    GameManager* load(int level) {
        EXPECT_TRUE(game::RideChoice::choose(1, level));
        EXPECT_TRUE(Scenes::load("PlayScene"));
        frames(2);
        return GameManager::instance.get();
    }
};

// Level 3 is ridden rather than level 1, so a scene that ignored the choice and brought out its
// first course would fail.
TEST_F(PlaySceneTest, EveryLevelsHurdlesAreTheObjectsItsRecordNames) {
    const content::CourseBook book = content::CourseBook::load();
    GameManager* gm = load(3);
    ASSERT_NE(gm, nullptr);
    // Sizes are asserted, not merely expected, because the loop uses one index for both lists.
    ASSERT_EQ(gm->levelsData.size(), book.levels.size());
    Entity* courses = findEntity("Courses");
    ASSERT_NE(courses, nullptr);
    for (size_t i = 0; i < book.levels.size(); ++i) {
        const auto& rec = book.levels[i];
        const game::Level& level = gm->levelsData[i];
        SCOPED_TRACE("level " + std::to_string(rec.number));
        EXPECT_EQ(level.time, rec.time);
        EXPECT_EQ(level.allowedPenalties, rec.allowedPenalties);
        ASSERT_EQ(level.hurdles.size(), rec.hurdles.size());
        for (size_t h = 0; h < rec.hurdles.size(); ++h) {
            // The lookup goes through the level's own course object, "Course3/" and the hurdle's
            // name for level 3, and the manager's reference must then be that very entity, not
            // just one with an equal name.
            Entity* e = courses->find("Course" + std::to_string(rec.number) + "/" + rec.hurdles[h].name);
            ASSERT_NE(e, nullptr) << rec.hurdles[h].name << " is not in the scene";
            EXPECT_EQ(level.hurdles[h].get(), e);
            auto* hurdle = e->getComponent<game::Hurdle>();
            ASSERT_NE(hurdle, nullptr) << e->name();
            // Only the ridden level's course is out; its first coin shows, the others wait.
            EXPECT_EQ(e->activeSelf(), rec.number == 3) << e->name();
            // Asserted because the next line dereferences the coin. That line reads the coin's own
            // switch, so the first coin of a hidden course must be on as well, ready for when its
            // course is brought out.
            ASSERT_TRUE(hurdle->powerUp) << e->name() << " has no coin";
            EXPECT_EQ(hurdle->powerUp->activeSelf(), h == 0) << e->name();
            EXPECT_EQ(hurdle->itsnothudle, rec.hurdles[h].type == content::FenceType::Gate);
        }
    }
    Entity* levels = findEntity("Levels");
    ASSERT_NE(levels, nullptr);
    // Scenery is matched to levels by child position alone, so the count must agree before
    // indexing; child 2 belongs to level 3.
    ASSERT_EQ(levels->transform().childCount(), book.levels.size());
    for (size_t i = 0; i < book.levels.size(); ++i)
        EXPECT_EQ(levels->child(i)->activeSelf(), i == 2) << "scenery of level " << i + 1;
    ASSERT_NE(game::RideLinks::currentHurdle(), nullptr);
    EXPECT_EQ(&game::RideLinks::currentHurdle()->entity(), gm->levelsData[2].hurdles[0].get());
}

// Level 3 is the ridden one and must have its shapes from loading; level 7 stands for the hidden
// ones and must gain them only on being switched on.
TEST_F(PlaySceneTest, HiddenLevelsGetTheirSceneryAndFenceFramesWhenFirstShown) {
    const content::CourseBook book = content::CourseBook::load();
    const content::ArenaPlan arena = content::ArenaPlan::load();
    GameManager* gm = load(3);
    ASSERT_NE(gm, nullptr);
    Entity* levels = findEntity("Levels");
    ASSERT_NE(levels, nullptr);
    // A missing entity, renderer or mesh all count as zero indices. A part that is absent
    // altogether thus passes the hidden check and is left to the later comparison with the plan.
    auto indexCount = [](Entity* e) -> size_t {
        auto* r = e ? e->getComponent<MeshRenderer>() : nullptr;
        return r && r->mesh ? r->mesh->indexCount() : 0;
    };
    const char* parts[] = {"FlowerBoxes", "Banners", "BoardFrame"};
    for (int number : {3, 7}) {
        SCOPED_TRACE("level " + std::to_string(number));
        const content::LevelRecord& rec = book.levels[size_t(number - 1)];
        Entity* scenery = levels->child(size_t(number - 1));
        ASSERT_NE(scenery, nullptr);
        const game::Level& level = gm->levelsData[size_t(number - 1)];
        if (number != 3) {
            // Never shown so far: nothing to draw yet, whatever else the course holds.
            for (const char* part : parts) EXPECT_EQ(indexCount(scenery->find(part)), 0u) << part;
            for (const Ref<Entity>& h : level.hurdles) EXPECT_EQ(indexCount(h.get()), 0u) << h->name();
            // No frame is stepped between switching on and counting, so the meshes must exist by
            // the time setActive returns. Scenery and fences hang under separate roots, Levels and
            // Courses, which is why both are switched.
            scenery->setActive(true);
            for (const Ref<Entity>& h : level.hurdles) h->setActive(true);
        }
        // Shown, each part has the very shapes a planned level has.
        const content::LevelShapes planned = content::LevelDressing::plan(rec, arena);
        // Paired with the names in parts by position, so the two arrays must keep the same order.
        const MeshPtr* want[] = {&planned.flowerBoxes, &planned.banners, &planned.boardFrame};
        for (size_t p = 0; p < std::size(parts); ++p)
            EXPECT_EQ(indexCount(scenery->find(parts[p])), (*want[p])->indexCount()) << parts[p];
        ASSERT_EQ(level.hurdles.size(), rec.hurdles.size());
        for (const Ref<Entity>& h : level.hurdles) EXPECT_GT(indexCount(h.get()), 0u) << h->name();
    }
}

TEST_F(PlaySceneTest, StableStandsInShowroomOrderWithFourTackPiecesEach) {
    // Must be set before load(), since the horse to bring out is settled while the scene starts.
    game::RideSelection::horseIndex = 2;
    GameManager* gm = load(1);
    ASSERT_NE(gm, nullptr);
    const content::StableBook stable = content::StableBook::load();
    ASSERT_EQ(gm->horses.size(), 6u);
    for (size_t i = 0; i < 6; ++i) {
        Entity* horse = gm->horses[i].get();
        ASSERT_NE(horse, nullptr);
        EXPECT_EQ(horse->name(), stable.horses[i].name);
        EXPECT_TRUE(horse->compareTag("Animal"));
        EXPECT_NE(horse->getComponent<MAnimal>(), nullptr);
        EXPECT_EQ(horse->activeSelf(), i == 2) << "only the selected horse is out";
    }
    EXPECT_EQ(gm->rider.get(), gm->horses[2].get());
    // The table covers the first five horses of the six; list s must hang on horses[s], so
    // Horse1Saddle goes with index 0.
    const std::vector<Ref<Entity>>* saddles[5] = {&gm->Horse1Saddle, &gm->Horse2Saddle, &gm->Horse3Saddle,
                                                  &gm->Horse4Saddle, &gm->Horse5Saddle};
    for (size_t s = 0; s < 5; ++s) {
        ASSERT_EQ(saddles[s]->size(), 4u) << "Horse" << s + 1 << "Saddle";
        for (const Ref<Entity>& piece : *saddles[s]) {
            ASSERT_TRUE(piece);
            EXPECT_TRUE(piece->transform().isChildOf(gm->horses[s]->transform()))
                << piece->name() << " of Horse" << s + 1 << "Saddle belongs to another horse";
        }
    }
    ASSERT_EQ(gm->riders.size(), 3u);
    for (const Ref<Entity>& r : gm->riders) EXPECT_TRUE(r);
    ASSERT_EQ(gm->Envir.size(), 1u);
    EXPECT_FALSE(gm->Envir[0]->activeSelf()) << "the audience waits for the rider to come back";
    ASSERT_EQ(gm->chapters.size(), 2u);
    EXPECT_TRUE(gm->chapters[0]->activeSelf());
    EXPECT_FALSE(gm->chapters[1]->activeSelf()) << "the lap race's props stay hidden in chapter 1";
    EXPECT_TRUE(gm->CPTutorial);
}

TEST_F(PlaySceneTest, PolesAndBlocksRestUntilAHorseRunsIntoThemThenFall) {
    // The last level has every kind of fence (and, unlike level 1, no tutorial pauses).
    GameManager* gm = load(20);
    ASSERT_NE(gm, nullptr);
    std::vector<Entity*> pieces;
    // Only direct children of a hurdle that carry a rigid body are gathered as knockable pieces.
    for (const Ref<Entity>& h : gm->currentLevel().hurdles)
        for (Transform* c : h->transform().children())
            if (c->entity().getComponent<RigidBody>()) pieces.push_back(&c->entity());
    ASSERT_GE(pieces.size(), 20u);
    std::vector<float> rest;
    for (Entity* p : pieces) rest.push_back(p->transform().position().y);
    frames(100);
    for (size_t i = 0; i < pieces.size(); ++i) {
        const std::string name = pieces[i]->parent()->name() + "/" + pieces[i]->name();
        EXPECT_NE(pieces[i]->getComponent<game::HurdlePipe>(), nullptr) << name << " reacted to nothing";
        EXPECT_NEAR(pieces[i]->transform().position().y, rest[i], 1e-3f) << name << " moved by itself";
    }
    // No collision may be on record yet, so that the fault counted further down can only come from
    // the horse.
    for (const Ref<Entity>& h : gm->currentLevel().hurdles)
        EXPECT_FALSE(h->getComponent<game::Hurdle>()->hadCollisions) << h->name();

    // A horse cantering straight at the first fence without taking off.
    Entity* fence = gm->currentLevel().hurdles[0].get();
    auto* horse = gm->rider->getComponent<MAnimal>();
    // Ridden by hand here: the HUD's steering would hold the unmounted horse still.
    for (game::HorseSteering* s : findComponents<game::HorseSteering>(true)) s->setEnabled(false);
    // The horse starts 12 units before the fence on its forward line. Heading 0 faces +z and 90
    // faces +x, hence atan2 takes x first: a forward of (1, 0, 0) gives 90 degrees.
    const Vec3 ahead = fence->transform().forward();
    horse->transform().setPosition(fence->transform().position() - ahead * 12.f);
    horse->setHeading(std::atan2(ahead.x, ahead.z) * kRad2Deg);
    horse->movementAxis = {0.f, 1.f};
    horse->setSpeedIndex(3);
    // Ends as soon as the fence counts as crossed, or after 300 frames if the horse never gets
    // there.
    for (int i = 0; i < 300 && gm->hurdlesCrossed == 0; ++i) frames(1);
    horse->movementAxis = {0.f, 0.f}; // pulled up, clear of the next fence
    frames(100);
    // One fault is expected for the fence as a whole, however many of its poles come down.
    EXPECT_EQ(gm->penalties, 1) << "the knock is the hurdle's fault";
    EXPECT_EQ(gm->hurdlesCrossed, 1);
    int fallen = 0;
    // The comparison adds 1 for each piece whose height has dropped below 0.3.
    for (Transform* c : fence->transform().children())
        if (c->entity().getComponent<RigidBody>()) fallen += c->position().y < 0.3f;
    EXPECT_GE(fallen, 1) << "a knocked pole ends on the sand";
}

// A gallop jump clears the rail; the ring's unseen walls still keep the horse on the sand, on
// every side and through the open entrance.
TEST_F(PlaySceneTest, AJumpAtTheRailOrARideOutOfTheGateStaysInTheRing) {
    GameManager* gm = load(1);
    ASSERT_NE(gm, nullptr);
    for (game::HorseSteering* s : findComponents<game::HorseSteering>(true)) s->setEnabled(false);
    auto* horse = gm->rider->getComponent<MAnimal>();
    const content::ArenaPlan arena = content::ArenaPlan::load();
    // The ring is centred on the origin, so half is the distance from the centre to the rails
    // along x and z.
    const Vec2 half = arena.ring * 0.5f;
    struct Way {
        const char* name;
        Vec3 from;
        float heading;
        bool jump;
    };
    // Each way starts 8 units inside the line it heads for; the gate lies on the -x side.
    const Way ways[] = {
        {"north rail", {0.f, 0.f, half.y - 8.f}, 0.f, true},
        {"east rail", {half.x - 8.f, 0.f, 5.f}, 90.f, true},
        {"out of the gate", {-half.x + 8.f, 0.f, 0.f}, -90.f, false},
    };
    for (const Way& w : ways) {
        horse->transform().setPosition(w.from);
        horse->setHeading(w.heading);
        horse->movementAxis = {0.f, 1.f};
        horse->setSpeedIndex(4);
        // A way without a jump counts as jumped from the outset, so jump() is not called and the
        // check after the ride still holds.
        bool jumped = !w.jump;
        for (int i = 0; i < 250; ++i) {
            frames(1);
            const Vec3 p = horse->transform().position();
            // Distance to the nearer pair of rails, negative once the horse is past the line.
            // Within 3 units jump() is asked again each frame until it reports a take-off.
            const float toRail = std::min(half.x - std::abs(p.x), half.y - std::abs(p.z));
            if (!jumped && toRail < 3.f) jumped = horse->jump();
        }
        const Vec3 p = horse->transform().position();
        EXPECT_TRUE(jumped) << w.name;
        // One unit of slack is allowed beyond the rail line.
        EXPECT_LT(std::abs(p.x), half.x + 1.f) << w.name;
        EXPECT_LT(std::abs(p.z), half.y + 1.f) << w.name;
    }
}

TEST_F(PlaySceneTest, BuildsFromTheBuiltInRecordsWhenTheFilesAreBroken) {
    const auto broken = saves_ / "records";
    std::filesystem::create_directories(broken);
    // The first file breaks off inside a hurdle, while the second is well-formed JSON that lists
    // no horse. Both streams are temporaries, closed at the end of their statements, so the text
    // is on disk before the scene reads it.
    std::ofstream(broken / "levels.json") << "{\"levels\": [{\"time\": 40, \"hurdles\": [{\"name\": ";
    std::ofstream(broken / "horses.json") << "[]";
    content::ContentFiles::setFolder(broken.string());
    GameManager* gm = load(20);
    ASSERT_NE(gm, nullptr);
    EXPECT_EQ(gm->levelsData.size(), content::CourseBook::builtIn().levels.size());
    EXPECT_EQ(gm->horses.size(), 6u);
    // Index 19 is level 20, the one loaded, so the clock must start from the built-in time.
    EXPECT_EQ(gm->remainingTime, content::CourseBook::builtIn().levels[19].time);
    ASSERT_NE(game::RideLinks::currentHurdle(), nullptr);
}

} // namespace
} // namespace gallop::test
