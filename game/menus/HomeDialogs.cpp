/*
 * Keeps one of three home dialogs open at a time. Opening one closes the others, and closing
 * brings back the banner and the earlier focus.
 */
#include "game/menus/HomeDialogs.h"

#include "engine/core/Register.h"
#include "engine/ui/UiSystem.h"
#include "game/menus/MenuLinks.h"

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
    // Read before any panel changes, and only when none is open: switching between dialogs must
    // keep the focus from before the first, not a control in a panel about to close.
    if (!shown()) returnFocus_ = ui::UiSystem::focused();
    for (const Ref<Entity>& p : {settingsPanel, ratePanel, quitPanel})
        if (p && p.get() != panel) p->setActive(false);
    panel->setActive(true);
    // Going from settings to another dialog passes false here and so brings the banner back.
    setBannerAside(panel == settingsPanel.get());
}

void HomeDialogs::setBannerAside(bool aside) {
    // The ads are called only on a change, so closing the rating dialog sends nothing.
    if (aside == bannerAside_) return;
    bannerAside_ = aside;
    MenuLinks::callAds(aside ? "HideBanner" : "ShowBanner");
}

void HomeDialogs::CloseDialogs() {
    for (const Ref<Entity>& p : {settingsPanel, ratePanel, quitPanel})
        if (p) p->setActive(false);
    setBannerAside(false);
    // Focus goes back only to a control that is still there and visible.
    if (ui::Selectable* s = returnFocus_.get(); s && s->entity().activeInHierarchy())
        ui::UiSystem::setFocus(s, true);
    returnFocus_ = nullptr;
}

} // namespace gallop::game
