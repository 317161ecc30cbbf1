/*
 * Turns the current cue into a material colour and at most one visible mark. Both show() and
 * setColourSafe() change the state first and then call apply(), which redraws everything from it.
 * The stored setting is read on creation.
 */
#include "game/riding/JumpIndicator.h"

#include "engine/core/Register.h"
#include "engine/render/MeshRenderer.h"
#include "game/progress/Progress.h"
#include "game/progress/ProgressKeys.h"

namespace gallop::game {

GALLOP_REGISTER(JumpIndicator, .method("setColourSafe", &JumpIndicator::setColourSafe)
                                   .property("colourSafe", &JumpIndicator::colourSafe))

const Vec4& JumpIndicator::colourOf(Cue c) {
    switch (c) {
    case Cue::Yellow:
        return yellow;
    case Cue::Green:
        return green;
    default:
        return red;
    }
}

const Vec4& JumpIndicator::safeColourOf(Cue c) {
    switch (c) {
    case Cue::Yellow:
        return safeYellow;
    case Cue::Green:
        return safeGreen;
    default:
        return safeRed;
    }
}

Vec4 JumpIndicator::drawnColour() const {
    // `colour` keeps the ordinary cue colour in either mode, so switching the mode needs no new
    // cue.
    return colourSafe ? safeColourOf(cue) : colour;
}

void JumpIndicator::onCreate() {
    colourSafe = colourSafeChosen();
    apply();
}

void JumpIndicator::show(Cue c) {
    cue = c;
    colour = colourOf(c);
    apply();
}

void JumpIndicator::setColourSafe(bool on) {
    colourSafe = on;
    apply();
}

void JumpIndicator::apply() {
    if (MeshRenderer* r = getComponent<MeshRenderer>(); r && r->material) r->material->colour = drawnColour();
    // The cue's number picks the mark: Green is 2, so only marks[2] shows, and with colourSafe off
    // none does.
    for (size_t i = 0; i < marks.size(); ++i)
        if (Entity* m = marks[i].get()) m->setActive(colourSafe && i == size_t(cue));
}

bool JumpIndicator::colourSafeChosen() {
    return Progress::getInt(keys::colourSafeIndicator) != 0;
}

// Only stores the choice; an existing indicator changes when setColourSafe() is called on it.
void JumpIndicator::chooseColourSafe(bool on) {
    Progress::setInt(keys::colourSafeIndicator, on ? 1 : 0);
}

} // namespace gallop::game
