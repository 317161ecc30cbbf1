#include "content/scenes/FreeRoamScene.h"
#include "content/prefabs/ContactShadow.h"

#include "content/builders/Daylight.h"
#include "content/scenes/SceneAssets.h"

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "animal/HorseFactory.h"
#include "animal/HorseModel.h"
#include "animal/MRider.h"
#include "content/builders/ArenaBuilder.h"
#include "content/builders/Props.h"
#include "content/builders/RideControls.h"
#include "content/builders/RideHud.h"
#include "content/builders/RideManagerBuilder.h"
#include "content/builders/StableBuilder.h"
#include "content/prefabs/CheckpointBeacon.h"
#include "content/records/ArenaPlan.h"
#include "content/records/FreeRoamField.h"
#include "content/records/StableBook.h"
#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/core/Scenes.h"
#include "engine/nav/NavMeshBuilder.h"
#include "engine/nav/NavSurface.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/render/Graphics.h"
#include "engine/render/Shapes.h"
#include "engine/render/Terrain.h"
#include "engine/render/Textures.h"
#include "game/ride/GameManager.h"
#include "game/ride/RandomCheckPoints.h"
#include "game/ride/RideSelection.h"
#include "game/riding/CameraClearance.h"
#include "game/riding/RaceOpponent.h"
#include "game/ui/HudKit.h"

namespace gallop::content {

namespace {

// Sections: the prepared assets and their shapes; sky, sun and camera; ground, fence and dressing;
// the checkpoint; the horses; the ride manager; prepare and build.

using F = FreeRoamField;

constexpr float kPostStep = 4.f;
constexpr float kLogRadius = 0.26f;
constexpr float kLogLength = 4.f;
// Two logs side by side and one on them: just under a metre, jumped from the canter, and tall
// enough for the computer riders' look-ahead (at 0.9 m) to see and take.
constexpr float kLogTop = kLogRadius * 2.f + kLogRadius * 2.f * 0.866f;
constexpr float kTrunkHeight = 2.8f;
// The checkpoint's first spot, in its parent's space: across the field from the start.
const Vec3 kFirstSpot{-20.f, 0.f, 30.f};

struct Opponent {
    const char* name; // scored by this name: never change it
    const char* coat;
    Vec3 accent;
    float side; // metres to the right of the start
};

// AIHorses[0] (the first to join, with riders[2]) is Stefen, whose score is the second readout.
const Opponent kOpponents[2] = {{"Stefen", "grey", {0.85f, 0.2f, 0.18f}, 4.5f},
                                {"Jason", "chestnut", {0.18f, 0.32f, 0.8f}, -4.5f}};

struct FreeRoamAssets {
    StableBook stable;
    std::vector<MeshPtr> chunks;
    TriangleMesh groundTriangles;
    std::shared_ptr<NavMesh> nav;
    MeshPtr trunks, crowns, bales, logs, posts, rails;
    MeshPtr beaconBeam[3], beaconRing, beaconFlag, beaconPad;
    MaterialPtr grass, wood, bark, leaves, hay, paint, beam[3], flag, pad;
};

float treeSize(size_t i) {
    return 0.8f + 0.1f * float((i * 7) % 6);
}

bool insideFence(const Vec3& p) {
    return std::abs(p.x) < F::kHalfX && std::abs(p.z) < F::kHalfZ;
}

Vec3 onGround(Vec3 p, float lift = 0.f) {
    p.y = F::groundHeight(p.x, p.z) + lift;
    return p;
}

void trees(FreeRoamAssets& a, int quality) {
    Mesh trunks, crowns;
    const int segments = quality == 0 ? 6 : 9;
    const Mesh blob = Shapes::sphere(1.f, quality == 0 ? 7 : 10, quality == 0 ? 5 : 7);
    const std::vector<Vec3> spots = F::trees();
    for (size_t i = 0; i < spots.size(); ++i) {
        const float size = treeSize(i), trunk = kTrunkHeight * size;
        const Vec3 foot = onGround(spots[i], -0.1f);
        trunks.append(Shapes::frustum(0.28f * size, 0.14f * size, trunk, segments, false),
                      Props::trs(foot + Vec3(0.f, trunk * 0.5f, 0.f)));
        const float green = 0.85f + 0.05f * float(i % 4);
        const uint32_t tint = packRgba(Vec4(0.9f + 0.04f * float(i % 3), green, 0.85f, 1.f));
        for (int b = 0; b < 4; ++b) {
            const float ang = float(b) * 2.1f + float(i);
            const float off = b == 0 ? 0.f : 0.95f * size;
            const Vec3 c =
                foot + Vec3(std::cos(ang) * off, trunk + (b == 0 ? 1.3f : 0.8f) * size, std::sin(ang) * off);
            const float k = (b == 0 ? 1.9f : 1.35f) * size;
            crowns.append(blob, Props::trs(c, Quat(1, 0, 0, 0), {k, k * 0.85f, k}), tint);
        }
    }
    a.trunks = Props::share(std::move(trunks));
    a.crowns = Props::share(std::move(crowns));
}

void balesAndLogs(FreeRoamAssets& a) {
    Mesh bales;
    const Mesh bale = Shapes::cylinder(0.6f, 1.2f, 16);
    for (const Vec3& b : F::bales())
        bales.append(bale, Props::trs(onGround(b, 0.6f), glm::angleAxis(0.5f * kPi, Vec3(1, 0, 0))));
    a.bales = Props::share(std::move(bales));

    Mesh logs;
    const Mesh log = Shapes::cylinder(kLogRadius, kLogLength, 12);
    const Quat lie = glm::angleAxis(0.5f * kPi, Vec3(0, 0, 1));
    const float top = kLogRadius + kLogRadius * 2.f * 0.866f;
    for (const FreeRoamLog& l : F::logs()) {
        const Mat4 base = Props::trs(onGround(l.at, -0.04f), Props::yaw(l.yaw));
        for (float side : {-1.f, 1.f})
            logs.append(log, base * Props::trs({0.f, kLogRadius, side * kLogRadius}, lie));
        logs.append(log, base * Props::trs({0.f, top, 0.f}, lie));
    }
    a.logs = Props::share(std::move(logs));
}

// Posts every few metres round the field and two rails between them.
void fence(FreeRoamAssets& a) {
    Mesh posts, rails;
    const Mesh post = Shapes::box({0.16f, 1.5f, 0.16f});
    auto side = [&](Vec3 from, Vec3 to) {
        const float length = glm::length(to - from);
        const int n = int(std::round(length / kPostStep));
        const Vec3 step = (to - from) / float(n);
        const float yaw = std::atan2(step.x, step.z) * kRad2Deg;
        for (int i = 0; i < n; ++i) {
            const Vec3 p = onGround(from + step * float(i)), q = onGround(from + step * float(i + 1));
            posts.append(post, Props::trs(p + Vec3(0.f, 0.55f, 0.f)));
            const Vec3 mid = (p + q) * 0.5f;
            const float run = glm::length(q - p),
                        rise = std::atan2(q.y - p.y, glm::length(Vec2(step.x, step.z)));
            const Quat q1 = Props::yaw(yaw) * glm::angleAxis(-rise, Vec3(1, 0, 0));
            for (float h : {0.6f, 1.15f})
                rails.append(Shapes::box({0.08f, 0.14f, run + 0.1f}),
                             Props::trs(mid + Vec3(0.f, h, 0.f), q1));
        }
    };
    const float x = F::kHalfX, z = F::kHalfZ;
    side({-x, 0.f, -z}, {x, 0.f, -z});
    side({x, 0.f, -z}, {x, 0.f, z});
    side({x, 0.f, z}, {-x, 0.f, z});
    side({-x, 0.f, z}, {-x, 0.f, -z});
    a.posts = Props::share(std::move(posts));
    a.rails = Props::share(std::move(rails));
}

// What reads as a checkpoint from across the field: a pillar of light far taller than the trees,
// a chequered flag at the top of a striped pole in it, and a ring on the ground round its foot.
constexpr float kBeamHeight = 40.f;
constexpr float kFlagTop = 7.f;
constexpr float kFlagCell = 0.4f;
// The flag's reach from the pole, which the camera must keep out of as the flag turns.
constexpr float kFlagReach = 0.12f + 6.f * kFlagCell + 0.1f;
// The light fades as it rises: the share of its height and the opacity of each piece, from the ground.
constexpr float kBeamPieces[3][2] = {{0.25f, 0.62f}, {0.35f, 0.4f}, {0.4f, 0.18f}};

void beacon(FreeRoamAssets& a) {
    float from = 0.f;
    for (int i = 0; i < 3; ++i) {
        const float to = from + kBeamPieces[i][0];
        const float r0 = glm::mix(1.7f, 1.f, from), r1 = glm::mix(1.7f, 1.f, to);
        a.beaconBeam[i] = Props::share(Shapes::frustum(r0, r1, kBeamHeight * kBeamPieces[i][0], 20, false));
        from = to;
    }
    Mesh pole;
    const uint32_t red = packRgba(Vec4(0.85f, 0.12f, 0.1f, 1.f)), white = packRgba(Vec4(1.f));
    const uint32_t black = packRgba(Vec4(0.08f, 0.08f, 0.08f, 1.f));
    for (int i = 0; i < 7; ++i)
        pole.append(Shapes::cylinder(0.1f, 1.f, 10, false), Props::trs({0.f, 0.5f + float(i), 0.f}),
                    i % 2 ? white : red);
    pole.append(Shapes::sphere(0.25f, 10, 8), Props::trs({0.f, kFlagTop + 0.15f, 0.f}));
    // Six squares by four, hanging from the top of the pole.
    const float cell = kFlagCell;
    for (int col = 0; col < 6; ++col)
        for (int row = 0; row < 4; ++row)
            pole.append(
                Shapes::box({0.04f, cell, cell}),
                Props::trs({0.f, kFlagTop - cell * (float(row) + 0.5f), 0.12f + cell * (float(col) + 0.5f)}),
                (col + row) % 2 ? black : white);
    a.beaconFlag = Props::share(std::move(pole));
    Mesh ring;
    for (int i = 0; i < 24; ++i) {
        const float ang = float(i) / 24.f * 2.f * kPi;
        ring.append(
            Shapes::box({0.35f, 0.08f, 0.66f}),
            Props::trs({std::cos(ang) * 2.45f, 0.04f, std::sin(ang) * 2.45f}, Props::yaw(-ang * kRad2Deg)),
            i % 2 ? white : red);
    }
    a.beaconRing = Props::share(std::move(ring));
    a.beaconPad = Props::share(Shapes::cylinder(2.3f, 0.06f, 28));
}

void materials(FreeRoamAssets& a) {
    auto size = [](int high) { return Graphics::textureSize(high); };
    a.grass = Material::make(hexColour(0x6f9e46), Textures::grass(size(512)));
    a.wood = Material::make(hexColour(0x9a7048), Textures::wood(Vec4(1.f), size(128)));
    a.bark = Material::make(hexColour(0x6e5038), Textures::wood(Vec4(1.f), size(128), 8));
    a.leaves = Material::make(hexColour(0x4f8a3a), Textures::foliage(Vec4(1.f), size(256)));
    a.leaves->uvScale = Vec2(3.f, 2.f);
    a.hay = Material::make(hexColour(0xd9b55a), Textures::hair(hexColour(0xd9b55a), size(64)));
    a.paint = Material::make(hexColour(0xf4f1ea));
    a.paint->specular = 0.15f;
    const Vec4 accent = game::HudKit::accent(3);
    // Lit by itself and seen through, a warm gold that stands out against the grass and the sky.
    for (int i = 0; i < 3; ++i) {
        a.beam[i] = Material::make(Vec4(Vec3(hexColour(game::HudKit::kGold)), kBeamPieces[i][1]));
        a.beam[i]->emission = 1.f;
        a.beam[i]->doubleSided = true;
    }
    a.flag = Material::make(Vec4(1.f));
    a.flag->emission = 0.35f;
    a.flag->doubleSided = true;
    a.pad = Material::make(accent);
    a.pad->emission = 0.5f;
}

NavMeshInput navInput() {
    NavMeshInput in;
    // Only the field inside the rail is walkable; its edge is the fence line.
    const Terrain field =
        Terrain::fromFunction(2.f * F::kHalfX - 1.f, 2.f * F::kHalfZ - 1.f, 80, 60, F::groundHeight);
    in.ground = Props::triangles(field.mesh());
    in.settings.agentRadius = 0.8f;
    in.settings.cellSize = 0.4f;
    const std::vector<Vec3> spots = F::trees();
    for (size_t i = 0; i < spots.size(); ++i)
        if (insideFence(spots[i]))
            in.obstacles.push_back({onGround(spots[i], 1.f), {0.3f * treeSize(i), 1.f, 0.3f * treeSize(i)}});
    for (const Vec3& b : F::bales()) in.obstacles.push_back({onGround(b, 0.6f), {0.6f, 0.6f, 0.6f}});
    // The logs stay on the mesh: they are jumped, not ridden round.
    return in;
}

// ---- sky, sun and camera ----

void skyAndSun() {
    Daylight d;
    d.fogStart = 90.f;
    d.fogEnd = 460.f;
    d.sunEuler = {50.f, -35.f, 0.f};
    applyDaylight(d);
}

Vec3 ahead(float headingDegrees) {
    const float h = headingDegrees * kDeg2Rad;
    return {std::sin(h), 0.f, std::cos(h)};
}

// The lens and first view; the ride camera rig takes both over.
void camera() {
    const Vec3 start = onGround(F::start());
    firstCamera(start - ahead(F::kStartHeading) * 7.5f + Vec3(0.f, 3.2f, 0.f), start + Vec3(0.f, 1.4f, 0.f),
                700.f);
}

// ---- ground, fence and dressing ----

void ground(const FreeRoamAssets& a) {
    Entity* ground = Entity::create("Ground");
    for (size_t i = 0; i < a.chunks.size(); ++i)
        Props::placeGround("Grass" + std::to_string(i), ground, a.chunks[i], a.grass);
    ground->addComponent<MeshCollider>()->setMesh(a.groundTriangles);
    auto* nav = ground->addComponent<NavSurface>();
    nav->mesh = a.nav;
    if (!a.nav)
        Log::error("FreeRoam: no navigation mesh; the opponents will ride straight at the checkpoint");
}

void fenceLine(const FreeRoamAssets& a) {
    Entity* fence = Entity::create("Fence");
    Props::place("Posts", fence, a.posts, a.wood);
    Entity* rails = Props::place("Rails", fence, a.rails, a.paint);
    const float x = F::kHalfX, z = F::kHalfZ;
    auto walls = [&](Entity* on, float low, float high) {
        const float h = high - low, y = (high + low) * 0.5f;
        for (const auto& [centre, size] : {std::pair{Vec3(0.f, y, -z), Vec3(2.f * x, h, 0.3f)},
                                           std::pair{Vec3(0.f, y, z), Vec3(2.f * x, h, 0.3f)},
                                           std::pair{Vec3(-x, y, 0.f), Vec3(0.3f, h, 2.f * z)},
                                           std::pair{Vec3(x, y, 0.f), Vec3(0.3f, h, 2.f * z)}}) {
            auto* c = on->addComponent<BoxCollider>();
            c->center = centre;
            c->size = size;
        }
    };
    // The rail itself, which the ride camera keeps on its side of.
    walls(rails, -1.2f, 2.1f);
    // A rail is low enough to jump; unseen walls above it keep every horse in the field. The ride
    // camera looks over them.
    Entity* bounds = Entity::create("Bounds", fence);
    bounds->setLayer(ArenaBuilder::kBoundsLayer);
    walls(bounds, -1.2f, 8.f);
}

Entity* dressing(const FreeRoamAssets& a) {
    Entity* root = Entity::create("FreeRoam");
    Entity* trees = Entity::create("Trees", root);
    Entity* trunks = Props::place("Trunks", trees, a.trunks, a.bark);
    Props::place("Leaves", trees, a.crowns, a.leaves);
    const std::vector<Vec3> spots = F::trees();
    for (size_t i = 0; i < spots.size(); ++i) {
        if (!insideFence(spots[i])) continue;
        auto* c = trunks->addComponent<BoxCollider>();
        c->center = onGround(spots[i], 1.5f);
        c->size = Vec3(0.5f * treeSize(i), 3.f, 0.5f * treeSize(i));
    }
    Entity* bales = Props::place("Bales", root, a.bales, a.hay);
    for (const Vec3& b : F::bales()) {
        auto* c = bales->addComponent<BoxCollider>();
        c->center = onGround(b, 0.6f);
        c->size = Vec3(1.2f);
    }
    Entity* logs = Props::place("Logs", root, a.logs, a.wood);
    for (const FreeRoamLog& l : F::logs()) {
        Entity* e = Entity::create("Log", logs);
        e->transform().setPosition(onGround(l.at, -0.04f));
        e->transform().setRotation(Props::yaw(l.yaw));
        auto* c = e->addComponent<BoxCollider>();
        c->center = {0.f, kLogTop * 0.5f, 0.f};
        c->size = {kLogLength, kLogTop, kLogRadius * 4.f};
    }
    return root;
}

// ---- the checkpoint ----

Entity* checkpoint(const FreeRoamAssets& a) {
    // The checkpoint's jumps are in this object's space (see FreeRoamField::checkpointOrigin).
    Entity* parent = Entity::create("CheckPoints");
    parent->transform().setPosition(F::checkpointOrigin());
    Entity* cp = Entity::create("CheckPoint", parent);
    cp->transform().setLocalPosition(kFirstSpot);
    auto* trigger = cp->addComponent<BoxCollider>();
    trigger->isTrigger = true;
    // Tall enough for a horse on any swell of the field under the parent's flat plane.
    trigger->size = {5.f, 8.f, 5.f};
    trigger->center = {0.f, 1.f, 0.f};
    cp->addComponent<game::RandomCheckPoints>();
    Entity* look = Entity::create("Beacon", cp);
    auto* b = look->addComponent<CheckpointBeacon>();
    b->ground = F::groundHeight;
    b->degreesPerSecond = 45.f;
    float from = 0.f;
    for (int i = 0; i < 3; ++i) {
        const float h = kBeamHeight * kBeamPieces[i][0];
        Props::place("Beam", look, a.beaconBeam[i], a.beam[i], false)
            ->transform()
            .setLocalPosition({0.f, from + h * 0.5f, 0.f});
        from += h;
    }
    Props::place("Flag", look, a.beaconFlag, a.flag);
    Props::place("Ring", look, a.beaconRing, a.paint, false);
    Props::place("Pad", look, a.beaconPad, a.pad, false)->transform().setLocalPosition({0.f, 0.04f, 0.f});
    // Horses ride into the checkpoint's own trigger; the camera keeps out of what is drawn.
    look->setLayer(game::CameraClearance::kMarkerLayer);
    auto* keepOut = look->addComponent<CapsuleCollider>();
    keepOut->isTrigger = true;
    keepOut->radius = kFlagReach;
    keepOut->height = kBeamHeight;
    keepOut->center = {0.f, kBeamHeight * 0.5f, 0.f};
    return cp;
}

// ---- the horses ----

StableObjects stable(const FreeRoamAssets& a) {
    ArenaPlan plan;
    plan.start = {F::start().x, F::start().z};
    plan.startHeading = F::kStartHeading;
    StableObjects s = StableBuilder::build(a.stable, plan, game::RideSelection::horseIndex);
    // The builder stands everyone on flat ground; here the field rolls.
    for (const Ref<Entity>& e : s.horses)
        if (e) e->transform().setPosition(onGround(e->transform().position(), 0.05f));
    for (const Ref<Entity>& e : s.riders)
        if (e) e->transform().setPosition(onGround(e->transform().position()));
    return s;
}

// An opponent on the checkpoint's trail, hidden until the ride start brings it in, and its rider,
// who mounts when shown.
Entity* opponent(const Opponent& o, Entity* checkpoint, Ref<Entity>& riderSlot) {
    const Vec3 right(std::cos(F::kStartHeading * kDeg2Rad), 0.f, -std::sin(F::kStartHeading * kDeg2Rad));
    Entity* horse = Entity::create(o.name);
    horse->transform().setPosition(
        onGround(F::start() + right * o.side - ahead(F::kStartHeading) * 1.5f, 0.05f));
    horse->transform().setEuler({0.f, F::kStartHeading, 0.f});
    HorseOptions options;
    options.startSpeedIndex = 3; // the canter; its stamina lends it bursts of gallop
    HorseFactory::addLocomotion(*horse, options);
    auto* ai = HorseFactory::addComputerRider<game::RaceOpponent>(*horse, options);
    // The checkpoint moves on when taken; the controller follows a target that moved.
    ai->target = checkpoint;
    ai->slowingDistance = 0.f;
    const HorseLook look{o.coat, o.accent, 1.6f, true};
    HorseModel::addTo(*horse, look);
    ContactShadow::addTo(*horse, look.withersHeight);
    MRider* rider = HorseModel::makeRider(std::string(o.name) + "Rider", look, horse, true);
    rider->entity().setActive(false);
    horse->setActive(false);
    if (Entity* old = riderSlot.get()) destroy(old);
    riderSlot = &rider->entity();
    return horse;
}

// ---- the ride manager ----

void rideManager(StableObjects stable, std::vector<Ref<Entity>> opponents, Entity* dressing,
                 const RideHud& hud) {
    // Entry 1 is the race's, hidden outside chapter 2; free roam has nothing of the race to show.
    Entity* race = Entity::create("RaceDressing");
    race->setActive(false);
    RideManagerParts parts;
    parts.sharedContent = dressing;
    parts.raceContent = race;
    parts.stable = std::move(stable);
    parts.opponents = std::move(opponents);
    RideManagerBuilder::build(std::move(parts), hud);
}

} // namespace

std::any prepareFreeRoam(LoadProgress& progress) {
    auto a = std::make_shared<FreeRoamAssets>();
    a->stable = StableBook::load();
    StableBuilder::prepare(a->stable);
    materials(*a);
    progress.report(0.2f);
    const int quality = Graphics::quality();
    // The ground the horses run on is one grid at every quality: the quality a phone starts at
    // follows its memory, and one seed must ride the same field on every phone. Only what is drawn
    // is coarser on the low setting.
    constexpr int kGroundCells = 90;
    const Terrain ground =
        Terrain::fromFunction(340.f, 300.f, kGroundCells, kGroundCells * 300 / 340, F::groundHeight);
    a->groundTriangles = Props::triangles(ground.mesh());
    const int cells = quality == 0 ? 60 : kGroundCells;
    const Terrain land = cells == kGroundCells
                             ? ground
                             : Terrain::fromFunction(340.f, 300.f, cells, cells * 300 / 340, F::groundHeight);
    for (Mesh& m : land.chunks(15, 4.f)) a->chunks.push_back(Props::share(std::move(m)));
    trees(*a, quality);
    balesAndLogs(*a);
    fence(*a);
    beacon(*a);
    progress.report(0.5f);
    a->nav = NavMeshBuilder::build(navInput());
    progress.report(1.f);
    return a;
}

void buildFreeRoam(Scene&, std::any& assets) {
    const FreeRoamAssets& a = *preparedAssets<FreeRoamAssets>(assets, prepareFreeRoam);
    skyAndSun();
    camera();
    ground(a);
    fenceLine(a);
    Entity* field = dressing(a);
    Entity* cp = checkpoint(a);
    StableObjects horses = stable(a);
    std::vector<Ref<Entity>> rivals;
    // riders[2] goes with AIHorses[0] and riders[0] with AIHorses[1].
    rivals.emplace_back(opponent(kOpponents[0], cp, horses.riders[2]));
    rivals.emplace_back(opponent(kOpponents[1], cp, horses.riders[0]));
    const RideHud hud = buildRideHud();
    rideManager(std::move(horses), std::move(rivals), field, hud);
    // Last: the riding controls attach to the HUD and the ride manager built above.
    setUpRideControls();
}

} // namespace gallop::content
