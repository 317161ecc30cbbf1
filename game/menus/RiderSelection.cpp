/*
 * Puts a rider model on the stage in place of the horse while the panel is enabled, and brings the
 * horse back when it is disabled. Browsing moves the static riderIndex, which price, name, buttons
 * and purchase all follow. Prices, ownership and payment use HorseSelection's static functions
 * with the rider costs and keys. Next and Previous swap only the model; the labels change at the
 * next UpdateInfo.
 */
#include "game/menus/RiderSelection.h"

#include "engine/core/Register.h"
#include "game/menus/HomeCamera.h"
#include "game/menus/HorseSelection.h"
#include "game/menus/MenuLinks.h"
#include "game/progress/CashBank.h"
#include "game/progress/ProgressKeys.h"
#include "game/ride/RideLinks.h"

namespace gallop::game {

GALLOP_REGISTER(RiderSelection, .method("BuyRider", &RiderSelection::BuyRider)
                                    .method("UpdateInfo", &RiderSelection::UpdateInfo)
                                    .method("Next", &RiderSelection::Next)
                                    .method("Previous", &RiderSelection::Previous))

namespace {
void setShown(const std::vector<Ref<Entity>>& list, int index, bool on) {
    if (index >= 0 && size_t(index) < list.size() && list[size_t(index)]) list[size_t(index)]->setActive(on);
}
} // namespace

bool RiderSelection::RiderPurchased() const {
    int cost = 0;
    // A rider without a price is never owned, so the next button stays hidden for it.
    if (!HorseSelection::priceOf(costs, riderIndex, cost, "rider")) return false;
    return HorseSelection::owned(cost, keys::rider(riderIndex));
}

void RiderSelection::BuyRider() {
    int cost = 0;
    // Stops before any cash is taken when the rider has no price or is already owned.
    if (!HorseSelection::priceOf(costs, riderIndex, cost, "rider") || RiderPurchased()) return;
    if (HorseSelection::buy(cost, keys::rider(riderIndex), errorDialog.get())) UpdateInfo();
}

void RiderSelection::UpdateInfo() {
    int cost = 0;
    const bool priced = HorseSelection::priceOf(costs, riderIndex, cost, "rider");
    if (ui::Text* t = costLabel.get()) t->text = priced ? CashBank::cashText(cost) : "-";
    const bool mine = RiderPurchased();
    if (Entity* b = buyButton.get()) b->setActive(priced && !mine);
    if (Entity* n = nextButton.get()) n->setActive(mine);
    if (ui::Text* t = nameLabel.get(); t && riderIndex >= 0 && size_t(riderIndex) < names.size())
        t->text = names[size_t(riderIndex)];
    showRider(true);
}

void RiderSelection::showRider(bool on) {
    setShown(riders, riderIndex, on);
}

void RiderSelection::browse(int step) {
    const int n = int(riders.size());
    if (n == 0) return;
    // The old model must be hidden before riderIndex moves, since showRider acts on the current
    // index.
    showRider(false);
    int i = riderIndex + step;
    // The list wraps: with 3 riders, Next from 2 gives 0 and Previous from 0 gives 2. An index
    // beyond the list, such as 5, goes to 0 in either direction.
    if (i >= n || riderIndex >= n) i = 0;
    if (i < 0) i = n - 1;
    riderIndex = i;
    showRider(true);
}

void RiderSelection::Next() {
    browse(1);
}

void RiderSelection::Previous() {
    browse(-1);
}

void RiderSelection::onEnable() {
    setShown(horses, HomeCamera::horseIndex, false);
    showRider(true);
    MenuLinks::callAds("HideBanner");
    MenuLinks::callAds("ShowBanner");
    RideLinks::moveBanner("BottomLeft");
    // The price, name and buttons are refreshed 0.05 seconds later, not during this call.
    callLater("UpdateInfo", 0.05f);
}

void RiderSelection::onStart() {
    showRider(true);
}

void RiderSelection::onDisable() {
    // The horse is looked up by the index current now, so the one that returns is the one selected
    // at this moment.
    setShown(horses, HomeCamera::horseIndex, true);
    showRider(false);
}

} // namespace gallop::game
