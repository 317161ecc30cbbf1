// A line of text the player types: pressed (or Enter / A while focused) it starts editing and asks
// for text input (the on-screen keyboard on a phone); typed text goes in at the caret, Backspace
// erases, Left and Right move the caret; Enter, Escape or a press elsewhere ends the edit and
// raises onEndEdit. `textComponent` shows the text, `placeholder` shows while it is empty.
#pragma once

#include <string>

#include "engine/core/Object.h"
#include "engine/ui/NavKey.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Signal.h"

namespace gallop::ui {

class Text;

class InputField : public Selectable {
    GALLOP_COMPONENT(InputField)
public:
    std::string text;
    Ref<Text> textComponent;
    Ref<Text> placeholder;
    int characterLimit = 0;      // characters, not bytes; 0 for none
    float caretBlinkRate = 1.7f; // blinks a second
    Vec4 caretColour{0.1f, 0.1f, 0.12f, 1.f};
    Signal<std::string> onValueChanged;
    Signal<std::string> onEndEdit;

    void setText(std::string value);
    bool editing() const;
    void beginEdit();
    void endEdit();
    size_t caret() const { return caret_; }
    // Whether the caret shows at this moment of its blink.
    bool caretVisible() const;

    void submit() override;
    // While editing, from UiSystem.
    void typed(const std::string& utf8);
    void key(NavKey k);

    void onDisable() override;
    // Puts the text into textComponent and shows or hides the placeholder.
    void syncVisuals() override;

protected:
    void clicked(const PointerEvent&) override { beginEdit(); }

private:
    size_t caret_ = 0;
    double editStarted_ = 0;
};

} // namespace gallop::ui
