// The notice card: above every canvas, through a scene change, on real time while the game is
// paused, one at a time, and never the same text twice in a row of calls.
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/core/Entity.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/NoticeCard.h"
#include "engine/ui/Notices.h"

namespace gallop::test {
namespace {

using namespace gallop::ui;

// Where the card sits on a 1280 x 720 screen.
const Vec2 kCardCentre{640, 168};

NoticeCard* overlay() {
    return findComponent<NoticeCard>(true);
}

// The most opaque vertex of this frame's draw list at a point's neighbourhood, 0 to 255.
int alphaNear(Vec2 p) {
    int best = 0;
    for (const Vertex& v : UiSystem::rebuild().vertices)
        if (glm::distance(v.position, p) < 400.f) best = std::max(best, int(v.rgba >> 24));
    return best;
}

class NoticeTest : public UiTest {
protected:
    void TearDown() override {
        Time::setScale(1);
        UiTest::TearDown();
    }
    // A screen-filling button on a canvas that means to be on top.
    Entity* coverTheScreen() {
        canvas->sortOrder = 5000;
        Entity* cover = Entity::create("Cover", canvasEntity);
        cover->addComponent<Image>()->colour = Vec4(0.2f, 0.5f, 0.2f, 1.f);
        return cover;
    }
};

TEST_F(NoticeTest, DrawsAboveEveryCanvasAndLetsTouchesThrough) {
    Entity* cover = coverTheScreen();
    Notices::show("Copied to clipboard");
    step(30);
    ASSERT_NE(overlay(), nullptr);
    EXPECT_EQ(UiSystem::canvases().back(), overlay()->entity().getComponent<Canvas>());
    EXPECT_EQ(Notices::showing(), "Copied to clipboard");
    EXPECT_FLOAT_EQ(overlay()->opacity(), 1.f);
    EXPECT_EQ(UiSystem::pick(kCardCentre), cover) << "a touch on the card reaches the button under it";
}

TEST_F(NoticeTest, FadesInStaysAndFadesOutOnRealTimeWhileTheGameIsPaused) {
    Time::setScale(0);
    Notices::show("Progress cannot be saved", 3.f);
    step();
    const float firstFrame = overlay()->opacity();
    EXPECT_GT(firstFrame, 0.f);
    EXPECT_LT(firstFrame, 0.5f) << "it fades in";
    step(30); // 0.5 s
    EXPECT_FLOAT_EQ(overlay()->opacity(), 1.f);
    EXPECT_GT(alphaNear(kCardCentre), 200);
    step(120); // 2.5 s
    EXPECT_GT(overlay()->opacity(), 0.f);
    EXPECT_LT(overlay()->opacity(), 1.f) << "it fades out";
    step(31); // past 3 s
    EXPECT_EQ(Notices::showing(), "");
    EXPECT_EQ(alphaNear(kCardCentre), 0) << "nothing left on screen";
}

TEST_F(NoticeTest, OutlivesTheSceneItWasShownIn) {
    Notices::show("Copied to clipboard");
    step(10);
    World::get().replaceActiveScene("Next", 1);
    step(10);
    EXPECT_EQ(Notices::showing(), "Copied to clipboard");
    EXPECT_GT(alphaNear(kCardCentre), 200);
}

TEST_F(NoticeTest, TakeTurnsAndSayEachTextOnce) {
    for (const char* text : {"A", "A", "B", "A", "B", "C"}) Notices::show(text, 2.f);
    EXPECT_EQ(Notices::showing(), "A");
    EXPECT_EQ(Notices::waiting(), 2u);
    step(90); // 1.5 s: said again while on screen, it stays on full
    Notices::show("A", 2.f);
    step(60);
    EXPECT_EQ(Notices::showing(), "A");
    EXPECT_FLOAT_EQ(overlay()->opacity(), 1.f);
    step(60);
    EXPECT_EQ(Notices::showing(), "B");
    step(121);
    EXPECT_EQ(Notices::showing(), "C");
    step(121);
    EXPECT_EQ(Notices::showing(), "");
    EXPECT_EQ(Notices::waiting(), 0u);
}

TEST_F(NoticeTest, ComesBackAfterTheWorldIsStartedAgain) {
    Notices::show("one");
    step();
    World::reset();
    EXPECT_EQ(Notices::showing(), "");
    Notices::show("two");
    step();
    EXPECT_EQ(Notices::showing(), "two");
    EXPECT_GT(alphaNear(kCardCentre), 0);
}

} // namespace
} // namespace gallop::test
