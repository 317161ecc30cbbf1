// Makes the meshes of its entity (and of the entity's children) the first time the entity is
// shown. Scenery that most visits of a scene keep hidden (the other levels of a course, say) then
// holds no vertices until one visit shows it; the entities, colliders and behaviour stay as built.
#pragma once

#include <functional>

#include "engine/core/Component.h"

namespace gallop {

class Entity;

class DeferredMesh : public Component {
    GALLOP_COMPONENT(DeferredMesh)
public:
    // Puts one on `e` that runs `make` when `e` is first shown (at once when it is already out).
    static DeferredMesh& attach(Entity& e, std::function<void(Entity&)> make);

    // Gives the renderers under the entity their meshes; runs once, on the main thread.
    std::function<void(Entity&)> make;

    bool made() const { return made_; }
    // Makes them now if not yet made (as showing the entity would).
    void makeNow();

    void onEnable() override;

private:
    bool made_ = false;
};

} // namespace gallop
