/*
 * Shows the price and ownership of the horse at HomeCamera::horseIndex and sells it against the
 * cash balance. The static functions hold the shop rules, and the rider shop calls them with its
 * own costs and keys. UpdateInfo redraws the panel from the current index; it runs on enable and
 * after a purchase, and has to be called again when the index changes.
 */
#include "game/menus/HorseSelection.h"

#include <climits>

#include "engine/core/Log.h"
#include "engine/core/Register.h"
#include "game/menus/HomeCamera.h"
#include "game/menus/RiderSelection.h"
#include "game/progress/CashBank.h"
#include "game/progress/Progress.h"
#include "game/progress/ProgressKeys.h"
#include "game/ride/RideLinks.h"

namespace gallop::game {

GALLOP_REGISTER(HorseSelection, .method("BuyHorse", &HorseSelection::BuyHorse)
                                    .method("UpdateInfo", &HorseSelection::UpdateInfo))

bool HorseSelection::owned(int cost, const std::string& key) {
    return cost < 1 || Progress::has(key);
}

bool HorseSelection::priceOf(const std::vector<int>& costs, int index, int& cost, const char* what) {
    if (index >= 0 && size_t(index) < costs.size()) {
        cost = costs[size_t(index)];
        return true;
    }
    Log::error("shop: ", what, " ", index, " has no price; it is not for sale");
    // Cost is written on failure too, so a caller that goes on regardless holds a price out of
    // reach and not 0, which owned() would take as free.
    cost = INT_MAX;
    return false;
}

bool HorseSelection::buy(int cost, const std::string& key, Entity* errorDialog) {
    // A balance equal to the price is enough: 500 buys an item at 500 and leaves 0.
    if (cost > CashBank::AccountBalance()) {
        if (errorDialog) errorDialog->setActive(true);
        return false;
    }
    CashBank::WithdrawCash(cost);
    // The key is marked before the flush so that the flush covers it.
    Progress::mark(key);
    Progress::flush();
    for (CashBank* bank : findComponents<CashBank>()) bank->UpdateCash();
    return true;
}

bool HorseSelection::HorsePurchased() const {
    int cost = 0;
    if (!priceOf(costs, HomeCamera::horseIndex, cost, "horse")) return false;
    return owned(cost, keys::horse(HomeCamera::horseIndex));
}

void HorseSelection::BuyHorse() {
    int cost = 0;
    // A horse without a price cannot be sold, nor can one already owned be sold twice.
    if (!priceOf(costs, HomeCamera::horseIndex, cost, "horse") || HorsePurchased()) return;
    if (buy(cost, keys::horse(HomeCamera::horseIndex), errorDialog.get())) UpdateInfo();
}

void HorseSelection::UpdateInfo() {
    int cost = 0;
    const bool priced = priceOf(costs, HomeCamera::horseIndex, cost, "horse");
    if (ui::Text* t = costLabel.get()) t->text = priced ? CashBank::cashText(cost) : "-";
    // A horse at 0 shows its price with only the next button; an unowned one at 500 shows only the
    // buy button; one without a price shows "-" and neither.
    const bool mine = HorsePurchased();
    if (Entity* b = buyButton.get()) b->setActive(priced && !mine);
    if (Entity* n = nextButton.get()) n->setActive(mine);
    const int i = HomeCamera::horseIndex;
    if (ui::Text* t = nameLabel.get(); t && i >= 0 && size_t(i) < names.size()) t->text = names[size_t(i)];
}

void HorseSelection::onEnable() {
    const int r = RiderSelection::riderIndex;
    // The rider last chosen may still stand on the stage the horse needs.
    if (r >= 0 && size_t(r) < riders.size() && riders[size_t(r)]) riders[size_t(r)]->setActive(false);
    RideLinks::moveBanner("BottomLeft");
    UpdateInfo();
}

void HorseSelection::onDisable() {
    const int r = RiderSelection::riderIndex;
    if (r >= 0 && size_t(r) < riders.size() && riders[size_t(r)]) riders[size_t(r)]->setActive(false);
}

} // namespace gallop::game
