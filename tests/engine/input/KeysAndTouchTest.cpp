// Keys, touches (fingers and the mouse as touch 0), typed text and the virtual phone's tilt.
#include "InputFixture.h"

namespace gallop::test {
namespace {

// Follows one key through four frames: pressed, held with auto-repeat, released, idle. The down
// edge, the up edge and anyPressBegan belong to the frame that caused them, while key() keeps the
// held state between events.
TEST_F(InputTest, KeyEdgesLastOneFrame) {
    frame([] { Input::handleEvent(keyEvent(true, SDL_SCANCODE_SPACE)); });
    EXPECT_TRUE(Input::keyDown(Key::Space));
    EXPECT_TRUE(Input::key(Key::Space));
    EXPECT_TRUE(Input::anyPressBegan());
    // The event has the same type as a first press and differs in its repeat flag, so code that
    // looked at the type alone would raise a second down edge here.
    frame([] { Input::handleEvent(keyEvent(true, SDL_SCANCODE_SPACE, true)); }); // auto-repeat
    EXPECT_FALSE(Input::keyDown(Key::Space));
    EXPECT_TRUE(Input::key(Key::Space));
    EXPECT_FALSE(Input::anyPressBegan());
    frame([] { Input::handleEvent(keyEvent(false, SDL_SCANCODE_SPACE)); });
    EXPECT_TRUE(Input::keyUp(Key::Space));
    EXPECT_FALSE(Input::key(Key::Space));
    frame();
    EXPECT_FALSE(Input::keyUp(Key::Space));
}

// Edges are recorded apart from the held state, so a tap shorter than a frame still raises both,
// although key() reads false by the time it is polled.
TEST_F(InputTest, PressAndReleaseInOneFrameShowBothEdges) {
    frame([] {
        Input::simulateKey(Key::Escape, true);
        Input::simulateKey(Key::Escape, false);
    });
    EXPECT_TRUE(Input::keyDown(Key::Escape));
    EXPECT_TRUE(Input::keyUp(Key::Escape));
    EXPECT_FALSE(Input::key(Key::Escape));
}

// Calls World's frame directly instead of the fixture's frame(), so the installed input step has
// to clear the edge itself. The held state must survive that clearing.
TEST_F(InputTest, WithoutAFrontEndTheInputStepRetiresEdges) {
    // Headless: nobody calls beginFrame; a press made during a frame shows until the next one.
    World::get().frame(1.f / 60);
    Input::simulateKey(Key::Space, true);
    EXPECT_TRUE(Input::keyDown(Key::Space));
    World::get().frame(1.f / 60);
    EXPECT_FALSE(Input::keyDown(Key::Space));
    EXPECT_TRUE(Input::key(Key::Space));
}

// What touch 0 should look like after the frame that ran the events entry of the same index; the
// two arrays must keep the same length and order.
struct PhaseStep {
    const char* what;
    TouchPhase phase;
    Vec2 position, delta;
};

TEST_F(InputTest, MouseIsTouchZeroThroughItsPhases) {
    // Deltas run from the position of the frame before, not from the last event. The drag gets two
    // motions, to (120, 195) and (130, 190), yet reports 130 - 100 = 30 and 190 - 200 = -10. The
    // release carries a position of its own, so the ended touch still moves by 140 - 130 = 10.
    const PhaseStep steps[] = {
        {"down", TouchPhase::Began, {100, 200}, {0, 0}},
        {"drag", TouchPhase::Moved, {130, 190}, {30, -10}},
        {"hold", TouchPhase::Stationary, {130, 190}, {0, 0}},
        {"up", TouchPhase::Ended, {140, 190}, {10, 0}},
    };
    std::function<void()> events[] = {
        [] { Input::handleEvent(mouseButton(true, 100, 200)); },
        [] { Input::handleEvent(mouseMotion(120, 195)), Input::handleEvent(mouseMotion(130, 190)); },
        [] {},
        [] { Input::handleEvent(mouseButton(false, 140, 190)); },
    };
    for (size_t i = 0; i < std::size(steps); ++i) {
        frame(events[i]);
        // ASSERT rather than EXPECT, because the lines below read touch(0) and mean nothing
        // without a touch.
        ASSERT_EQ(Input::touchCount(), 1) << steps[i].what;
        const Touch& t = Input::touch(0);
        EXPECT_EQ(t.id, 0) << steps[i].what;
        EXPECT_EQ(t.phase, steps[i].phase) << steps[i].what;
        EXPECT_EQ(t.position, steps[i].position) << steps[i].what;
        EXPECT_EQ(t.delta, steps[i].delta) << steps[i].what;
    }
    // An ended touch stays listed for the frame that reports its end and is dropped in the next.
    frame();
    EXPECT_EQ(Input::touchCount(), 0);
    // Hovering with no button held is no touch at all.
    frame([] { Input::handleEvent(mouseMotion(10, 10)); });
    EXPECT_EQ(Input::touchCount(), 0);
}

// A touch has one phase per frame, so the end is held back: Began shows in the first frame, Ended
// in the second, and the third has no touch. Code that polls once a frame therefore sees both.
TEST_F(InputTest, ATapInsideOneFrameIsSeenAsBeganThenEnded) {
    frame([] {
        Input::simulateTouch(3, {50, 60}, TouchPhase::Began);
        Input::simulateTouch(3, {50, 60}, TouchPhase::Ended);
    });
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::touch(0).phase, TouchPhase::Began);
    EXPECT_TRUE(Input::anyPressBegan());
    frame();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::touch(0).phase, TouchPhase::Ended);
    frame();
    EXPECT_EQ(Input::touchCount(), 0);
}

// SDL gives finger positions as fractions of the window and ids of its own choosing. Here 7001 and
// 7002 become 0 and 1 in order of arrival, and 0.25 of 1000 by 0.5 of 500 becomes (250, 250).
TEST_F(InputTest, FingersGetSmallIdsAndScreenPixels) {
    Input::setScreenSize(1000, 500);
    frame([] {
        Input::handleEvent(finger(SDL_FINGERDOWN, 7001, 0.25f, 0.5f));
        Input::handleEvent(finger(SDL_FINGERDOWN, 7002, 0.75f, 0.5f));
    });
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::touch(0).id, 0);
    EXPECT_EQ(Input::touch(0).position, Vec2(250, 250));
    EXPECT_EQ(Input::touch(1).id, 1);
    // The second finger moves by (0.8 - 0.75) * 1000 = 50 and (0.4 - 0.5) * 500 = -50 pixels, so y
    // keeps SDL's downward direction. The first finger's release leaves it untouched.
    frame([] {
        Input::handleEvent(finger(SDL_FINGERMOTION, 7002, 0.8f, 0.4f));
        Input::handleEvent(finger(SDL_FINGERUP, 7001, 0.25f, 0.5f));
    });
    EXPECT_EQ(Input::touch(0).phase, TouchPhase::Ended);
    EXPECT_EQ(Input::touch(1).phase, TouchPhase::Moved);
    EXPECT_NEAR(Input::touch(1).delta.x, 50.f, 1e-3f);
    EXPECT_NEAR(Input::touch(1).delta.y, -50.f, 1e-3f);
    // SDL's mouse copy of a finger must not add a second touch.
    frame([] {
        // Finger 7001 was dropped as this frame began and 7002 is still down, so the count is 1;
        // taking in the mouse copy would make it 2.
        SDL_Event e = mouseButton(true, 5, 5);
        e.button.which = SDL_TOUCH_MOUSEID;
        Input::handleEvent(e);
    });
    EXPECT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::touch(5).id, -1); // out of range reads as no touch
}

// Text from an SDL event and from simulateText lands in one string in order of arrival, and the
// next frame starts with an empty one.
TEST_F(InputTest, TypedTextLastsOneFrame) {
    frame([] {
        SDL_Event e{};
        e.type = SDL_TEXTINPUT;
        std::snprintf(e.text.text, sizeof e.text.text, "%s", "Ré");
        Input::handleEvent(e);
        Input::simulateText("x");
    });
    EXPECT_EQ(Input::typedText(), "Réx");
    frame();
    EXPECT_EQ(Input::typedText(), "");
}

// Losing focus raises the ordinary up edge for a held key, but ends the touch as Cancelled instead
// of Ended, so that game code can tell an interruption from a finished tap. The touch stays listed
// for this frame so the phase can be read.
TEST_F(InputTest, FocusLossReleasesHeldKeysAndTouches) {
    frame([] {
        Input::simulateKey(Key::Right, true);
        Input::handleEvent(mouseButton(true, 1, 1));
    });
    frame([] {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
        Input::handleEvent(e);
    });
    EXPECT_FALSE(Input::key(Key::Right));
    EXPECT_TRUE(Input::keyUp(Key::Right));
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::touch(0).phase, TouchPhase::Cancelled);
}

// Frames of a whole second give the tilt time to reach its goal in one call. Q leans the phone
// while it is held, whereas Num3 sets a smaller lean the other way that stays after release.
TEST_F(InputTest, KeysTiltTheVirtualPhone) {
    EXPECT_NEAR(Input::acceleration().x, 0.f, 1e-6f);
    EXPECT_LT(Input::acceleration().y, -0.5f); // held up in front of the player
    frame([] { Input::simulateKey(Key::Q, true); }, 1.f);
    float leftLean = Input::acceleration().x;
    EXPECT_LT(leftLean, -0.5f);
    frame([] { Input::simulateKey(Key::Q, false); }, 1.f);
    EXPECT_NEAR(Input::acceleration().x, 0.f, 1e-6f); // sprang back
    frame([] { Input::simulateKey(Key::Num3, true); }, 1.f);
    float preset = Input::acceleration().x;
    EXPECT_GT(preset, 0.2f);
    EXPECT_LT(preset, -leftLean);
    frame([] { Input::simulateKey(Key::Num3, false); }, 1.f);
    EXPECT_FLOAT_EQ(Input::acceleration().x, preset); // latched
    EXPECT_NEAR(glm::length(Input::acceleration()), 1.f, 1e-5f);
    // A simulated reading is returned exactly as given: this one has length sqrt(0.09 + 0.81),
    // about 0.95, and is not scaled to 1 like the tilt from the keys.
    Input::simulateAcceleration({0.3f, -0.9f, 0.f});
    EXPECT_EQ(Input::acceleration(), Vec3(0.3f, -0.9f, 0.f));
}

// The earlier size must survive as a pair, with neither the zero nor the negative value taken
// over.
TEST_F(InputTest, BadScreenSizeIsIgnored) {
    Input::setScreenSize(800, 600);
    Input::setScreenSize(0, -3);
    EXPECT_EQ(Input::screenWidth(), 800);
    EXPECT_EQ(Input::screenHeight(), 600);
}

} // namespace
} // namespace gallop::test
