// A play fixture with the UI on a 1280 x 720 screen, fed taps and keys directly rather than through
// the input devices, and the mixer put back between tests; frames run as the app runs them.
#pragma once

#include <string>

#include "engine/audio/Mixer.h"
#include "engine/core/Entity.h"
#include "engine/core/Scenes.h"
#include "engine/input/Input.h"
#include "engine/ui/Rect.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiSystem.h"
#include "tests/content/PlayFixture.h"

namespace gallop::test {

class ScreenFixture : public PlayFixture {
protected:
    void SetUp() override {
        PlayFixture::SetUp();
        ui::UiSystem::reset();
        ui::UiSystem::setReadsInput(false);
        Input::setScreenSize(1280, 720);
        Mixer::reset();
    }
    void TearDown() override {
        ui::UiSystem::reset();
        ui::UiSystem::setReadsInput(true);
        Mixer::reset();
        ui::Text::setScale(1.f);
        PlayFixture::TearDown();
    }
    static void frame() {
        Input::beginFrame();
        Scenes::update();
        frames(1);
    }
    // A finger down and up on the middle of the control NAME as drawn, a frame before, between and
    // after.
    static void tap(const std::string& name) { tap(findEntity(name), name); }
    static void tap(Entity* e) { tap(e, e ? e->name() : "nothing"); }
    static void tap(Entity* e, const std::string& name) {
        ASSERT_NE(e, nullptr) << name << " is not there";
        frame();
        ASSERT_TRUE(e->activeInHierarchy()) << name << " is not on screen";
        const Vec2 at = e->getComponent<ui::Rect>()->screenBox().center();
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
    static bool isOn(const std::string& name) {
        Entity* e = findEntity(name);
        return e && e->getComponent<ui::Toggle>()->isOn;
    }
};

} // namespace gallop::test
