/*
 * Builds a small ride scene in code and steps it frame by frame, so a test can drive steering and
 * the ride start without loading a real scene. Setup opens a fresh world with its own store
 * folder; a test then calls the build methods, which create the entities and leave pointers to
 * them in the fixture's members. Those members are null or empty until the matching build call has
 * run. Time moves only when a test asks for frames.
 */
#include "tests/game/riding/RidingFixture.h"

#include <unistd.h>

#include "animal/MAnimal.h"
#include "animal/MMount.h"
#include "animal/MRider.h"
#include "engine/audio/Audio.h"
#include "engine/core/Scenes.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/store/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Rect.h"
#include "engine/ui/UiSystem.h"
#include "game/ride/Hurdle.h"
#include "game/ride/RideLinks.h"
#include "game/ride/RideSelection.h"
#include "game/riding/NavigationGuide.h"

namespace gallop::game::test {

void RidingTest::SetUp() {
    world.open("riding");
    dir = world.folder();
    Input::install();
    ui::UiSystem::reset();
    Input::setScreenSize(1280, 720);
    // A valid choice for tests that build only the controls; buildRide and some tests replace it
    // with their own.
    RideChoice::choose(1, 2);
    // A static flag outlives the test that set it, so it is cleared here for the next one.
    NavigationGuide::jumppause = false;
}

void RidingTest::TearDown() {
    ui::UiSystem::reset();
    world.close();
}

static Entity* uiChild(const char* name, Entity* parent, ui::Align a, Vec2 pos, Vec2 size) {
    Entity* e = Entity::create(name, parent);
    e->addComponent<ui::Rect>()->place(a, pos, size);
    return e;
}

void RidingTest::buildControls() {
    BuildScope scope;
    Entity* values = Entity::create("SteeringValues");
    // The joystick gets these same two objects below, so axis() reads what the steering publishes
    // without asking the joystick.
    shared = values->addComponent<SharedVector2>();
    held = values->addComponent<SharedBool>();

    Entity* hud = Entity::create("HUD");
    hud->addComponent<ui::Canvas>()->keyNavigation = false;
    Entity* wheel = uiChild("Wheel", hud, ui::Align::Center, {0.f, 0.f}, {300.f, 100.f});
    wheel->addComponent<ui::Image>();
    knob = uiChild("Knob", wheel, ui::Align::Center, {0.f, 0.f}, {60.f, 60.f});
    knob->addComponent<ui::Image>();
    leftBtn = uiChild("Left", hud, ui::Align::BottomLeft, {20.f, -20.f}, {120.f, 120.f});
    leftBtn->addComponent<ui::Image>();
    leftBtn->addComponent<ui::Button>();
    rightBtn = uiChild("Right", hud, ui::Align::BottomLeft, {160.f, -20.f}, {120.f, 120.f});
    rightBtn->addComponent<ui::Image>();
    rightBtn->addComponent<ui::Button>();
    riderUI = uiChild("RiderUI", hud, ui::Align::BottomRight, {-20.f, -20.f}, {200.f, 200.f});
    riderUI->setActive(false);
    // A child of the riding controls but with its own active flag. shown() reads only that flag,
    // so a test can tell the highlight from its parent's state.
    sprintFocus = uiChild("SprintFocus", riderUI.get(), ui::Align::Center, {0.f, 0.f}, {90.f, 90.f});
    sprintFocus->setActive(false);

    joy = wheel->addComponent<MobileJoystick>();
    joy->axisValue = shared;
    joy->pressed = held;
    joy->leftBtn = leftBtn;
    joy->rightBtn = rightBtn;
    joy->riderUI = riderUI;
    joy->sprintFocus = sprintFocus;

    mountBtn = uiChild("Mount", hud, ui::Align::Top, {0.f, 200.f}, {200.f, 90.f});
    mountBtn->addComponent<ui::Image>();
    // Bound by method name, with the button itself as the argument, so a press runs StartGame on
    // the joystick just as a direct call with mountBtn does.
    mountBtn->addComponent<ui::Button>()->onClick.bind(joy, "StartGame", Value(mountBtn.get()));
}

// The level must be 1 to 3 when there are hurdles, as it indexes the three scenery entities: level
// 2 puts them under scenery[1], named Level2.
void RidingTest::buildRide(int chapter, int level, int hurdleCount) {
    // A failed assertion leaves only this function; the caller goes on with gm not set by this
    // call.
    ASSERT_TRUE(RideChoice::choose(chapter, level));
    BuildScope scope;
    Entity* levels = Entity::create("Levels");
    std::vector<Entity*> scenery;
    for (int i = 0; i < 3; ++i) {
        Entity* s = Entity::create("Level" + std::to_string(i + 1), levels);
        s->setActive(false);
        scenery.push_back(s);
    }
    // A second build in the same test must not keep the hurdles of the previous world.
    hurdles.clear();
    Level course;
    course.time = 90;
    course.allowedPenalties = 2;
    for (int i = 0; i < hurdleCount; ++i) {
        Entity* h = Entity::create("Hurdle" + std::to_string(i + 1), scenery[size_t(level - 1)]);
        // Three hurdles stand at z = 20, 40 and 60.
        h->transform().setPosition({0.f, 0.f, 20.f * float(i + 1)});
        // Right axis along -Z: the approach comes from the horse's side.
        h->transform().setEuler({0.f, 90.f, 0.f});
        h->addComponent<Hurdle>();
        h->setActive(false);
        hurdles.push_back(h);
    }
    course.hurdles = hurdles;

    Entity* g = Entity::create("GameManager");
    gm = g->addComponent<GameManager>();
    gm->chapters = {Entity::create("Chapter1"), Entity::create("Chapter2")};
    for (int i = 0; i < 2; ++i) {
        Entity* horse = Entity::create("Horse" + std::to_string(i));
        horse->addComponent<MAnimal>();
        Entity::create("Seat", horse)->addComponent<MMount>();
        horse->setActive(false);
        gm->horses.push_back(horse);
    }
    for (int i = 0; i < 3; ++i) {
        Entity* r = Entity::create("Rider" + std::to_string(i));
        // Only the middle rider carries MRider; riders 0 and 2 are the ones the start tests count
        // as the opponents' riders.
        if (i == 1) r->addComponent<MRider>();
        r->setActive(false);
        gm->riders.push_back(r);
    }
    for (int i = 0; i < 2; ++i) {
        Entity* ai = Entity::create("AIHorse" + std::to_string(i));
        ai->setActive(false);
        gm->AIHorses.push_back(ai);
    }
    // Each of the three entries has the same course and refers to the same hurdles, whatever level
    // was chosen.
    for (int i = 0; i < 3; ++i) gm->levelsData.push_back(course);
}

void RidingTest::frame(int n) {
    for (int i = 0; i < n; ++i) World::get().frame(Time::fixedStep);
}

void RidingTest::run(float seconds) {
    // Rounds to the nearest whole step: 1.9 s is 95 frames even if the float division lands just
    // under 95, where plain truncation would lose one.
    frame(int(seconds / Time::fixedStep + 0.5f));
}

// Measured from the wheel's centre in canvas units, since the knob is centre-aligned in the wheel;
// 0 is the knob's starting place.
float RidingTest::knobX() const {
    return knob->getComponent<ui::Rect>()->anchoredPosition.x;
}

} // namespace gallop::game::test
