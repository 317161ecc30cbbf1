/*
 * Spawns a loading box from a resource, writes its message and removes it on request; Create()
 * leaves the text alone, so Show() must follow.
 */
#include "game/services/PlainLoading.h"

#include "engine/core/Prefabs.h"
#include "engine/core/Register.h"

namespace gallop::game {

GALLOP_REGISTER(PlainLoading, .method("Show", &PlainLoading::Show).method("Hide", &PlainLoading::Hide))

PlainLoading* PlainLoading::Create() {
    Entity* e = Prefabs::spawn("PlainLoading");
    PlainLoading* p = e ? e->getComponentInChildren<PlainLoading>(true) : nullptr;
    // A resource without the component is destroyed again, and the caller gets null.
    if (!p && e) destroy(e);
    return p;
}

void PlainLoading::Show(const std::string& message) {
    for (const Ref<ui::Text>* label : {&resizerLabel, &displayLabel})
        if (ui::Text* t = label->get()) t->text = message;
}

void PlainLoading::Hide() {
    entity().setActive(false);
    destroy(&entity());
}

} // namespace gallop::game
