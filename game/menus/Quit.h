// The back key (Escape) quits the app at once from any scene that holds this.
#pragma once

#include "engine/core/Component.h"

namespace gallop::game {

class Quit : public Component {
    GALLOP_COMPONENT(Quit)
public:
    void onUpdate() override;
};

} // namespace gallop::game
