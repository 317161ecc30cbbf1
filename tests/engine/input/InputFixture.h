// A clean world with the input step installed, stepped one frame at a time as the window front
// end would: start the frame, feed its events, run it.
#pragma once

#include <gtest/gtest.h>

#include <SDL.h>

#include <functional>

#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"

namespace gallop::test {

class InputTest : public ::testing::Test {
protected:
    void SetUp() override {
        World::reset();
        Input::reset();
        Input::install();
    }
    void TearDown() override {
        Input::reset();
        World::reset();
    }
    // One frame: `events` runs between beginFrame and the world's frame, like the event pump.
    static void frame(const std::function<void()>& events = {}, float dt = 1.f / 60) {
        Input::beginFrame();
        if (events) events();
        World::get().frame(dt);
    }
    static SDL_Event mouseButton(bool down, int x, int y) {
        SDL_Event e{};
        e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.which = 0;
        e.button.x = x;
        e.button.y = y;
        return e;
    }
    static SDL_Event mouseMotion(int x, int y) {
        SDL_Event e{};
        e.type = SDL_MOUSEMOTION;
        e.motion.which = 0;
        e.motion.x = x;
        e.motion.y = y;
        return e;
    }
    static SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.fingerId = id;
        e.tfinger.x = x;
        e.tfinger.y = y;
        return e;
    }
    static SDL_Event keyEvent(bool down, SDL_Scancode sc, bool repeat = false) {
        SDL_Event e{};
        e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.keysym.scancode = sc;
        e.key.repeat = repeat ? 1 : 0;
        return e;
    }
};

} // namespace gallop::test
