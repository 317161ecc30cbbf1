#include "game/menus/HomeDialogs.h"

#include "engine/core/Register.h"
#include "engine/ui/UiSystem.h"

namespace gallop::game {

GALLOP_REGISTER(HomeDialogs, .method("OpenSettings", &HomeDialogs::OpenSettings)
                                 .method("OpenRating", &HomeDialogs::OpenRating)
                                 .method("AskQuit", &HomeDialogs::AskQuit)
                                 .method("CloseDialogs", &HomeDialogs::CloseDialogs))

void HomeDialogs::OpenSettings() {
    open(settingsPanel.get());
}

void HomeDialogs::OpenRating() {
    open(ratePanel.get());
}

void HomeDialogs::AskQuit() {
    open(quitPanel.get());
}

Entity* HomeDialogs::shown() const {
    for (const Ref<Entity>& p : {settingsPanel, ratePanel, quitPanel})
        if (p && p->activeSelf()) return p.get();
    return nullptr;
}

void HomeDialogs::open(Entity* panel) {
    if (!panel) return;
    if (!shown()) returnFocus_ = ui::UiSystem::focused();
    for (const Ref<Entity>& p : {settingsPanel, ratePanel, quitPanel})
        if (p && p.get() != panel) p->setActive(false);
    panel->setActive(true);
}

void HomeDialogs::CloseDialogs() {
    for (const Ref<Entity>& p : {settingsPanel, ratePanel, quitPanel})
        if (p) p->setActive(false);
    if (ui::Selectable* s = returnFocus_.get(); s && s->entity().activeInHierarchy())
        ui::UiSystem::setFocus(s, true);
    returnFocus_ = nullptr;
}

} // namespace gallop::game
