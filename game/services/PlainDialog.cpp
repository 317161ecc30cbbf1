#include "game/services/PlainDialog.h"

#include "engine/core/Prefabs.h"
#include "engine/core/Register.h"
#include "engine/ui/TextLayout.h"

namespace gallop::game {

GALLOP_REGISTER(PlainDialog, .method("Okay", &PlainDialog::Okay))

namespace {
void setText(const Ref<ui::Text>& label, const std::string& s) {
    if (ui::Text* t = label.get()) t->text = s;
}
} // namespace

PlainDialog* PlainDialog::ShowMessage(const std::string& message, std::function<void()> onDialogClose) {
    Entity* e = Prefabs::spawn("PlainDialog");
    PlainDialog* d = e ? e->getComponentInChildren<PlainDialog>(true) : nullptr;
    if (!d) {
        if (e) destroy(e);
        return nullptr;
    }
    setText(d->resizerLabel, message);
    setText(d->displayLabel, message);
    d->clickAction = std::move(onDialogClose);
    return d;
}

void PlainDialog::Okay() {
    entity().setActive(false);
    // Taken first: the action may open another dialog, or end this one's scene.
    auto action = std::move(clickAction);
    clickAction = nullptr;
    if (action) action();
    destroy(&entity());
}

void PlainDialog::onLateUpdate() {
    ui::Text* sizer = resizerLabel.get();
    ui::Rect* f = frame.get();
    if (!sizer || !f) return;
    const ui::LaidText& laid = sizer->laidOut();
    if (laid.lines.empty() || laid.pixelSize <= 0) return;
    // Laid out in screen pixels at pixelSize for a fontSize in canvas units.
    f->sizeDelta.y = laid.extent.y * sizer->fontSize / float(laid.pixelSize) + framePadding;
}

} // namespace gallop::game
