/*
 * Describes the rider as data: make() lays out the joints and parts, and pose() gives the hip
 * offset and joint angles for a riding position. Both scale lengths by the horse's withers height,
 * so they need the same height to fit each other. The left and right limbs are mirror images
 * across X.
 */
#include "animal/RiderLayout.h"

#include <string>

namespace gallop {

namespace {

const Quat kNoTurn(1.f, 0.f, 0.f, 0.f);
// Leg lengths in metres at scale 1. The layout and the standing pose share the thigh and shin, so
// a change here moves both.
constexpr float kThigh = 0.42f, kShin = 0.4f, kFoot = 0.05f;

struct Maker {
    ModelLayout& out;
    float s;
    void joint(const std::string& name, const std::string& parent, Vec3 p) {
        out.joints.push_back({name, parent, p * s});
    }
    void part(const std::string& name, const std::string& joint, PartShape shape, Vec3 size, Vec3 p,
              PartColour colour, Quat q = kNoTurn) {
        // Size and position scale with the rider; the rotation does not.
        out.parts.push_back({name, joint, shape, size * s, p * s, q, colour, ""});
    }
    void limb(const std::string& name, const std::string& joint, float length, float radius, PartColour c) {
        // The extra two radii put the centres of the round ends on the joints, so neighbouring
        // limbs overlap and leave no gap when bent. A thigh of 0.42 with radius 0.07 is 0.56 long
        // and reaches from 0.07 above its joint to 0.49 below.
        part(name, joint, PartShape::Capsule, {2 * radius, length + 2 * radius, 2 * radius},
             {0.f, -0.5f * length, 0.f}, c);
    }
};

} // namespace

ModelLayout RiderLayout::make(float withersHeight) {
    ModelLayout out;
    // The figures below are for withers of 1.6 m, scale 1; a pony of 1.2 m gets a rider at 0.75.
    Maker m{out, withersHeight / 1.6f};
    // The hips are the model's origin, so a rider placed at the seat has its hips there.
    m.joint("Hips", "", Vec3(0.f));
    m.part("Pelvis", "Hips", PartShape::Sphere, {0.32f, 0.2f, 0.26f}, {0.f, 0.08f, 0.f},
           PartColour::Breeches);

    m.joint("Torso", "Hips", {0.f, 0.12f, 0.f});
    m.part("Jacket", "Torso", PartShape::Capsule, {0.36f, 0.5f, 0.23f}, {0.f, 0.22f, 0.f},
           PartColour::Jacket);
    m.part("Collar", "Torso", PartShape::Cylinder, {0.12f, 0.06f, 0.12f}, {0.f, 0.47f, 0.f},
           PartColour::Breeches);

    m.joint("RiderHead", "Torso", {0.f, 0.5f, 0.f});
    m.part("Neck", "RiderHead", PartShape::Capsule, {0.09f, 0.12f, 0.09f}, {0.f, 0.03f, 0.f},
           PartColour::Skin);
    m.part("Face", "RiderHead", PartShape::Sphere, {0.18f, 0.22f, 0.2f}, {0.f, 0.14f, 0.01f},
           PartColour::Skin);
    m.part("Helmet", "RiderHead", PartShape::Sphere, {0.22f, 0.17f, 0.25f}, {0.f, 0.2f, -0.005f},
           PartColour::Helmet);
    m.part("Peak", "RiderHead", PartShape::Box, {0.16f, 0.02f, 0.08f}, {0.f, 0.17f, 0.13f},
           PartColour::Helmet, eulerDegrees(-10.f, 0.f, 0.f));

    // Side -1 is the left, at negative X.
    for (float side : {-1.f, 1.f}) {
        const std::string l = side < 0 ? "L" : "R";
        m.joint("Arm" + l, "Torso", {0.2f * side, 0.42f, 0.f});
        m.limb("UpperArm" + l, "Arm" + l, 0.27f, 0.045f, PartColour::Jacket);
        m.joint("Elbow" + l, "Arm" + l, {0.f, -0.27f, 0.f});
        m.limb("Forearm" + l, "Elbow" + l, 0.25f, 0.04f, PartColour::Jacket);
        m.part("Hand" + l, "Elbow" + l, PartShape::Sphere, {0.07f, 0.08f, 0.07f}, {0.f, -0.28f, 0.f},
               PartColour::Glove);

        m.joint("Thigh" + l, "Hips", {0.11f * side, 0.04f, 0.02f});
        m.limb("ThighMesh" + l, "Thigh" + l, kThigh, 0.07f, PartColour::Breeches);
        // The knee sits exactly where the thigh ends, as the elbow does at the end of the upper
        // arm.
        m.joint("Knee" + l, "Thigh" + l, {0.f, -kThigh, 0.f});
        m.limb("Boot" + l, "Knee" + l, kShin, 0.056f, PartColour::Boots);
        m.part("Foot" + l, "Knee" + l, PartShape::Box, {0.09f, 0.07f, 0.24f}, {0.f, -kShin - 0.01f, 0.05f},
               PartColour::Boots);
    }
    return out;
}

const std::vector<std::string>& RiderLayout::posedJoints() {
    // These names match the joints keyed in pose(). The hips are missing because a pose moves them
    // rather than turning them.
    static const std::vector<std::string> names = {"Torso",  "RiderHead", "ArmL",   "ArmR",  "ElbowL",
                                                   "ElbowR", "ThighL",    "ThighR", "KneeL", "KneeR"};
    return names;
}

ModelPose RiderLayout::pose(RiderPose which, float withersHeight) {
    const float s = withersHeight / 1.6f;
    // Per pose: hips lift and slide, torso lean, head (counter to the lean, eyes up), upper arm,
    // elbow, thigh forward, thigh out, knee.
    struct Figures {
        Vec3 hips;
        float torso, head, arm, elbow, thigh, thighOut, knee;
    };
    // Zeroed, so a pose without a case below would give the rest position.
    Figures f{};
    switch (which) {
    case RiderPose::Upright:
        f = {{0.f, 0.f, 0.f}, 6.f, -4.f, -30.f, -35.f, -55.f, 25.f, 75.f};
        break;
    // Out of the saddle the seat rises over the stirrups and stays above the saddle's seat, while
    // the back folds forward over the horse's neck.
    case RiderPose::TwoPoint:
        // The head hangs from the torso, so their pitches add up: 40 forward and 30 back leave the
        // face tipped 10 degrees down.
        f = {{0.f, 0.07f, 0.01f}, 40.f, -30.f, -55.f, -20.f, -68.f, 25.f, 100.f};
        break;
    case RiderPose::JumpFold:
        f = {{0.f, 0.12f, -0.04f}, 74.f, -55.f, -95.f, -5.f, -75.f, 25.f, 108.f};
        break;
    case RiderPose::Standing:
        // Lifts the hips by the length of the leg, 0.87 m at scale 1, which brings the model's
        // origin down to about the feet.
        f = {{0.f, kThigh + kShin + kFoot, 0.f}, 0.f, 0.f, -5.f, -10.f, 0.f, 3.f, 0.f};
        break;
    }
    ModelPose p;
    // The hip offset is a length and scales; the angles below hold for a rider of any size.
    p.hips = f.hips * s;
    // X angles are the same on both sides, while Z angles change sign to mirror: thighOut swings
    // the left thigh towards negative X and the right towards positive, spreading the legs around
    // the horse.
    p.joints = {{"Torso", {f.torso, 0.f, 0.f}},
                {"RiderHead", {f.head, 0.f, 0.f}},
                {"ArmL", {f.arm, 0.f, -8.f}},
                {"ArmR", {f.arm, 0.f, 8.f}},
                {"ElbowL", {f.elbow, 0.f, 12.f}},
                {"ElbowR", {f.elbow, 0.f, -12.f}},
                {"ThighL", {f.thigh, 0.f, -f.thighOut}},
                {"ThighR", {f.thigh, 0.f, f.thighOut}},
                {"KneeL", {f.knee, 0.f, 0.f}},
                {"KneeR", {f.knee, 0.f, 0.f}}};
    return p;
}

} // namespace gallop
