// The horse's gaits and legs, named once for the locomotion, the clips and the tests.
#pragma once

namespace gallop {

// Stand is no gait of its own: the horse stops whatever its speed index.
enum class HorseGait { Stand, Walk, Trot, Canter, Gallop };

// In the order footfalls are usually written down: left hind, left fore, right hind, right fore.
enum class Leg { LH, LF, RH, RF };

constexpr int kLegCount = 4;

inline bool isFore(Leg leg) {
    return leg == Leg::LF || leg == Leg::RF;
}

} // namespace gallop
