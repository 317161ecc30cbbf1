// The ride's steering control, on the wheel's background picture: it turns the on-screen wheel
// (absolute or relative drag), the phone's tilt or the left/right buttons, as the player chose,
// into one published axis (x turn, y forward) that the ridden horse reads; keys and a gamepad
// publish through the same axis. Its StartGame, bound to the mount button, begins the ride.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Entity.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/ui/PointerEvent.h"
#include "game/riding/ManualSteering.h"

namespace gallop::ui {
class Image;
}

namespace gallop {
class MAnimal;
}

namespace gallop::game {

class SharedBool;
class SharedVector2;

class MobileJoystick : public Component,
                       public ui::PointerDownHandler,
                       public ui::PointerUpHandler,
                       public ui::DragHandler {
    GALLOP_COMPONENT(MobileJoystick)
public:
    bool invertX = false;
    float deathpoint = 0.1f;
    bool invertY = false;
    Ref<Entity> riderUI;
    float sensitivityX = 1.f;
    float sensitivityY = 1.f; // kept for a vertical axis; nothing steers with it
    float yInput = 0.f;
    float x = 0.f;
    Ref<SharedBool> pressed;
    Ref<SharedVector2> axisValue;
    Vec2 DeltaDrag{0.f};
    Event<> OnJoystickDown;
    Event<> OnJoystickUp;
    Event<Vec2> OnAxisChange;
    Event<float> OnXAxisChange;
    Event<float> OnYAxisChange;
    Event<bool> OnJoystickPressed;
    float BgXSize = 0.f;
    float BgYSize = 0.f;
    bool m_Drag = false;
    Ref<ui::Image> bg;
    Ref<ui::Image> Jbutton;
    static constexpr float mult = 3.f;
    Ref<Entity> leftBtn;
    Ref<Entity> rightBtn;
    bool useAccelerometer = false;
    bool useButtons = false;
    // The display's highlight of the sprint button; searched for by name when not set.
    Ref<Entity> sprintFocus;
    // Keys and gamepad; a pad in use holds tilt off.
    ManualSteering manual;

    Vec2 AxisValue() const;
    void setAxisValue(Vec2 v);
    float XAxis() const { return AxisValue().x; }
    float YAxis() const { return AxisValue().y; }
    float xInput() const { return x; }
    void setXInput(float v);
    bool Pressed() const;
    void setPressed(bool v);
    Vec2 restAxis() const { return {x, yInput}; }
    bool rideStarted() const { return rideStarted_; }

    void ApplyControlMode();
    void StartGame(Entity* sender);
    void smoothfollowon();
    void LeftPressed();
    void LeftReleased();
    void RightPressed();
    void RightReleased();

    void onCreate() override;
    void onStart() override;
    void onUpdate() override;
    void onDisable() override;

    void onPointerDown(const ui::PointerEvent& e) override;
    void onPointerUp(const ui::PointerEvent& e) override;
    void onBeginDrag(const ui::PointerEvent&) override {}
    void onDrag(const ui::PointerEvent& e) override;
    void onEndDrag(const ui::PointerEvent&) override {}

private:
    void drag(Vec2 screen);
    bool toLocal(Vec2 screen, Vec2& local);
    void placeKnob(Vec2 at);
    void release();
    void steerByHand();
    MAnimal* selectedAnimal() const;
    Entity* sprintHighlight() const;

    Vec2 localAxis_{0.f}; // stands in when no shared axis was given
    bool localPressed_ = false;
    int pointer_ = -1;        // the finger that holds the wheel
    bool buttonHeld_ = false; // a left/right button is down
    bool rideStarted_ = false;
};

} // namespace gallop::game
