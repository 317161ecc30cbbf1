/*
 * Builds a recording display whose banners and controls all hang under one object.
 */
#include "tests/support/game/FakeDisplay.h"

#include "engine/core/Register.h"

namespace gallop::game::test {

GALLOP_REGISTER(FakeDisplay)

FakeDisplay* FakeDisplay::create() {
    Entity* ui = Entity::create("GameUI");
    auto* d = ui->addComponent<FakeDisplay>();
    // Pairs each field's address with its object name, so one loop fills both.
    for (auto [slot, name] : {std::pair{&d->win, "WinImage"}, std::pair{&d->fail, "FailImage"}}) {
        Entity* banner = Entity::create(name, ui);
        banner->setActive(false);
        *slot = banner;
    }
    d->buttons = Entity::create("RindingBTNs", ui);
    return d;
}

} // namespace gallop::game::test
