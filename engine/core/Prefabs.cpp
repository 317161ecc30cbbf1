/*
 * Keeps a process-wide table from names to builder functions and runs the matching builder on
 * request.
 */
#include "engine/core/Prefabs.h"

#include <map>

#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace gallop {
namespace {
std::map<std::string, Prefabs::Builder, std::less<>>& builders() {
    static std::map<std::string, Prefabs::Builder, std::less<>> b;
    return b;
}
} // namespace

void Prefabs::add(std::string name, Builder builder) {
    // Adding a name again replaces its earlier builder.
    builders()[std::move(name)] = std::move(builder);
}

bool Prefabs::exists(const std::string& name) {
    return builders().count(name) != 0;
}

Entity* Prefabs::spawn(const std::string& name, Transform* parent) {
    auto it = builders().find(name);
    if (it == builders().end()) {
        Log::error("no prefab named '", name, "'");
        return nullptr;
    }
    // Declared before the builder runs and closed after it returns, so that it spans the whole
    // tree's construction.
    BuildScope scope;
    return it->second(parent);
}

} // namespace gallop
