#include "animal/TackPiece.h"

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
