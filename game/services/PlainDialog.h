// A message box with one button, made from the resource "PlainDialog" on demand. Its frame grows
// with the message: resizerLabel (the frame's sizing copy of the text) sets the frame's height.
#pragma once

#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Entity.h"
#include "engine/ui/Rect.h"
#include "engine/ui/Text.h"

namespace gallop::game {

class PlainDialog : public Component {
    GALLOP_COMPONENT(PlainDialog)
public:
    Ref<ui::Text> resizerLabel;
    Ref<ui::Text> displayLabel;
    std::function<void()> clickAction;
    // The card that grows with resizerLabel's text; left alone when unset.
    Ref<ui::Rect> frame;
    float framePadding = 180; // the frame's height beyond the text: margins, title, the button

    // Null (and an error in the log) when the resource is missing.
    static PlainDialog* ShowMessage(const std::string& message, std::function<void()> onDialogClose);
    // The button: hides the dialog, runs clickAction if any, and destroys the dialog.
    void Okay();

    void onLateUpdate() override;
};

} // namespace gallop::game
