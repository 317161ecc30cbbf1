/*
 * Button handlers pass their action straight to the horse that horse() finds, and do nothing when
 * there is none. onUpdate reads the horse's state back into the buttons and the gait label, so
 * they also follow speed changes made elsewhere.
 */
#include "game/riding/PaceControl.h"

#include <cctype>
#include <string>

#include "animal/MAnimal.h"
#include "engine/core/Register.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/ride/GameManager.h"

namespace gallop::game {

GALLOP_REGISTER(PaceControl, .method("PaceUp", &PaceControl::PaceUp)
                                 .method("PaceDown", &PaceControl::PaceDown)
                                 .method("Jump", &PaceControl::Jump)
                                 .method("SprintPressed", &PaceControl::SprintPressed)
                                 .method("SprintReleased", &PaceControl::SprintReleased))

MAnimal* PaceControl::horse() const {
    // A horse set by hand wins over the manager's rider. The lookup is repeated on every call, so
    // a change of rider is picked up at once.
    if (MAnimal* a = animal.get()) return a;
    GameManager* gm = GameManager::instance.get();
    Entity* ridden = gm ? gm->rider.get() : nullptr;
    return ridden ? ridden->getComponent<MAnimal>() : nullptr;
}

void PaceControl::PaceUp() {
    if (MAnimal* a = horse()) a->speedUp();
}

void PaceControl::PaceDown() {
    if (MAnimal* a = horse()) a->speedDown();
}

void PaceControl::Jump() {
    if (MAnimal* a = horse()) a->jump();
}

void PaceControl::SprintPressed() {
    sprintHeld_ = true;
    if (MAnimal* a = horse()) a->setSprint(true);
}

void PaceControl::SprintReleased() {
    // Only a sprint this button began is ended here: the keyboard's Shift may hold its own.
    if (!sprintHeld_) return;
    sprintHeld_ = false;
    if (MAnimal* a = horse()) a->setSprint(false);
}

void PaceControl::onUpdate() {
    const MAnimal* a = horse();
    if (!a) return;
    const int i = a->speedIndex();
    if (ui::Button* b = upButton.get()) b->interactable = i < a->speedSet.count();
    // Index 1 is the slowest step these buttons offer, so down greys out there.
    if (ui::Button* b = downButton.get()) b->interactable = i > 1;
    if (ui::Text* t = gaitLabel.get()) {
        std::string name = a->currentStep().name;
        // The cast matters: std::toupper is undefined for a negative char.
        for (char& c : name) c = char(std::toupper(static_cast<unsigned char>(c)));
        // The text is written only when the gait's name has changed.
        if (t->text != name) t->text = name;
    }
}

void PaceControl::onDisable() {
    // Hidden while held (the ride ended under the finger), the release never arrives.
    SprintReleased();
}

} // namespace gallop::game
