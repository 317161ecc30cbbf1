// What a bot round leaves to compare: one line per ride (chapter, level, horse, outcome, time ridden,
// faults, coins, cash after) and a state hash over the store's contents and those lines. Two runs
// of one seed print the same lines and hash on any machine and any number of cores; a difference
// in either says that something the simulation reads depended on more than the seed.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/store/PrefsFile.h"

namespace gallop::content {

struct RideLine {
    int chapter = 0;
    int level = 0;
    int horse = 0;
    bool won = false;
    double seconds = 0; // game time from the mount tap to the ride's end
    int faults = 0;
    int coins = 0;
    int cashAfter = 0; // once the result panel has paid
    std::string text() const;
};

class RideLog {
public:
    static void add(const RideLine& ride);
    static const std::vector<RideLine>& rides();
    static void clear();
    // Rides logged in this game, over a restart too.
    static size_t count();

    // Over a restart of the app: the lines so far are kept in DATADIR, and taken up again (true)
    // by the next start, which then reports them ahead of its own.
    static bool keep(const std::string& dataDir);
    static bool resume(const std::string& dataDir);
    // The notes are done with once the whole game is reported.
    static void forget(const std::string& dataDir);

    // FNV-1a over the store's values, key by key in key order, then over each ride line. Readings
    // of the device rather than of the game (the memory tier) are left out, so a phone with less
    // memory replays one seed to the same hash.
    static uint64_t stateHash(const PrefTable& store, const std::vector<std::string>& lines);
    // The ride lines and the hash line, as printed at exit.
    static std::string report(const PrefTable& store);
};

} // namespace gallop::content
