// The cash bank: the balance straight from the store with every change flushed, the cash text, and
// labels refreshed once a second while enabled.
#include <gtest/gtest.h>
#include <unistd.h>

#include <climits>
#include <filesystem>

#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/store/Prefs.h"
#include "engine/ui/Text.h"
#include "game/progress/CashBank.h"

namespace gallop::game {
namespace {

// Gives each test a store in a folder of its own. Prefs holds one current store for the whole
// process, so the one found at the start is kept in old_ and put back afterwards.
class CashBankTest : public ::testing::Test {
protected:
    void SetUp() override {
        World::reset();
        Time::setScale(1.f);
        // The process id keeps parallel runs apart and the test name keeps tests apart within a
        // run.
        dir_ = std::filesystem::temp_directory_path() /
               ("gallop-cash-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A run that died before TearDown may have left a folder under the same process id, and
        // its balance would spoil the fresh-install checks.
        std::filesystem::remove_all(dir_);
        old_ = Prefs::replace();
        ASSERT_TRUE(Prefs::open(dir_.string()));
    }
    void TearDown() override {
        // Entities go first, so that no CashBank is still around when its store is swapped out and
        // the folder deleted.
        World::reset();
        Prefs::replace(std::move(old_));
        std::filesystem::remove_all(dir_);
    }
    // What a fresh launch would read, with no further flush.
    std::optional<int> onDisk() {
        PrefStore next;
        next.open(dir_.string());
        // Never written and written as 0 are different answers here; the test that adds nothing
        // depends on it.
        if (!next.has("cash")) return std::nullopt;
        return next.getInt("cash", 0);
    }
    void run(float seconds) {
        // Adding a half rounds to the nearest whole number of steps. Plain truncation could drop a
        // step when the division lands just under an integer.
        for (int i = 0, n = int(seconds / Time::fixedStep + 0.5f); i < n; ++i)
            World::get().frame(Time::fixedStep);
    }
    // Hands back the bank and, through the reference, its label. The label is wired before the
    // scope closes, ahead of any frame.
    CashBank* labelled(ui::Text*& label) {
        BuildScope scope;
        Entity* e = Entity::create("CashText");
        label = e->addComponent<ui::Text>();
        auto* bank = e->addComponent<CashBank>();
        bank->cashLabel = label;
        return bank;
    }
    std::filesystem::path dir_;
    std::unique_ptr<PrefStore> old_;
};

// The sign takes no part in the grouping, so -999 has no comma. INT_MIN is the hard case: its
// magnitude, 2,147,483,648, does not fit in an int, so it cannot simply be negated as one.
TEST(CashTextTest, CommaGroupingAndSign) {
    const std::vector<std::pair<int, std::string>> cases = {
        {0, "0"},
        {7, "7"},
        {950, "950"},
        {1000, "1,000"},
        {2500, "2,500"},
        {999999, "999,999"},
        {1234567, "1,234,567"},
        {-5, "-5"},
        {-999, "-999"},
        {-1000, "-1,000"},
        {-1234, "-1,234"},
        {INT_MAX, "2,147,483,647"},
        {INT_MIN, "-2,147,483,648"},
    };
    for (const auto& [amount, text] : cases) EXPECT_EQ(CashBank::cashText(amount), text) << amount;
}

TEST_F(CashBankTest, AFreshInstallHoldsNothing) {
    EXPECT_EQ(CashBank::AccountBalance(), 0);
    ui::Text* label;
    labelled(label);
    run(0.02f);
    EXPECT_EQ(label->text, "0");
}

TEST_F(CashBankTest, EveryChangeReachesTheDiskAtOnce) {
    CashBank::AddCash(1000);
    CashBank::AddCash(500);
    EXPECT_EQ(CashBank::AccountBalance(), 1500);
    EXPECT_EQ(onDisk(), 1500);
    CashBank::WithdrawCash(1500);
    EXPECT_EQ(CashBank::AccountBalance(), 0);
    EXPECT_EQ(onDisk(), 0);
}

TEST_F(CashBankTest, AddingNothingStillWritesAndFlushes) {
    ASSERT_FALSE(onDisk().has_value());
    CashBank::AddCash(0);
    EXPECT_EQ(onDisk(), 0);
}

TEST_F(CashBankTest, WithdrawingTrustsTheCallerAndANegativeBalanceShows) {
    CashBank::AddCash(100);
    // 100 less 1,334 is -1,234: there is no check of funds here, so a caller must compare the
    // price with the balance first.
    CashBank::WithdrawCash(1334);
    EXPECT_EQ(CashBank::AccountBalance(), -1234);
    ui::Text* label;
    labelled(label);
    run(0.02f);
    EXPECT_EQ(label->text, "-1,234");
}

TEST_F(CashBankTest, TheBalanceStopsAtTheEndsOfItsRangeInsteadOfWrapping) {
    CashBank::AddCash(INT_MAX - 10);
    CashBank::AddCash(100);
    EXPECT_EQ(CashBank::AccountBalance(), INT_MAX);
    // The first withdrawal brings the balance from INT_MAX to 0 and the second to -INT_MAX, one
    // above INT_MIN. Only the third would pass the end, and it stops there.
    CashBank::WithdrawCash(INT_MAX);
    CashBank::WithdrawCash(INT_MAX);
    CashBank::WithdrawCash(INT_MAX);
    EXPECT_EQ(CashBank::AccountBalance(), INT_MIN);
}

TEST_F(CashBankTest, ALabelShowsAChangeWithinASecond) {
    CashBank::AddCash(1000);
    ui::Text* label;
    labelled(label);
    run(0.02f);
    EXPECT_EQ(label->text, "1,000");
    CashBank::AddCash(500);
    // AddCash changes the store only; the label catches up at its next timed refresh, which the
    // one-second run below is long enough to reach.
    EXPECT_EQ(label->text, "1,000") << "nothing pushes the change";
    run(1.f);
    EXPECT_EQ(label->text, "1,500");
}

TEST_F(CashBankTest, ADisabledLabelStopsAndRefreshesAtOnceWhenEnabledAgain) {
    ui::Text* label;
    CashBank* bank = labelled(label);
    run(0.02f);
    EXPECT_EQ(label->text, "0");
    // Disabling must cancel the repeating call itself. The three seconds that follow would
    // otherwise cover several refreshes and show the 2,500.
    bank->setEnabled(false);
    EXPECT_FALSE(bank->isCalling("UpdateCash"));
    CashBank::AddCash(2500);
    run(3.f);
    EXPECT_EQ(label->text, "0");
    bank->setEnabled(true);
    // Far shorter than the refresh interval, so enabling has to restart with an immediate update.
    run(0.02f);
    EXPECT_EQ(label->text, "2,500");
}

TEST_F(CashBankTest, AMissingLabelIsLoggedOnce) {
    {
        BuildScope scope;
        Entity::create("Broken")->addComponent<CashBank>();
    }
    // Counted after the build and before any frame, so the one new error has to come from running.
    // Three seconds span several refreshes, which shows that the error is not repeated.
    const int errors = Log::errorCount();
    run(3.f);
    EXPECT_EQ(Log::errorCount(), errors + 1);
}

} // namespace
} // namespace gallop::game
