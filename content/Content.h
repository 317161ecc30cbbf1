// Registers the game's scenes and prefabs with the engine. Called once at start-up.
#pragma once

namespace gallop::content {

void registerAll();

} // namespace gallop::content
