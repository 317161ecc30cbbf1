// The home screens as drawn on a 1280 x 720 screen: text that grows with the player's text size,
// cards without holes, controls large enough for a thumb and clear of each other and of the banner
// ad, and the level marker's badge where nothing covers or cuts it.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "content/builders/HomeActionBar.h"
#include "content/builders/HomeDialogPanels.h"
#include "content/builders/ShowroomPanels.h"
#include "content/scenes/HomeScene.h"
#include "engine/core/Scenes.h"
#include "engine/platform/AdNetwork.h"
#include "engine/ui/Box.h"
#include "engine/ui/Image.h"
#include "engine/ui/Rect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "game/menus/ChapterSelection.h"
#include "game/menus/HomeCamera.h"
#include "game/menus/HomePanels.h"
#include "game/menus/RiderSelection.h"
#include "game/menus/Settings.h"
#include "game/progress/Progress.h"
#include "game/progress/ProgressKeys.h"
#include "game/ride/RideChoice.h"
#include "game/services/HouseAdScreen.h"
#include "game/ui/HomeReturn.h"
#include "tests/content/ScreenFixture.h"

namespace gallop {
namespace {

namespace hl {
namespace home = content::homenames;
namespace dlg = content::dialognames;
namespace act = content::actionnames;
namespace shop = content::showroomnames;
} // namespace hl

const ui::Box kScreen{{0.f, 0.f}, {1280.f, 720.f}};
// ART's 9 mm: about 90 units of the 1280 x 720 canvas; a control a little short of it still takes
// a thumb.
constexpr float kThumb = 84.f;

// Where a text's letters are drawn on the screen (its rectangle is often far larger).
ui::Box inkBox(ui::Text& t) {
    const ui::Box rect = t.rect().screenBox();
    ui::Box ink{Vec2(1e9f), Vec2(-1e9f)};
    for (const ui::LaidGlyph& g : t.laidOut().glyphs) {
        if (g.size.x <= 0) continue;
        ink.min = glm::min(ink.min, rect.min + g.pos);
        ink.max = glm::max(ink.max, rect.min + g.pos + g.size);
    }
    return ink;
}

std::string pathOf(const Entity& e) {
    std::string p = e.name();
    for (const Entity* up = e.parent(); up && up->parent(); up = up->parent()) p = up->name() + "/" + p;
    return p;
}

std::string describe(const ui::Box& b) {
    std::ostringstream s;
    s << "(" << b.min.x << "," << b.min.y << ")-(" << b.max.x << "," << b.max.y << ")";
    return s.str();
}

class HomeLayoutTest : public test::ScreenFixture {
protected:
    void SetUp() override {
        test::ScreenFixture::SetUp();
        game::HomeReturn::selectLevel = false;
        // A player who has been here before, so no first-run notice covers the menus.
        game::Progress::setInt(game::keys::firstTime, 1);
        for (int n = 0; n < 5; ++n) game::Progress::setInt(game::keys::achClaimed(n), 1);
    }
    void openHome() {
        // The choices a previous visit left in memory, as a fresh start has them.
        game::HomeCamera::horseIndex = 0;
        game::RiderSelection::riderIndex = 0;
        game::ChapterSelection::chapterIndex = 0;
        game::RideChoice::choose(1, 8);
        ASSERT_TRUE(Scenes::load("Home"));
        frames(2);
        panels = findEntity(hl::home::canvas)->getComponent<game::HomePanels>();
        ASSERT_NE(panels, nullptr);
    }
    // Every text on show under ROOT that is meant to be read.
    static std::vector<ui::Text*> textsOn(Entity* root) {
        std::vector<ui::Text*> out;
        for (ui::Text* t : root->getComponentsInChildren<ui::Text>())
            if (t->entity().activeInHierarchy() && t->enabled() && !t->text.empty() &&
                t->finalColour().a > 0.f)
                out.push_back(t);
        return out;
    }
    static std::vector<ui::Selectable*> controlsOn(Entity* root) {
        std::vector<ui::Selectable*> out;
        for (ui::Selectable* s : root->getComponentsInChildren<ui::Selectable>())
            if (s->entity().activeInHierarchy() && s->enabled()) out.push_back(s);
        return out;
    }

    game::HomePanels* panels = nullptr;
};

// A text laid out at a smaller size than the player's text size asks for, or cut: what a player who
// asks for larger text sees left behind.
std::string notGrown(ui::Text& t, float scale) {
    const ui::LaidText& laid = t.laidOut();
    const float want = std::max(t.fontSize, std::min(t.fontSize * scale, ui::Text::kGrowCeiling));
    std::ostringstream s;
    if (laid.pixelSize < int(std::lround(want)))
        s << "\"" << t.text << "\" at " << laid.pixelSize << " for " << want << " (" << pathOf(t.entity())
          << ")";
    else if (!laid.fits)
        s << "\"" << t.text << "\" is cut (" << pathOf(t.entity()) << ")";
    return s.str();
}

// Each home screen a player can reach, opened from the main menu by taps.
struct Screen {
    const char* name;
    std::vector<std::string> taps; // from the main menu
    const char* root;              // what to look at once there
};

std::vector<Screen> screens() {
    return {
        {"main menu", {}, hl::home::mainMenu},
        {"horse shop, owned", {hl::shop::shopButton}, hl::shop::horseShop},
        {"horse shop, for sale", {hl::shop::shopButton, hl::shop::nextHorse}, hl::shop::horseShop},
        {"not enough cash",
         {hl::shop::shopButton, hl::shop::nextHorse, hl::shop::buyButton},
         hl::shop::shortCash},
        {"rider shop", {hl::shop::shopButton, hl::shop::ridersButton}, hl::shop::riderShop},
        {"settings", {hl::act::settings}, hl::dlg::settings},
        {"rating", {hl::act::rate}, hl::dlg::rate},
        {"rating, low", {hl::act::rate, std::string(hl::dlg::star) + "2"}, hl::dlg::rate},
        {"quit", {hl::act::quit}, hl::dlg::quit},
        {"chapters", {hl::home::playButton}, hl::home::chapterPanel},
        {"show-jumping levels", {hl::home::playButton, hl::home::startButton}, hl::home::levelPanel1},
    };
}

// The larger text sizes grow small print to its full step wherever it stands: a caption left at
// the size it was drawn while the rest grows reads as a mistake, and small print is what a player
// who asks for larger text cannot read. Nothing is cut at any size.
TEST_F(HomeLayoutTest, EveryTextGrowsWithTheTextSizeAndStillFits) {
    for (int size = 0; size < 3; ++size) {
        for (const Screen& s : screens()) {
            // As the player left it: the settings panel sets the text size as the scene wakes.
            game::Progress::setInt(game::keys::textSize, size);
            openHome();
            for (const std::string& t : s.taps) tap(t);
            frame();
            Entity* root = findEntity(s.root);
            ASSERT_NE(root, nullptr) << s.name;
            for (ui::Text* t : textsOn(root)) {
                if (t->bestFit) continue;
                EXPECT_EQ(notGrown(*t, game::Settings::kTextScales[size]), "")
                    << s.name << ", text size " << size;
            }
        }
    }
}

// The publisher's pages share their row of the settings card: each caption has the room to grow
// with the text size as the rest of the panel does.
TEST_F(HomeLayoutTest, ThePageButtonsGrowWithTheTextSize) {
    for (int size = 0; size < 3; ++size) {
        // As the player left it: the settings panel sets the text size as the scene wakes.
        game::Progress::setInt(game::keys::textSize, size);
        openHome();
        tap(hl::act::settings);
        for (const char* b : {hl::dlg::moreGames, hl::dlg::privacy}) {
            Entity* button = findEntity(b);
            ASSERT_NE(button, nullptr) << b;
            ui::Text* caption = button->find("Caption")->getComponent<ui::Text>();
            EXPECT_EQ(notGrown(*caption, game::Settings::kTextScales[size]), "") << "text size " << size;
            EXPECT_GE(button->getComponent<ui::Rect>()->screenBox().height(), kThumb) << b;
        }
    }
}

// The shop's card reads top to bottom without a hole, whether what is on show is for sale or owned:
// no band of the card between its top and its control is left bare.
TEST_F(HomeLayoutTest, TheShopCardHasNoHoleForSaleOrOwned) {
    struct Case {
        const char* name;
        const char* panel;
        bool riders;
        bool next;
    } cases[] = {
        {"owned horse", hl::shop::horseShop, false, false},
        {"horse for sale", hl::shop::horseShop, false, true},
        {"owned rider", hl::shop::riderShop, true, false},
        {"rider for sale", hl::shop::riderShop, true, true},
    };
    for (const Case& c : cases) {
        openHome();
        tap(hl::shop::shopButton);
        if (c.riders) tap(hl::shop::ridersButton);
        Entity* panel = findEntity(c.panel);
        ASSERT_NE(panel, nullptr) << c.name;
        if (c.next) tap(panel->find(hl::shop::nextHorse), c.name);
        // The rider shop fills its card a moment after it opens.
        frames(5);
        Entity* card = panel->find("Card");
        ASSERT_NE(card, nullptr) << c.name;
        const ui::Box cardBox = card->getComponent<ui::Rect>()->screenBox();
        // What is drawn on the card: its letters, icons and controls, top to bottom.
        std::vector<ui::Box> drawn;
        for (ui::Text* t : textsOn(card)) drawn.push_back(inkBox(*t));
        for (ui::Image* i : card->getComponentsInChildren<ui::Image>())
            if (&i->entity() != card && i->entity().activeInHierarchy() && i->finalColour().a > 0.f)
                drawn.push_back(i->entity().getComponent<ui::Rect>()->screenBox());
        std::sort(drawn.begin(), drawn.end(),
                  [](const ui::Box& a, const ui::Box& b) { return a.min.y < b.min.y; });
        float reached = cardBox.min.y, widest = 0.f, at = 0.f;
        for (const ui::Box& b : drawn) {
            if (b.min.y - reached > widest) {
                widest = b.min.y - reached;
                at = reached;
            }
            reached = std::max(reached, b.max.y);
        }
        EXPECT_LE(widest, 40.f) << c.name << ": nothing drawn from y " << at << " to " << at + widest;
        EXPECT_LE(cardBox.max.y - reached, 40.f) << c.name << ": bare below the control";
    }
}

// The marked level's play badge stands whole inside its tile: where the focus ring drawn round the
// tile does not cross it, the grid's scroll view does not cut it, and it keeps off the number and
// the tick of a level done.
TEST_F(HomeLayoutTest, TheMarkedLevelsBadgeIsClearOfTheRingAndTheNumber) {
    struct Case {
        int levelsPlayed;
        const char* marked;
    } cases[] = {{0, "Level1"}, {9, "Level10"}, {20, "Level20"}};
    for (const Case& c : cases) {
        game::Progress::setInt(game::keys::levelsPlayed, c.levelsPlayed);
        openHome();
        tap(hl::home::playButton);
        tap(hl::home::startButton);
        Entity* panel = findEntity(hl::home::levelPanel1);
        ASSERT_NE(panel, nullptr);
        Entity* tile = panel->find(std::string("Levels/View/Grid/Inset/") + c.marked);
        ASSERT_NE(tile, nullptr) << c.marked;
        ui::Selectable* focus = ui::UiSystem::focused();
        ASSERT_TRUE(focus && &focus->entity() == tile) << "the focus stands on the marked level";
        Entity* flag = tile->find("Marker/Flag");
        ASSERT_NE(flag, nullptr);
        ASSERT_TRUE(flag->activeInHierarchy()) << c.marked << " is marked";
        const ui::Box badge = flag->getComponent<ui::Rect>()->screenBox();
        const ui::Box tileBox = tile->getComponent<ui::Rect>()->screenBox();
        EXPECT_EQ(badge.intersect(tileBox.grow(-2.f)), badge)
            << c.marked << ": badge " << describe(badge) << " tile " << describe(tileBox);
        const ui::Box clip = flag->getComponent<ui::Rect>()->clip();
        EXPECT_EQ(badge.intersect(clip), badge) << c.marked << ": cut by " << describe(clip);
        ui::Text* number = tile->find("Open/Number")->getComponent<ui::Text>();
        EXPECT_FALSE(inkBox(*number).overlaps(badge))
            << c.marked << ": number " << describe(inkBox(*number)) << " badge " << describe(badge);
        if (Entity* done = tile->find("Open/Done")) {
            EXPECT_FALSE(done->getComponent<ui::Rect>()->screenBox().overlaps(badge)) << c.marked;
        }
    }
}

// Every control of a home screen takes a thumb, stands whole on the screen, keeps off the other
// controls and off the banner ad where that screen shows one (along the top over the main menu and
// its dialogs, in the bottom-left corner in the shops).
TEST_F(HomeLayoutTest, EveryControlTakesAThumbAndStandsClear) {
    const AdSize ad;
    const Vec2 banner = Vec2(float(ad.width), float(ad.height)) * game::HouseAdScreen::kUnitsPerPoint;
    const ui::Box top{{640.f - banner.x * 0.5f, 0.f}, {640.f + banner.x * 0.5f, banner.y}};
    const ui::Box bottomLeft{{0.f, 720.f - banner.y}, {banner.x, 720.f}};
    for (const Screen& s : screens()) {
        openHome();
        for (const std::string& t : s.taps) tap(t);
        // The rider shop sets its controls a moment after it opens.
        frames(5);
        Entity* root = findEntity(s.root);
        ASSERT_NE(root, nullptr) << s.name;
        // The banner goes aside for the panels with a header along the top.
        const std::string r = s.root;
        const bool shop = r == hl::shop::horseShop || r == hl::shop::riderShop || r == hl::shop::shortCash;
        const bool noBanner =
            r == hl::home::levelPanel1 || r == hl::home::chapterPanel || r == hl::dlg::settings;
        const std::vector<ui::Selectable*> controls = controlsOn(root);
        for (size_t i = 0; i < controls.size(); ++i) {
            Entity& e = controls[i]->entity();
            const ui::Box b = e.getComponent<ui::Rect>()->screenBox();
            EXPECT_GE(std::min(b.width(), b.height()), kThumb)
                << s.name << ": " << pathOf(e) << " " << describe(b);
            EXPECT_EQ(b.intersect(kScreen), b) << s.name << ": " << pathOf(e) << " off the screen";
            if (!noBanner) {
                EXPECT_FALSE(b.overlaps(shop ? bottomLeft : top))
                    << s.name << ": " << pathOf(e) << " under the banner";
            }
            for (size_t j = i + 1; j < controls.size(); ++j) {
                Entity& o = controls[j]->entity();
                if (e.transform().isChildOf(o.transform()) || o.transform().isChildOf(e.transform()))
                    continue;
                // A star spinning as it is chosen sweeps past its neighbours' corners for a moment.
                if (!e.getComponent<ui::Rect>()->toScreen().axisAligned() ||
                    !o.getComponent<ui::Rect>()->toScreen().axisAligned())
                    continue;
                EXPECT_FALSE(b.overlaps(o.getComponent<ui::Rect>()->screenBox()))
                    << s.name << ": " << pathOf(e) << " over " << pathOf(o);
            }
        }
    }
}

// The settings card stands over the whole main menu, so no edge of the menu's cards and buttons
// shows round it through the dimmed screen.
TEST_F(HomeLayoutTest, TheSettingsCardCoversTheMenuBehindIt) {
    openHome();
    tap(hl::act::settings);
    Entity* card = findEntity(hl::dlg::settings)->find("Card");
    ASSERT_NE(card, nullptr);
    const ui::Box over = card->getComponent<ui::Rect>()->screenBox();
    for (ui::Image* i : findEntity(hl::home::mainMenu)->getComponentsInChildren<ui::Image>()) {
        // Soft shadows fade out before their edge; clear pictures only take touches.
        if (!i->entity().activeInHierarchy() || i->sprite == "shadow" || i->finalColour().a <= 0.f) continue;
        const ui::Box b = i->entity().getComponent<ui::Rect>()->screenBox();
        EXPECT_EQ(b.intersect(over), b)
            << pathOf(i->entity()) << " " << describe(b) << " shows round " << describe(over);
    }
}

} // namespace
} // namespace gallop
