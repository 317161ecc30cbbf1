// A procedural model as plain data: a tree of joints (pivots with no rest rotation, so clips can
// key their rotations directly) and the primitive parts hung from them, each with a colour role
// and, for tack, the piece it belongs to. Built into entities by ModelBuilder.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace gallop {

enum class PartShape { Box, Sphere, Capsule, Cylinder }; // capsules and cylinders run along local Y

enum class PartColour {
    Coat,
    Mane,
    Points,
    Hoof,
    Eye,
    Muzzle,
    Leather,
    Cloth,
    Wrap,
    Metal, // horse and tack
    Jacket,
    Helmet,
    Breeches,
    Boots,
    Skin,
    Glove // rider
};

struct ModelJoint {
    std::string name;
    std::string parent; // empty: under the model's root
    Vec3 position{0.f}; // in the parent joint's space
};

struct ModelPart {
    std::string name;
    std::string joint;
    PartShape shape = PartShape::Box;
    // Box: edge lengths. Sphere: diameters (an ellipsoid when they differ). Capsule and cylinder:
    // x and z the diameters, y the length end to end.
    Vec3 size{1.f};
    Vec3 position{0.f}; // centre, in the joint's space
    Quat rotation{1.f, 0.f, 0.f, 0.f};
    PartColour colour = PartColour::Coat;
    std::string tack; // the tack piece it belongs to; empty for the body itself
};

struct ModelLayout {
    std::vector<ModelJoint> joints; // parents before children
    std::vector<ModelPart> parts;

    const ModelJoint* joint(const std::string& name) const;
    // A joint's position in model space at rest, or the origin for an unknown name.
    Vec3 restPosition(const std::string& name) const;
    // The '/'-separated path of a joint below the model root ("Body/LegLF/KneeLF").
    std::string path(const std::string& name) const;
    // The rotation that turns local +Y onto `direction`, for parts laid along a limb.
    static Quat alongY(const Vec3& direction);
    // The rotation that turns local +Y onto `y` and local +Z as near `z` as it can go.
    static Quat frame(const Vec3& y, const Vec3& z);
};

} // namespace gallop
