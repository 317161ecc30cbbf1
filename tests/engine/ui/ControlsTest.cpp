// Buttons, toggles, sliders, input fields and scroll views, worked through synthetic pointer and
// key input as a player would, and actions bound by name.
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/core/Log.h"
#include "engine/core/Register.h"
#include "engine/ui/BackHandler.h"
#include "engine/ui/Button.h"
#include "engine/ui/ColumnLayout.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"

namespace gallop::test {

// A stand-in for a game component whose actions buttons call by name.
class UiActionLog : public Component {
    GALLOP_COMPONENT(UiActionLog)
public:
    std::vector<std::string> calls;
    void PauseGame() { calls.push_back("PauseGame"); }
    void SetLevel(int n) { calls.push_back("SetLevel " + std::to_string(n)); }
    void SetMusic(bool on) { calls.push_back(on ? "SetMusic on" : "SetMusic off"); }
    void SetVolume(float v) { calls.push_back("SetVolume " + std::to_string(int(v))); }
    void SetName(std::string s) { calls.push_back("SetName " + s); }
    void Select(Entity* e) { calls.push_back("Select " + (e ? e->name() : std::string("none"))); }
};

GALLOP_REGISTER(UiActionLog, .method("PauseGame", &UiActionLog::PauseGame)
                                 .method("SetLevel", &UiActionLog::SetLevel)
                                 .method("SetMusic", &UiActionLog::SetMusic)
                                 .method("SetVolume", &UiActionLog::SetVolume)
                                 .method("SetName", &UiActionLog::SetName)
                                 .method("Select", &UiActionLog::Select))

namespace {

using namespace gallop::ui;

Button* makeButton(Entity* parent, Align a, Vec2 pos, Vec2 size, const char* name = "Button") {
    Entity* e = Entity::create(name, parent);
    e->addComponent<Rect>()->place(a, pos, size);
    e->addComponent<Image>()->sprite = "button";
    return e->addComponent<Button>();
}

Toggle* makeToggle(Entity* parent, Vec2 pos, ToggleGroup* group) {
    Entity* e = Entity::create("Toggle", parent);
    e->addComponent<Rect>()->place(Align::TopLeft, pos, {80, 80});
    e->addComponent<Image>()->sprite = "circle";
    auto* t = e->addComponent<Toggle>();
    Entity* mark = Entity::create("Check", e);
    mark->addComponent<Image>()->sprite = "check";
    t->graphic = mark;
    t->group = group;
    return t;
}

TEST_F(UiTest, ButtonClickRaisesOnClickOnce) {
    Button* b = makeButton(canvasEntity, Align::Center, {0, 0}, {200, 80});
    int clicks = 0;
    b->onClick.connect([&] { ++clicks; });
    tap({640, 360});
    EXPECT_EQ(clicks, 1);
    tap({100, 100}); // outside
    EXPECT_EQ(clicks, 1);
    b->interactable = false;
    tap({640, 360});
    EXPECT_EQ(clicks, 1);
}

TEST_F(UiTest, AClickOnALabelReachesTheButtonBehindIt) {
    Button* b = makeButton(canvasEntity, Align::Center, {0, 0}, {200, 80});
    Entity* label = Entity::create("Label", &b->entity());
    label->addComponent<Text>()->text = "Play";
    int clicks = 0;
    b->onClick.connect([&] { ++clicks; });
    tap({640, 360});
    EXPECT_EQ(clicks, 1);
}

TEST_F(UiTest, ReleasingAwayFromTheButtonIsNoClick) {
    Button* b = makeButton(canvasEntity, Align::Center, {0, 0}, {200, 80});
    int clicks = 0;
    b->onClick.connect([&] { ++clicks; });
    UiSystem::pointerDown(0, {640, 360});
    step();
    EXPECT_TRUE(b->pressed());
    UiSystem::pointerMove(0, {640, 600});
    UiSystem::pointerUp(0, {640, 600});
    step();
    EXPECT_EQ(clicks, 0);
    EXPECT_FALSE(b->pressed());
}

TEST_F(UiTest, PressedButtonIsTintedAndDisabledOneFaded) {
    Button* b = makeButton(canvasEntity, Align::Center, {0, 0}, {200, 80});
    b->fadeSeconds = 0;
    Graphic* g = b->tintedGraphic();
    UiSystem::pointerDown(0, {640, 360});
    step();
    EXPECT_EQ(g->tint, b->pressedTint);
    UiSystem::pointerUp(0, {640, 360});
    step();
    EXPECT_EQ(g->tint, b->normalTint);
    b->interactable = false;
    step();
    EXPECT_EQ(g->tint, b->disabledTint);
}

TEST_F(UiTest, TwoFingersPressTwoButtonsAtOnce) {
    Button* left = makeButton(canvasEntity, Align::Left, {50, 0}, {150, 150}, "Left");
    Button* right = makeButton(canvasEntity, Align::Right, {-50, 0}, {150, 150}, "Right");
    int l = 0, r = 0;
    left->onClick.connect([&] { ++l; });
    right->onClick.connect([&] { ++r; });
    UiSystem::pointerDown(1, {125, 360});
    UiSystem::pointerDown(2, {1155, 360});
    step();
    EXPECT_TRUE(left->pressed());
    EXPECT_TRUE(right->pressed());
    UiSystem::pointerUp(2, {1155, 360});
    step();
    EXPECT_EQ(r, 1);
    EXPECT_TRUE(left->pressed());
    UiSystem::pointerUp(1, {125, 360});
    step();
    EXPECT_EQ(l, 1);
}

TEST_F(UiTest, ActionsBoundByNameReachTheirTargets) {
    Entity* game = Entity::create("GameUI");
    auto* log = game->addComponent<UiActionLog>();
    Button* pause = makeButton(canvasEntity, Align::TopRight, {-20, 20}, {90, 90}, "Pause");
    pause->onClick.bind("UiActionLog.PauseGame");
    Button* level = makeButton(canvasEntity, Align::Center, {0, 0}, {90, 90}, "Level3");
    level->onClick.bind(game, "UiActionLog.SetLevel", 3);
    level->onClick.bind(log, "SetName", std::string("three"));
    level->onClick.bind(log, "SetVolume", 0.75f * 8);
    level->onClick.bind(log, "Select", &level->entity());
    tap({1280 - 65, 65});
    tap({640, 360});
    EXPECT_EQ(log->calls, (std::vector<std::string>{"PauseGame", "SetLevel 3", "SetName three", "SetVolume 6",
                                                    "Select Level3"}));

    // A target that is gone is reported, not called.
    int errors = Log::errorCount();
    pause->onClick.bind("NoSuchClass.PauseGame");
    tap({1280 - 65, 65});
    EXPECT_GT(Log::errorCount(), errors);
    EXPECT_EQ(log->calls.back(), "PauseGame");
}

TEST_F(UiTest, ToggleGroupKeepsOneOn) {
    Entity* groupEntity = Entity::create("Group", canvasEntity);
    auto* group = groupEntity->addComponent<ToggleGroup>();
    Toggle* a = makeToggle(canvasEntity, {100, 100}, group);
    Toggle* b = makeToggle(canvasEntity, {200, 100}, group);
    Toggle* c = makeToggle(canvasEntity, {300, 100}, group);
    a->isOn = true;
    std::vector<std::string> changes;
    for (auto [t, name] : {std::pair{a, "a"}, {b, "b"}, {c, "c"}})
        t->onValueChanged.connect(
            [&changes, name = std::string(name)](bool on) { changes.push_back(name + (on ? "+" : "-")); });
    step();
    EXPECT_TRUE(a->graphic->activeSelf());
    EXPECT_FALSE(b->graphic->activeSelf());

    tap({240, 140}); // b
    EXPECT_FALSE(a->isOn);
    EXPECT_TRUE(b->isOn);
    EXPECT_FALSE(c->isOn);
    EXPECT_EQ(group->active(), b);
    EXPECT_FALSE(a->graphic->activeSelf());
    EXPECT_TRUE(b->graphic->activeSelf());
    EXPECT_EQ(changes, (std::vector<std::string>{"a-", "b+"}));

    tap({240, 140}); // b again: stays on
    EXPECT_TRUE(b->isOn);
    EXPECT_EQ(changes.size(), 2u);

    group->allowSwitchOff = true;
    tap({240, 140});
    EXPECT_FALSE(b->isOn);
    EXPECT_EQ(group->active(), nullptr);
    tap({340, 140});
    tap({140, 140});
    EXPECT_EQ(group->active(), a);
    EXPECT_FALSE(c->isOn);
}

TEST_F(UiTest, ToggleHandsItsValueToABoundAction) {
    auto* log = Entity::create("Settings")->addComponent<UiActionLog>();
    Toggle* t = makeToggle(canvasEntity, {100, 100}, nullptr);
    t->onValueChanged.bindValue(log, "SetMusic");
    tap({140, 140});
    tap({140, 140});
    EXPECT_EQ(log->calls, (std::vector<std::string>{"SetMusic on", "SetMusic off"}));
}

struct SliderCase {
    Slider::Direction direction;
    Vec2 pointer; // where the drag ends
    bool whole;
    float expected;
};

TEST_F(UiTest, SliderTakesItsValueFromWhereItIsDragged) {
    // A 400 x 400 slider at (100, 100)-(500, 500), values 0..10.
    const SliderCase cases[] = {
        {Slider::Direction::LeftToRight, {200, 300}, false, 2.5f},
        {Slider::Direction::LeftToRight, {200, 300}, true, 3.f},
        {Slider::Direction::LeftToRight, {900, 300}, false, 10.f}, // past the end holds at the end
        {Slider::Direction::RightToLeft, {200, 300}, false, 7.5f},
        {Slider::Direction::BottomToTop, {300, 180}, false, 8.f},
        {Slider::Direction::TopToBottom, {300, 180}, false, 2.f},
    };
    for (const SliderCase& c : cases) {
        Entity* e = child("Slider", canvasEntity, Align::TopLeft, {100, 100}, {400, 400});
        e->addComponent<Image>();
        auto* s = e->addComponent<Slider>();
        s->maxValue = 10;
        s->direction = c.direction;
        s->wholeNumbers = c.whole;
        s->value = 5;
        Entity* area = Entity::create("Fill Area", e);
        area->addComponent<Rect>();
        Entity* fill = Entity::create("Fill", area);
        fill->addComponent<Image>();
        s->fillRect = fill->addComponent<Rect>();
        std::vector<float> seen;
        s->onValueChanged.connect([&](float v) { seen.push_back(v); });
        drag({300, 300}, c.pointer);
        EXPECT_FLOAT_EQ(s->value, c.expected)
            << int(c.direction) << " to " << c.pointer.x << "," << c.pointer.y;
        ASSERT_FALSE(seen.empty());
        EXPECT_FLOAT_EQ(seen.back(), c.expected);
        // The fill reaches from the start of the track to the value.
        UiSystem::layout();
        Box fb = fill->getComponent<Rect>()->screenBox();
        float t = c.expected / 10.f;
        switch (c.direction) {
        case Slider::Direction::LeftToRight:
            EXPECT_NEAR(fb.max.x, 100 + 400 * t, 0.01f);
            break;
        case Slider::Direction::RightToLeft:
            EXPECT_NEAR(fb.min.x, 500 - 400 * t, 0.01f);
            break;
        case Slider::Direction::BottomToTop:
            EXPECT_NEAR(fb.min.y, 500 - 400 * t, 0.01f);
            break;
        case Slider::Direction::TopToBottom:
            EXPECT_NEAR(fb.max.y, 100 + 400 * t, 0.01f);
            break;
        }
        e->setActive(false);
    }
}

TEST_F(UiTest, InputFieldTakesTypedTextUpToItsLimit) {
    Entity* e = child("Name", canvasEntity, Align::Center, {0, 0}, {400, 60});
    e->addComponent<Image>();
    auto* field = e->addComponent<InputField>();
    Entity* textEntity = Entity::create("Text", e);
    field->textComponent = textEntity->addComponent<Text>();
    Entity* hint = Entity::create("Placeholder", e);
    field->placeholder = hint->addComponent<Text>();
    field->placeholder->text = "Your name";
    field->characterLimit = 6;
    std::vector<std::string> ended;
    field->onEndEdit.connect([&](std::string s) { ended.push_back(s); });

    tap({640, 360});
    ASSERT_TRUE(field->editing());
    UiSystem::typeText("Ré");
    step();
    UiSystem::typeText("gis!!!"); // only four more fit
    step();
    EXPECT_EQ(field->text, "Régis!");
    EXPECT_FALSE(field->placeholder->enabled());
    EXPECT_EQ(field->textComponent->text, "Régis!");
    pressKey(NavKey::Erase);
    pressKey(NavKey::Left);
    pressKey(NavKey::Erase); // takes the 'i'
    EXPECT_EQ(field->text, "Régs");
    pressKey(NavKey::Submit);
    EXPECT_FALSE(field->editing());
    EXPECT_EQ(ended, (std::vector<std::string>{"Régs"}));

    // A press elsewhere also ends an edit.
    tap({640, 360});
    UiSystem::typeText("x");
    step();
    tap({50, 50});
    EXPECT_FALSE(field->editing());
    EXPECT_EQ(ended.back(), "Régsx");
}

TEST_F(UiTest, ScrollViewDragsGlidesAndStaysInBounds) {
    Entity* view = child("List", canvasEntity, Align::TopLeft, {100, 100}, {300, 400});
    view->addComponent<Image>();
    auto* scroll = view->addComponent<ScrollView>();
    Entity* content = Entity::create("Content", view);
    auto* cr = content->addComponent<Rect>();
    cr->span({0, 0}, {1, 0}).setSize({0, 0});
    cr->pivot = {0.5f, 0.f};
    content->addComponent<ColumnLayout>()->fitContent = true;
    scroll->content = cr;
    std::vector<Button*> items;
    for (int i = 0; i < 20; ++i)
        items.push_back(makeButton(content, Align::TopLeft, {0, 0}, {300, 100}, "Item"));
    int clicks = 0;
    for (Button* b : items) b->onClick.connect([&] { ++clicks; });
    step();
    EXPECT_FLOAT_EQ(cr->size().y, 2000);

    // A drag that starts on an item scrolls the list and does not click the item.
    drag({250, 450}, {250, 250}, 4);
    EXPECT_EQ(clicks, 0);
    EXPECT_LT(cr->anchoredPosition.y, -150);
    float afterDrag = cr->anchoredPosition.y;
    step(30); // it glides on, slower and slower
    EXPECT_LT(cr->anchoredPosition.y, afterDrag - 10);
    step(600);
    EXPECT_FLOAT_EQ(scroll->velocity().y, 0.f);

    // Flung far the other way, it stops at the top.
    drag({250, 150}, {250, 480}, 2);
    step(300);
    EXPECT_FLOAT_EQ(cr->anchoredPosition.y, 0.f);
    // And at the bottom: the content's end meets the viewport's.
    for (int i = 0; i < 12; ++i) drag({250, 480}, {250, 120}, 2);
    step(300);
    EXPECT_FLOAT_EQ(cr->anchoredPosition.y, 400.f - 2000.f);
    // Items scrolled out of view are clipped and cannot be touched.
    UiSystem::layout();
    EXPECT_EQ(UiSystem::pick({250, 90}), nullptr);
    tap({250, 450});
    EXPECT_EQ(clicks, 1);
}

TEST_F(UiTest, BackGoesToTheTopmostShowingHandler) {
    auto* hudBack = canvasEntity->addComponent<BackHandler>();
    Entity* pausePanel = child("Pause", canvasEntity, Align::Center, {0, 0}, {600, 400});
    auto* panelBack = pausePanel->addComponent<BackHandler>();
    std::vector<std::string> got;
    hudBack->onBack.connect([&] { got.push_back("pause"); });
    panelBack->onBack.connect([&] { got.push_back("resume"); });
    int any = 0;
    int id = UiSystem::backPressed().connect([&] { ++any; });
    pressKey(NavKey::Back);
    pausePanel->setActive(false);
    pressKey(NavKey::Back);
    EXPECT_EQ(got, (std::vector<std::string>{"resume", "pause"}));
    EXPECT_EQ(any, 2);
    UiSystem::backPressed().disconnect(id);
}

TEST_F(UiTest, PointerEventsComponentSeesADrag) {
    Entity* wheel = child("Wheel", canvasEntity, Align::BottomLeft, {40, -40}, {240, 240});
    wheel->addComponent<Image>()->sprite = "wheel";
    auto* pe = wheel->addComponent<PointerEvents>();
    std::vector<std::string> got;
    Vec2 total(0.f);
    pe->pressed.connect([&](const PointerEvent&) { got.push_back("down"); });
    pe->dragBegan.connect([&](const PointerEvent&) { got.push_back("begin"); });
    pe->dragged.connect([&](const PointerEvent& e) { total += e.delta; });
    pe->dragEnded.connect([&](const PointerEvent&) { got.push_back("end"); });
    pe->released.connect([&](const PointerEvent&) { got.push_back("up"); });
    pe->clicked.connect([&](const PointerEvent&) { got.push_back("click"); });
    drag({160, 560}, {220, 560}, 3);
    EXPECT_EQ(got, (std::vector<std::string>{"down", "begin", "up", "end"}));
    EXPECT_NEAR(total.x, 60.f, 0.01f);
}

TEST_F(UiTest, EngineTouchesReachTheUi) {
    Button* b = makeButton(canvasEntity, Align::Center, {0, 0}, {200, 80});
    int clicks = 0;
    b->onClick.connect([&] { ++clicks; });
    Input::beginFrame();
    Input::simulateTouch(0, {640, 360}, TouchPhase::Began);
    World::get().frame(1.f / 60);
    Input::beginFrame();
    Input::simulateTouch(0, {645, 362}, TouchPhase::Ended);
    World::get().frame(1.f / 60);
    EXPECT_EQ(clicks, 1);

    // Enter while the button has the keyboard's focus presses it too.
    UiSystem::setFocus(b);
    Input::beginFrame();
    Input::simulateKey(Key::Enter, true);
    World::get().frame(1.f / 60);
    Input::beginFrame();
    Input::simulateKey(Key::Enter, false);
    World::get().frame(1.f / 60);
    EXPECT_EQ(clicks, 2);
}

} // namespace
} // namespace gallop::test
