// Buttons, toggles, sliders, input fields and scroll views, worked through synthetic pointer and
// key input as a player would.
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/core/Register.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

namespace gallop::test {
namespace {

using namespace gallop::ui;

Button* makeButton(Entity* parent, Align a, Vec2 pos, Vec2 size, const char* name = "Button") {
    Entity* e = Entity::create(name, parent);
    e->addComponent<Rect>()->place(a, pos, size);
    e->addComponent<Image>()->sprite = "button";
    return e->addComponent<Button>();
}

TEST_F(UiTest, ButtonClickRaisesOnClickOnce) {
    Button* b = makeButton(canvasEntity, Align::Center, {0, 0}, {200, 80});
    int clicks = 0;
    b->onClick.connect([&] { ++clicks; });
    tap({640, 360});
    EXPECT_EQ(clicks, 1);
    tap({100, 100}); // outside
    EXPECT_EQ(clicks, 1);
}

} // namespace
} // namespace gallop::test
