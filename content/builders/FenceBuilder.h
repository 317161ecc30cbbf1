// Builds one hurdle of a course from its record: the frame (wings, cups, wall or water tray) drawn
// and solid, the poles or top blocks that a horse can knock down, the coin above it, its numbered
// board and the trigger volume past it that counts the jump. The shapes are planned on the loading
// worker; the entities are made on the main thread.
#pragma once

#include <memory>
#include <vector>

#include "content/records/CourseBook.h"
#include "engine/render/Mesh.h"

namespace gallop {
class Entity;
}

namespace gallop::content {

struct PlayLook;

// A solid piece of a fence's frame, in the fence's space, square to it.
struct SolidBox {
    Vec3 center{0.f}, size{1.f};
};

struct FenceParts {
    MeshPtr frame;               // everything that stands still, in the fence's space
    std::vector<SolidBox> solid; // the part of it a horse can hit
    std::vector<Vec3> poles;     // centres of the poles, each lying along X
    std::vector<Vec3> blocks;    // centres of a wall's loose top blocks
    Vec3 coin{0.f};
    Vec3 triggerCentre{0.f}, triggerSize{1.f};
    Vec3 board{0.f};
};

class FenceBuilder {
public:
    // Poles, wings and walls sit on this layer; horses leave it out of their ground probe, so a
    // pole under a jumping horse is never taken for ground.
    static constexpr int kFenceLayer = 9;
    // Poles and blocks rest this far above their cups, so nothing touches until a horse does.
    static constexpr float kRestGap = 0.04f;
    static constexpr float kPoleMass = 10.f;

    // `accent` tints the wings' slats to match the poles.
    static FenceParts plan(const FenceRecord& fence, const Vec4& accent);
    // The hurdle, hidden, under `parent`. `number` is its place in the course (from 1), `paint` the
    // pole paint, `coinShown` whether its coin is out from the start (the first hurdle's).
    static Entity* build(const FenceRecord& fence, const FenceParts& parts, const PlayLook& look,
                         Entity* parent, int number, int paint, bool coinShown);
};

} // namespace gallop::content
