/*
 * Forwards the key, open and save calls to one heap-held PrefStore, which does its own locking,
 * and keeps the listener outside it so that a store swapped in later reports to the same place.
 */
#include "engine/store/Prefs.h"

#include <utility>

namespace gallop {
namespace {

// Built on first use and never null after that, since replace() turns a null argument into a fresh
// store.
std::unique_ptr<PrefStore>& current() {
    static std::unique_ptr<PrefStore> store = std::make_unique<PrefStore>();
    return store;
}

PrefStore::Listener& listener() {
    static PrefStore::Listener fn;
    return fn;
}

} // namespace

bool Prefs::open(const std::string& dataDir) {
    return store().open(dataDir);
}
int Prefs::getInt(const std::string& key, int def) {
    return store().getInt(key, def);
}
float Prefs::getFloat(const std::string& key, float def) {
    return store().getFloat(key, def);
}
void Prefs::setInt(const std::string& key, int value) {
    store().setInt(key, value);
}
void Prefs::setFloat(const std::string& key, float value) {
    store().setFloat(key, value);
}
bool Prefs::has(const std::string& key) {
    return store().has(key);
}
void Prefs::remove(const std::string& key) {
    store().remove(key);
}
bool Prefs::save() {
    return store().save();
}

void Prefs::setListener(PrefStore::Listener fn) {
    listener() = std::move(fn);
    store().setListener(listener());
}

// The reference lasts only as long as that store, which replace() hands to its caller.
PrefStore& Prefs::store() {
    return *current();
}

std::unique_ptr<PrefStore> Prefs::replace(std::unique_ptr<PrefStore> store) {
    if (!store) store = std::make_unique<PrefStore>();
    // Comes before the swap, so a report already standing in the new store reaches the listener
    // while the old store is still current.
    store->setListener(listener());
    std::swap(current(), store);
    // The store handed back is the caller's alone from now on.
    store->setListener(nullptr);
    return store;
}

PrefStore::Listener& listener() {
    static PrefStore::Listener fn;
    return fn;
}

} // namespace gallop
