// The UI's place in the frame. In the input phase it turns touches, the mouse, keys and the
// gamepad into pointer events, focus moves, presses and typed text; in the render phase it lays
// out every canvas and, for a renderer, builds the DrawList drawn over the 3D scene. Without a
// window the input and the layout still run (no list is built unless asked for), so tests and the
// bot can press buttons headless, through the same feed the engine's input uses:
//
//   UiSystem::pointerDown(0, {640, 360});  World::get().frame(dt);
//   UiSystem::pointerUp(0, {640, 360});    World::get().frame(dt);   // a click
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/render/UiDrawList.h"
#include "engine/ui/NavKey.h"

namespace gallop {
class Entity;
}

namespace gallop::ui {

class Canvas;
class InputField;
class Selectable;

class UiSystem {
public:
    // Hooks the UI's steps into the world; each canvas does it when enabled.
    static void install();
    // Forgets pointers, keys, focus and queued input (tests).
    static void reset();

    // Input, in screen pixels; takes effect in the next frame's input phase, in this order.
    static void pointerDown(int id, Vec2 position);
    static void pointerMove(int id, Vec2 position);
    static void pointerUp(int id, Vec2 position);
    static void pointerCancel(int id);
    static void key(NavKey k, bool down);
    static void typeText(const std::string& utf8);
    // Whether the engine's Input (touches with the mouse as touch 0, arrows, Enter, Escape,
    // Backspace, the gamepad's D-pad, A and B, typed text) feeds the UI each frame. On by default.
    static void setReadsInput(bool on);

    static Vec2 screenSize();
    // The topmost pickable entity at a screen point, laid out as things stand now.
    static Entity* pick(Vec2 screen);

    // The control that keys act on; `visible` shows the highlight around it.
    static Selectable* focused();
    static bool focusVisible();
    static void setFocus(Selectable* s, bool visible = true);
    static InputField* editing();
    static void setEditing(InputField* field);
    // Every back press (Escape, Android's back, B), also those a BackHandler answered.
    static Event<>& backPressed();

    // This frame's draw list, built on first request (the render phase asks in any case).
    static const DrawList& drawList();
    // Builds it again now, whatever was built this frame (tests that change things mid-frame).
    static const DrawList& rebuild();

    static void addCanvas(Canvas* c);
    static void removeCanvas(Canvas* c);
    // Enabled canvases in draw order.
    static std::vector<Canvas*> canvases();

    // The steps the world runs; public for tools that drive the UI without a world frame.
    static void inputStep();
    static void layout();
};

} // namespace gallop::ui
