// The race counter of a horse, kept by its controller: the player's horse counts on its animal
// controller ("MAnimal"), an opponent on its AI controller ("MAnimalAIControl", or a class made
// from it), while the opponent's animal controller keeps a count of 0. Read by class name, so the
// display needs none of the controllers' own headers.
#pragma once

#include <string_view>

namespace gallop {
class Entity;
}

namespace gallop::game::racecounts {

inline constexpr std::string_view player = "MAnimal";
inline constexpr std::string_view opponent = "MAnimalAIControl";

// Looked up on the horse's object or one of its parts; a horse without one has crossed none.
int checkpointsOf(const Entity* horse, std::string_view controller);

} // namespace gallop::game::racecounts
