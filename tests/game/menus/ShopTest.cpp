/*
 * Runs the home menu's horse and rider shops on a small hand-built entity tree and checks that
 * what the panels show agrees with the progress store. The chosen items live in the statics
 * HomeCamera::horseIndex and RiderSelection::riderIndex, so a test sets the index before it opens
 * a panel through HomePanels. Opening a shop fills in the price and picks between the buy and next
 * buttons. A purchase then takes cash through CashBank and leaves an ownership key in Progress,
 * which the shop, Play and the showroom mark go by.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Entity.h"
#include "engine/core/World.h"
#include "engine/ui/Rect.h"
#include "engine/ui/Text.h"
#include "game/menus/HomeCamera.h"
#include "game/menus/HomePanels.h"
#include "game/menus/HorseSelection.h"
#include "game/menus/OwnedMark.h"
#include "game/menus/RiderSelection.h"
#include "game/progress/CashBank.h"
#include "game/progress/Progress.h"
#include "game/progress/ProgressKeys.h"
#include "tests/game/menus/MenusFixture.h"

namespace gallop::game::test {
namespace {

// Both shop panels over a stage of three horses and three riders, prices 0, 2,500 and 10,000
// for both, with a cash label beside them.
class ShopTest : public MenusTest {
protected:
    // The build scope stays open until the end of the function, so it also covers the fields that
    // are assigned after addComponent. A new panel or label belongs inside it, with its references
    // wired before it closes.
    void SetUp() override {
        MenusTest::SetUp();
        // The index is static and outlives the fixture, so a rider picked by an earlier test would
        // otherwise be the starting one here. HomeCamera::horseIndex is not set in this override;
        // the tests that open a shop set it themselves.
        RiderSelection::riderIndex = 0;
        BuildScope scope;
        Entity* root = Entity::create("Home");
        panels = root->addComponent<HomePanels>();
        panels->mainMenu = Entity::create("MainMenu", root);
        panels->chapterPanel = Entity::create("Chapters", root);
        panels->chapterPanel->setActive(false);
        std::vector<Ref<Entity>> horses, riders;
        for (int i = 0; i < 3; ++i) {
            horses.push_back(Entity::create("Horse" + std::to_string(i), root));
            riders.push_back(Entity::create("Rider" + std::to_string(i), root));
            // The stage starts with horse 0 standing and no rider, the state the home menu has to
            // return to when the rider shop closes.
            horses.back()->setActive(i == 0);
            riders.back()->setActive(false);
        }
        // The references are the shop component's own fields, so filling them wires the panel
        // directly. The panel and its error dialog start hidden, while Buy and Next are left as
        // created, so the shop itself has to choose which of them shows.
        auto pieces = [&](Entity* panel, Ref<ui::Text>& cost, Ref<Entity>& buy, Ref<Entity>& next,
                          Ref<Entity>& error) {
            panel->setActive(false);
            buy = Entity::create("Buy", panel);
            next = Entity::create("Next", panel);
            error = Entity::create("Error", panel);
            error->setActive(false);
            Entity* label = Entity::create("Cost", panel);
            label->addComponent<ui::Rect>();
            cost = label->addComponent<ui::Text>();
        };
        Entity* hp = Entity::create("HorseShop", root);
        horseShop = hp->addComponent<HorseSelection>();
        // A price belongs to the item with the same index, and 0 marks a free one. With three
        // prices, index 5 is past the end, which the not-for-sale test relies on.
        horseShop->costs = {0, 2500, 10000};
        // Both shops hold references to the same rider entities, so they act on one stage and a
        // rider hidden by either is hidden for both.
        horseShop->riders = riders;
        pieces(hp, horseShop->costLabel, horseShop->buyButton, horseShop->nextButton, horseShop->errorDialog);
        Entity* rp = Entity::create("RiderShop", root);
        riderShop = rp->addComponent<RiderSelection>();
        riderShop->costs = {0, 2500, 10000};
        riderShop->riders = riders;
        riderShop->horses = horses;
        pieces(rp, riderShop->costLabel, riderShop->buyButton, riderShop->nextButton, riderShop->errorDialog);
        panels->horseShop = hp;
        panels->riderShop = rp;
        panels->horseSelection = horseShop;
        Entity* cash = Entity::create("Cash", root);
        cash->addComponent<ui::Rect>();
        auto* bank = cash->addComponent<CashBank>();
        bank->cashLabel = cash->addComponent<ui::Text>();
        cashLabel = bank->cashLabel.get();
    }
    void settle() { frames(1); }

    HomePanels* panels = nullptr;
    HorseSelection* horseShop = nullptr;
    RiderSelection* riderShop = nullptr;
    ui::Text* cashLabel = nullptr;
};

// Walks item 1, priced 2,500, through balances around its price, first as a horse and then as a
// rider. 3,000 leaves 500, and exactly 2,500 is enough and leaves 0. At 2,499, one short, the
// purchase must change nothing and open the error dialog.
TEST_F(ShopTest, APurchaseTakesExactlyThePriceOrNothing) {
    settle();
    struct Case {
        int balance;
        bool bought;
        int after;
    };
    const Case cases[] = {{3000, true, 500}, {2500, true, 0}, {2499, false, 2499}, {0, false, 0}};
    for (bool riders : {false, true})
        for (const Case& c : cases) {
            SCOPED_TRACE((riders ? "rider, balance " : "horse, balance ") + std::to_string(c.balance));
            // The store keeps its contents from case to case. Without these removals the horse
            // bought with 3,000 would already be owned in the 2,500 case, and Buy would not be on
            // offer.
            Progress::remove(keys::horse(1));
            Progress::remove(keys::rider(1));
            Progress::setInt(keys::cash, c.balance);
            HomeCamera::horseIndex = 1;
            RiderSelection::riderIndex = 1;
            // Leaves the shop opened by the case before, so each case enters its shop from the
            // menu.
            panels->BackToMenu();
            if (riders) {
                panels->OpenRiderShop();
                // The rider controls are read after five frames, but the horse controls straight
                // after OpenHorseShop, which therefore has to refresh them within the call.
                frames(5);
                ASSERT_TRUE(riderShop->buyButton->activeSelf());
                EXPECT_EQ(riderShop->costLabel->text, "2,500");
                riderShop->BuyRider();
            } else {
                panels->OpenHorseShop();
                ASSERT_TRUE(horseShop->buyButton->activeSelf());
                EXPECT_EQ(horseShop->costLabel->text, "2,500");
                horseShop->BuyHorse();
            }
            Entity* error = riders ? riderShop->errorDialog.get() : horseShop->errorDialog.get();
            Entity* buy = riders ? riderShop->buyButton.get() : horseShop->buyButton.get();
            Entity* next = riders ? riderShop->nextButton.get() : horseShop->nextButton.get();
            EXPECT_EQ(CashBank::AccountBalance(), c.after);
            EXPECT_EQ(Progress::has(riders ? keys::rider(1) : keys::horse(1)), c.bought);
            // Horse 1 and rider 1 share a number, so this catches a purchase stored under the
            // other kind's key.
            EXPECT_FALSE(Progress::has(riders ? keys::horse(1) : keys::rider(1)));
            // A refusal shows the dialog and keeps Buy on offer; a purchase swaps Buy for Next.
            // Exactly one of the two buttons shows either way.
            EXPECT_EQ(error->activeSelf(), !c.bought);
            EXPECT_EQ(buy->activeSelf(), !c.bought);
            EXPECT_EQ(next->activeSelf(), c.bought);
            // No frame has run since the purchase, so the purchase itself must refresh the label.
            // Refused cases are left out because setInt changed the balance without telling the
            // label, which may still show an earlier amount.
            if (c.bought) {
                EXPECT_EQ(cashLabel->text, CashBank::cashText(c.after)) << "the label shows it at once";
            }
            // Closed by hand so that each refusal has to open it again. Left open after the 2,499
            // case, it could let the 0 case pass without a dialog of its own.
            error->setActive(false);
            // A second press never charges twice.
            if (c.bought) {
                riders ? riderShop->BuyRider() : horseShop->BuyHorse();
                EXPECT_EQ(CashBank::AccountBalance(), c.after);
            }
        }
}

TEST_F(ShopTest, AFreeItemIsOwnedWithoutAKeyAndAnUnpricedOneIsNotForSale) {
    // More than any listed price, so when horse 5 is refused below, lack of cash cannot be the
    // reason.
    Progress::setInt(keys::cash, 50000);
    HomeCamera::horseIndex = 0;
    panels->OpenHorseShop();
    EXPECT_TRUE(horseShop->nextButton->activeSelf());
    EXPECT_FALSE(horseShop->buyButton->activeSelf());
    EXPECT_EQ(horseShop->costLabel->text, "0");
    EXPECT_FALSE(Progress::has(keys::horse(0)));
    // A horse past the price list: neither control, and a buy does nothing.
    HomeCamera::horseIndex = 5;
    // The index changed while the shop was already open, so the panel is told to read it again.
    horseShop->UpdateInfo();
    EXPECT_FALSE(horseShop->nextButton->activeSelf());
    EXPECT_FALSE(horseShop->buyButton->activeSelf());
    horseShop->BuyHorse();
    EXPECT_EQ(CashBank::AccountBalance(), 50000);
    EXPECT_FALSE(Progress::has(keys::horse(5)));
}

TEST_F(ShopTest, PlayRidesAnOwnedHorseAndOffersAnyOther) {
    struct Case {
        int horse;
        bool bought;
        const char* opens;
    };
    // Horse 0 is free and counts as owned, so Play goes straight to the chapters. Horse 1 leads to
    // the shop until its key is stored. The bought case must stay after the unbought one, since
    // the loop never removes the key.
    const Case cases[] = {{0, false, "Chapters"}, {1, false, "HorseShop"}, {1, true, "Chapters"}};
    for (const Case& c : cases) {
        HomeCamera::horseIndex = c.horse;
        if (c.bought) Progress::mark(keys::horse(c.horse));
        panels->BackToMenu();
        panels->Play();
        // An assertion rather than an expectation, because the next line dereferences the panel.
        ASSERT_NE(panels->shown(), nullptr);
        EXPECT_EQ(panels->shown()->name(), c.opens) << "horse " << c.horse << " bought " << c.bought;
    }
}

TEST_F(ShopTest, TheRiderTakesTheHorsesPlaceAndGivesItBack) {
    HomeCamera::horseIndex = 0;
    panels->OpenRiderShop();
    EXPECT_FALSE(riderShop->horses[0]->activeSelf());
    EXPECT_TRUE(riderShop->riders[0]->activeSelf());
    std::vector<int> seen;
    // From rider 0, four steps forward give 1, 2, 0, 1, wrapping after the last rider. The three
    // steps back give 0, 2, 1, wrapping the other way.
    for (int i = 0; i < 4; ++i) {
        riderShop->Next();
        seen.push_back(RiderSelection::riderIndex);
    }
    for (int i = 0; i < 2; ++i) {
        riderShop->Previous();
        seen.push_back(RiderSelection::riderIndex);
    }
    riderShop->Previous();
    seen.push_back(RiderSelection::riderIndex);
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 0, 1, 0, 2, 1}));
    int up = 0;
    // Adds up the active flags, so a rider left standing by any of the seven steps shows as a
    // count above 1.
    for (const Ref<Entity>& r : riderShop->riders) up += r->activeSelf();
    EXPECT_EQ(up, 1);
    EXPECT_TRUE(riderShop->riders[1]->activeSelf());
    // Over to the horses: the rider steps off the stage and the horse is back.
    panels->OpenHorseShop();
    EXPECT_TRUE(riderShop->horses[0]->activeSelf());
    for (const Ref<Entity>& r : riderShop->riders) EXPECT_FALSE(r->activeSelf());
    // Leaving by the menu is a second way out of the rider shop, and it too must bring the horse
    // back and hide rider 1, the last one picked.
    panels->OpenRiderShop();
    panels->BackToMenu();
    EXPECT_TRUE(riderShop->horses[0]->activeSelf());
    EXPECT_FALSE(riderShop->riders[1]->activeSelf());
}

TEST_F(ShopTest, TheShowroomsMarkFollowsOwnership) {
    Entity* e = Entity::create("Mark");
    // Kept inactive while its fields are filled in, so the mark already has its price, key and
    // both icons when it is switched on.
    e->setActive(false);
    auto* mark = e->addComponent<OwnedMark>();
    mark->cost = 2500;
    mark->key = keys::horse(1);
    mark->lockedMark = Entity::create("Lock", e);
    mark->ownedMark = Entity::create("Tick", e);
    e->setActive(true);
    EXPECT_TRUE(mark->lockedMark->activeSelf());
    EXPECT_FALSE(mark->ownedMark->activeSelf());
    // The key is stored while the mark is off, so the test covers the state picked up on
    // activation and does not ask for a live update.
    e->setActive(false);
    Progress::mark(keys::horse(1));
    e->setActive(true);
    EXPECT_FALSE(mark->lockedMark->activeSelf());
    EXPECT_TRUE(mark->ownedMark->activeSelf());
}

} // namespace
} // namespace gallop::game::test
