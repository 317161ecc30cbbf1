// Keeps the ride's top row of readouts clear of a banner ad along the top of the screen: while one
// shows there, the row moves down by the banner's height, and back up when it goes.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Entity.h"
#include "engine/core/Math.h"

namespace gallop::content {

class BannerGap : public Component {
    GALLOP_COMPONENT(BannerGap)
public:
    std::vector<Ref<Entity>> moved; // placed from the top of the screen
    float top = 20.f;               // their own distance from the top edge
    float gap = 12.f;               // left between the banner and them

    void onStart() override;
    void onLateUpdate() override;

    // How far down the row stands now.
    float drop() const { return drop_; }

private:
    void remember();

    std::vector<Vec2> home_;
    float drop_ = 0.f;
};

} // namespace gallop::content
