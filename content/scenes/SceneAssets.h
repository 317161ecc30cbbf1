// The assets a scene's prepare step made on the loading worker, for its build step. Built without
// them (a plain, synchronous load), the scene runs its prepare step here instead, so every scene
// comes up whole either way.
#pragma once

#include <any>
#include <memory>

#include "engine/core/Scenes.h"

namespace gallop::content {

// Null only when even preparing here gave nothing of type T.
template <class T, class Prepare> T* preparedAssets(std::any& assets, Prepare&& prepare) {
    auto* held = std::any_cast<std::shared_ptr<T>>(&assets);
    if (!held || !*held) {
        LoadProgress unused;
        assets = prepare(unused);
        held = std::any_cast<std::shared_ptr<T>>(&assets);
    }
    return held ? held->get() : nullptr;
}

} // namespace gallop::content
