// The home screen's panels that open over the menu: settings, rating and the question before
// quitting. One is up at a time; closing it gives the keyboard and gamepad focus back to the
// control that opened it. The banner, at the top of the main menu, would cover the settings
// panel's header: it is put away while that panel is up.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Entity.h"
#include "engine/ui/Selectable.h"

namespace gallop::game {

class HomeDialogs : public Component {
    GALLOP_COMPONENT(HomeDialogs)
public:
    Ref<Entity> settingsPanel;
    Ref<Entity> ratePanel;
    Ref<Entity> quitPanel;

    void OpenSettings();
    void OpenRating();
    // Esc on the main menu lands here.
    void AskQuit();
    void CloseDialogs();

    // The panel up now, if any.
    Entity* shown() const;

private:
    void open(Entity* panel);
    void setBannerAside(bool aside);
    Ref<ui::Selectable> returnFocus_;
    bool bannerAside_ = false;
};

} // namespace gallop::game
