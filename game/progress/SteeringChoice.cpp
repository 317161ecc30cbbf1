/*
 * Maps the three schemes to two presence keys and back, and to the names used in text. What counts
 * is whether a key exists, not its value, so switching means removing keys, not setting them to 0.
 */
#include "game/progress/SteeringChoice.h"

#include "game/progress/Progress.h"
#include "game/progress/ProgressKeys.h"

namespace gallop::game {

SteeringScheme SteeringChoice::current() {
    if (Progress::has(keys::useAccelerometer)) return SteeringScheme::Tilt;
    if (Progress::has(keys::useButtons)) return SteeringScheme::Buttons;
    return SteeringScheme::Wheel;
}

void SteeringChoice::choose(SteeringScheme s) {
    switch (s) {
    case SteeringScheme::Wheel:
        Progress::remove(keys::useAccelerometer);
        Progress::remove(keys::useButtons);
        break;
    case SteeringScheme::Tilt:
        // The other scheme's key goes first. Each step is flushed, so a run killed in between
        // finds neither key and falls back to the wheel, never to both.
        Progress::remove(keys::useButtons);
        Progress::mark(keys::useAccelerometer);
        break;
    case SteeringScheme::Buttons:
        Progress::remove(keys::useAccelerometer);
        Progress::mark(keys::useButtons);
        break;
    }
}

void SteeringChoice::chooseFirstRunDefault() {
    if (!chosenOnCommandLine) choose(SteeringScheme::Tilt);
}

const char* SteeringChoice::name(SteeringScheme s) {
    switch (s) {
    case SteeringScheme::Tilt:
        return "tilt";
    case SteeringScheme::Buttons:
        return "buttons";
    case SteeringScheme::Wheel:
        break;
    }
    // Outside the switch so that every path returns a name, never null.
    return "wheel";
}

std::optional<SteeringScheme> SteeringChoice::parse(const std::string& name) {
    // Compares against name() itself, so the two cannot drift apart; the match is exact, and
    // "Tilt" gives nothing.
    for (SteeringScheme s : {SteeringScheme::Wheel, SteeringScheme::Tilt, SteeringScheme::Buttons})
        if (name == SteeringChoice::name(s)) return s;
    return std::nullopt;
}

} // namespace gallop::game
