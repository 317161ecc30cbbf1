#include "engine/core/Viewpoint.h"

#include "engine/core/ComponentList.h"
#include "engine/core/Entity.h"

namespace gallop {
namespace {

ComponentList<Component>& views() {
    // Never destroyed: cameras may sign off during static destruction at exit.
    static auto* list = new ComponentList<Component>();
    return *list;
}

} // namespace

void Viewpoint::add(Component& camera) {
    views().add(camera);
}

void Viewpoint::remove(Component& camera) {
    views().remove(camera);
}

Component* Viewpoint::main() {
    if (Component* tagged = views().first([](Component& c) { return c.entity().compareTag("MainCamera"); }))
        return tagged;
    return views().first([](Component&) { return true; });
}

} // namespace gallop
