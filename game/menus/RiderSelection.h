// The rider shop: one rider model at a time stands on the stage in place of the horse, with its
// price, a buy control while it is not owned and the control that moves on once it is. The
// chosen rider lives for the process; the rides do not read it.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Entity.h"
#include "engine/ui/Text.h"

namespace gallop::game {

class RiderSelection : public Component {
    GALLOP_COMPONENT(RiderSelection)
public:
    std::vector<int> costs;          // by rider index; 0 or less is free
    std::vector<Ref<Entity>> riders; // all hidden at first
    std::vector<Ref<Entity>> horses; // the showroom's
    Ref<ui::Text> costLabel;
    Ref<Entity> buyButton;
    Ref<Entity> nextButton;
    Ref<Entity> errorDialog;
    // Ours, optional: the name of the rider on show, from `names`.
    Ref<ui::Text> nameLabel;
    std::vector<std::string> names;

    static inline int riderIndex = 0;

    bool RiderPurchased() const;
    void BuyRider();
    void UpdateInfo();
    void Next();
    void Previous();

    void onEnable() override;
    void onStart() override;
    void onDisable() override;

private:
    void showRider(bool on);
    void browse(int step);
};

} // namespace gallop::game
