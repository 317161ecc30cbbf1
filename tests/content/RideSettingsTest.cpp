// The settings of the home panel that only show in a ride, chosen by taps in the panel and then
// ridden: inverted steering turns the horse the other way under every scheme, the colour-safe
// jump cue draws its shape on the safe colours, and the larger text size reaches the ride's
// display.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "animal/MAnimal.h"
#include "content/builders/HomeActionBar.h"
#include "content/builders/HomeDialogPanels.h"
#include "content/builders/RideHudNames.h"
#include "engine/audio/Mixer.h"
#include "engine/core/Entity.h"
#include "engine/core/Scenes.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/platform/Device.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Rect.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiSystem.h"
#include "game/progress/Progress.h"
#include "game/progress/ProgressKeys.h"
#include "game/ride/GameManager.h"
#include "game/riding/JumpIndicator.h"
#include "tests/content/ScreenFixture.h"

namespace gallop {
namespace {

namespace dn = content::dialognames;
namespace hn = content::hudnames;
using game::JumpIndicator;

class RideSettingsTest : public test::ScreenFixture {
protected:
    void SetUp() override {
        test::ScreenFixture::SetUp();
        Device::setMemoryMB(8000);
        // Past the first visit and the first-ride tutorial: level 2 is ridden with no card in the way.
        game::Progress::setInt(game::keys::firstTime, 1);
        game::Progress::mark(game::keys::tutorial);
        game::Progress::setInt(game::keys::levelsPlayed, 1);
    }
    void TearDown() override {
        Device::setMemoryMB(-1);
        test::ScreenFixture::TearDown();
    }
    // Home, the gear, the taps, the close: what a player does before riding.
    static void inThePanel(std::initializer_list<std::string> taps) {
        ASSERT_TRUE(Scenes::load("Home"));
        frames(2);
        tap(content::actionnames::settings);
        for (const std::string& t : taps) tap(t);
        tap(dn::close);
    }
    // One visit to the panel for a steering scheme and the invert switch.
    static void chooseSteering(const std::string& scheme, bool inverted) {
        ASSERT_TRUE(Scenes::load("Home"));
        frames(2);
        tap(content::actionnames::settings);
        tap(scheme);
        if (isOn(dn::invert) != inverted) tap(dn::invert);
        tap(dn::close);
    }
    // Level 2 from the mount on, at a steady pace for a moment first.
    static MAnimal* mountedRide() {
        game::RideChoice::choose(1, 2);
        EXPECT_TRUE(Scenes::load("PlayScene"));
        frames(2);
        game::GameManager* gm = game::GameManager::instance.get();
        if (!gm || !gm->rider) return nullptr;
        tap(hn::mountButton);
        for (int i = 0; i < 100; ++i) frame();
        return gm->rider->getComponent<MAnimal>();
    }
};

enum class Hand { Keys, Wheel, Buttons, Tilt };

// Degrees the horse turns in a second of steering left by HAND (positive is clockwise from above),
// then the hand let go and a moment of riding straight on.
float turnLeftFor(MAnimal& horse, Hand hand) {
    const float before = horse.heading();
    Vec2 finger{0.f};
    if (hand == Hand::Keys) Input::simulateKey(Key::Left, true);
    if (hand == Hand::Tilt) Input::simulateAcceleration({-0.6f, -0.8f, 0.f});
    if (hand == Hand::Wheel || hand == Hand::Buttons) {
        Entity* e = findEntity(hand == Hand::Wheel ? hn::wheel : hn::leftButton);
        EXPECT_TRUE(e && e->activeInHierarchy());
        if (!e) return 0.f;
        const ui::Box box = e->getComponent<ui::Rect>()->screenBox();
        finger = box.center() - Vec2(hand == Hand::Wheel ? box.size().x / 3.f : 0.f, 0.f);
        ui::UiSystem::pointerDown(3, finger);
    }
    auto ride = [](int n) {
        for (int i = 0; i < n; ++i) {
            Input::beginFrame();
            World::get().frame(0.02f);
        }
    };
    ride(50);
    const float turned = std::remainder(horse.heading() - before, 360.f);
    if (hand == Hand::Keys) Input::simulateKey(Key::Left, false);
    if (hand == Hand::Tilt) Input::simulateAcceleration({0.f, -1.f, 0.f});
    if (hand == Hand::Wheel || hand == Hand::Buttons) ui::UiSystem::pointerUp(3, finger);
    ride(25);
    return turned;
}

TEST_F(RideSettingsTest, InvertedSteeringTurnsTheOtherWayUnderEveryScheme) {
    struct Case {
        const char* scheme;
        std::vector<Hand> hands;
    };
    const Case cases[] = {
        {dn::wheel, {Hand::Wheel, Hand::Keys}}, {dn::buttons, {Hand::Buttons}}, {dn::tilt, {Hand::Tilt}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("steering by ") + c.scheme);
        std::vector<float> turned[2];
        for (bool inverted : {false, true}) {
            chooseSteering(c.scheme, inverted);
            ASSERT_EQ(game::Progress::getInt(game::keys::invertSteering), inverted ? 1 : 0);
            ASSERT_EQ(game::Progress::has(game::keys::useAccelerometer), c.scheme == std::string(dn::tilt));
            ASSERT_EQ(game::Progress::has(game::keys::useButtons), c.scheme == std::string(dn::buttons));
            MAnimal* horse = mountedRide();
            ASSERT_NE(horse, nullptr);
            for (Hand h : c.hands) turned[inverted].push_back(turnLeftFor(*horse, h));
            Input::reset();
            ui::UiSystem::reset();
        }
        for (size_t i = 0; i < c.hands.size(); ++i) {
            SCOPED_TRACE(c.hands[i] == Hand::Keys ? "the arrow keys" : "the scheme's own control");
            EXPECT_LT(turned[0][i], -10.f) << "left turns left (anticlockwise)";
            EXPECT_GT(turned[1][i], 10.f) << "inverted, left turns right";
        }
    }
}

TEST_F(RideSettingsTest, TheColourSafeCueAndTheLargerTextReachTheRide) {
    game::RideChoice::choose(1, 2);
    ASSERT_TRUE(Scenes::load("PlayScene"));
    frames(2);
    ui::Text* caption = nullptr;
    for (Entity* e : allEntities(false))
        if (auto* t = e->getComponent<ui::Text>(); t && t->text == "FAULTS") caption = t;
    ASSERT_NE(caption, nullptr) << "the faults readout has no caption";
    const int asDrawn = caption->layoutFor(caption->rect()).pixelSize;

    inThePanel({dn::colourSafe, std::string(dn::textSize) + "2"});
    ASSERT_TRUE(game::Progress::has(game::keys::colourSafeIndicator));
    MAnimal* horse = mountedRide();
    ASSERT_NE(horse, nullptr);
    JumpIndicator* cue = findComponent<JumpIndicator>();
    ASSERT_NE(cue, nullptr);
    ASSERT_TRUE(cue->colourSafe);
    const MeshRenderer* disc = cue->getComponent<MeshRenderer>();
    ASSERT_TRUE(disc && disc->material);
    EXPECT_EQ(disc->material->colour, JumpIndicator::safeColourOf(cue->cue));
    for (size_t i = 0; i < cue->marks.size(); ++i)
        EXPECT_EQ(cue->marks[i] && cue->marks[i]->activeSelf(), i == size_t(cue->cue)) << "mark " << i;

    caption = nullptr;
    for (Entity* e : allEntities(false))
        if (auto* t = e->getComponent<ui::Text>(); t && t->text == "FAULTS") caption = t;
    ASSERT_NE(caption, nullptr);
    const int larger = caption->layoutFor(caption->rect()).pixelSize;
    EXPECT_GT(larger, asDrawn) << "the readout's caption grows with the text size";
}

} // namespace
} // namespace gallop
