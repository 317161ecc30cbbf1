// Builds the joint tree of a ModelLayout as entities (named as the joints, so clip paths find
// them) under a given root, and finds them again by joint name.
#pragma once

#include <map>
#include <string>

#include "animal/ModelLayout.h"

namespace gallop {

class Entity;

class ModelRig {
public:
    // Joint entities under `root`, in the layout's order; a joint whose parent is unknown hangs
    // from the root, with an error in the log.
    static std::map<std::string, Entity*> build(const ModelLayout& layout, Entity& root);
    static Entity* find(Entity& root, const ModelLayout& layout, const std::string& joint);
    // For a component copied with its entity tree (spawn), a reference still pointing into the
    // original tree: the entity at the same path under `ownRoot`. Null when there is none; the
    // entity itself when it already lies in ownRoot's tree.
    static Entity* counterpart(Entity* other, Entity& ownRoot);
};

} // namespace gallop
