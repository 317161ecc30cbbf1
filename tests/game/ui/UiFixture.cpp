/*
 * Builds by hand the small world that the display tests share: a ride manager with one level and
 * four horses, and a HUD wired to its labels and panels. SetUp() opens an isolated store and
 * clears the static flags, a test calls build() for its chapter, and frame() then moves the world
 * on one step.
 */
#include "tests/game/ui/UiFixture.h"

#include <unistd.h>

#include "animal/MAnimal.h"
#include "engine/audio/Audio.h"
#include "engine/core/Random.h"
#include "engine/core/Register.h"
#include "engine/core/Scenes.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/store/Prefs.h"
#include "game/ride/RideSelection.h"
#include "game/ui/HomeReturn.h"

namespace gallop::game::test {

// Registers the counter with its base class, so that it can be found as an MAnimalAIControl and
// its count read by property name.
GALLOP_REGISTER(RaceCounter,
                .base<MAnimalAIControl>().property("checkpointsCrossed", &RaceCounter::checkpointsCrossed))
void UiTest::SetUp() {
    world.open("ui", 11);
    dir = world.folder();
    RideChoice::choose(1, 1);
    LevelCompleteUI::RewaredAdwatched = false;
    HomeReturn::selectLevel = false;
}

void UiTest::TearDown() {
    // This flag is static and outlives the world; left set, it would pay an ad's reward in a later
    // test.
    LevelCompleteUI::RewaredAdwatched = false;
    world.close();
}

Ref<ui::Text> UiTest::label(Entity* parent, const std::string& name) {
    return Entity::create(name, parent)->addComponent<ui::Text>();
}

static Entity* hidden(const std::string& name, Entity* parent) {
    return RideWorld::hidden(name, parent);
}

// May be called again after World::reset(). The raw pointers gm, ui, complete and failPanel belong
// to the world last built, so they must not be used between a reset and the next build.
void UiTest::build(int chapter) {
    RideChoice::chooseChapter(chapter);
    BuildScope scope;
    // Hidden, so the manager's own hooks do not run and the fields a test sets stay as they are.
    Entity* g = hidden("GameManager", nullptr);
    gm = g->addComponent<GameManager>();
    Level level;
    level.time = 120;
    // Tests rely on these figures: 120 s, 3 allowed faults and 9 hurdles give readouts such as
    // "2/3", "4/9" and "00 : 40".
    level.allowedPenalties = 3;
    for (int i = 0; i < 9; ++i) level.hurdles.push_back(hidden("Hurdle" + std::to_string(i), g));
    gm->levelsData = {level};
    for (int i = 0; i < 2; ++i) {
        Entity* h = hidden("Horse" + std::to_string(i), g);
        h->addComponent<MAnimal>();
        Entity::create("Body", h);
        gm->horses.push_back(h);
    }
    for (int i = 0; i < 2; ++i) {
        Entity* h = hidden("AIHorse" + std::to_string(i), g);
        // The animal controller first, as a computer horse is put together.
        h->addComponent<MAnimal>();
        h->addComponent<RaceCounter>();
        gm->AIHorses.push_back(h);
    }
    // Set by hand, because the hidden manager does not run to do it.
    GameManager::instance = gm;

    Entity* root = Entity::create("HUD");
    ui = root->addComponent<GameUI>();
    ui->cashLabel = label(root, "Cash");
    ui->penaltiesLabel = label(root, "Penalties");
    ui->hurdlesLabel = label(root, "Hurdles");
    ui->timeLabel = label(root, "Time");
    ui->RindingBTNs = Entity::create("RidingButtons", root);
    ui->sprintBTN = Entity::create("Sprint", ui->RindingBTNs.get());
    ui->SprintBar = Entity::create("SprintBar", ui->RindingBTNs.get());
    ui->SprintFocus = hidden("SprintFocus", ui->sprintBTN.get());
    ui->WinImage = hidden("Win", root);
    ui->FailImage = hidden("Fail", root);
    ui->pauseUI = hidden("Pause", root);

    // Both result panels start hidden, so a test that finds one shown knows the code under test
    // opened it.
    Entity* c = hidden("LevelComplete", root);
    complete = c->addComponent<LevelCompleteUI>();
    complete->cashLabel = label(c, "Cash");
    complete->timeLabel = label(c, "Time");
    complete->penaltiesLabel = label(c, "Faults");
    complete->bonus = label(c, "Bonus");
    complete->totalreward = label(c, "Total");
    complete->rewardedbutton = Entity::create("Rewarded", c);
    ui->levelCompleteUI = complete;

    Entity* f = hidden("LevelFail", root);
    failPanel = f->addComponent<LevelFailUI>();
    failPanel->allowedPenaltiesLabel = label(f, "Allowed");
    failPanel->yourPenaltiesLabel = label(f, "Yours");
    failPanel->myscore = label(f, "Mine");
    failPanel->ReasonTxt = label(f, "Reason");
    // Holds the label's entity, since tests ask whether the reason is visible, not what it says.
    reason = &failPanel->ReasonTxt->entity();
    reason->setActive(false);
    ui->levelFailUI = failPanel;
}

void UiTest::frame() {
    // Each frame lasts exactly one fixed step, so a test's timing does not depend on the machine.
    World::get().frame(Time::fixedStep);
}

} // namespace gallop::game::test
