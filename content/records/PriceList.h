// The shop's catalogue from prices.json: the price of each of the six horses in showroom order,
// and the riders on sale with their colours and prices. Prices are whole cash, 0 for free.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace gallop::content {

struct RiderOffer {
    std::string name;
    Vec3 accent{0.2f, 0.3f, 0.7f};
    int price = 0;
};

class PriceList {
public:
    static constexpr int kMaxPrice = 100'000'000;
    static constexpr int kMaxRiders = 8;
    std::vector<int> horses; // one a horse of the stable
    std::vector<RiderOffer> riders;

    // Six horse prices and one to kMaxRiders riders, or nothing (and `error`).
    static std::optional<PriceList> parse(const std::string& text, std::string& error);
    // prices.json from the content folder, or builtIn() with an error in the log.
    static PriceList load();
    // The same as the shipped file.
    static PriceList builtIn();
};

} // namespace gallop::content
