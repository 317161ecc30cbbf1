#include "content/builders/TrackBuilder.h"

#include <algorithm>
#include <cmath>

#include "content/builders/ArenaBuilder.h"
#include "content/builders/FenceBuilder.h"
#include "content/builders/PlayLook.h"
#include "content/builders/Props.h"
#include "content/prefabs/StartGateTow.h"
#include "engine/anim/Animator.h"
#include "engine/anim/Clip.h"
#include "engine/nav/NavMeshBuilder.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/render/Shapes.h"
#include "game/riding/RaceWayPoint.h"

namespace gallop::content {

namespace {

// Sections: helpers; going and rails; gates and the finish arch; the starting gate, drawn and
// solid; obstacles; navigation; entities.

uint32_t rgb(float r, float g, float b) {
    return packRgba(Vec4(r, g, b, 1.f));
}

constexpr float kRailGap = 0.2f; // the rails stand just off the going's edges
constexpr float kHedgeWidth = 3.6f, kHedgeHeight = 0.8f, kHedgeDepth = 0.9f;

// How far out from the centre line an extra obstacle stands: on the outer half, clear of the
// racing line, with a horse's width left between it and the rail.
float hedgeSide(const TrackPlan& p) {
    return p.width * 0.5f - kHedgeWidth * 0.5f - 1.f;
}

int samples(const TrackPlan& p, float spacing) {
    return std::max(24, int(std::round(p.lapLength() / spacing)));
}

// A box from A to B (on the ground), lifted by Y, THICK across and TALL.
void beam(Mesh& m, Vec3 a, Vec3 b, float y, float thick, float tall, uint32_t tint = 0xffffffffu,
          float overlap = 0.f) {
    const Vec3 d = b - a;
    const float len = glm::length(d);
    if (len < 1e-4f) return;
    const Quat along = glm::angleAxis(std::atan2(d.x, d.z), Vec3(0, 1, 0));
    m.append(Shapes::box({thick, tall, len + overlap}), Props::trs((a + b) * 0.5f + Vec3(0, y, 0), along),
             tint);
}

// ---- going and rails ----

Mesh going(const TrackPlan& p) {
    Mesh m;
    const int n = samples(p, 2.f);
    const float step = p.lapLength() / float(n);
    for (int i = 0; i <= n; ++i)
        for (float side : {-p.width * 0.5f, p.width * 0.5f}) {
            const Vec3 at = p.beside(step * float(i), side);
            m.vertices.push_back({at, Vec3(0, 1, 0), Vec2(at.x, at.z) / 3.f, 0xffffffffu});
        }
    for (uint32_t i = 0; i < uint32_t(n); ++i) {
        const uint32_t a = 2 * i, b = a + 1, c = a + 2, d = a + 3;
        for (std::array<uint32_t, 3> t :
             {std::array<uint32_t, 3>{a, b, c}, std::array<uint32_t, 3>{b, d, c}}) {
            const Vec3 u = m.vertices[t[1]].position - m.vertices[t[0]].position;
            const Vec3 v = m.vertices[t[2]].position - m.vertices[t[0]].position;
            if (glm::cross(u, v).y < 0.f) std::swap(t[1], t[2]);
            m.indices.insert(m.indices.end(), t.begin(), t.end());
        }
    }
    m.recalculateBounds();
    return m;
}

void rails(TrackShapes& s, const TrackPlan& p) {
    Mesh drawn, walls;
    const Mesh post = Shapes::box({0.14f, 1.2f, 0.14f});
    const int n = samples(p, 2.5f);
    const float step = p.lapLength() / float(n);
    for (float side : {-(p.width * 0.5f + kRailGap), p.width * 0.5f + kRailGap}) {
        for (int i = 0; i < n; ++i) {
            const Vec3 a = p.beside(step * float(i), side), b = p.beside(step * float(i + 1), side);
            drawn.append(post, Props::trs(a + Vec3(0, 0.6f, 0)));
            for (float y : {0.55f, 1.1f}) beam(drawn, a, b, y, 0.06f, 0.12f, 0xffffffffu, 0.05f);
            // What keeps a horse on the going: a wall the rail's height, overlapping at the joints.
            beam(walls, a, b, 0.65f, 0.2f, 1.3f, 0xffffffffu, 0.3f);
        }
    }
    s.rails = Props::share(std::move(drawn));
    s.railWalls = std::make_shared<const TriangleMesh>(Props::triangles(walls));
}

// ---- gates and the finish arch ----

void gateFlags(TrackShapes& s, const TrackPlan& p) {
    Mesh m;
    const Mesh pole = Shapes::cylinder(0.05f, 2.4f, 8);
    const Mesh flag = Shapes::box({0.02f, 0.4f, 0.6f});
    for (int i = 0; i < TrackPlan::kWaypoints; ++i) {
        const TrackPoint w = p.waypoint(i);
        for (int sgn = -1; sgn <= 1; sgn += 2) {
            const Vec3 at = w.position + w.outward() * (float(sgn) * (p.width * 0.5f + 0.8f));
            m.append(pole, Props::trs(at + Vec3(0, 1.2f, 0)), rgb(0.95f, 0.95f, 0.95f));
            // Red on the infield side, white outside, the way a course is flagged.
            m.append(flag, Props::trs(at + Vec3(0, 2.15f, 0) - w.ahead() * 0.32f, Props::yaw(w.heading)),
                     sgn < 0 ? rgb(0.85f, 0.12f, 0.12f) : rgb(0.97f, 0.97f, 0.97f));
        }
    }
    s.gateFlags = Props::share(std::move(m));
    Mesh line;
    const TrackPoint start = p.at(0.f);
    line.append(Shapes::box({p.width, 0.02f, 0.3f}),
                Props::trs(start.position + Vec3(0, 0.03f, 0), Props::yaw(start.heading)));
    s.startLine = Props::share(std::move(line));
}

Mesh finishArch(const TrackPlan& p) {
    Mesh m;
    const float half = p.width * 0.5f - 0.35f;
    for (int sgn = -1; sgn <= 1; sgn += 2)
        m.append(Shapes::cylinder(0.1f, 4.7f, 10), Props::trs({float(sgn) * half, 2.35f, 0.f}),
                 rgb(0.95f, 0.95f, 0.95f));
    constexpr float kSquare = 0.4f;
    const int columns = int(2.f * half / kSquare);
    const float left = -kSquare * float(columns) * 0.5f;
    for (int row = 0; row < 2; ++row)
        for (int c = 0; c < columns; ++c) {
            const bool dark = (row + c) % 2 == 0;
            m.append(Shapes::box({kSquare, kSquare, 0.06f}),
                     Props::trs({left + kSquare * (float(c) + 0.5f), 3.9f + kSquare * float(row), 0.f}),
                     dark ? rgb(0.08f, 0.08f, 0.08f) : rgb(0.97f, 0.97f, 0.97f));
        }
    return m;
}

// ---- the starting gate ----

// In the gate's frame: X across (to the right of the riders), Z the way out, doors at +Z.
Mesh gateFrame() {
    Mesh m;
    const uint32_t green = rgb(0.16f, 0.45f, 0.26f), white = rgb(0.95f, 0.95f, 0.95f);
    const float w = TrackBuilder::kStallWidth, d = TrackBuilder::kStallDepth;
    const float half = w * float(TrackBuilder::kStalls) * 0.5f;
    for (int i = 0; i <= TrackBuilder::kStalls; ++i) {
        const float x = -half + w * float(i);
        for (float z : {-d * 0.5f, d * 0.5f})
            m.append(Shapes::box({0.16f, 2.9f, 0.16f}), Props::trs({x, 1.45f, z}), green);
        m.append(Shapes::box({0.08f, 1.5f, d}), Props::trs({x, 1.25f, 0.f}), white);
    }
    for (float z : {-d * 0.5f, d * 0.5f})
        m.append(Shapes::box({2.f * half + 0.3f, 0.35f, 0.22f}), Props::trs({0.f, 2.75f, z}), green);
    m.append(Shapes::box({2.f * half + 0.5f, 0.5f, d + 0.4f}), Props::trs({0.f, 3.15f, 0.f}), green);
    // A white band with a dark number panel over each stall.
    m.append(Shapes::box({2.f * half + 0.52f, 0.14f, d + 0.42f}), Props::trs({0.f, 3.05f, 0.f}), white);
    return m;
}

Mesh doorLeaf() {
    Mesh m;
    const float len = TrackBuilder::kStallWidth * 0.5f - 0.1f;
    const uint32_t red = rgb(0.8f, 0.15f, 0.12f), white = rgb(0.95f, 0.95f, 0.95f);
    for (float y : {0.45f, 1.85f})
        m.append(Shapes::box({len, 0.1f, 0.06f}), Props::trs({len * 0.5f, y, 0.f}), red);
    for (float x : {0.05f, len - 0.05f})
        m.append(Shapes::box({0.1f, 1.5f, 0.06f}), Props::trs({x, 1.15f, 0.f}), red);
    m.append(Shapes::box({len - 0.15f, 1.3f, 0.03f}), Props::trs({len * 0.5f, 1.15f, 0.f}), white);
    return m;
}

// Both leaves of a stall swing out to the front in under a second, the way a gate's springs
// throw them, and stay open.
std::shared_ptr<const Clip> doorsOpen() {
    auto c = std::make_shared<Clip>("Open", WrapMode::Clamp);
    c->euler("Left", 0.f, {0.f, 0.f, 0.f})
        .euler("Left", 0.25f, {0.f, -60.f, 0.f})
        .euler("Left", 0.8f, {0.f, -105.f, 0.f});
    c->euler("Right", 0.f, {0.f, 0.f, 0.f})
        .euler("Right", 0.25f, {0.f, 60.f, 0.f})
        .euler("Right", 0.8f, {0.f, 105.f, 0.f});
    return c;
}

// What a horse meets in the gate: the partitions between the stalls and the outer sides, full
// height and depth, and the roof with its beams. The back is left open, as the horses go in there.
constexpr float kGateHalfWidth = TrackBuilder::kStallWidth * float(TrackBuilder::kStalls) * 0.5f + 0.25f;

void solidGate(Entity& gate) {
    const float w = TrackBuilder::kStallWidth, d = TrackBuilder::kStallDepth;
    const float half = w * float(TrackBuilder::kStalls) * 0.5f;
    for (int i = 0; i <= TrackBuilder::kStalls; ++i) {
        auto* side = gate.addComponent<BoxCollider>();
        side->size = {0.16f, 2.9f, d + 0.16f};
        side->center = {-half + w * float(i), 1.45f, 0.f};
    }
    auto* roof = gate.addComponent<BoxCollider>();
    roof->size = {2.f * half + 0.5f, 0.85f, d + 0.4f};
    roof->center = {0.f, 2.575f + 0.425f, 0.f};
}

// A door leaf in its own frame: from the hinge along +X.
void solidLeaf(Entity& leaf) {
    const float len = TrackBuilder::kStallWidth * 0.5f - 0.1f;
    // A little longer than drawn, so the shut leaves overlap in the middle instead of leaving a slot.
    auto* c = leaf.addComponent<BoxCollider>();
    c->size = {len + 0.1f, 1.5f, 0.08f};
    c->center = {(len + 0.1f) * 0.5f, 1.15f, 0.f};
}

// ---- navigation ----

Quat yawOf(float degrees) {
    return glm::angleAxis(degrees * kDeg2Rad, Vec3(0, 1, 0));
}

std::shared_ptr<NavMesh> navigation(const TrackPlan& p, const Mesh& going) {
    NavMeshInput in;
    in.ground = Props::triangles(going);
    in.settings.agentRadius = 0.8f;
    in.settings.cellSize = 0.4f;
    for (float at : p.hurdles) {
        const float d = at * p.lapLength();
        const TrackPoint h = p.at(d);
        in.obstacles.push_back({p.beside(d, hedgeSide(p)) + Vec3(0.f, kHedgeHeight * 0.5f, 0.f),
                                {kHedgeWidth * 0.5f, kHedgeHeight * 0.5f, kHedgeDepth * 0.5f},
                                yawOf(h.heading)});
    }
    return NavMeshBuilder::build(in);
}

} // namespace

TrackPoint TrackBuilder::stall(const TrackPlan& plan, int i) {
    TrackPoint p = plan.at(-kGateBehindStart);
    // Stall 0 is on the riders' left, by the outer rail; the infield is on their right.
    p.position -= p.outward() * (float(i - 1) * kStallWidth);
    return p;
}

TrackShapes TrackBuilder::plan(const TrackPlan& p) {
    TrackShapes s;
    Mesh ground = going(p);
    s.nav = navigation(p, ground);
    s.going = Props::share(std::move(ground));
    rails(s, p);
    gateFlags(s, p);
    s.finishArch = Props::share(finishArch(p));
    s.gateFrame = Props::share(gateFrame());
    s.doorLeaf = Props::share(doorLeaf());
    Mesh hedge, base;
    hedge.append(Shapes::box({kHedgeWidth, kHedgeHeight - 0.2f, kHedgeDepth}),
                 Props::trs({0.f, 0.2f + (kHedgeHeight - 0.2f) * 0.5f, 0.f}));
    base.append(Shapes::box({kHedgeWidth + 0.2f, 0.2f, kHedgeDepth + 0.1f}), Props::trs({0.f, 0.1f, 0.f}));
    for (int sgn = -1; sgn <= 1; sgn += 2)
        base.append(
            Shapes::box({0.12f, kHedgeHeight + 0.35f, 0.12f}),
            Props::trs({float(sgn) * (kHedgeWidth * 0.5f + 0.1f), (kHedgeHeight + 0.35f) * 0.5f, 0.f}));
    s.hedge = Props::share(std::move(hedge));
    s.hedgeBase = Props::share(std::move(base));
    s.doorsOpen = doorsOpen();
    return s;
}

TrackObjects TrackBuilder::build(const TrackPlan& p, const TrackShapes& s, const PlayLook& look,
                                 Entity* raceDressing) {
    TrackObjects out;
    Entity* track = Entity::create("RaceTrack");
    Props::place("Going", track, s.going, look.sand, false)->transform().setLocalPosition({0.f, 0.015f, 0.f});
    Entity* rails = Props::place("Rails", track, s.rails, look.paint);
    rails->setLayer(ArenaBuilder::kBoundsLayer);
    rails->addComponent<MeshCollider>()->mesh = s.railWalls;
    Props::place("GateFlags", track, s.gateFlags, look.cloth);
    out.startLine = Props::place("StartLine", raceDressing, s.startLine, look.paint, false);

    // The gates in riding order; each faces the way it is ridden, spanning the going.
    Entity* root = Entity::create("Waypoints");
    out.waypoints = root;
    for (int i = 0; i < TrackPlan::kWaypoints; ++i) {
        const TrackPoint w = p.waypoint(i);
        Entity* e = Entity::create("Waypoint" + std::to_string(i), root);
        e->transform().setPosition(w.position);
        e->transform().setEuler({0.f, w.heading, 0.f});
        Entity* finish = Props::place("Finish", e, s.finishArch, look.paint);
        finish->setActive(false);
        auto* box = e->addComponent<BoxCollider>();
        box->isTrigger = true;
        box->size = {p.width, 3.f, 2.5f};
        box->center = {0.f, 1.5f, 0.f};
        auto* gate = e->addComponent<game::RaceWayPoint>();
        gate->StartingPoint = i == 0;
        gate->lastPoint = i == TrackPlan::kWaypoints - 1;
        gate->stoppingDistance = kArrival;
        out.gates.push_back(gate);
    }
    for (size_t i = 0; i < out.gates.size(); ++i)
        out.gates[i]->nextWayPoints = {&out.gates[(i + 1) % out.gates.size()]->entity()};

    // The starting gate, behind the line; its doors wait for the ride start to animate them.
    const TrackPoint middle = stall(p, 1);
    Entity* gate = Entity::create("StartGate");
    gate->transform().setPosition(middle.position);
    gate->transform().setEuler({0.f, middle.heading, 0.f});
    Props::place("Frame", gate, s.gateFrame, look.paint);
    solidGate(*gate);
    const float hinge = kStallWidth * 0.5f - 0.05f;
    for (int i = 0; i < kStalls; ++i) {
        Entity* door = Entity::create("Doors" + std::to_string(i), gate);
        door->transform().setLocalPosition({kStallWidth * float(i - 1), 0.f, kStallDepth * 0.5f + 0.1f});
        Entity* left = Entity::create("Left", door);
        left->transform().setLocalPosition({-hinge, 0.f, 0.f});
        solidLeaf(*Props::place("Leaf", left, s.doorLeaf, look.paint));
        Entity* right = Entity::create("Right", door);
        right->transform().setLocalPosition({hinge, 0.f, 0.f});
        Entity* leaf = Props::place("Leaf", right, s.doorLeaf, look.paint);
        leaf->transform().setLocalEuler({0.f, 180.f, 0.f});
        solidLeaf(*leaf);
        auto* anim = door->addComponent<Animator>();
        anim->addState("Open", s.doorsOpen, 1.f, false);
        anim->defaultState = "Open";
        anim->setEnabled(false);
        out.doors.emplace_back(door);
    }
    auto* tow = gate->addComponent<StartGateTow>();
    // Onto the infield, with the gate's width and a little more between it and the inner rail.
    tow->parkedAt = middle.position - middle.outward() * (p.width * 0.5f + kRailGap + kGateHalfWidth + 2.5f);
    // The open doors reach out in front.
    tow->halfExtent = {kGateHalfWidth, 1.7f, 2.5f};
    tow->middle = {0.f, 1.7f, 0.6f};

    // The extra obstacles: a brush hedge on a painted board, jumped like a fence.
    Entity* hurdles = Entity::create("Hudles");
    for (size_t i = 0; i < p.hurdles.size(); ++i) {
        const float d = p.hurdles[i] * p.lapLength();
        Entity* h = Entity::create("Hedge" + std::to_string(i), hurdles);
        h->transform().setPosition(p.beside(d, hedgeSide(p)));
        h->transform().setEuler({0.f, p.at(d).heading, 0.f});
        h->setLayer(FenceBuilder::kFenceLayer);
        Props::place("Brush", h, s.hedge, look.leaves);
        Props::place("Board", h, s.hedgeBase, look.paint);
        auto* c = h->addComponent<BoxCollider>();
        c->size = {kHedgeWidth, kHedgeHeight, kHedgeDepth};
        c->center = {0.f, kHedgeHeight * 0.5f, 0.f};
        h->setActive(false);
        out.hurdles.emplace_back(h);
    }
    return out;
}

} // namespace gallop::content
