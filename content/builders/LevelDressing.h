// The scenery that makes each level look its own: flower boxes at the fences' wings in the level's
// flower colour, banners along the rail in its banner colour, and a big board with the level's
// number in front of the grandstand. One hidden object per level under "Levels".
#pragma once

#include "engine/render/Mesh.h"

namespace gallop {
class Entity;
}

namespace gallop::content {

struct ArenaPlan;
struct LevelRecord;
struct PlayLook;

struct LevelShapes {
    MeshPtr flowerBoxes, banners, boardFrame;
};

class LevelDressing {
public:
    static LevelShapes plan(const LevelRecord& level, const ArenaPlan& arena);
    static Entity* build(const LevelRecord& level, const LevelShapes& shapes, const PlayLook& look,
                         const ArenaPlan& arena, Entity* parent);
    // Gives a level's scenery (as build made it) its meshes; empty shapes leave it undrawn.
    static void dress(Entity& level, const LevelShapes& shapes);
};

} // namespace gallop::content
