/*
 * Holds member toggles as references and settles conflicts when one joins or turns on. The two
 * cases differ: a newcomer that is on yields silently to a member already on, while turnedOn()
 * switches the others off with their events. Both walk toggles(), a copied list without the empty
 * references.
 */
#include "engine/ui/ToggleGroup.h"

#include <algorithm>

#include "engine/core/Register.h"
#include "engine/ui/Toggle.h"

namespace gallop::ui {

GALLOP_REGISTER(ToggleGroup, .property("allowSwitchOff", &ToggleGroup::allowSwitchOff))

std::vector<Toggle*> ToggleGroup::toggles() const {
    std::vector<Toggle*> out;
    for (const Ref<Toggle>& r : members_)
        if (Toggle* t = r.get()) out.push_back(t);
    return out;
}

Toggle* ToggleGroup::active() const {
    for (Toggle* t : toggles())
        if (t->isOn) return t;
    return nullptr;
}

void ToggleGroup::join(Toggle* t) {
    std::erase_if(members_, [](const Ref<Toggle>& r) { return !r; });
    if (std::find(members_.begin(), members_.end(), Ref<Toggle>(t)) != members_.end()) return;
    members_.push_back(t);
    // Two that were built on: the first one keeps it.
    if (t->isOn)
        for (Toggle* other : toggles())
            if (other != t && other->isOn) {
                t->setIsOnSilently(false);
                break;
            }
}

void ToggleGroup::leave(Toggle* t) {
    std::erase_if(members_, [t](const Ref<Toggle>& r) { return !r || r.get() == t; });
}

// Called before t raises its own event, so listeners hear the others go off first, even when t was
// set silently.
void ToggleGroup::turnedOn(Toggle* t) {
    for (Toggle* other : toggles())
        if (other != t && other->isOn) other->setIsOn(false);
}

} // namespace gallop::ui
