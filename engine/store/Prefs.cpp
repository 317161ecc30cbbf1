#include "engine/store/Prefs.h"

#include <utility>

namespace gallop {
namespace {

std::unique_ptr<PrefStore>& current() {
    static std::unique_ptr<PrefStore> store = std::make_unique<PrefStore>();
    return store;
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

PrefStore& Prefs::store() {
    return *current();
}

std::unique_ptr<PrefStore> Prefs::replace(std::unique_ptr<PrefStore> store) {
    if (!store) store = std::make_unique<PrefStore>();
    std::swap(current(), store);
    return store;
}

} // namespace gallop
