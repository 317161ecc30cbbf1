/*
 * Edits one line of UTF-8 text through a caret held as a byte offset. Which field is being edited
 * is not stored here but in UiSystem, so beginEdit and endEdit hand that role over and editing()
 * asks for it. Changes to the text by typing, erasing or setText refresh the visuals first and
 * then raise onValueChanged, so listeners find the new text already on show.
 */
#include "engine/ui/InputField.h"

#include <cmath>

#include "engine/core/Register.h"
#include "engine/core/Time.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/Utf8.h"

namespace gallop::ui {

GALLOP_REGISTER(InputField,
                .method("setText", &InputField::setText)
                    .property("text", &InputField::text)
                    .property("characterLimit", &InputField::characterLimit)
                    .property("interactable", static_cast<bool InputField::*>(&InputField::interactable))
                    .event("onValueChanged", &InputField::onValueChanged)
                    .event("onEndEdit", &InputField::onEndEdit))

namespace {

// The text cut to the limit, at a character boundary.
std::string limited(const std::string& s, int limit) {
    if (limit <= 0) return s;
    size_t i = 0;
    // `i` counts bytes while `n` counts characters: a limit of 2 on "héllo" stops at byte 3,
    // because é takes two.
    for (int n = 0; n < limit && i < s.size(); ++n) Utf8::next(s, i);
    return s.substr(0, i);
}

} // namespace

void InputField::setText(std::string value) {
    value = limited(value, characterLimit);
    // An unchanged value raises no event, so a listener that sets the same text again does not
    // loop.
    if (value == text) return;
    text = std::move(value);
    caret_ = std::min(caret_, text.size());
    syncVisuals();
    onValueChanged(text);
}

bool InputField::editing() const {
    return UiSystem::editing() == this;
}

void InputField::beginEdit() {
    // A field already being edited is left alone; otherwise another press would throw the caret
    // back to the end.
    if (!interactable || !isActiveAndEnabled() || editing()) return;
    caret_ = text.size();
    editStarted_ = Time::realNow();
    UiSystem::setEditing(this);
}

void InputField::endEdit() {
    if (!editing()) return;
    // Cleared before the event, so listeners see the field as no longer editing and a nested
    // endEdit returns at once.
    UiSystem::setEditing(nullptr);
    onEndEdit(text);
}

bool InputField::caretVisible() const {
    if (!editing()) return false;
    if (caretBlinkRate <= 0) return true;
    double t = (Time::realNow() - editStarted_) * double(caretBlinkRate);
    // Lit for the first half of each blink: at 1.7 blinks a second, 0.2 s gives 0.34 and shows,
    // 0.4 s gives 0.68 and hides.
    return t - std::floor(t) < 0.5;
}

void InputField::submit() {
    if (editing())
        endEdit();
    else
        beginEdit();
}

void InputField::typed(const std::string& utf8) {
    std::string add;
    for (char c : utf8)
        if (uint8_t(c) >= 0x20 && c != 0x7F) add += c; // no control characters in a line
    if (add.empty()) return;
    if (characterLimit > 0) {
        size_t room = size_t(characterLimit) - std::min(size_t(characterLimit), Utf8::count(text));
        add = limited(add, int(room));
        if (add.empty()) return;
    }
    text.insert(caret_, add);
    caret_ += add.size();
    editStarted_ = Time::realNow(); // the caret stays lit while typing
    syncVisuals();
    onValueChanged(text);
}

void InputField::key(NavKey k) {
    switch (k) {
    case NavKey::Erase:
        if (caret_ > 0) {
            // Steps back a whole character, so erasing é removes both of its bytes and never
            // leaves half a sequence.
            size_t from = Utf8::previous(text, caret_);
            text.erase(from, caret_ - from);
            caret_ = from;
            syncVisuals();
            onValueChanged(text);
        }
        break;
    case NavKey::Left:
        caret_ = Utf8::previous(text, caret_);
        break;
    case NavKey::Right:
        if (caret_ < text.size()) Utf8::next(text, caret_);
        break;
    case NavKey::Submit:
    // Back ends the edit just as Submit does: the typed text is kept, not restored to what it was.
    case NavKey::Back:
        endEdit();
        break;
    default:
        break;
    }
    editStarted_ = Time::realNow();
}

void InputField::onDisable() {
    Selectable::onDisable();
    // Without this, UiSystem would go on holding a disabled field as the one being edited.
    if (editing()) endEdit();
}

void InputField::syncVisuals() {
    if (Text* t = textComponent.get(); t && t->text != text) t->text = text;
    if (Text* p = placeholder.get()) p->setEnabled(text.empty());
}

} // namespace gallop::ui
