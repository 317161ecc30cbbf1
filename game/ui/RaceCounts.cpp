/*
 * Finds a horse's gate count by searching its components, inactive ones included, for a controller
 * class.
 */
#include "game/ui/RaceCounts.h"

#include "engine/core/Entity.h"
#include "engine/core/Register.h"

namespace gallop::game::racecounts {

int checkpointsOf(const Entity* horse, std::string_view controller) {
    if (!horse) return 0;
    for (Component* c : horse->getComponentsInChildren<Component>(true)) {
        bool kept = false;
        // Climbs the base classes, so a derived controller matches too.
        for (const ClassInfo* k = &c->classInfo(); k && !kept; k = k->base) kept = k->name == controller;
        if (!kept) continue;
        const PropertyInfo* p = c->classInfo().findProperty("checkpointsCrossed");
        // A match without a readable count doesn't end the search.
        if (p && p->get) return p->get(*c).asInt().value_or(0);
    }
    return 0;
}

} // namespace gallop::game::racecounts
