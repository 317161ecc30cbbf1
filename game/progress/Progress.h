// Reads and writes of the game's persistent keys with the flush policy applied, so no writer can
// forget to flush (or flush what is meant to wait). Reads always go to the store: nothing here
// caches a value.
#pragma once

#include <string>

namespace gallop::game {

class Progress {
public:
    static int getInt(const std::string& key);     // absent reads 0
    static float getFloat(const std::string& key); // absent reads 0.0
    static bool has(const std::string& key);
    static void setInt(const std::string& key, int value);
    static void setFloat(const std::string& key, float value);
    // Presence keys hold 1 and are only ever asked whether they exist.
    static void mark(const std::string& key);
    static void remove(const std::string& key);
    // Raises a key that only ever grows ("levels_played", "levels_played_Ch2") to `value` when it
    // is below it; a replay of an earlier level never lowers it.
    static void raise(const std::string& key, int value);
    // Writes everything held to the disk now, for a write that must not wait for its key's policy.
    static void flush();
};

} // namespace gallop::game
