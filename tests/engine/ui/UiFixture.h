// A clean world with a screen of a chosen size and one canvas to build on, stepped frame by frame
// with synthetic pointer and key input.
#pragma once

#include <gtest/gtest.h>

#include "engine/core/Entity.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Rect.h"
#include "engine/ui/UiSystem.h"

namespace gallop::test {

class UiTest : public ::testing::Test {
protected:
    void SetUp() override {
        World::reset();
        Input::reset();
        ui::UiSystem::reset();
        Input::setScreenSize(1280, 720);
        canvasEntity = Entity::create("Canvas");
        canvas = canvasEntity->addComponent<ui::Canvas>();
    }
    void TearDown() override {
        World::reset();
        ui::UiSystem::reset();
        Input::reset();
    }

    static void step(int frames = 1, float dt = 1.f / 60) {
        for (int i = 0; i < frames; ++i) World::get().frame(dt);
    }
    // A press and release at one point, a frame each.
    static void tap(Vec2 p) {
        ui::UiSystem::pointerDown(0, p);
        step();
        ui::UiSystem::pointerUp(0, p);
        step();
    }
    // Down at `from`, then moves in `steps` frames to `to`, then up.
    static void drag(Vec2 from, Vec2 to, int steps = 6) {
        ui::UiSystem::pointerDown(0, from);
        step();
        for (int i = 1; i <= steps; ++i) {
            ui::UiSystem::pointerMove(0, glm::mix(from, to, float(i) / float(steps)));
            step();
        }
        ui::UiSystem::pointerUp(0, to);
        step();
    }
    static void pressKey(ui::NavKey k) {
        ui::UiSystem::key(k, true);
        step();
        ui::UiSystem::key(k, false);
        step();
    }
    // A child of `parent` with a Rect placed at a corner.
    static Entity* child(const char* name, Entity* parent, ui::Align a, Vec2 pos, Vec2 size) {
        Entity* e = Entity::create(name, parent);
        e->addComponent<ui::Rect>()->place(a, pos, size);
        return e;
    }

    Entity* canvasEntity = nullptr;
    ui::Canvas* canvas = nullptr;
};

} // namespace gallop::test
