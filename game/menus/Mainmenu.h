// The main menu panel of the home scene. Each time it comes up it readies the ads the home scene
// goes on to show: an interstitial for the way into a ride, the banner at the top, a rewarded ad.
#pragma once

#include "engine/core/Component.h"

namespace gallop::game {

class Mainmenu : public Component {
    GALLOP_COMPONENT(Mainmenu)
public:
    void onEnable() override;
};

} // namespace gallop::game
