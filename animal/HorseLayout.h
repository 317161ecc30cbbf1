// The horse's shape as data: joints and primitive parts sized from the height at the withers, in
// proportions a rider would accept (body as long as the horse is tall, elbow at about half height,
// neck rising at 45 degrees, two-segment legs with knees and hocks), plus the tack pieces.
#pragma once

#include <string>

#include "animal/ModelLayout.h"

namespace gallop {

class HorseLayout {
public:
    static constexpr float kStandardHeight = 1.6f;

    // Tack piece names, each a separate object that can be shown or hidden.
    static constexpr const char* kSaddle = "Saddle";
    static constexpr const char* kSaddleCloth = "SaddleCloth";
    static constexpr const char* kBridle = "Bridle";
    static constexpr const char* kLegWraps = "LegWraps";
    // The joint a mounted rider sits on.
    static constexpr const char* kMountPoint = "MountPoint";

    static ModelLayout make(float withersHeight = kStandardHeight);
    // The joint names of a leg's upper and lower segment ("LegLF", "KneeLF"; "LegLH", "HockLH").
    static const char* upperJoint(int leg);
    static const char* lowerJoint(int leg);

    // The secondary hair: the tail's chain from the dock down, and the mane's locks along the crest.
    static constexpr const char* kTailChain[3] = {"Tail", "TailMid", "TailEnd"};
    static constexpr int kManeLocks = 5;
    static std::string maneLock(int i); // "Mane1" nearest the withers
    // The way a lock's hair points from the crest at rest, in the neck's space.
    static Vec3 maneHang();
};

} // namespace gallop
