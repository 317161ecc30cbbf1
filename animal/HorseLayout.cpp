#include "animal/HorseLayout.h"

#include <string>

#include "animal/HorseGait.h"

namespace gallop {

namespace {

const char* kUpper[kLegCount] = {"LegLH", "LegLF", "LegRH", "LegRF"};
const char* kLower[kLegCount] = {"HockLH", "KneeLF", "HockRH", "KneeRF"};
const char* kLegName[kLegCount] = {"LH", "LF", "RH", "RF"};

const Quat kNoTurn(1.f, 0.f, 0.f, 0.f);

// Figures below are for a 1.6 m horse and scaled by the height asked for.
struct Maker {
    ModelLayout& out;
    float s;

    void joint(const std::string& name, const std::string& parent, Vec3 p) {
        out.joints.push_back({name, parent, p * s});
    }
    void part(const std::string& name, const std::string& joint, PartShape shape, Vec3 size, Vec3 p,
              PartColour colour, Quat q = kNoTurn, const char* tack = "") {
        out.parts.push_back({name, joint, shape, size * s, p * s, q, colour, tack});
    }
    // A capsule from a to b (joint space) of the given radius.
    void limb(const std::string& name, const std::string& joint, Vec3 a, Vec3 b, float radius,
              PartColour colour, const char* tack = "") {
        Vec3 d = b - a;
        part(name, joint, PartShape::Capsule, {2 * radius, glm::length(d) + 2 * radius, 2 * radius},
             0.5f * (a + b), colour, ModelLayout::alongY(d), tack);
    }
};

// The hindquarters hang from the loin, so the back can round over a fence and hollow on landing.
const Vec3 kLoin{0.f, 0.1f, -0.3f};

void body(Maker& m) {
    m.joint("Body", "", {0.f, 1.18f, 0.f});
    m.joint("Loin", "Body", kLoin);
    const Quat alongZ = glm::angleAxis(0.5f * kPi, Vec3(1, 0, 0));
    m.part("Barrel", "Body", PartShape::Capsule, {0.58f, 1.4f, 0.68f}, {0.f, 0.f, -0.02f}, PartColour::Coat,
           alongZ);
    m.part("Chest", "Body", PartShape::Sphere, {0.6f, 0.66f, 0.56f}, {0.f, -0.01f, 0.58f}, PartColour::Coat);
    m.part("Withers", "Body", PartShape::Sphere, {0.34f, 0.4f, 0.62f}, {0.f, 0.22f, 0.42f}, PartColour::Coat);
    m.part("Croup", "Loin", PartShape::Sphere, {0.62f, 0.72f, 0.7f}, Vec3(0.f, 0.04f, -0.56f) - kLoin,
           PartColour::Coat);
    for (float side : {-1.f, 1.f}) {
        const char* l = side < 0 ? "L" : "R";
        m.part(std::string("Thigh") + l, "Loin", PartShape::Sphere, {0.2f, 0.56f, 0.46f},
               Vec3(0.21f * side, -0.08f, -0.56f) - kLoin, PartColour::Coat);
        m.part(std::string("Shoulder") + l, "Body", PartShape::Sphere, {0.16f, 0.5f, 0.36f},
               {0.2f * side, 0.02f, 0.5f}, PartColour::Coat, glm::angleAxis(-0.35f, Vec3(1, 0, 0)));
    }
}

void neckAndHead(Maker& m) {
    const Vec3 up45 = glm::normalize(Vec3(0.f, 1.f, 1.f));
    m.joint("Neck", "Body", {0.f, 0.2f, 0.6f});
    m.limb("NeckBase", "Neck", {0.f, -0.08f, -0.04f}, up45 * 0.34f, 0.2f, PartColour::Coat);
    m.limb("NeckTop", "Neck", up45 * 0.26f, up45 * 0.66f, 0.135f, PartColour::Coat);
    // The crest carries the mane in locks, each on a joint of its own so the hair can lag and flop
    // as the neck moves; the hair falls a little to the right, as a mane trained to one side does.
    const Vec3 crest = glm::normalize(Vec3(0.f, 1.f, -1.f));
    for (int i = 0; i < HorseLayout::kManeLocks; ++i) {
        const float along = 0.1f + 0.56f * (float(i) + 0.5f) / float(HorseLayout::kManeLocks);
        const std::string lock = HorseLayout::maneLock(i);
        m.joint(lock, "Neck", up45 * along + crest * (0.135f - 0.03f * along));
        const float length = 0.15f - 0.03f * float(i) / float(HorseLayout::kManeLocks);
        m.part(lock + "Hair", lock, PartShape::Box, {0.04f, length, 0.62f / float(HorseLayout::kManeLocks)},
               HorseLayout::maneHang() * (0.5f * length), PartColour::Mane,
               ModelLayout::frame(HorseLayout::maneHang(), up45));
    }

    m.joint("Head", "Neck", up45 * 0.72f);
    const Vec3 face = glm::normalize(Vec3(0.f, -0.64f, 0.77f));
    const Quat alongFace = ModelLayout::alongY(face);
    m.part("Poll", "Head", PartShape::Sphere, {0.2f, 0.22f, 0.24f}, Vec3(0.f), PartColour::Coat);
    m.part("Skull", "Head", PartShape::Capsule, {0.22f, 0.36f, 0.22f}, face * 0.16f, PartColour::Coat,
           alongFace);
    m.part("Jaw", "Head", PartShape::Sphere, {0.18f, 0.22f, 0.24f}, face * 0.1f + Vec3(0.f, -0.05f, -0.05f),
           PartColour::Coat);
    m.part("Muzzle", "Head", PartShape::Capsule, {0.15f, 0.3f, 0.16f}, face * 0.4f, PartColour::Muzzle,
           alongFace);
    for (float side : {-1.f, 1.f}) {
        const char* l = side < 0 ? "L" : "R";
        m.part(std::string("Eye") + l, "Head", PartShape::Sphere, {0.05f, 0.05f, 0.05f},
               face * 0.1f + Vec3(0.1f * side, 0.03f, 0.f), PartColour::Eye);
        // Ears turn on their own joints, at their base, so they can flick and follow a sound.
        const std::string ear = std::string("Ear") + l;
        m.joint(ear, "Head", {0.047f * side, 0.048f, -0.043f});
        m.part(ear + "Shell", ear, PartShape::Box, {0.05f, 0.15f, 0.035f}, {0.018f * side, 0.072f, 0.013f},
               PartColour::Coat, eulerDegrees(10.f, 0.f, -14.f * side));
    }
    m.part("Forelock", "Head", PartShape::Box, {0.08f, 0.16f, 0.04f}, face * 0.05f + Vec3(0.f, 0.08f, 0.06f),
           PartColour::Mane, alongFace);
}

void tail(Maker& m) {
    m.joint("Tail", "Loin", Vec3(0.f, 0.3f, -0.86f) - kLoin);
    m.limb("Dock", "Tail", Vec3(0.f), {0.f, -0.12f, -0.12f}, 0.055f, PartColour::Mane);
    // The hair falls from the dock as a flattened plume, widest below the dock and fine at the tip,
    // in three joints that swing after one another.
    const char* links[] = {"Tail", "TailMid", "TailEnd"};
    m.joint(links[1], links[0], {0.f, -0.3f, -0.15f});
    m.joint(links[2], links[1], {0.f, -0.26f, -0.06f});
    m.part("TailHair", links[0], PartShape::Sphere, {0.11f, 0.4f, 0.17f}, {0.f, -0.2f, -0.11f},
           PartColour::Mane, ModelLayout::alongY(Vec3(0.f, 0.9f, 0.4f)));
    m.part("TailFall", links[1], PartShape::Sphere, {0.1f, 0.36f, 0.15f}, {0.f, -0.14f, -0.04f},
           PartColour::Mane, ModelLayout::alongY(Vec3(0.f, 0.95f, 0.25f)));
    m.part("TailTip", links[2], PartShape::Sphere, {0.07f, 0.28f, 0.11f}, {0.f, -0.12f, -0.015f},
           PartColour::Mane, ModelLayout::alongY(Vec3(0.f, 1.f, 0.12f)));
}

// Fetlock, pastern, hoof and the leg wrap below a cannon that ends `cannon` below its joint.
void foot(Maker& m, const std::string& joint, const std::string& leg, float cannon) {
    m.part("Fetlock" + leg, joint, PartShape::Sphere, {0.1f, 0.1f, 0.11f}, {0.f, -cannon, 0.f},
           PartColour::Points);
    m.limb("Pastern" + leg, joint, {0.f, -cannon, 0.f}, {0.f, -cannon - 0.07f, 0.025f}, 0.04f,
           PartColour::Points);
    m.part("Hoof" + leg, joint, PartShape::Cylinder, {0.13f, 0.09f, 0.14f}, {0.f, -cannon - 0.095f, 0.03f},
           PartColour::Hoof);
    m.part("Wrap" + leg, joint, PartShape::Cylinder, {0.11f, 0.2f, 0.11f}, {0.f, -cannon + 0.13f, 0.f},
           PartColour::Wrap, kNoTurn, HorseLayout::kLegWraps);
}

void legs(Maker& m) {
    for (int i = 0; i < kLegCount; ++i) {
        const std::string leg = kLegName[i], upper = kUpper[i], lower = kLower[i];
        float side = leg[0] == 'L' ? -1.f : 1.f;
        if (isFore(Leg(i))) {
            // Forearm to the knee, cannon to the fetlock: the knee folds the foot backwards.
            m.joint(upper, "Body", {0.17f * side, -0.13f, 0.52f});
            m.limb("Forearm" + leg, upper, {0.f, 0.06f, 0.f}, {0.f, -0.57f, 0.f}, 0.07f, PartColour::Coat);
            m.part("ForearmMuscle" + leg, upper, PartShape::Sphere, {0.16f, 0.38f, 0.19f},
                   {0.f, -0.17f, 0.01f}, PartColour::Coat);
            m.joint(lower, upper, {0.f, -0.57f, 0.f});
            m.part("KneeCap" + leg, lower, PartShape::Sphere, {0.11f, 0.12f, 0.12f}, {0.f, 0.f, 0.01f},
                   PartColour::Points);
            m.limb("Cannon" + leg, lower, Vec3(0.f), {0.f, -0.34f, 0.f}, 0.042f, PartColour::Points);
            foot(m, lower, leg, 0.34f);
        } else {
            // Gaskin slanting back to the hock, cannon straight down: the hock folds it forwards.
            m.joint(upper, "Loin", Vec3(0.18f * side, -0.13f, -0.52f) - kLoin);
            m.limb("Gaskin" + leg, upper, {0.f, 0.04f, 0.03f}, {0.f, -0.47f, -0.17f}, 0.07f,
                   PartColour::Coat);
            m.part("GaskinMuscle" + leg, upper, PartShape::Sphere, {0.17f, 0.4f, 0.25f},
                   {0.f, -0.16f, -0.04f}, PartColour::Coat, glm::angleAxis(0.35f, Vec3(1, 0, 0)));
            m.joint(lower, upper, {0.f, -0.47f, -0.17f});
            m.part("HockPoint" + leg, lower, PartShape::Sphere, {0.1f, 0.13f, 0.12f}, {0.f, 0.01f, -0.03f},
                   PartColour::Points);
            m.limb("Cannon" + leg, lower, Vec3(0.f), {0.f, -0.44f, 0.f}, 0.045f, PartColour::Points);
            foot(m, lower, leg, 0.44f);
        }
    }
}

void tack(Maker& m) {
    const char* cloth = HorseLayout::kSaddleCloth;
    const char* saddle = HorseLayout::kSaddle;
    const char* bridle = HorseLayout::kBridle;
    // The cloth and saddle follow the barrel's curve with a top and two slanted sides.
    m.part("ClothTop", "Body", PartShape::Box, {0.32f, 0.025f, 0.62f}, {0.f, 0.345f, 0.08f},
           PartColour::Cloth, kNoTurn, cloth);
    m.part("SeatTop", "Body", PartShape::Box, {0.28f, 0.07f, 0.44f}, {0.f, 0.385f, 0.06f},
           PartColour::Leather, kNoTurn, saddle);
    m.part("Pommel", "Body", PartShape::Box, {0.24f, 0.1f, 0.08f}, {0.f, 0.43f, 0.27f}, PartColour::Leather,
           eulerDegrees(-15.f, 0.f, 0.f), saddle);
    m.part("Cantle", "Body", PartShape::Box, {0.26f, 0.12f, 0.07f}, {0.f, 0.44f, -0.15f}, PartColour::Leather,
           eulerDegrees(15.f, 0.f, 0.f), saddle);
    for (float side : {-1.f, 1.f}) {
        const char* l = side < 0 ? "L" : "R";
        Quat slant = eulerDegrees(0.f, 0.f, 17.f * side);
        m.part(std::string("ClothSide") + l, "Body", PartShape::Box, {0.025f, 0.34f, 0.62f},
               {0.275f * side, 0.1f, 0.08f}, PartColour::Cloth, slant, cloth);
        m.part(std::string("Flap") + l, "Body", PartShape::Box, {0.02f, 0.3f, 0.3f},
               {0.292f * side, 0.13f, 0.14f}, PartColour::Leather, slant, saddle);
        m.part(std::string("Leather") + l, "Body", PartShape::Box, {0.015f, 0.42f, 0.03f},
               {0.31f * side, -0.02f, 0.14f}, PartColour::Leather, kNoTurn, saddle);
        m.part(std::string("Iron") + l, "Body", PartShape::Box, {0.1f, 0.025f, 0.08f},
               {0.33f * side, -0.24f, 0.14f}, PartColour::Metal, kNoTurn, saddle);
    }
    // The deepest point of the seat, a third of the way from the cantle to the pommel.
    m.joint(HorseLayout::kMountPoint, "Body", {0.f, 0.42f, -0.02f});

    const Vec3 face = glm::normalize(Vec3(0.f, -0.64f, 0.77f));
    const Quat alongFace = ModelLayout::alongY(face);
    m.part("Noseband", "Head", PartShape::Cylinder, {0.175f, 0.035f, 0.185f}, face * 0.36f,
           PartColour::Leather, alongFace, bridle);
    m.part("Browband", "Head", PartShape::Box, {0.22f, 0.03f, 0.025f}, {0.f, 0.06f, 0.09f},
           PartColour::Leather, kNoTurn, bridle);
    for (float side : {-1.f, 1.f}) {
        const char* l = side < 0 ? "L" : "R";
        m.part(std::string("Cheek") + l, "Head", PartShape::Box, {0.015f, 0.34f, 0.025f},
               face * 0.18f + Vec3(0.112f * side, 0.f, 0.f), PartColour::Leather, alongFace, bridle);
        // From the bit back to where a rider's hands sit above the withers.
        m.limb(std::string("Rein") + l, "Head", face * 0.44f + Vec3(0.08f * side, 0.f, 0.f),
               {0.11f * side, -0.1f, -0.64f}, 0.01f, PartColour::Leather, bridle);
    }
}

} // namespace

ModelLayout HorseLayout::make(float withersHeight) {
    ModelLayout out;
    Maker m{out, withersHeight / kStandardHeight};
    body(m);
    neckAndHead(m);
    tail(m);
    legs(m);
    tack(m);
    return out;
}

const char* HorseLayout::upperJoint(int leg) {
    return kUpper[leg];
}

const char* HorseLayout::lowerJoint(int leg) {
    return kLower[leg];
}

std::string HorseLayout::maneLock(int i) {
    return "Mane" + std::to_string(i + 1);
}

Vec3 HorseLayout::maneHang() {
    // Out of the crest and over to the right, in the neck's space.
    return glm::normalize(Vec3(0.85f, 0.3f, -0.3f));
}

} // namespace gallop
