/*
 * Keeps one ClassInfo per class name and answers lookups by name. add() creates or returns an
 * entry for the caller to fill, and find() and all() hand out read-only pointers to the same
 * objects. Member lookups begin at the class itself and follow the base pointers, so the nearest
 * declaration wins.
 */
#include "engine/core/ClassRegistry.h"

#include <algorithm>

namespace gallop {
namespace {
std::map<std::string, std::unique_ptr<ClassInfo>, std::less<>>& table() {
    // Built on first call, so a registration that runs during static initialization finds the
    // table ready whatever the order of source files.
    static std::map<std::string, std::unique_ptr<ClassInfo>, std::less<>> classes;
    return classes;
}
} // namespace

const ClassInfo* ClassRegistry::find(const std::string& name) {
    auto it = table().find(name);
    return it == table().end() ? nullptr : it->second.get();
}

std::vector<const ClassInfo*> ClassRegistry::all() {
    std::vector<const ClassInfo*> out;
    for (auto& [_, info] : table()) out.push_back(info.get());
    return out;
}

ClassInfo& ClassRegistry::add(std::string name) {
    // Indexing copies the name into the key, which leaves the parameter free to be moved from
    // below. For a known name the existing entry comes back, still open to changes.
    auto& slot = table()[name];
    if (!slot) {
        slot = std::make_unique<ClassInfo>();
        slot->name = std::move(name);
    }
    return *slot;
}

// Shared by methods and routines; the map to search is passed as a member pointer. The result
// points into that map, so it lasts only as long as the entry does.
template <class M>
static const typename M::mapped_type* walk(const ClassInfo* c, M ClassInfo::*map, const std::string& n) {
    for (; c; c = c->base) {
        auto it = (c->*map).find(n);
        if (it != (c->*map).end()) return &it->second;
    }
    return nullptr;
}

const MethodInfo* ClassInfo::findMethod(const std::string& n) const {
    return walk(this, &ClassInfo::methods, n);
}
const RoutineInfo* ClassInfo::findRoutine(const std::string& n) const {
    return walk(this, &ClassInfo::routines, n);
}

const PropertyInfo* ClassInfo::findProperty(const std::string& n) const {
    // Properties sit in a vector, so among equal names in one class the first registered is found.
    for (const ClassInfo* c = this; c; c = c->base)
        for (auto& p : c->ownProperties)
            if (p.name == n) return &p;
    return nullptr;
}

const EventInfo* ClassInfo::findEvent(const std::string& n) const {
    for (const ClassInfo* c = this; c; c = c->base)
        for (auto& e : c->ownEvents)
            if (e.name == n) return &e;
    return nullptr;
}

// Own properties come first, then each base's. A name declared again in a derived class appears
// twice, the derived one earlier.
std::vector<const PropertyInfo*> ClassInfo::properties() const {
    std::vector<const PropertyInfo*> out;
    for (const ClassInfo* c = this; c; c = c->base)
        for (auto& p : c->ownProperties) out.push_back(&p);
    return out;
}

std::vector<const EventInfo*> ClassInfo::events() const {
    std::vector<const EventInfo*> out;
    for (const ClassInfo* c = this; c; c = c->base)
        for (auto& e : c->ownEvents) out.push_back(&e);
    return out;
}

bool ClassInfo::isA(const ClassInfo& other) const {
    // Compares addresses, which works because the registry holds a single object per name. A class
    // counts as its own kind.
    for (const ClassInfo* c = this; c; c = c->base)
        if (c == &other) return true;
    return false;
}

} // namespace gallop
