// The show-jumping arena around the courses: grass and hills, the sand ring and its rail with the
// entrance, the grandstand with its roof and seats, the audience, flags on poles, trees, and the
// few props that belong to one chapter. Shapes are merged on the loading worker.
#pragma once

#include <memory>

#include "engine/render/Mesh.h"

namespace gallop {
class Entity;
}

namespace gallop::content {

struct ArenaPlan;
struct PlayLook;

struct ArenaShapes {
    std::vector<MeshPtr> hills; // grass, in chunks the renderer can cull
    MeshPtr sand, rail, standFrame, standSeats, roof, audience, flagPoles, flags, trunks, leaves;
    MeshPtr judgesBox, startFinish, lapBoard;
};

struct ArenaObjects {
    Entity* audience = nullptr;     // shown with the rider in chapter 1 (Envir[0])
    Entity* showJumping = nullptr;  // chapters 1 and 3 only
    Entity* raceDressing = nullptr; // chapter 2 only
};

class ArenaBuilder {
public:
    // The unseen walls that keep a show-jumping horse in the ring stand on this layer; the ride
    // camera leaves it out, as it looks over the rail.
    static constexpr int kBoundsLayer = 10;

    static ArenaShapes plan(const ArenaPlan& arena, int quality);
    static ArenaObjects build(const ArenaPlan& arena, const ArenaShapes& shapes, const PlayLook& look);
};

} // namespace gallop::content
