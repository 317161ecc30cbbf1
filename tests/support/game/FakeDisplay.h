// Stands in for a ride's heads-up display: writes down the readouts it is given and the result
// panels it is asked for, and holds the banners and riding controls the ride shows and hides.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Entity.h"
#include "game/ride/RideDisplay.h"

namespace gallop::game::test {

class FakeDisplay : public Component, public RideDisplay {
    GALLOP_COMPONENT(FakeDisplay)
public:
    struct Info {
        int cash, penalties, hurdles, time;
    };
    std::vector<Info> infos;
    int failedPanels = 0;
    int completePanels = 0;
    Ref<Entity> win, fail, buttons;

    void UpdateInfo(int cash, int penalties, int hurdles, int time) override {
        infos.push_back({cash, penalties, hurdles, time});
    }
    void ShowLevelFailedUI() override { ++failedPanels; }
    void ShowLevelCompleteUI() override { ++completePanels; }
    Entity* winImage() const override { return win.get(); }
    Entity* failImage() const override { return fail.get(); }
    Entity* ridingButtons() const override { return buttons.get(); }

    // On a new "GameUI" object: the banners hidden, the riding controls up.
    static FakeDisplay* create();
};

} // namespace gallop::game::test
