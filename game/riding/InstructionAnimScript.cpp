#include "game/riding/InstructionAnimScript.h"

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/Register.h"
#include "engine/ui/Text.h"
#include "game/progress/Progress.h"
#include "game/progress/ProgressKeys.h"
#include "game/ride/Chapters.h"
#include "game/ride/GameManager.h"

namespace gallop::game {

GALLOP_REGISTER(InstructionAnimScript, .method("AnimPlay", &InstructionAnimScript::AnimPlay)
                                           .method("AnimRev", &InstructionAnimScript::AnimRev))

void InstructionAnimScript::onCreate() {
    // Published before any start step runs, so a tutorial that closes at once finds this banner
    // and never the one of the scene that was left.
    Instance = this;
}

void InstructionAnimScript::findParts() {
    GM = findComponent<GameManager>();
    Anim = getComponent<Animator>();
    Entity* text = entity().find("Text");
    TxtMsg = text ? text->getComponent<ui::Text>() : nullptr;
    if (!Anim) Log::error("intro banner: no Animator on '", entity().name(), "'");
    if (!TxtMsg) Log::error("intro banner: no child 'Text' with a Text on '", entity().name(), "'");
}

void InstructionAnimScript::onStart() {
    Instance = this;
    findParts();
    const char* message =
        Chapters::intro(GameManager::ChapterNo, GameManager::LevelNo, Progress::has(keys::tutorial));
    if (message) announce(message);
}

void InstructionAnimScript::announce(const char* message) {
    if (!TxtMsg) findParts(); // asked before its own start step ran
    callLater("AnimPlay", kDelay);
    if (ui::Text* t = TxtMsg.get()) t->text = message;
}

void InstructionAnimScript::AnimPlay() {
    if (Animator* a = Anim.get()) a->play(kSlideIn);
}

void InstructionAnimScript::AnimRev() {
    if (Animator* a = Anim.get()) a->play(kSlideOut);
}

} // namespace gallop::game
