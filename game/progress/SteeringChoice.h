// The player's steering scheme, stored as the presence of two keys: tilt, buttons, or neither for
// the on-screen wheel. The settings panel, the first-ride tutorial and the command line choose it
// here, so the keys always change together and are flushed at once.
#pragma once

#include <optional>
#include <string>

namespace gallop::game {

enum class SteeringScheme { Wheel, Tilt, Buttons };

class SteeringChoice {
public:
    // Tilt wins when both keys are there: the steering then takes the phone's lean.
    static SteeringScheme current();
    static void choose(SteeringScheme s);
    static const char* name(SteeringScheme s); // "wheel", "tilt", "buttons"
    static std::optional<SteeringScheme> parse(const std::string& name);

    // Tilt until the first ride's tutorial has asked, as a fresh install starts; left alone when
    // the command line chose the scheme for this run.
    static void chooseFirstRunDefault();
    static inline bool chosenOnCommandLine = false;
};

} // namespace gallop::game
