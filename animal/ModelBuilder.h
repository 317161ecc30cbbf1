// Turns a ModelLayout into entities: the joint tree (ModelRig) with, under each joint, one mesh per
// colour of the parts hung there, merged so a horse costs a few dozen draws. Tack parts go into
// holders of their own, named after their piece, so each piece can be shown and hidden.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "animal/ModelLayout.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace gallop {

class Entity;

class ModelBuilder {
public:
    using MaterialFor = std::function<MaterialPtr(PartColour)>;

    struct Built {
        std::map<std::string, Entity*> joints;
        // Per tack piece, the holders it was spread over (one per joint it touches).
        std::map<std::string, std::vector<Entity*>> tack;
    };
    static Built build(const ModelLayout& layout, Entity& root, const MaterialFor& materialFor);
    // One part's mesh in its joint's space.
    static Mesh partMesh(const ModelPart& part);
};

} // namespace gallop
