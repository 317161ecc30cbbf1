// The ad network's banner as an app holds it: an object for one banner ad of the network, which
// moves to a screen anchor by name ("Top", "BottomLeft", ...), as the menus and the ride ask.
#pragma once

#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/platform/AdNetwork.h"

namespace gallop {

class BannerView : public Component {
    GALLOP_COMPONENT(BannerView)
public:
    AdId ad = 0;

    void SetPosition(std::string anchor);
    void Show();
    void Hide();

    // "Top" is AdAnchor::Top, and so on; nothing for any other name.
    static std::optional<AdAnchor> anchorNamed(const std::string& name);
};

} // namespace gallop
