/*
 * Builds a riding paddock in two stages. prepareStable makes the heavy data (materials, terrain,
 * fence meshes, navigation mesh) without creating an entity and hands it over in a std::any;
 * buildStable then turns it into ground, fences, waypoints, horses and a camera. The constant
 * tables of fences, bales and loop points feed the drawn meshes, colliders, navigation obstacles
 * and waypoints through separate helpers, so a size changed in one helper has to be changed in its
 * partners too. groundHeight is the shared source of height that keeps the terrain and what stands
 * on it together.
 */
#include "content/scenes/StableScene.h"

#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "animal/HorseFactory.h"
#include "animal/HorseModel.h"
#include "animal/MAnimal.h"
#include "animal/MAnimalAIControl.h"
#include "animal/MAnimalInput.h"
#include "animal/MRider.h"
#include "animal/MWayPoint.h"
#include "animal/sandbox/FollowCamera.h"
#include "animal/sandbox/StableDemo.h"
#include "content/builders/Daylight.h"
#include "content/scenes/SceneAssets.h"
#include "engine/audio/AudioListener.h"
#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/core/Scenes.h"
#include "engine/nav/NavMeshBuilder.h"
#include "engine/nav/NavSurface.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/render/Graphics.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Shapes.h"
#include "engine/render/Terrain.h"
#include "engine/render/Textures.h"

namespace gallop::content {
namespace {

// Sections: the layout (fences, obstacles, waypoint loop); the assets record and its prepare step;
// the build: air and light, ground, fences, waypoints, horses, camera.

struct Fence {
    // y stays 0 in the table; the builders add groundHeight at this x and z.
    Vec3 at;
    float yaw;    // degrees; the poles run along the fence's local x
    float height; // top pole
    // Rows of poles sharing the height evenly; not read when wall is set.
    int poles;
    bool wall;
};

// Order counts: colliders are named by index plus one, and the demo looks up "Fence1", the first
// entry.
const Fence kFences[] = {
    {{0.f, 0.f, 0.f}, 0.f, 1.2f, 3, false},     // the upright the demo jumps
    {{-16.f, 0.f, 14.f}, 30.f, 1.0f, 2, false}, // a lower one, angled
    {{16.f, 0.f, 14.f}, -30.f, 0.9f, 0, true},  // a wall of painted blocks
};

// Hay bales and barrels to ride round; the loop below keeps outside them.
const Vec3 kBales[] = {
    {-8.f, 0.f, -12.f}, {9.f, 0.f, -10.f}, {0.f, 0.f, 24.f}, {-26.f, 0.f, -4.f}, {26.f, 0.f, 0.f}};

// The computer horses' loop, anticlockwise round everything.
const Vec3 kLoop[] = {{0.f, 0.f, -40.f}, {30.f, 0.f, -32.f}, {40.f, 0.f, 0.f},  {30.f, 0.f, 34.f},
                      {0.f, 0.f, 42.f},  {-30.f, 0.f, 34.f}, {-40.f, 0.f, 0.f}, {-30.f, 0.f, -32.f}};

constexpr float kFieldSize = 260.f;

float smooth01(float e0, float e1, float x) {
    float t = std::clamp((x - e0) / (e1 - e0), 0.f, 1.f);
    return t * t * (3.f - 2.f * t);
}

// A paddock flat enough to ride, rising into hills beyond the loop.
float groundHeight(float x, float z) {
    float r = std::sqrt(x * x + z * z);
    float gentle = 0.25f * std::sin(x * 0.09f) * std::cos(z * 0.07f);
    float hills = 4.f * (1.f + std::sin(x * 0.03f + 1.f) * std::cos(z * 0.025f));
    // Within 20 of the centre both blends are 0, so the ground under the first fence is level.
    // From 55 to 60 there is just the gentle swell, at most 0.5 up or down. Hills come in after 60
    // and have their full range of 0 to 8 from 120 on. The furthest loop corner, (30, 34), is
    // about 45 out, so the ride stays clear of them.
    return smooth01(20.f, 55.f, r) * gentle * 2.f + smooth01(60.f, 120.f, r) * hills;
}

// Rotation first, then translation, written straight into the fourth column. There is no scale; a
// caller that needs one multiplies it on the right so that it acts on the mesh before the turn.
Mat4 trs(const Vec3& t, const Quat& r = Quat(1, 0, 0, 0)) {
    Mat4 m = glm::mat4_cast(r);
    m[3] = Vec4(t, 1.f);
    return m;
}

// What the prepare step passes to the build step. The fence, bale and flag meshes are already in
// scene coordinates, and groundTriangles serves both the navigation mesh and the ground collider,
// so paths and physics agree on the surface.
struct StableAssets {
    Terrain terrain;
    std::vector<MeshPtr> chunks;
    TriangleMesh groundTriangles;
    std::shared_ptr<NavMesh> nav;
    MeshPtr wings, poles, wall, bales, flags, posts;
    MaterialPtr grass, paint, poleRed, brick, hay, flag, wood;
};

// Bakes the fences, bales and flags into one mesh per material, so a single renderer draws all of
// a kind. The sizes here must match buildFenceColliders and navInput.
void fenceMeshes(StableAssets& a) {
    a.wings = std::make_shared<Mesh>();
    a.poles = std::make_shared<Mesh>();
    a.wall = std::make_shared<Mesh>();
    // One unit high, so the y scale applied below is the post's height itself.
    const Mesh post = Shapes::box({0.12f, 1.f, 0.12f});
    const Mesh pole = Shapes::cylinder(0.05f, 3.6f, 10);
    const Mesh block = Shapes::box({0.9f, 0.3f, 0.45f});
    // A quarter turn about z lays an upright cylinder along the fence's local x.
    const Quat lie = glm::angleAxis(0.5f * kPi, Vec3(0, 0, 1));
    for (const Fence& f : kFences) {
        Mat4 base = trs(f.at + Vec3(0.f, groundHeight(f.at.x, f.at.z), 0.f),
                        glm::angleAxis(f.yaw * kDeg2Rad, Vec3(0, 1, 0)));
        float wingHeight = f.height + 0.4f;
        for (float side : {-1.f, 1.f}) {
            // Two posts a side, centred on 2.2; with their thickness they span 1.84 to 2.56, which
            // the 0.75 wide wing collider covers.
            for (float out : {1.9f, 2.5f}) {
                Mat4 m = base * trs({side * out, 0.5f * wingHeight, 0.f});
                m = m * glm::scale(Mat4(1.f), Vec3(1.f, wingHeight, 1.f));
                a.wings->append(post, m);
            }
        }
        if (f.wall) {
            // Four blocks of 0.9 centred from -1.35 to 1.35 make a wall 3.6 wide, and three rows
            // of 0.3 make it 0.9 high whatever the fence's height says. The middle row is shifted
            // by 0.1 to break the joints.
            for (int row = 0; row < 3; ++row)
                for (int i = 0; i < 4; ++i)
                    a.wall->append(
                        block, base * trs({-1.35f + 0.9f * i + (row % 2) * 0.1f, 0.15f + 0.3f * row, 0.f}));
            continue;
        }
        // Spaces the poles down from the top without laying one on the ground: height 1.2 with 3
        // poles gives 1.2, 0.8 and 0.4. With no poles the loop doesn't run, so there is no
        // division by zero.
        for (int p = 0; p < f.poles; ++p)
            a.poles->append(pole, base * trs({0.f, f.height - p * f.height / f.poles, 0.f}, lie));
    }
    a.bales = std::make_shared<Mesh>();
    const Mesh bale = Shapes::cylinder(0.6f, 1.2f, 16);
    // Lifted by its radius of 0.6, a bale lying on its side just touches the ground.
    for (const Vec3& b : kBales)
        a.bales->append(bale, trs(b + Vec3(0.f, groundHeight(b.x, b.z) + 0.6f, 0.f),
                                  glm::angleAxis(0.5f * kPi, Vec3(1, 0, 0))));
    a.flags = std::make_shared<Mesh>();
    a.posts = std::make_shared<Mesh>();
    for (const Vec3& w : kLoop) {
        Vec3 at = w + Vec3(0.f, groundHeight(w.x, w.z), 0.f);
        a.posts->append(Shapes::cylinder(0.04f, 2.f, 8), trs(at + Vec3(0.f, 1.f, 0.f)));
        a.flags->append(Shapes::box({0.5f, 0.3f, 0.02f}), trs(at + Vec3(0.27f, 1.8f, 0.f)));
    }
}

// Needs groundTriangles filled beforehand. A fence goes in as one box across wings and poles
// alike, so it counts as an obstacle along its whole width and not as something to jump.
NavMeshInput navInput(const StableAssets& a) {
    NavMeshInput in;
    in.ground = a.groundTriangles;
    in.settings.agentRadius = 0.8f;
    in.settings.cellSize = 0.4f;
    for (const Fence& f : kFences) {
        float y = groundHeight(f.at.x, f.at.z);
        in.obstacles.push_back({f.at + Vec3(0.f, y + 0.8f, 0.f),
                                {2.7f, 0.8f, 0.4f},
                                glm::angleAxis(f.yaw * kDeg2Rad, Vec3(0, 1, 0))});
    }
    for (const Vec3& b : kBales)
        in.obstacles.push_back({b + Vec3(0.f, 0.6f, 0.f), {0.7f, 0.6f, 0.7f}, Quat(1, 0, 0, 0)});
    return in;
}

void materials(StableAssets& a) {
    auto tex = [](int size) { return Graphics::textureSize(size); };
    a.grass = Material::make(hexColour(0x79a24a), Textures::grass(tex(512)));
    a.paint = Material::make(hexColour(0xf4f1ea));
    // Red and white come from the bands texture, so the material's own colour stays white.
    a.poleRed =
        Material::make(Vec4(1.f), Textures::bands(hexColour(0xc8322b), hexColour(0xf6f3ee), 6, tex(256)));
    a.poleRed->specular = 0.25f;
    a.brick = Material::make(hexColour(0xb0553a));
    a.hay = Material::make(hexColour(0xd9b55a), Textures::hair(hexColour(0xd9b55a), tex(64)));
    a.flag = Material::make(hexColour(0xf2c230));
    a.flag->emission = 0.3f;
    a.wood = Material::make(hexColour(0x8a6240), Textures::wood(Vec4(1.f), tex(128)));
}

// Leaves the new entity's transform alone, which is right because the meshes given to it are
// already in scene coordinates.
Entity* place(const std::string& name, const MeshPtr& mesh, const MaterialPtr& mat, Entity* parent = nullptr,
              bool shadows = true) {
    Entity* e = Entity::create(name, parent);
    auto* r = e->addComponent<MeshRenderer>();
    r->set(mesh, mat);
    r->castShadows = shadows;
    return e;
}

// Position and rotation are in scene space, not relative to the parent: callers add the parent's
// position and turn themselves.
Entity* staticBox(const std::string& name, Entity* parent, const Vec3& at, const Quat& q, const Vec3& size) {
    Entity* e = Entity::create(name, parent);
    e->transform().setPosition(at);
    e->transform().setRotation(q);
    e->addComponent<BoxCollider>()->size = size;
    return e;
}

// Gives physics the counterpart of fenceMeshes. Only the wings and the top pole or wall get boxes;
// the lower poles are just drawn.
void buildFenceColliders(Entity* parent) {
    for (size_t i = 0; i < std::size(kFences); ++i) {
        const Fence& f = kFences[i];
        Quat q = glm::angleAxis(f.yaw * kDeg2Rad, Vec3(0, 1, 0));
        Vec3 base = f.at + Vec3(0.f, groundHeight(f.at.x, f.at.z), 0.f);
        Entity* fence = Entity::create("Fence" + std::to_string(i + 1), parent);
        fence->transform().setPosition(base);
        fence->transform().setRotation(q);
        for (float side : {-1.f, 1.f})
            staticBox("Wing", fence, base + q * Vec3(side * 2.2f, 0.5f * (f.height + 0.4f), 0.f), q,
                      {0.75f, f.height + 0.4f, 0.15f});
        // The top pole, or the whole wall: what a horse must clear.
        if (f.wall)
            staticBox("Wall", fence, base + Vec3(0.f, 0.45f, 0.f), q, {3.6f, 0.9f, 0.45f});
        else
            staticBox("TopPole", fence, base + Vec3(0.f, f.height, 0.f), q, {3.6f, 0.1f, 0.1f});
    }
}

// Makes the waypoints in table order, then links them in a second pass, because a waypoint can
// only point at a neighbour that exists. The modulo closes the ring: with 8 points, number 7 leads
// back to 0.
std::vector<MWayPoint*> buildLoop(Entity* parent) {
    std::vector<MWayPoint*> loop;
    for (size_t i = 0; i < std::size(kLoop); ++i) {
        Entity* e = Entity::create("WayPoint" + std::to_string(i), parent);
        e->transform().setPosition(kLoop[i] + Vec3(0.f, groundHeight(kLoop[i].x, kLoop[i].z), 0.f));
        auto* trigger = e->addComponent<BoxCollider>();
        trigger->isTrigger = true;
        trigger->size = {6.f, 3.f, 6.f};
        // Half the trigger's height, so the box stands on the ground instead of being sunk halfway
        // into it.
        trigger->center = {0.f, 1.5f, 0.f};
        auto* w = e->addComponent<MWayPoint>();
        w->stoppingDistance = 4.f;
        loop.push_back(w);
    }
    for (size_t i = 0; i < loop.size(); ++i)
        loop[i]->nextWayPoints = {&loop[(i + 1) % loop.size()]->entity()};
    return loop;
}

// Sets a horse on the terrain, adds its locomotion, then one source of control, either the
// computer rider or player input, and last the visible horse and rider. The y of the given
// position is a height above the ground.
Entity* makeHorse(const std::string& name, const Vec3& at, float yaw, const HorseLook& look, int speedIndex,
                  bool computer) {
    Entity* horse = Entity::create(name);
    horse->transform().setPosition(at + Vec3(0.f, groundHeight(at.x, at.z), 0.f));
    horse->transform().setEuler({0.f, yaw, 0.f});
    HorseFactory::addLocomotion(*horse, {look.withersHeight, 500.f, speedIndex});
    if (computer)
        HorseFactory::addComputerRider(*horse);
    else
        horse->addComponent<MAnimalInput>();
    HorseModel::addTo(*horse, look);
    HorseModel::makeRider(name + "Rider", look, horse);
    return horse;
}

} // namespace

std::any prepareStable(LoadProgress& progress) {
    auto a = std::make_shared<StableAssets>();
    materials(*a);
    progress.report(0.3f);
    // Both counts are multiples of 13, the chunk figure used below, so the grid divides evenly (52
    // / 13 = 4, 78 / 13 = 6). Keep that when changing the detail; over a field of 260 the cells
    // are 5 or about 3.3 wide.
    const int cells = Graphics::quality() == 0 ? 52 : 78;
    a->terrain = Terrain::fromFunction(kFieldSize, kFieldSize, cells, cells, groundHeight);
    for (Mesh& m : a->terrain.chunks(13, 4.f)) a->chunks.push_back(std::make_shared<Mesh>(std::move(m)));
    // Drawing uses the chunks, while physics and navigation take the undivided mesh. Its triangles
    // must be copied before navInput reads them.
    Mesh whole = a->terrain.mesh();
    for (const MeshVertex& v : whole.vertices) a->groundTriangles.vertices.push_back(v.position);
    a->groundTriangles.indices = whole.indices;
    fenceMeshes(*a);
    progress.report(0.6f);
    a->nav = NavMeshBuilder::build(navInput(*a));
    progress.report(1.f);
    // The any holds the shared pointer, not the record: std::any needs a copyable value, and
    // copying the pointer is cheap.
    return a;
}

void buildStable(Scene&, std::any& assets) {
    StableAssets* prepared = preparedAssets<StableAssets>(assets, prepareStable);
    if (!prepared) {
        Log::error("Stable: its assets could not be prepared");
        return;
    }
    StableAssets& a = *prepared;

    Daylight d;
    d.fogEnd = 380.f;
    d.sunEuler = {45.f, -40.f, 0.f};
    applyDaylight(d);

    Entity* ground = Entity::create("Ground");
    // The ground chunks are drawn without casting shadows.
    for (size_t i = 0; i < a.chunks.size(); ++i)
        place("Chunk" + std::to_string(i), a.chunks[i], a.grass, ground, false);
    ground->addComponent<MeshCollider>()->setMesh(a.groundTriangles);
    auto* nav = ground->addComponent<NavSurface>();
    // May be null. That is reported but doesn't stop the scene, since the player's horse can still
    // be ridden.
    nav->mesh = a.nav;
    if (!a.nav)
        Log::error("Stable: no navigation mesh; the computer horses will ride straight at their targets");

    Entity* fences = Entity::create("Fences");
    place("Wings", a.wings, a.paint, fences);
    place("Poles", a.poles, a.poleRed, fences);
    place("Wall", a.wall, a.brick, fences);
    place("Bales", a.bales, a.hay, fences);
    buildFenceColliders(fences);
    for (const Vec3& b : kBales)
        staticBox("Bale", fences, b + Vec3(0.f, groundHeight(b.x, b.z) + 0.6f, 0.f), Quat(1, 0, 0, 0),
                  {1.2f, 1.2f, 1.2f});

    Entity* track = Entity::create("WayPoints");
    place("Posts", a.posts, a.wood, track);
    place("Flags", a.flags, a.flag, track);
    std::vector<MWayPoint*> loop = buildLoop(track);

    Entity* player =
        makeHorse("Horse", {0.f, 0.f, -24.f}, 0.f, {"bay", {0.12f, 0.3f, 0.72f}, 1.6f, true}, 1, false);
    // Starts 3 to the side of point 7 and heads for point 0, the next one round. The other
    // computer horse starts beside point 6 and heads for point 7, so it follows behind.
    Entity* grey = makeHorse("Jason", kLoop[7] + Vec3(-3.f, 0.f, 0.f), 110.f,
                             {"grey", {0.75f, 0.15f, 0.15f}, 1.6f, true}, 3, true);
    Entity* chestnut = makeHorse("Stefen", kLoop[6] + Vec3(3.f, 0.f, 4.f), 160.f,
                                 {"chestnut", {0.1f, 0.55f, 0.25f}, 1.6f, true}, 2, true);
    // Relies on the computer rider having brought an MAnimalAIControl; the result is used without
    // a null test.
    grey->getComponent<MAnimalAIControl>()->target = &loop[0]->entity();
    chestnut->getComponent<MAnimalAIControl>()->target = &loop[7]->entity();

    // The follow places it on its first step.
    Entity* cam = firstCamera({0.f, 3.f, -31.f}, {0.f, 1.f, -24.f}, 600.f);
    cam->addComponent<AudioListener>(); // the hooves are heard from where the camera is
    auto* follow = cam->addComponent<FollowCamera>();
    follow->target = player;

    // An empty variable counts as unset. Other text is passed on as the mode without being checked
    // here.
    if (const char* demo = std::getenv("GALLOP_STABLE_DEMO"); demo && *demo) {
        auto* d = player->addComponent<StableDemo>();
        d->mode = demo;
        d->fence = fences->find("Fence1");
        d->camera = cam;
        Log::info("Stable: the horse rides itself (", demo, ")");
    }
}

} // namespace gallop::content
