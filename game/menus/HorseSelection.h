// The horse shop: the price of the horse on show in the showroom, a buy control while it is not
// owned and the control that moves on once it is, and the dialog that says the cash is short.
// Browsing is the showroom's; its arrows here also refresh this panel.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Entity.h"
#include "engine/ui/Text.h"

namespace gallop::game {

class HorseSelection : public Component {
    GALLOP_COMPONENT(HorseSelection)
public:
    std::vector<int> costs; // by horse index; 0 or less is free
    Ref<ui::Text> costLabel;
    std::vector<Ref<Entity>> riders;
    Ref<Entity> buyButton;
    Ref<Entity> nextButton;
    Ref<Entity> errorDialog;
    // Ours, optional: the name of the horse on show, from `names`.
    Ref<ui::Text> nameLabel;
    std::vector<std::string> names;

    bool HorsePurchased() const;
    void BuyHorse();
    void UpdateInfo();

    // Owned: free, or bought (the key is there, whatever it holds). The rider shop's rule too.
    static bool owned(int cost, const std::string& key);
    // The price of item INDEX; nothing known (logged) reads as not for sale.
    static bool priceOf(const std::vector<int>& costs, int index, int& cost, const char* what);
    // Pays COST from the balance and stores KEY; false (and ERRORDIALOG shown) when the balance is
    // short. The cash labels show the new balance at once.
    static bool buy(int cost, const std::string& key, Entity* errorDialog);

    void onEnable() override;
    void onDisable() override;
};

} // namespace gallop::game
