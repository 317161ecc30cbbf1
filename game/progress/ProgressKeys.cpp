/*
 * Builds the composite key names and sorts keys by their spelling into those flushed at once and
 * those that wait.
 */
#include "game/progress/ProgressKeys.h"

#include "engine/core/Entity.h"

namespace gallop::game {

namespace keys {
// Widened before negating, because the lowest int has no positive counterpart; -2 and 2 give the
// same key.
static std::string numbered(const char* prefix, int n) {
    // A negative index is a caller's bug; keep the digits only so the key stays well formed.
    return prefix + std::to_string(n < 0 ? -static_cast<long long>(n) : n);
}
std::string horse(int index) {
    return numbered("Horse", index);
}
std::string rider(int index) {
    return numbered("Rider", index);
}
std::string achClaimed(int number) {
    return numbered("AchClaimed", number);
}
std::string horseRank(const Entity& horse) {
    return horse.textForm() + "Rank";
}
// For callers with only a name: "Horse1" gives "Horse1 (Entity)Rank". It must match the text form
// horseRank uses, or the two would look up different ranks.
std::string horseRankForName(const std::string& name) {
    return name + " (Entity)Rank";
}
} // namespace keys

static bool rankKey(const std::string& key) {
    return key.size() >= 4 && key.compare(key.size() - 4, 4, "Rank") == 0;
}

// Flushing is the default, so a new key is saved at once unless it is excluded here; rfind from
// position 0 tests for a prefix.
bool flushesAtOnce(const std::string& key) {
    if (key == keys::ch3Time || key == keys::ramLevel) return false;
    if (key.rfind("AchClaimed", 0) == 0) return false;
    return !rankKey(key);
}

bool loggedOnSave(const std::string& key) {
    return key == keys::cash || key == keys::levelsPlayed || key == keys::levelsPlayedCh2 ||
           key == keys::ch3Time || rankKey(key);
}

} // namespace gallop::game
