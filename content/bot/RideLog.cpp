/*
 * Gathers a line of text for each ride and boils those lines and the store's values down to one
 * hash to compare between runs. Two function-local lists hold the state: the rides added by this
 * process, and the lines read back from the notes file. keep writes both lists out before a
 * restart, resume reads them into the second, and report prints them joined. Clearing empties
 * both, so it has to come before resume.
 */
#include "content/bot/RideLog.h"

#include <bit>
#include <cinttypes>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string_view>
#include <variant>

#include "engine/core/Log.h"
#include "game/progress/ProgressKeys.h"

namespace gallop::content {
namespace {

std::vector<RideLine>& log() {
    static std::vector<RideLine> rides;
    return rides;
}

// The lines of the rides before a restart of the app.
std::vector<std::string>& earlier() {
    static std::vector<std::string> lines;
    return lines;
}

std::vector<std::string> allLines() {
    std::vector<std::string> out = earlier();
    for (const RideLine& r : log()) out.push_back(r.text());
    return out;
}

std::filesystem::path notesIn(const std::string& dataDir) {
    return std::filesystem::path(dataDir) / "bot-rides.txt";
}

struct Fnv {
    uint64_t h = 0xcbf29ce484222325ull;
    // Bytes go in unsigned: a signed char above 127 would sign-extend and change the hash between
    // platforms.
    void add(std::string_view bytes) {
        for (unsigned char c : bytes) {
            h ^= c;
            h *= 0x100000001b3ull;
        }
    }
};

} // namespace

// Hash and notes both use this text, so a time of 61.237 counts as 61.24 in each.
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

size_t RideLog::count() {
    return earlier().size() + log().size();
}

void RideLog::clear() {
    log().clear();
    earlier().clear();
}

bool RideLog::keep(const std::string& dataDir) {
    std::ofstream out(notesIn(dataDir), std::ios::trunc);
    for (const std::string& line : allLines()) out << line << "\n";
    // Flushed before the check, so that a failed write shows in the stream's state.
    out.flush();
    if (!out) Log::error("bot: cannot keep the rides so far in ", notesIn(dataDir).string());
    return bool(out);
}

bool RideLog::resume(const std::string& dataDir) {
    std::ifstream in(notesIn(dataDir));
    if (!in) return false;
    earlier().clear();
    // Blank lines are dropped, as each one would count as a ride.
    for (std::string line; std::getline(in, line);)
        if (!line.empty()) earlier().push_back(line);
    return true;
}

void RideLog::forget(const std::string& dataDir) {
    std::error_code ec;
    // With the error code, a missing file or a failed removal doesn't throw.
    std::filesystem::remove(notesIn(dataDir), ec);
}

uint64_t RideLog::stateHash(const PrefTable& store, const std::vector<std::string>& lines) {
    Fnv f;
    for (const auto& [key, value] : store) {
        if (key == game::keys::ramLevel) continue;
        f.add(key);
        f.add("=");
        // The type letter keeps kinds apart: integer 1 adds "i1", float 1.0 adds "f1065353216".
        if (const auto* i = std::get_if<std::int32_t>(&value))
            f.add("i" + std::to_string(*i));
        else if (const auto* x = std::get_if<float>(&value))
            // The bits, not a printed form, so that no rounding can hide a difference.
            f.add("f" + std::to_string(std::bit_cast<uint32_t>(*x)));
        else
            f.add(std::get<ForeignLine>(value).text);
        f.add("\n");
    }
    for (const std::string& line : lines) {
        f.add(line);
        f.add("\n");
    }
    return f.h;
}

std::string RideLog::report(const PrefTable& store) {
    std::string out;
    const std::vector<std::string> rides = allLines();
    for (size_t i = 0; i < rides.size(); ++i) out += "ride " + std::to_string(i + 1) + ": " + rides[i] + "\n";
    size_t values = 0;
    // Skips the key the hash skips, so the printed count matches what was hashed.
    for (const auto& [key, value] : store) values += key != game::keys::ramLevel;
    char line[128];
    std::snprintf(line, sizeof line, "state hash %016" PRIx64 " (%zu store values, %zu rides)\n",
                  stateHash(store, rides), values, rides.size());
    return out + line;
}

} // namespace gallop::content
