// A control the player can press, and reach with arrow keys or a D-pad: buttons, toggles,
// sliders and input fields. It tints its graphic to show that it is pressed or disabled.
#pragma once

#include "engine/core/Object.h"
#include "engine/ui/Element.h"
#include "engine/ui/PointerEvent.h"

namespace gallop::ui {

class Graphic;

class Selectable : public Element,
                   public PointerDownHandler,
                   public PointerUpHandler,
                   public PointerClickHandler {
public:
    bool interactable = true;
    bool navigable = true; // reachable by keys and gamepad
    // Reachable by keys while not interactable too, so the focus can stand on it (a locked tile in
    // a grid: the arrows walk the grid as it is drawn, and pressing it does nothing).
    bool focusableWhenDisabled = false;
    Ref<Graphic> targetGraphic; // the one tinted; the entity's own graphic when null
    Vec4 normalTint{1.f};
    Vec4 pressedTint{0.78f, 0.78f, 0.78f, 1.f};
    Vec4 disabledTint{0.78f, 0.78f, 0.78f, 0.5f};
    float fadeSeconds = 0.08f; // real time, so the menus of a paused game still answer

    bool pressed() const { return presses_ > 0; }
    bool focused() const;
    Graphic* tintedGraphic() const;

    // Enter or A while focused.
    virtual void submit() {}
    // An arrow while focused; true when the control used it itself (a slider along its track).
    virtual bool moveWithin(Vec2 direction) {
        (void)direction;
        return false;
    }

    void onPointerDown(const PointerEvent& e) override;
    void onPointerUp(const PointerEvent& e) override;
    void onPointerClick(const PointerEvent& e) override;
    void onDisable() override;

    // Called by the layout pass once a frame: eases the tint towards the state's.
    void refreshTint(float realDelta);
    // Called by the layout pass before the children are placed, to bring them in line with the
    // control's state (a toggle's mark, a slider's fill, a field's text).
    virtual void syncVisuals() {}

protected:
    Selectable() : Element(RoleSelectable) {}
    virtual void clicked(const PointerEvent& e) { (void)e; }

private:
    int presses_ = 0;
};

} // namespace gallop::ui
