/*
 * Keeps the balance in the store and shows it on a label. Every change reads the stored value,
 * works in 64 bits and goes back through one clamping write, so no copy of the balance is held
 * here. While enabled, a repeating call redraws the label.
 */
#include "game/progress/CashBank.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "engine/core/Log.h"
#include "engine/core/Register.h"
#include "game/progress/Progress.h"
#include "game/progress/ProgressKeys.h"

namespace gallop::game {

GALLOP_REGISTER(CashBank, .method("UpdateCash", &CashBank::UpdateCash))

static void storeBalance(int64_t value) {
    const int64_t lo = std::numeric_limits<int>::min(), hi = std::numeric_limits<int>::max();
    Progress::setInt(keys::cash, int(std::clamp(value, lo, hi)));
}

int CashBank::AccountBalance() {
    return Progress::getInt(keys::cash);
}

void CashBank::AddCash(int amount) {
    // Widened before adding, since an int sum could overflow before the clamp saw it: 2147483647 +
    // 1 is stored as 2147483647.
    storeBalance(int64_t(AccountBalance()) + amount);
}

void CashBank::WithdrawCash(int amount) {
    storeBalance(int64_t(AccountBalance()) - amount);
}

std::string CashBank::cashText(int amount) {
    // Widened first, so that the most negative int has a magnitude to print.
    const int64_t wide = amount;
    std::string digits = std::to_string(wide < 0 ? -wide : wide);
    std::string out;
    out.reserve(digits.size() + digits.size() / 3 + 1);
    if (wide < 0) out.push_back('-');
    for (size_t i = 0; i < digits.size(); ++i) {
        // A comma goes in wherever a multiple of three digits remains: in 1234567 that is before
        // the 2 (six left) and the 5 (three left).
        if (i > 0 && (digits.size() - i) % 3 == 0) out.push_back(',');
        out.push_back(digits[i]);
    }
    return out;
}

void CashBank::UpdateCash() {
    if (ui::Text* label = cashLabel.get()) {
        label->text = cashText(AccountBalance());
        return;
    }
    if (!labelErrorLogged_) Log::error("CashBank on '", entity().name(), "' has no cash label");
    labelErrorLogged_ = true;
}

void CashBank::onEnable() {
    callRepeating("UpdateCash", 0.f, 1.f);
}

void CashBank::onDisable() {
    cancelCalls("UpdateCash");
}

} // namespace gallop::game
