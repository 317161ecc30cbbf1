// Makes room for a text field that comes and goes: while this object is shown, one rectangle
// grows by the object's own height plus 10 and another moves down by as much.
#pragma once

#include "engine/core/Component.h"
#include "engine/ui/Rect.h"

namespace gallop::game {

class InputFieldTrick : public Component {
    GALLOP_COMPONENT(InputFieldTrick)
public:
    Ref<ui::Rect> dRectTransform;
    Ref<ui::Rect> bRectTransform;
    static constexpr float kGap = 10.f;

    void onEnable() override;
    void onDisable() override;

private:
    void shift(float sign);
    float applied_ = 0.f; // what the last show added, taken back on hide
};

} // namespace gallop::game
