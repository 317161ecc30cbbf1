// Arrow keys and the D-pad: which control is next in each direction, what the first key does,
// hold-to-repeat, and that a modal panel keeps the focus to itself.
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/FocusNavigator.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"

namespace gallop::test {
namespace {

using namespace gallop::ui;

Box at(float x, float y, float w = 100, float h = 60) {
    return {{x, y}, {x + w, y + h}};
}

struct NavCase {
    const char* layout;
    std::vector<Box> boxes;
    int from;
    Vec2 dir;
    int expected;
};

TEST(FocusNeighbour, PicksTheControlAheadInLineBeforeOnesOffToTheSide) {
    // A menu: a wide title button over a row of three, a close button at the top right.
    const std::vector<Box> menu = {at(300, 100, 400, 80), at(200, 250), at(450, 250), at(700, 250),
                                   at(1100, 20, 80, 80)};
    const NavCase cases[] = {
        {"menu", menu, 0, {0, 1}, 2},  // down from the wide one: the middle of the row
        {"menu", menu, 1, {0, -1}, 0}, // up from the left one: the wide one above
        {"menu", menu, 1, {1, 0}, 2},  // along the row
        {"menu", menu, 2, {1, 0}, 3},
        {"menu", menu, 3, {1, 0}, 4},   // the only thing further right
        {"menu", menu, 1, {-1, 0}, -1}, // the row's edge
        {"menu", menu, 0, {1, 0}, 4},   // the close button is the only thing to the right
        {"menu", menu, 3, {0, -1}, 0},  // the wide one lies above, nearer than the close button
        // A column: the nearest below wins, not the largest.
        {"column", {at(0, 0), at(0, 100), at(0, 200)}, 0, {0, 1}, 1},
        {"column", {at(0, 0), at(0, 100), at(0, 200)}, 2, {0, -1}, 1},
        // Diagonal neighbours only when nothing lies straight ahead.
        {"stagger", {at(0, 0), at(150, 100), at(0, 300)}, 0, {0, 1}, 2},
        {"stagger", {at(0, 0), at(150, 100)}, 0, {0, 1}, 1},
    };
    for (const NavCase& c : cases)
        EXPECT_EQ(FocusNavigator::neighbour(c.boxes, c.from, c.dir), c.expected)
            << c.layout << " from " << c.from << " towards " << c.dir.x << "," << c.dir.y;
}

TEST(FocusNeighbour, FirstIsTheTopLeftInReadingOrder) {
    EXPECT_EQ(FocusNavigator::first({at(500, 300), at(200, 310), at(600, 100)}), 2);
    EXPECT_EQ(FocusNavigator::first({at(500, 300), at(200, 310)}), 1); // same row: leftmost
    EXPECT_EQ(FocusNavigator::first({}), -1);
}

class FocusTest : public UiTest {
protected:
    Button* button(Entity* parent, Vec2 pos, const char* name) {
        Entity* e = child(name, parent, Align::TopLeft, pos, {160, 80});
        e->addComponent<Image>()->sprite = "button";
        auto* b = e->addComponent<Button>();
        b->onClick.connect([this, name] { pressed.push_back(name); });
        return b;
    }
    std::vector<std::string> pressed;
};

TEST_F(FocusTest, KeysMoveBetweenButtonsAndEnterPresses) {
    Button* a = button(canvasEntity, {100, 100}, "a");
    Button* b = button(canvasEntity, {300, 100}, "b");
    Button* c = button(canvasEntity, {100, 300}, "c");
    step();
    EXPECT_EQ(UiSystem::focused(), nullptr);
    pressKey(NavKey::Right); // the first key shows the focus on the top-left one
    EXPECT_EQ(UiSystem::focused(), a);
    EXPECT_TRUE(UiSystem::focusVisible());
    pressKey(NavKey::Right);
    EXPECT_EQ(UiSystem::focused(), b);
    pressKey(NavKey::Down); // nothing below b but c, down and to the left
    EXPECT_EQ(UiSystem::focused(), c);
    pressKey(NavKey::Submit);
    EXPECT_EQ(pressed, (std::vector<std::string>{"c"}));

    // The highlight is drawn: the focus ring adds triangles.
    size_t with = UiSystem::rebuild().indices.size();
    UiSystem::setFocus(c, false);
    size_t without = UiSystem::rebuild().indices.size();
    EXPECT_EQ(with, without + 54);

    // A touch hides the highlight; the next key acts at once from where the touch was, and
    // shows the highlight again.
    tap({380, 140});
    EXPECT_FALSE(UiSystem::focusVisible());
    pressKey(NavKey::Left);
    EXPECT_EQ(UiSystem::focused(), a);
    EXPECT_TRUE(UiSystem::focusVisible());
    pressed.clear();
    tap({380, 140});
    pressKey(NavKey::Submit);
    EXPECT_EQ(pressed, (std::vector<std::string>{"b", "b"})) << "the click, then Enter";
}

TEST_F(FocusTest, HoldingAnArrowRepeatsAfterAPause) {
    std::vector<Button*> row;
    for (int i = 0; i < 8; ++i) row.push_back(button(canvasEntity, {20.f + 150.f * float(i), 300}, "r"));
    step();
    pressKey(NavKey::Right);
    ASSERT_EQ(UiSystem::focused(), row[0]);
    UiSystem::key(NavKey::Right, true);
    step(); // one step at once
    EXPECT_EQ(UiSystem::focused(), row[1]);
    step(20); // held a third of a second: still waiting
    EXPECT_EQ(UiSystem::focused(), row[1]);
    step(5); // past 0.4 s
    EXPECT_EQ(UiSystem::focused(), row[2]);
    step(6); // then every 0.1 s
    EXPECT_EQ(UiSystem::focused(), row[3]);
    step(12);
    EXPECT_EQ(UiSystem::focused(), row[5]);
    UiSystem::key(NavKey::Right, false);
    step(60);
    EXPECT_EQ(UiSystem::focused(), row[5]);
}

TEST_F(FocusTest, AModalPanelKeepsFocusAwayFromWhatIsBehindIt) {
    button(canvasEntity, {100, 100}, "behind");
    Entity* dimmer = Entity::create("Dimmer", canvasEntity);
    dimmer->addComponent<Image>()->colour = {0, 0, 0, 0.5f}; // fills the screen, catches touches
    Button* ok = button(dimmer, {560, 320}, "ok");
    Button* cancel = button(dimmer, {760, 320}, "cancel");
    step();
    pressKey(NavKey::Down);
    EXPECT_EQ(UiSystem::focused(), ok);
    pressKey(NavKey::Left);
    EXPECT_EQ(UiSystem::focused(), ok); // "behind" is covered
    pressKey(NavKey::Right);
    EXPECT_EQ(UiSystem::focused(), cancel);
}

TEST_F(FocusTest, SliderTakesArrowsAlongItsTrack) {
    Entity* e = child("Volume", canvasEntity, Align::TopLeft, {100, 100}, {400, 60});
    e->addComponent<Image>();
    auto* s = e->addComponent<Slider>();
    s->minValue = 0;
    s->maxValue = 10;
    s->wholeNumbers = true;
    s->value = 5;
    Button* below = button(canvasEntity, {100, 300}, "below");
    step();
    pressKey(NavKey::Up);
    ASSERT_EQ(UiSystem::focused(), s);
    pressKey(NavKey::Right);
    pressKey(NavKey::Right);
    EXPECT_FLOAT_EQ(s->value, 7);
    pressKey(NavKey::Left);
    EXPECT_FLOAT_EQ(s->value, 6);
    pressKey(NavKey::Down);
    EXPECT_EQ(UiSystem::focused(), below);
}

TEST_F(FocusTest, CanvasWithoutKeyNavigationIsSkipped) {
    canvas->keyNavigation = false;
    button(canvasEntity, {100, 100}, "hud");
    step();
    pressKey(NavKey::Right);
    EXPECT_EQ(UiSystem::focused(), nullptr);
}

} // namespace
} // namespace gallop::test
