#include "content/bot/RideLog.h"

#include <bit>
#include <cinttypes>
#include <cstdio>
#include <string_view>
#include <variant>

#include "game/progress/ProgressKeys.h"

namespace gallop::content {
namespace {

std::vector<RideLine>& log() {
    static std::vector<RideLine> rides;
    return rides;
}

struct Fnv {
    uint64_t h = 0xcbf29ce484222325ull;
    void add(std::string_view bytes) {
        for (unsigned char c : bytes) {
            h ^= c;
            h *= 0x100000001b3ull;
        }
    }
};

} // namespace

std::string RideLine::text() const {
    char line[160];
    std::snprintf(line, sizeof line, "chapter %d level %d horse %d %s time %.2f faults %d coins %d cash %d",
                  chapter, level, horse, won ? "won" : "failed", seconds, faults, coins, cashAfter);
    return line;
}

void RideLog::add(const RideLine& ride) {
    log().push_back(ride);
}

const std::vector<RideLine>& RideLog::rides() {
    return log();
}

void RideLog::clear() {
    log().clear();
}

uint64_t RideLog::stateHash(const PrefTable& store, const std::vector<RideLine>& rides) {
    Fnv f;
    for (const auto& [key, value] : store) {
        if (key == game::keys::ramLevel) continue;
        f.add(key);
        f.add("=");
        if (const auto* i = std::get_if<std::int32_t>(&value))
            f.add("i" + std::to_string(*i));
        else if (const auto* x = std::get_if<float>(&value))
            // The bits, not a printed form, so that no rounding can hide a difference.
            f.add("f" + std::to_string(std::bit_cast<uint32_t>(*x)));
        else
            f.add(std::get<ForeignLine>(value).text);
        f.add("\n");
    }
    for (const RideLine& r : rides) {
        f.add(r.text());
        f.add("\n");
    }
    return f.h;
}

std::string RideLog::report(const PrefTable& store) {
    std::string out;
    const std::vector<RideLine>& rides = log();
    for (size_t i = 0; i < rides.size(); ++i)
        out += "ride " + std::to_string(i + 1) + ": " + rides[i].text() + "\n";
    size_t values = 0;
    for (const auto& [key, value] : store) values += key != game::keys::ramLevel;
    char line[128];
    std::snprintf(line, sizeof line, "state hash %016" PRIx64 " (%zu store values, %zu rides)\n",
                  stateHash(store, rides), values, rides.size());
    return out + line;
}

} // namespace gallop::content
