// The tilt steering's spirit level: shown only for tilt, its bead follows the published turn
// and stops at the ends of its track however far the phone leans.
#include "game/riding/TiltGauge.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/ui/Rect.h"
#include "game/progress/SteeringChoice.h"
#include "tests/game/riding/RidingFixture.h"

namespace gallop::game::test {
namespace {

class TiltGaugeTest : public RidingTest {
protected:
    void build(SteeringScheme scheme) {
        SteeringChoice::choose(scheme);
        buildControls();
        BuildScope scope;
        Entity* g = Entity::create("Gauge", joy->entity().parent());
        g->addComponent<ui::Rect>()->place(ui::Align::Bottom, {0.f, -20.f}, {300.f, 80.f});
        gauge = g->addComponent<TiltGauge>();
        gauge->joystick = joy;
        Entity* level = Entity::create("Level", g);
        level->addComponent<ui::Rect>()->stretch();
        gauge->display = level;
        Entity* bead = Entity::create("Bead", level);
        gauge->bead = bead->addComponent<ui::Rect>();
        gauge->bead->place(ui::Align::Center, {0.f, 0.f}, {60.f, 60.f});
        level->setActive(false);
        frame();
    }
    float beadX() const { return gauge->bead->anchoredPosition.x; }
    bool shown() const { return gauge->display->activeSelf(); }

    TiltGauge* gauge = nullptr;
};

TEST_F(TiltGaugeTest, BeadFollowsTheLeanAndStopsAtTheEnds) {
    build(SteeringScheme::Tilt);
    frame(); // the steering reads the scheme as it starts; the gauge sees it a frame later
    ASSERT_TRUE(shown());
    const struct {
        float lean, bead;
    } cases[] = {{0.f, 0.f}, {0.5f, 60.f}, {-0.25f, -30.f}, {2.f, 120.f}, {-3.f, -120.f}};
    for (const auto& c : cases) {
        Input::simulateAcceleration({c.lean, -1.f, 0.f});
        frame();
        EXPECT_NEAR(beadX(), c.bead, 1e-3f) << "lean " << c.lean;
    }
}

TEST_F(TiltGaugeTest, HiddenForTheWheelAndTheButtons) {
    for (SteeringScheme s : {SteeringScheme::Wheel, SteeringScheme::Buttons}) {
        build(s);
        frame();
        EXPECT_FALSE(shown()) << SteeringChoice::name(s);
        World::reset();
    }
}

} // namespace
} // namespace gallop::game::test
