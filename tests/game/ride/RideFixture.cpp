/*
 * Sets up the ride scene that the tests then drive frame by frame. A test calls build once the
 * store is open, and build makes the choice before it creates any entity, since the manager reads
 * chapter and level from there. The pointers to manager, display and audio are null until build
 * has run. Time moves only through frame and run, and the collider helpers add their entities on
 * first use.
 */
#include "tests/game/ride/RideFixture.h"

#include <unistd.h>

#include <algorithm>

#include "animal/MAnimal.h"
#include "animal/MMount.h"
#include "animal/MRider.h"
#include "engine/audio/Audio.h"
#include "engine/core/Random.h"
#include "engine/core/Register.h"
#include "engine/core/Scenes.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/store/Prefs.h"
#include "game/progress/ProgressKeys.h"
#include "game/ride/RideLinks.h"
#include "game/ride/RideSelection.h"

namespace gallop::game::test {

void RideTest::SetUp() {
    world.open("ride");
    dir = world.folder();
}

void RideTest::TearDown() {
    world.close();
}

static Entity* hidden(const std::string& name, Entity* parent = nullptr) {
    return RideWorld::hidden(name, parent);
}

static std::vector<Ref<Entity>> hiddenRow(const std::string& prefix, int n) {
    std::vector<Ref<Entity>> row;
    for (int i = 0; i < n; ++i) row.push_back(hidden(prefix + std::to_string(i)));
    return row;
}

// The level must lie within levelCount, because it picks a child of Levels by level - 1; a test
// wanting a higher one raises levelCount first. A refused choice ends build early but not the
// calling test, which then finds gm unset.
void RideTest::build(int chapter, int level, int horse, int hurdleCount) {
    ASSERT_TRUE(RideChoice::choose(chapter, level));
    RideSelection::horseIndex = horse;
    BuildScope scope;

    display = FakeDisplay::create();
    audio = AudioManager::create();
    bar = Entity::create("StaminaBar")->addComponent<ui::Slider>();

    levels = Entity::create("Levels");
    for (int i = 0; i < levelCount; ++i) hidden("Level" + std::to_string(i + 1), levels);

    // Emptied so that a second build in one test does not leave hurdle(i) and coin(i) pointing at
    // the earlier scene.
    hurdles.clear();
    coins.clear();
    for (int i = 0; i < hurdleCount; ++i) {
        Entity* h = hidden("Hurdle" + std::to_string(i + 1), levels->child(size_t(level - 1)));
        h->transform().setPosition({0.f, 0.f, 10.f * float(i + 1)});
        Entity* c = Entity::create("Coin", h);
        c->transform().setLocalPosition({0.f, 1.5f, 0.f});
        c->addComponent<PowerUp>();
        c->setActive(i == 0); // only the first coin is out at the start
        auto* hc = h->addComponent<Hurdle>();
        hc->powerUp = c;
        hurdles.push_back(h);
        coins.push_back(c);
    }

    Entity* g = Entity::create("GameManager");
    auto* m = g->addComponent<GameManager>();
    m->chapters = {Entity::create("Chapter1"), Entity::create("Chapter2")};
    for (int i = 0; i < 6; ++i) {
        // Names count from 0 here, while levels and hurdles count from 1; setRank relies on it to
        // form the same name.
        Entity* h = hidden("Horse" + std::to_string(i));
        h->addComponent<MAnimal>();
        Entity::create("Seat", h)->addComponent<MMount>();
        m->horses.push_back(h);
    }
    m->riders = hiddenRow("Rider", 3);
    // Only the middle rider carries an MRider.
    m->riders[1]->addComponent<MRider>();
    for (int i = 0; i < levelCount; ++i) {
        Level l;
        // Each level gets its own time, 61 for level 1 and 62 for level 2, so a test can tell
        // whose data was used.
        l.time = 60 + i + 1;
        l.allowedPenalties = allowed;
        // All levels list the same hurdles, though the entities hang under the chosen level alone.
        l.hurdles = hurdles;
        m->levelsData.push_back(l);
    }
    m->Horse1Saddle = hiddenRow("H1Tack", 4);
    m->Horse2Saddle = hiddenRow("H2Tack", 4);
    m->Horse3Saddle = hiddenRow("H3Tack", 4);
    m->Horse4Saddle = hiddenRow("H4Tack", 4);
    m->Horse5Saddle = hiddenRow("H5Tack", 4);
    m->Envir = hiddenRow("Envir", 1);
    m->Hudles = hiddenRow("Hudle", 4);
    m->Slider = bar;
    m->CPTutorial = hidden("CPTutorial");
    gm = m;
}

void RideTest::setRank(int horse, int rank) {
    Prefs::setInt(keys::horseRankForName("Horse" + std::to_string(horse)), rank);
}

void RideTest::frame() {
    World::get().frame(Time::fixedStep);
}

// Adding a half rounds to the nearest frame, so a quotient just under a whole number loses none:
// 2.5 s is 125 frames. A negative time runs no frames.
void RideTest::run(float seconds) {
    const int n = int(seconds / Time::fixedStep + 0.5f);
    for (int i = 0; i < n; ++i) frame();
}

// A second store opened on the same folder sees only what has been written out. A missing key
// reads as 0, the same as a stored 0.
int RideTest::onDisk(const std::string& key) {
    PrefStore next;
    next.open(dir.string());
    return next.getInt(key, 0);
}

// The tag sits on the root and not on the body, so code under test has to look above the collider
// it is given. Later calls return the same collider.
Collider& RideTest::horseCollider() {
    if (!horseBody) {
        BuildScope scope;
        Entity* root = Entity::create("RiddenHorse");
        root->setTag("Animal");
        horseBody = Entity::create("Body", root)->addComponent<BoxCollider>();
    }
    return *horseBody;
}

// An untagged box with no parent, for contacts that must not count as a horse.
Collider& RideTest::strangerCollider() {
    if (!strangerBody) {
        BuildScope scope;
        strangerBody = Entity::create("Ball")->addComponent<BoxCollider>();
    }
    return *strangerBody;
}

// Null once the coin's entity is gone, so a test can check for that; the index itself is not
// checked.
PowerUp* RideTest::coin(int i) const {
    Entity* c = coins[size_t(i)].get();
    return c ? c->getComponent<PowerUp>() : nullptr;
}

} // namespace gallop::game::test
