// Where rectangles land on screens of different shapes, which one a touch picks, and how rows,
// columns and grids place their children.
#include <gtest/gtest.h>

#include <cmath>

#include "UiFixture.h"
#include "engine/ui/ColumnLayout.h"
#include "engine/ui/GridLayout.h"
#include "engine/ui/Image.h"
#include "engine/ui/RowLayout.h"

namespace gallop::test {
namespace {

using namespace gallop::ui;

struct Screen {
    int w, h;
};

// The canvas scale for match 0.5, worked out by hand: the geometric mean of the two ratios.
float expectedScale(Screen s) {
    // 1280x720 gives 1 and 1920x1080 gives 1.5. For 800x600 the ratios are 0.625 and 0.833, and
    // the scale is about 0.722.
    return std::sqrt(float(s.w) / 1280.f * float(s.h) / 720.f);
}

// Pairs a way to set up a rect with an answer worked out apart from the layout code. Both are
// plain function pointers, so the lambdas in the table cannot capture anything.
struct Placement {
    const char* name;
    // Sets the rect up.
    void (*setup)(Rect&);
    // The expected screen box for a screen and its canvas scale.
    Box (*expected)(Vec2 screen, float k);
};

const Placement kPlacements[] = {
    {"top-left 20 in",
     [](Rect& r) {
         // Offsets and sizes are in canvas units; the expected box multiplies them by the scale to
         // get pixels. The far corner is 20 + 200 and 20 + 80.
         r.place(Align::TopLeft, {20, 20}, {200, 80});
     },
     [](Vec2, float k) {
         return Box{Vec2(20, 20) * k, Vec2(220, 100) * k};
     }},
    {"bottom-right 20 in",
     [](Rect& r) {
         // Y grows downwards, so negative offsets move the rect inwards from the bottom-right
         // corner. The near corner is 20 + 90 = 110 units from it; at 1280x720 the box runs from
         // (1170, 610) to (1260, 700).
         r.place(Align::BottomRight, {-20, -20}, {90, 90});
     },
     [](Vec2 s, float k) {
         return Box{s - Vec2(110) * k, s - Vec2(20) * k};
     }},
    {"centre",
     [](Rect& r) {
         r.place(Align::Center, {0, 0}, {300, 100});
     },
     [](Vec2 s, float k) {
         return Box{s * 0.5f - Vec2(150, 50) * k, s * 0.5f + Vec2(150, 50) * k};
     }},
    {"fill less 10", [](Rect& r) { r.stretch(10, 10, 10, 10); },
     [](Vec2 s, float k) {
         return Box{Vec2(10) * k, s - Vec2(10) * k};
     }},
    {"top bar 60 high",
     [](Rect& r) {
         // The anchors stretch along the top edge, so a width of 0 means no more than the parent's
         // own. The pivot at the top makes the 60 units hang down from that edge.
         r.span({0, 0}, {1, 0}, 0, 0, 0, 0).setSize({0, 60}).pivot = {0.5f, 0.f};
     },
     [](Vec2 s, float k) {
         return Box{{0, 0}, {s.x, 60 * k}};
     }},
    {"right half",
     [](Rect& r) {
         // Anchors are fractions of the parent, so with no offsets the result does not depend on
         // the scale.
         r.span({0.5f, 0}, {1, 1});
     },
     [](Vec2 s, float) {
         return Box{{s.x * 0.5f, 0}, s};
     }},
};

// The reference size, the same shape larger, a wider shape and a narrower one.
const Screen kScreens[] = {{1280, 720}, {1920, 1080}, {2400, 1080}, {800, 600}};

// Allows a twentieth of a pixel for float rounding.
void expectBox(const Box& got, const Box& want, const std::string& what) {
    EXPECT_NEAR(got.min.x, want.min.x, 0.05f) << what;
    EXPECT_NEAR(got.min.y, want.min.y, 0.05f) << what;
    EXPECT_NEAR(got.max.x, want.max.x, 0.05f) << what;
    EXPECT_NEAR(got.max.y, want.max.y, 0.05f) << what;
}

TEST_F(UiTest, RectsLandWhereTheirAnchorsSayOnEveryScreen) {
    std::vector<Entity*> items;
    for (const Placement& p : kPlacements) {
        Entity* e = Entity::create(p.name, canvasEntity);
        p.setup(*e->addComponent<Rect>());
        items.push_back(e);
    }
    for (Screen s : kScreens) {
        // The same entities are laid out again for each screen, so every pass must work from the
        // anchors and not from the previous screen's result.
        Input::setScreenSize(s.w, s.h);
        UiSystem::layout();
        float k = expectedScale(s);
        // Confirms the hand-made scale first, as the expected boxes below are built from it.
        EXPECT_NEAR(canvas->scaleFor({float(s.w), float(s.h)}), k, 1e-4f);
        for (size_t i = 0; i < items.size(); ++i) {
            std::string what =
                std::string(kPlacements[i].name) + " on " + std::to_string(s.w) + "x" + std::to_string(s.h);
            expectBox(items[i]->getComponent<Rect>()->screenBox(),
                      kPlacements[i].expected({float(s.w), float(s.h)}, k), what);
        }
    }
}

TEST_F(UiTest, PickingHitsInsideAndMissesJustOutsideOnEveryScreen) {
    std::vector<Entity*> items;
    for (const Placement& p : kPlacements) {
        Entity* e = Entity::create(p.name, canvasEntity);
        p.setup(*e->addComponent<Rect>());
        e->addComponent<Image>();
        items.push_back(e);
    }
    // Only one is pickable at a time, so overlaps do not matter.
    for (Screen s : kScreens) {
        // There is no layout call after the size changes, so pick itself has to work with
        // up-to-date rectangles.
        Input::setScreenSize(s.w, s.h);
        float k = expectedScale(s);
        for (size_t i = 0; i < items.size(); ++i) {
            for (size_t j = 0; j < items.size(); ++j) items[j]->getComponent<Image>()->raycastTarget = i == j;
            Box want = kPlacements[i].expected({float(s.w), float(s.h)}, k);
            std::string what =
                std::string(kPlacements[i].name) + " on " + std::to_string(s.w) + "x" + std::to_string(s.h);
            // Probes one pixel inside two opposite corners, then one pixel outside the left and
            // bottom edges.
            EXPECT_EQ(UiSystem::pick(want.min + Vec2(1.f)), items[i]) << what;
            EXPECT_EQ(UiSystem::pick(want.max - Vec2(1.f)), items[i]) << what;
            // Rects that touch the left edge of the screen have no on-screen point beyond it, so
            // the probe is skipped; the bottom edge is handled the same way.
            if (want.min.x >= 1.f) {
                // One pixel left but also one down: the point misses by x alone, while its y is
                // inside the rect.
                EXPECT_EQ(UiSystem::pick(want.min - Vec2(1.f, -1.f)), nullptr) << what;
            }
            if (want.max.y <= float(s.h) - 1.f) {
                EXPECT_EQ(UiSystem::pick(want.max + Vec2(-1.f, 1.f)), nullptr) << what;
            }
        }
    }
}

TEST_F(UiTest, LaterSiblingsAndHigherCanvasesAreOnTop) {
    Entity* under = child("Under", canvasEntity, Align::Center, {0, 0}, {400, 400});
    under->addComponent<Image>();
    Entity* over = child("Over", canvasEntity, Align::Center, {0, 0}, {200, 200});
    over->addComponent<Image>();
    EXPECT_EQ(UiSystem::pick({640, 360}), over);
    // Under spans x 440 to 840 and Over 540 to 740, so x 490 lies on Under alone.
    EXPECT_EQ(UiSystem::pick({640 - 150, 360}), under);

    over->getComponent<Image>()->raycastTarget = false; // lets touches through
    EXPECT_EQ(UiSystem::pick({640, 360}), under);

    // A canvas made later but sorted lower stays underneath.
    Entity* low = Entity::create("Low");
    low->addComponent<Canvas>()->sortOrder = -1;
    child("LowImage", low, Align::Center, {0, 0}, {1000, 600})->addComponent<Image>();
    EXPECT_EQ(UiSystem::pick({640, 360}), under);
    Entity* high = Entity::create("High");
    high->addComponent<Canvas>()->sortOrder = 5;
    Entity* top = child("HighImage", high, Align::Center, {0, 0}, {50, 50});
    top->addComponent<Image>();
    // Raised to 10 this canvas beats the 5 of High, and at 0 it loses again. The order is changed
    // after the canvases exist, so it must be read afresh and not fixed at creation.
    canvas->sortOrder = 10; // raising ours puts it back on top
    EXPECT_EQ(UiSystem::pick({640, 360}), under);
    canvas->sortOrder = 0;
    EXPECT_EQ(UiSystem::pick({640, 360}), top);

    // With both images and the higher canvas switched off, the pick falls through to the lowest
    // canvas. Switching off High also hides the image beneath it.
    over->setActive(false);
    under->setActive(false);
    high->setActive(false);
    EXPECT_EQ(UiSystem::pick({640, 360})->name(), "LowImage");
}

TEST_F(UiTest, TurnedAndScaledRectsPickByTheirShape) {
    Entity* bar = child("Bar", canvasEntity, Align::Center, {0, 0}, {300, 40});
    bar->addComponent<Image>();
    // After the quarter turn the box around the bar is 40 by 300. A point 120 above the centre is
    // now inside, and one 120 to the side is outside; unturned, it would be the other way round.
    bar->transform().setLocalEuler({0, 0, 90}); // stands upright
    UiSystem::layout();
    Box b = bar->getComponent<Rect>()->screenBox();
    EXPECT_NEAR(b.width(), 40.f, 0.1f);
    EXPECT_NEAR(b.height(), 300.f, 0.1f);
    EXPECT_EQ(UiSystem::pick({640, 360 - 120}), bar);
    EXPECT_EQ(UiSystem::pick({640 + 120, 360}), nullptr);

    bar->transform().setLocalEuler({0, 0, 0});
    // Scale acts on each axis: 300 * 0.5 = 150 wide and 40 * 2 = 80 high.
    bar->transform().setLocalScale({0.5f, 2.f, 1.f});
    UiSystem::layout();
    b = bar->getComponent<Rect>()->screenBox();
    EXPECT_NEAR(b.width(), 150.f, 0.1f);
    EXPECT_NEAR(b.height(), 80.f, 0.1f);
}

TEST_F(UiTest, RowPlacesChildrenWithPaddingSpacingAndAlignment) {
    Entity* row = child("Row", canvasEntity, Align::TopLeft, {0, 0}, {500, 100});
    auto* layout = row->addComponent<RowLayout>();
    // Leaves an inner area of 480 by 90, starting at (10, 5).
    layout->padding = {10, 5, 10, 5};
    layout->spacing = 20;
    layout->childAlignment = Align::Center;
    Entity* a = child("A", row, Align::BottomRight, {999, 999}, {100, 40}); // ignored under a layout
    Entity* b = child("B", row, Align::TopLeft, {0, 0}, {60, 80});
    Entity* skip = child("Badge", row, Align::TopLeft, {0, 0}, {10, 10});
    // Takes the badge out of the row: it adds neither width nor spacing to the block, and its own
    // anchor places it.
    skip->getComponent<Rect>()->ignoreLayout = true;
    UiSystem::layout();
    // Block 100 + 20 + 60 = 180 wide, centred in 480: starts at 10 + 150.
    expectBox(a->getComponent<Rect>()->screenBox(), {{160, 30}, {260, 70}}, "A");
    // B follows A's right edge at 260 plus 20 spacing. Across the row each child is centred by
    // itself: 5 + (90 - 80) / 2 = 10 for B, 5 + (90 - 40) / 2 = 30 for A.
    expectBox(b->getComponent<Rect>()->screenBox(), {{280, 10}, {340, 90}}, "B");
    expectBox(skip->getComponent<Rect>()->screenBox(), {{0, 0}, {10, 10}}, "ignored");

    layout->expandChildren = true;
    // Expanding shares out the spare width, and stretching gives each child the full inner height,
    // 5 to 95. A becomes 250 wide and B 210, which fills the row up to 490.
    layout->stretchChildren = true;
    layout->childAlignment = Align::TopLeft;
    UiSystem::layout();
    // 480 - 20 spacing = 460 for both; each gets (460 - 160) / 2 = 150 more.
    expectBox(a->getComponent<Rect>()->screenBox(), {{10, 5}, {260, 95}}, "A expanded");
    expectBox(b->getComponent<Rect>()->screenBox(), {{280, 5}, {490, 95}}, "B expanded");
}

TEST_F(UiTest, ColumnThatFitsItsContentGrowsWithItsItems) {
    // The height starts at 0, so the height found later comes from the content alone; the width of
    // 300 must stay as set.
    Entity* col = child("List", canvasEntity, Align::TopLeft, {100, 50}, {300, 0});
    auto* layout = col->addComponent<ColumnLayout>();
    layout->fitContent = true;
    layout->spacing = 10;
    layout->padding = {0, 20, 0, 20};
    for (int i = 0; i < 4; ++i) child("Item", col, Align::TopLeft, {0, 0}, {300, 50});
    UiSystem::layout();
    Rect* r = col->getComponent<Rect>();
    // Spacing goes between items, not after the last: 20 + 200 + 30 + 20 = 270.
    EXPECT_FLOAT_EQ(r->size().y, 20 + 4 * 50 + 3 * 10 + 20);
    EXPECT_FLOAT_EQ(r->size().x, 300);
    Entity* last = &col->transform().child(3)->entity();
    // Three items with their gaps take 3 * (50 + 10) = 180, so the last one starts that far below
    // the top padding.
    expectBox(last->getComponent<Rect>()->screenBox(), {{100, 50 + 20 + 180}, {400, 50 + 20 + 230}},
              "last item");
}

TEST_F(UiTest, GridFillsRowsAndWrapsByWidth) {
    Entity* grid = child("Grid", canvasEntity, Align::TopLeft, {0, 0}, {340, 400});
    auto* layout = grid->addComponent<GridLayout>();
    layout->cellSize = {100, 60};
    layout->cellSpacing = {10, 20};
    layout->padding = {5, 5, 5, 5};
    std::vector<Entity*> cells;
    // The children's own size of 1 by 1 and their centre anchor must give way to the cell.
    for (int i = 0; i < 7; ++i) cells.push_back(child("Cell", grid, Align::Center, {0, 0}, {1, 1}));
    UiSystem::layout();
    // 330 inner width holds three 100-wide cells with 10 between (320).
    EXPECT_EQ(layout->columnsFor(330, 7), 3);
    expectBox(cells[0]->getComponent<Rect>()->screenBox(), {{5, 5}, {105, 65}}, "first");
    // Index 4 is row 1, column 1: x is 5 + 100 + 10 = 115 and y is 5 + 60 + 20 = 85.
    expectBox(cells[4]->getComponent<Rect>()->screenBox(), {{115, 85}, {215, 145}}, "fifth");
    expectBox(cells[6]->getComponent<Rect>()->screenBox(), {{5, 165}, {105, 225}}, "seventh");

    // A set column count takes the place of the one worked out from the width. Index 6 moves from
    // row 2 to row 3, so its top is 5 + 3 * 80 = 245.
    layout->columns = 2;
    UiSystem::layout();
    expectBox(cells[6]->getComponent<Rect>()->screenBox(), {{5, 245}, {105, 305}}, "seventh in two columns");
}

} // namespace
} // namespace gallop::test
