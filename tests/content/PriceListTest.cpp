/*
 * Holds the price list parser to both outcomes: the shipped JSON must parse to the same horses and
 * riders as the built-in list, and a faulty list must yield nothing plus an error that points at
 * the fault.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "content/records/PriceList.h"

namespace gallop::content {
namespace {

TEST(PriceListTest, TheShippedPricesAreTheBuiltInOnes) {
    std::ifstream in(std::string(GALLOP_SOURCE_DIR) + "/content/data/prices.json");
    std::stringstream text;
    text << in.rdbuf();
    std::string error;
    const auto p = PriceList::parse(text.str(), error);
    ASSERT_TRUE(p) << error;
    const PriceList b = PriceList::builtIn();
    EXPECT_EQ(p->horses, b.horses);
    ASSERT_EQ(p->riders.size(), b.riders.size());
    // Riders are compared field by field, and the size check above keeps the index within both
    // lists.
    for (size_t i = 0; i < b.riders.size(); ++i) {
        EXPECT_EQ(p->riders[i].name, b.riders[i].name);
        EXPECT_EQ(p->riders[i].price, b.riders[i].price);
    }
}

TEST(PriceListTest, AListThatCannotBeSoldFromIsRefusedWhole) {
    const std::string rider = R"({"name": "A", "price": 10})";
    const std::string six = "[0, 1, 2, 3, 4, 5]";
    struct Case {
        std::string text;
        const char* says;
    };
    // Each row spoils one thing and gives a fragment the error must contain. Positions count from
    // 0, so "horse 5" is the sixth price. The huge price is 2^64 - 1, which does not fit a signed
    // 64-bit integer and must be refused rather than wrap to -1.
    const Case cases[] = {
        {R"({"riders": [)" + rider + "]}", "no 'horses' list"},
        {R"({"horses": )" + six + "}", "no 'riders' list"},
        {R"({"horses": [0, 1, 2], "riders": [)" + rider + "]}", "not 3"},
        {R"({"horses": [0, 1, 2, 3, 4, -5], "riders": [)" + rider + "]}", "horse 5"},
        {R"({"horses": [0, 1, 2, 3, 4, 2.5], "riders": [)" + rider + "]}", "horse 5"},
        {R"({"horses": [0, 1, 2, 3, 4, 18446744073709551615], "riders": [)" + rider + "]}", "horse 5"},
        {R"({"horses": )" + six + R"(, "riders": []})", "1 to 8 riders"},
        {R"({"horses": )" + six + R"(, "riders": [{"name": "A", "price": -1}]})", "rider 0"},
        {R"({"horses": )" + six + R"(, "riders": [{"price": 1}]})", "rider 0"},
        {R"({"horses": )" + six + R"(, "riders": [7]})", "rider 0"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(PriceList::parse(c.text, error)) << c.text;
        EXPECT_NE(error.find(c.says), std::string::npos) << error;
    }
}

} // namespace
} // namespace gallop::content
