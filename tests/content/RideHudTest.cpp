#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>

#include "content/builders/RideControls.h"
#include "content/builders/RideHud.h"
#include "content/builders/RideHudNames.h"
#include "content/builders/RideIntro.h"
#include "engine/audio/Audio.h"
#include "engine/core/Scenes.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/platform/AdNetwork.h"
#include "engine/store/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Rect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "game/progress/CashBank.h"
#include "game/progress/Progress.h"
#include "game/progress/ProgressKeys.h"
#include "game/ride/GameManager.h"
#include "game/ride/RideDisplay.h"
#include "game/services/AdsManager.h"
#include "game/services/HouseAdScreen.h"
#include "game/ui/GameUI.h"
#include "game/ui/LevelCompleteUI.h"
#include "game/ui/LevelFailUI.h"
#include "tests/support/ScratchSaves.h"

namespace gallop::content {
namespace {

namespace names = hudnames;

// The HUD over a ride manager whose hooks never run, on a 1280 x 720 screen, pressed through the
// UI's own pointer and key feed.
class RideHudTest : public ::testing::Test {
protected:
    void SetUp() override {
        World::reset();
        Input::reset();
        ui::UiSystem::reset();
        ui::UiSystem::setReadsInput(false);
        Input::setScreenSize(1280, 720);
        Time::setScale(1.f);
        saves_.open("ridehud");
        game::RideChoice::reset();
        game::RideChoice::choose(1, 1);
        BuildScope scope;
        Entity* g = Entity::create("GameManager");
        g->setActive(false);
        gm = g->addComponent<game::GameManager>();
        game::Level level;
        level.time = 90;
        level.allowedPenalties = 2;
        gm->levelsData = {level};
        game::GameManager::instance = gm;
        hud = buildRideHud();
    }
    void TearDown() override {
        World::reset();
        ui::UiSystem::reset();
        ui::UiSystem::setReadsInput(true);
        Input::reset();
        Time::setScale(1.f);
        Audio::setPaused(false);
        saves_.close();
    }
    static void frame() { World::get().frame(0.02f); }
    static Entity* named(const char* name) {
        for (Entity* e : allEntities(true))
            if (e->name() == name) return e;
        return nullptr;
    }
    // A tap in the middle of a control, as the screen sees it now.
    static void tap(Entity* e) {
        ASSERT_NE(e, nullptr);
        frame();
        Vec2 at = e->getComponent<ui::Rect>()->screenBox().center();
        ui::UiSystem::pointerDown(0, at);
        frame();
        ui::UiSystem::pointerUp(0, at);
        frame();
    }
    static void key(ui::NavKey k) {
        ui::UiSystem::key(k, true);
        frame();
        ui::UiSystem::key(k, false);
        frame();
    }

    game::GameManager* gm = nullptr;
    RideHud hud;
    gallop::test::ScratchSaves saves_;
};

TEST_F(RideHudTest, EveryNamedPartIsThereAndWired) {
    const char* parts[] = {
        names::canvas,       names::readouts,       names::cashLabel,     names::penaltiesLabel,
        names::hurdlesLabel, names::timeLabel,      names::ridingButtons, names::wheel,
        names::knob,         names::leftButton,     names::rightButton,   names::sprintButton,
        names::sprintFocus,  names::sprintBar,      names::mountButton,   names::winImage,
        names::failImage,    names::pauseButton,    names::pausePanel,    names::levelComplete,
        names::levelFail,    names::rewardedButton, names::cpTutorial,    names::jumpButton,
        names::pace,         names::paceUp,         names::paceDown,      names::gaitLabel,
        names::tiltGauge};
    for (const char* p : parts) EXPECT_NE(named(p), nullptr) << p;

    game::GameUI* ui = hud.gameUI.get();
    ASSERT_NE(ui, nullptr);
    EXPECT_EQ(game::GameUI::instance.get(), ui);
    EXPECT_EQ(game::RideDisplay::find(), static_cast<game::RideDisplay*>(ui));
    EXPECT_EQ(named(names::knob)->parent(), named(names::wheel)); // the wheel's first child
    EXPECT_EQ(named(names::wheel)->child(0), named(names::knob));
    EXPECT_EQ(ui->RindingBTNs.get(), named(names::ridingButtons));
    EXPECT_EQ(ui->SprintFocus.get(), named(names::sprintFocus));
    EXPECT_EQ(ui->SprintBar.get(), named(names::sprintBar));
    EXPECT_EQ(&hud.staminaBar->entity(), named(names::sprintBar));
    EXPECT_EQ(&ui->levelCompleteUI->entity(), named(names::levelComplete));
    EXPECT_EQ(&ui->levelFailUI->entity(), named(names::levelFail));
    EXPECT_EQ(ui->levelCompleteUI->rewardedbutton.get(), named(names::rewardedButton));
    for (auto* t : {&ui->cashLabel, &ui->penaltiesLabel, &ui->hurdlesLabel, &ui->timeLabel}) EXPECT_TRUE(*t);

    // Before the ride: readouts, clock, pause and mount; the rest waits.
    for (const char* shown : {names::readouts, names::mountButton, names::pauseButton})
        EXPECT_TRUE(named(shown)->activeInHierarchy()) << shown;
    for (const char* hidden : {names::ridingButtons, names::sprintFocus, names::winImage, names::failImage,
                               names::pausePanel, names::levelComplete, names::levelFail, names::cpTutorial})
        EXPECT_FALSE(named(hidden)->activeInHierarchy()) << hidden;
}

TEST_F(RideHudTest, TouchTargetsAreAtLeastNinetyUnits) {
    // Everything shown at some point, so that each is laid out.
    for (const char* n : {names::ridingButtons, names::leftButton, names::rightButton, names::pausePanel,
                          names::levelComplete, names::levelFail})
        named(n)->setActive(true);
    frame();
    int buttons = 0;
    for (Entity* e : allEntities(false)) {
        if (!e->getComponent<ui::Button>()) continue;
        ++buttons;
        Vec2 size = e->getComponent<ui::Rect>()->size();
        EXPECT_GE(std::min(size.x, size.y), 90.f) << e->name() << " is " << size.x << " x " << size.y;
    }
    EXPECT_GT(buttons, 10);
}

// WCAG's relative luminance and contrast ratio, on the colours as authored (sRGB).
float luminance(Vec4 c) {
    auto lin = [](float v) { return v <= 0.03928f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f); };
    return 0.2126f * lin(c.r) + 0.7152f * lin(c.g) + 0.0722f * lin(c.b);
}
float contrast(Vec4 a, Vec4 b) {
    const float la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}

// Every text on an opaque card, button or banner stands out from it, the tutorial cards included
// (a card once had white text on cream). Bold display text may go to 3:1, as large text does.
TEST_F(RideHudTest, EveryTextReadsAgainstWhatItIsDrawnOn) {
    setUpRideControls();
    int checked = 0;
    for (Entity* e : allEntities(true)) {
        const auto* text = e->getComponent<ui::Text>();
        if (!text || text->text.empty()) continue;
        const ui::Image* under = nullptr;
        for (Entity* p = e->parent(); p && !under; p = p->parent())
            if (const auto* img = p->getComponent<ui::Image>(); img && img->enabled()) under = img;
        if (!under || under->colour.a < 0.9f) continue; // over the 3D view: the scene decides
        ++checked;
        EXPECT_GE(contrast(text->colour, under->colour), 3.f)
            << "'" << text->text << "' on " << under->entity().name() << " reads at "
            << contrast(text->colour, under->colour) << ":1";
    }
    EXPECT_GT(checked, 20);
}

TEST_F(RideHudTest, PauseButtonAndBackKeyPauseAndResume) {
    game::GameUI* ui = hud.gameUI.get();
    tap(named(names::pauseButton));
    EXPECT_EQ(Time::scale(), 0.f);
    EXPECT_TRUE(Audio::paused());
    EXPECT_TRUE(named(names::pausePanel)->activeInHierarchy());
    // The panel's first button has the focus; Enter presses it.
    ASSERT_NE(ui::UiSystem::focused(), nullptr);
    EXPECT_EQ(ui::UiSystem::focused()->entity().name(), "Resume");
    key(ui::NavKey::Submit);
    EXPECT_EQ(Time::scale(), 1.f);
    EXPECT_FALSE(ui->paused());
    EXPECT_FALSE(named(names::pausePanel)->activeInHierarchy());

    // Escape or B pauses from the ride and resumes from the panel.
    key(ui::NavKey::Back);
    EXPECT_TRUE(ui->paused());
    key(ui::NavKey::Back);
    EXPECT_FALSE(ui->paused());
    EXPECT_FALSE(Audio::paused());
    EXPECT_EQ(Time::scale(), 1.f);
}

TEST_F(RideHudTest, CompletePanelPaysAndItsButtonsLeaveTheRide) {
    int homes = 0;
    Scenes::add("Home", 0, [&](Scene&, std::any&) { ++homes; });
    gm->collectedCash = 300;
    gm->remainingTime = 30;
    hud.gameUI->ShowLevelCompleteUI();
    frame();
    auto* panel = hud.gameUI->levelCompleteUI.get();
    ASSERT_TRUE(named(names::levelComplete)->activeInHierarchy());
    EXPECT_EQ(panel->timeLabel->text, "01 : 00");
    EXPECT_EQ(game::CashBank::AccountBalance(), panel->TotalReward);
    ASSERT_NE(ui::UiSystem::focused(), nullptr);
    EXPECT_EQ(ui::UiSystem::focused()->entity().name(), "Next");
    // The card reaches up over the readouts and the clock: they go while it is up, and come back.
    EXPECT_FALSE(named(names::readouts)->activeInHierarchy()) << "the readouts peek out round the card";
    EXPECT_FALSE(named(names::timeLabel)->activeInHierarchy());
    named(names::levelComplete)->setActive(false);
    EXPECT_TRUE(named(names::readouts)->activeInHierarchy());
    EXPECT_TRUE(named(names::timeLabel)->activeInHierarchy());
    named(names::levelComplete)->setActive(true);
    // The panel's backdrop keeps taps off the HUD beneath it.
    tap(named(names::pauseButton));
    EXPECT_FALSE(hud.gameUI->paused());

    tap(named(names::levelComplete)->find("Card/Home"));
    Scenes::waitForWorkers();
    Scenes::update();
    frame();
    EXPECT_EQ(homes, 1);
    EXPECT_EQ(Scenes::activeName(), "Home");
}

TEST_F(RideHudTest, FailPanelShowsTheTimeOutReason) {
    gm->remainingTime = 0;
    gm->penalties = 1;
    hud.gameUI->ShowLevelFailedUI();
    frame();
    Entity* fail = named(names::levelFail);
    ASSERT_TRUE(fail->activeInHierarchy());
    EXPECT_TRUE(hud.gameUI->levelFailUI->ReasonTxt->entity().activeInHierarchy());
    EXPECT_EQ(hud.gameUI->levelFailUI->yourPenaltiesLabel->text, "0 1");
    EXPECT_EQ(hud.gameUI->levelFailUI->allowedPenaltiesLabel->text, "0 2");
    EXPECT_EQ(ui::UiSystem::focused()->entity().name(), "Restart");
}

// A banner ad along the top of the screen (a ride shows one there) would cover the readouts: while
// it shows they stand below it, and go back up when it goes.
TEST_F(RideHudTest, ABannerAlongTheTopPushesTheReadoutsBelowIt) {
    {
        // The level's intro line, built over the HUD as the ride scenes build it.
        BuildScope scope;
        buildRideIntro();
    }
    // A card's soft shadow is its own sibling: it must come down with its card.
    auto shadowOffset = [] {
        frame();
        return named("ClockCardShadow")->getComponent<ui::Rect>()->screenBox().center() -
               named("ClockCard")->getComponent<ui::Rect>()->screenBox().center();
    };
    const Vec2 shadowBuilt = shadowOffset();
    AdNetwork::reset();
    AdNetwork::initialize();
    const AdId b =
        AdNetwork::create(AdFormat::Banner, AdNetwork::kSampleBannerId, {}, {320, 50, false}, AdAnchor::Top);
    AdNetwork::load(b);
    AdNetwork::show(b);
    for (int i = 0; i < 150 && AdNetwork::banners().empty(); ++i) frame();
    ASSERT_EQ(AdNetwork::banners().size(), 1u) << "no banner to test with";
    frame();
    frame();
    const float bannerBottom = 50.f * game::HouseAdScreen::kUnitsPerPoint;
    for (const char* part : {names::cashLabel, names::hurdlesLabel, names::timeLabel})
        EXPECT_GE(named(part)->getComponent<ui::Rect>()->screenBox().min.y, bannerBottom) << part;
    const Vec2 shadowMoved = shadowOffset();
    EXPECT_EQ(shadowMoved, shadowBuilt)
        << "the clock's shadow stayed behind: " << shadowMoved.y << " against " << shadowBuilt.y;
    // What hangs under the readouts comes down with them: the intro line, and the win and fail
    // ribbons, which would otherwise come up over the clock.
    for (const char* ribbon : {names::winImage, names::failImage}) named(ribbon)->setActive(true);
    frame();
    for (const char* under : {names::introBanner, names::winImage, names::failImage}) {
        const auto box = named(under)->getComponent<ui::Rect>()->screenBox();
        // The readouts' cards (each value's parent), the clock's card and the pause button.
        std::vector<Entity*> top = {named("ClockCard"), named(names::pauseButton)};
        for (const char* value : {names::cashLabel, names::penaltiesLabel, names::hurdlesLabel})
            top.push_back(named(value)->parent());
        for (Entity* over : top) {
            const auto row = over->getComponent<ui::Rect>()->screenBox();
            const bool overlap = box.min.x < row.max.x && row.min.x < box.max.x && box.min.y < row.max.y &&
                                 row.min.y < box.max.y;
            EXPECT_FALSE(overlap) << under << " over " << over->name() << ": " << box.min.y << " to "
                                  << box.max.y << " against " << row.min.y << " to " << row.max.y;
        }
    }
    for (const char* ribbon : {names::winImage, names::failImage}) named(ribbon)->setActive(false);
    AdNetwork::hide(b);
    frame();
    frame();
    EXPECT_LT(named(names::cashLabel)->getComponent<ui::Rect>()->screenBox().min.y, bannerBottom)
        << "back up once the banner goes";
    AdNetwork::reset();
}

// In a race and in free roam the second and third readouts are the opponents'. One the player's
// progress has not brought in does not ride: no card of theirs reads as a rival stuck at 0, and
// the cards after it (the race's lap and place) close up.
TEST_F(RideHudTest, ARivalWhoDoesNotRideHasNoReadout) {
    struct Case {
        int chapter;
        const char* key;
        int progress;
        bool first, second;
    };
    const Case cases[] = {
        {2, game::keys::levelsPlayedCh2, 0, false, false}, {2, game::keys::levelsPlayedCh2, 2, true, false},
        {2, game::keys::levelsPlayedCh2, 4, true, true},   {3, game::keys::ch3Time, 60, false, false},
        {3, game::keys::ch3Time, 90, true, false},         {3, game::keys::ch3Time, 150, true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE("chapter " + std::to_string(c.chapter) + " at " + std::to_string(c.progress));
        World::reset();
        ui::UiSystem::reset();
        ui::UiSystem::setReadsInput(false);
        game::Progress::setInt(c.key, c.progress);
        game::RideChoice::choose(c.chapter, 1);
        {
            BuildScope scope;
            Entity* g = Entity::create("GameManager");
            g->setActive(false);
            game::GameManager::instance = g->addComponent<game::GameManager>();
            buildRideHud();
        }
        frame();
        EXPECT_TRUE(named(names::cashLabel)->activeInHierarchy());
        EXPECT_EQ(named(names::penaltiesLabel)->activeInHierarchy(), c.first);
        EXPECT_EQ(named(names::hurdlesLabel)->activeInHierarchy(), c.second);
        for (const char* value : {names::penaltiesLabel, names::hurdlesLabel}) {
            const std::string card = std::string(value) + "Card";
            EXPECT_EQ(named((card + "Shadow").c_str())->activeSelf(), named(card.c_str())->activeSelf());
        }
        if (c.chapter != 2) continue;
        // The lap and place follow the last rival shown, as close as the cards stand to each other.
        float last = 0.f;
        for (const char* value : {names::cashLabel, names::penaltiesLabel, names::hurdlesLabel})
            if (Entity* e = named(value); e->activeInHierarchy())
                last = std::max(last, e->parent()->getComponent<ui::Rect>()->screenBox().max.x);
        const float lap = named(names::standing)->getComponent<ui::Rect>()->screenBox().min.x;
        EXPECT_GT(lap, last);
        EXPECT_LE(lap - last, 20.f);
    }
}

// Everything of PANEL's card that is drawn now (its stars and badge reach out over its edges), on
// the screen.
ui::Box drawnReach(Entity* panel) {
    Entity* card = panel->find("Card");
    ui::Box reach = card->getComponent<ui::Rect>()->screenBox();
    for (auto* r : card->getComponentsInChildren<ui::Rect>()) {
        const ui::Box b = r->screenBox();
        reach = {glm::min(reach.min, b.min), glm::max(reach.max, b.max)};
    }
    return reach;
}

// The banner ad stays up while a result card shows (the ride's ad points show it through the
// ride and its result). A card it would stand over shrinks into the room below it: no star,
// badge or button under the ad, every control still a thumb's size and every text readable, the
// whole card on the screen; with no banner (or one out of its way) the card stands as built.
TEST_F(RideHudTest, AResultCardFitsBelowTheBannerAd) {
    struct Case {
        const char* what;
        AdSize size;
        AdAnchor anchor;
        bool moves;
    };
    const Case cases[] = {{"the ride's banner along the top", {320, 50, false}, AdAnchor::Top, true},
                          {"a smart banner across the top", {320, 50, true}, AdAnchor::Top, true},
                          {"a banner at the foot", {320, 50, false}, AdAnchor::Bottom, true},
                          {"a small banner at the top left", {250, 50, false}, AdAnchor::TopLeft, false}};
    const ui::Box screen{Vec2(0.f), Vec2(1280.f, 720.f)};
    // The ads manager brings the screen the banner is drawn on.
    ASSERT_NE(game::AdsManager::Instance(), nullptr);
    Entity* drawn = named("HouseAds") ? named("HouseAds")->find("Banner") : nullptr;
    ASSERT_NE(drawn, nullptr);
    for (const char* name : {names::levelComplete, names::levelFail}) {
        Entity* panel = named(name);
        AdNetwork::reset();
        panel->setActive(true);
        frame();
        frame();
        const ui::Box built = drawnReach(panel);
        panel->setActive(false);
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(name) + " under " + c.what);
            AdNetwork::reset();
            AdNetwork::initialize();
            const AdId b =
                AdNetwork::create(AdFormat::Banner, AdNetwork::kSampleBannerId, {}, c.size, c.anchor);
            AdNetwork::load(b);
            AdNetwork::show(b);
            for (int i = 0; i < 150 && AdNetwork::banners().empty(); ++i) frame();
            ASSERT_EQ(AdNetwork::banners().size(), 1u) << "no banner to test with";
            panel->setActive(true);
            frame();
            frame();
            EXPECT_EQ(AdNetwork::banners().size(), 1u) << "the card put the banner away";
            ASSERT_TRUE(drawn->activeInHierarchy());
            const ui::Box ad = drawn->getComponent<ui::Rect>()->screenBox();
            const ui::Box reach = drawnReach(panel);
            EXPECT_FALSE(reach.overlaps(ad))
                << "card " << reach.min.x << "," << reach.min.y << " to " << reach.max.x << "," << reach.max.y
                << " under the ad to " << ad.max.x << "," << ad.max.y;
            // The card's soft shadow, a sibling of its own, goes with it.
            const ui::Box card = panel->find("Card")->getComponent<ui::Rect>()->screenBox();
            const ui::Box shadow = panel->find("CardShadow")->getComponent<ui::Rect>()->screenBox();
            EXPECT_EQ(shadow.intersect(card), card) << "the shadow stayed behind";
            EXPECT_LT(shadow.width(), card.width() + 60.f);
            if (c.moves)
                EXPECT_EQ(reach.intersect(screen), reach) << "off the screen";
            else
                EXPECT_EQ(reach, built) << "out of the card's way, and the card moved";
            for (auto* button : panel->getComponentsInChildren<ui::Button>()) {
                const Vec2 size = button->rect().screenBox().size();
                EXPECT_GE(std::min(size.x, size.y), 90.f) << button->entity().name();
            }
            for (auto* text : panel->getComponentsInChildren<ui::Text>()) {
                const float drawn = float(text->fontSize) * text->rect().toScreen().uniformScale();
                EXPECT_GE(drawn, 15.f) << "'" << text->text << "' drawn at " << drawn;
            }
            panel->setActive(false);
            AdNetwork::hide(b);
            frame();
        }
        // The banner gone, the card stands as built again.
        panel->setActive(true);
        frame();
        frame();
        EXPECT_EQ(drawnReach(panel), built) << name;
        panel->setActive(false);
    }
    AdNetwork::reset();
}

} // namespace
} // namespace gallop::content
