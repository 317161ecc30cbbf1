#include "animal/TackPiece.h"

#include <algorithm>

#include "animal/ModelRig.h"
#include "engine/core/Entity.h"
#include "engine/core/Register.h"

namespace gallop {

GALLOP_REGISTER(TackPiece, .method("show", &TackPiece::show))

void TackPiece::show(bool on) {
    entity().setActive(on);
    for (Ref<Entity>& p : parts)
        if (Entity* e = p.get()) e->setActive(on);
}

bool TackPiece::shown() const {
    return entity().activeSelf();
}

void TackPiece::onCreate() {
    // A spawned copy of a horse would still hold the original's parts: take our own instead.
    Entity& root = transform().root().entity();
    for (Ref<Entity>& p : parts) p = ModelRig::counterpart(p.get(), root);
    std::erase_if(parts, [](const Ref<Entity>& p) { return !p; });
}

void TackPiece::onEnable() {
    for (Ref<Entity>& p : parts)
        if (Entity* e = p.get()) e->setActive(true);
}

void TackPiece::onDisable() {
    // Hidden with the whole horse, the piece keeps its parts' flags for when the horse comes back.
    if (entity().activeSelf()) return;
    for (Ref<Entity>& p : parts)
        if (Entity* e = p.get()) e->setActive(false);
}

} // namespace gallop
