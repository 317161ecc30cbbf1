// One piece of tack (saddle, saddle cloth, bridle, leg wraps) as a single object to show or hide,
// although its parts ride on several joints: while this object is shown, so are they.
#pragma once

#include <vector>

#include "engine/core/Component.h"

namespace gallop {

class TackPiece : public Component {
    GALLOP_COMPONENT(TackPiece)
public:
    std::vector<Ref<Entity>> parts;

    // Shows or hides the piece and its parts at once, also before the hooks have run.
    void show(bool on);
    bool shown() const;

    void onCreate() override;
    void onEnable() override;
    void onDisable() override;
};

} // namespace gallop
