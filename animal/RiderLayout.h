// The rider's shape as data (helmet and jacket in the stable's accent colour, white breeches,
// black boots) and the poses of the seat: upright, two-point, folded over a jump, and standing.
// The model's origin is the seat; standing, the hips rise to leg length above it.
#pragma once

#include <vector>

#include "animal/ModelLayout.h"

namespace gallop {

enum class RiderPose { Upright, TwoPoint, JumpFold, Standing };

struct JointPose {
    std::string joint;
    Vec3 euler{0.f}; // degrees
};

struct ModelPose {
    Vec3 hips{0.f}; // the Hips joint's position
    std::vector<JointPose> joints;
};

class RiderLayout {
public:
    // Scaled with the horse: a rider for a 1.6 m horse sits about 0.9 m tall.
    static ModelLayout make(float withersHeight = 1.6f);
    static ModelPose pose(RiderPose pose, float withersHeight = 1.6f);
    static const std::vector<std::string>& posedJoints();
};

} // namespace gallop
