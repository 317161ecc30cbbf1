/*
 * Passes reads and writes through to Prefs, and after each write or removal asks flushesAtOnce
 * whether that key must be saved now.
 */
#include "game/progress/Progress.h"

#include "engine/store/Prefs.h"
#include "game/progress/ProgressKeys.h"

namespace gallop::game {

static void flushFor(const std::string& key) {
    if (flushesAtOnce(key)) Prefs::save();
}

int Progress::getInt(const std::string& key) {
    return Prefs::getInt(key, 0);
}
float Progress::getFloat(const std::string& key) {
    return Prefs::getFloat(key, 0.f);
}
bool Progress::has(const std::string& key) {
    return Prefs::has(key);
}

void Progress::setInt(const std::string& key, int value) {
    Prefs::setInt(key, value);
    flushFor(key);
}

void Progress::setFloat(const std::string& key, float value) {
    Prefs::setFloat(key, value);
    flushFor(key);
}

void Progress::mark(const std::string& key) {
    setInt(key, 1);
}

void Progress::remove(const std::string& key) {
    Prefs::remove(key);
    flushFor(key);
}

void Progress::flush() {
    Prefs::save();
}

// An equal or lower value writes nothing and so causes no flush. An absent key reads 0, so raising
// it to 0 does not create it.
void Progress::raise(const std::string& key, int value) {
    if (getInt(key) < value) setInt(key, value);
}

} // namespace gallop::game
