// The game's progress and settings: one process-wide PrefStore behind static calls, so gameplay
// code reads and writes keys without passing a store around.
#pragma once

#include <memory>
#include <string>

#include "engine/store/PrefStore.h"

namespace gallop {

class Prefs {
public:
    // Called once at start-up with the data folder; see PrefStore::open.
    static bool open(const std::string& dataDir);

    static int getInt(const std::string& key, int def = 0);
    static float getFloat(const std::string& key, float def = 0.f);
    static void setInt(const std::string& key, int value);
    static void setFloat(const std::string& key, float value);
    static bool has(const std::string& key);
    static void remove(const std::string& key);
    static bool save();
    // Who hears of saves that cannot be read or written (see StoreReport); kept across replace().
    static void setListener(PrefStore::Listener listener);

    static PrefStore& store();
    // Puts STORE behind the facade (a fresh unopened one when null) and hands back the previous
    // one, so tests can isolate themselves from each other and from the player's folder.
    static std::unique_ptr<PrefStore> replace(std::unique_ptr<PrefStore> store = nullptr);
};

} // namespace gallop
