// The player's money: the one balance under the "cash" key, read and changed only here, every
// change flushed at once. Put on a scene, the component keeps its label showing the balance,
// refreshed once a second while it is enabled.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/ui/Text.h"

namespace gallop::game {

class CashBank : public Component {
    GALLOP_COMPONENT(CashBank)
public:
    Ref<ui::Text> cashLabel;

    static int AccountBalance();
    // Both saturate at the ends of the int range rather than wrap round.
    static void AddCash(int amount);
    // Takes no notice of the balance: the buyer checks AccountBalance first.
    static void WithdrawCash(int amount);
    // 1234567 -> "1,234,567"; negative amounts lead with a minus sign.
    static std::string cashText(int amount);

    void UpdateCash();

    void onEnable() override;
    void onDisable() override;

private:
    bool labelErrorLogged_ = false; // a broken label is logged once, not every second
};

} // namespace gallop::game
