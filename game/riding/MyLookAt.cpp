#include "game/riding/MyLookAt.h"

#include "engine/core/Register.h"
#include "game/ride/GameManager.h"

namespace gallop::game {

GALLOP_REGISTER(MyLookAt)

void MyLookAt::onEnable() {
    // Started on every enable, not once: a board shown again later keeps turning.
    routine_ = startRoutine(lookAgain());
}

void MyLookAt::onDisable() {
    stopRoutine(routine_);
    routine_ = 0;
}

Routine MyLookAt::lookAgain() {
    for (;;) {
        co_await Seconds{every};
        Transform* parent = transform().parent();
        GameManager* gm = GameManager::instance.get();
        if (parent && gm) parent->lookAt(gm->transform().position());
    }
}

} // namespace gallop::game
