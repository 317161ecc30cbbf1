/*
 * Builds the riding arena in two steps: plan() makes the meshes from an ArenaPlan, and build()
 * turns them into entities and adds the box colliders. The ring is centred on the origin, with the
 * entrance in the -x side and the grandstand beyond the +z side. build() works out the rail and
 * stand sizes again from the plan, so it must be given the same ArenaPlan that made the shapes.
 * One random generator, seeded from the plan, runs through the audience, the flags and the trees
 * in that order.
 */
#include "content/builders/ArenaBuilder.h"

#include <algorithm>
#include <cmath>
#include <random>

#include "content/builders/PlayLook.h"
#include "content/builders/Props.h"
#include "content/records/ArenaPlan.h"
#include "engine/core/Entity.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Shapes.h"
#include "engine/render/Terrain.h"

namespace gallop::content {

namespace {

// Sections: ground; rail; grandstand and audience; flags; trees; chapter props; entities.

uint32_t rgb(float r, float g, float b) {
    return packRgba(Vec4(r, g, b, 1.f));
}

// Eases from 0 at e0 to 1 at e1, level at both ends and clamped outside them. Between 70 and 170,
// x = 95 gives t = 0.25 and a result of about 0.16.
float smooth01(float e0, float e1, float x) {
    const float t = std::clamp((x - e0) / (e1 - e0), 0.f, 1.f);
    return t * t * (3.f - 2.f * t);
}

// Flat well past the ring and the grandstand, rising into soft hills towards the horizon.
float hillHeight(float x, float z) {
    // Weighting z makes the flat area an ellipse: the ground starts to rise 70 units out along x,
    // but about 59 along z.
    const float r = std::sqrt(x * x + z * z * 1.4f);
    const float rise = smooth01(70.f, 170.f, r);
    // The waves alone swing between -2 and 14. The negative part is cut off below, so no hollow
    // dips under the level of the arena.
    const float rolling = 5.f * std::sin(x * 0.021f + 0.7f) * std::cos(z * 0.017f + 1.9f) +
                          3.f * std::sin(x * 0.047f - z * 0.031f) + 6.f;
    return rise * std::max(rolling, 0.f) + rise * rise * 12.f;
}

// The rail stands this far outside the sand. Both the mesh and its colliders use it, so they stay
// in line.
constexpr float kRailOffset = 0.4f;
constexpr float kEntrance = 6.f; // width of the gap in the west rail

void rail(ArenaShapes& s, const ArenaPlan& a) {
    Mesh m;
    const float hw = a.ring.x * 0.5f + kRailOffset, hd = a.ring.y * 0.5f + kRailOffset;
    const Mesh post = Shapes::box({0.14f, 1.2f, 0.14f});
    auto side = [&](Vec3 from, Vec3 to, bool entrance) {
        const float len = glm::length(to - from);
        const Vec3 dir = (to - from) / len;
        // Rounding down stretches the spacing a little so that posts land on both ends: a side of
        // 60.8 gets 24 gaps of about 2.53.
        const int n = int(len / 2.5f);
        for (int i = 0; i <= n; ++i) {
            const Vec3 p = glm::mix(from, to, float(i) / float(n));
            // The test looks at z alone, which works because the side with the entrance runs along
            // z. Posts nearer than 2.8 to the middle are left out.
            if (entrance && std::abs(p.z) < kEntrance * 0.5f - 0.2f) continue;
            m.append(post, Props::trs(p + Vec3(0, 0.6f, 0)));
        }
        // The bars are modelled along x; this turn about the upright axis points them along the
        // side.
        const Quat along = glm::angleAxis(std::atan2(-dir.z, dir.x), Vec3(0, 1, 0));
        for (float y : {0.55f, 1.1f}) {
            if (!entrance) {
                m.append(Shapes::box({len, 0.12f, 0.06f}),
                         Props::trs((from + to) * 0.5f + Vec3(0, y, 0), along));
                continue;
            }
            // Two bars share what the gap leaves. On a side of 40.8 each is 17.4 long and centred
            // 11.7 from the middle, so it runs from 3 out to the corner at 20.4.
            const float part = (len - kEntrance) * 0.5f;
            for (int sgn = -1; sgn <= 1; sgn += 2)
                m.append(Shapes::box({part, 0.12f, 0.06f}),
                         Props::trs((from + to) * 0.5f + dir * (float(sgn) * (kEntrance + part) * 0.5f) +
                                        Vec3(0, y, 0),
                                    along));
        }
    };
    // Each side starts where the last one ended. The fourth, at -hw, is the one with the gap, and
    // build() leaves its collider open at the same place.
    side({-hw, 0, -hd}, {hw, 0, -hd}, false);
    side({hw, 0, -hd}, {hw, 0, hd}, false);
    side({hw, 0, hd}, {-hw, 0, hd}, false);
    side({-hw, 0, hd}, {-hw, 0, -hd}, true);
    s.rail = Props::share(std::move(m));
}

// Where the first row begins, 4 units beyond the sand. The meshes and the camera block in build()
// both start from here.
float standFront(const ArenaPlan& a) {
    return a.ring.y * 0.5f + 4.f;
}

constexpr float kStandStep = 0.9f, kStandRise = 0.45f; // each row's depth and climb
constexpr float kStandWallAboveTop = 3.2f;

// Measured from the ground: six rows give 0.6 + 0.45 * 5 + 3.2 = 6.05. build() uses it too, so the
// collider follows the drawn wall.
float standWallHeight(const ArenaPlan& a) {
    return 0.6f + kStandRise * float(a.standRows - 1) + kStandWallAboveTop;
}

void grandstand(ArenaShapes& s, const ArenaPlan& a, std::mt19937& rng) {
    Mesh frame, seats, roof, people;
    const float L = a.standLength, z0 = standFront(a), step = kStandStep, rise = kStandRise;
    const int rows = a.standRows;
    const float top = 0.6f + rise * float(rows - 1);
    const uint32_t concrete = rgb(0.82f, 0.8f, 0.76f), trim = rgb(0.2f, 0.32f, 0.55f);
    // Each row is a solid block from the ground up, not a thin step, so there is no open space
    // under the seats. The third row is 1.5 high and centred at 0.75.
    for (int i = 0; i < rows; ++i) {
        const float h = 0.6f + rise * float(i);
        frame.append(Shapes::box({L, h, step}), Props::trs({0.f, h * 0.5f, z0 + step * (float(i) + 0.5f)}),
                     concrete);
        const uint32_t paint = i % 2 ? rgb(0.85f, 0.2f, 0.2f) : rgb(0.95f, 0.95f, 0.95f);
        seats.append(Shapes::box({L - 0.6f, 0.1f, 0.38f}),
                     Props::trs({0.f, h + 0.32f, z0 + step * float(i) + 0.55f}), paint);
        seats.append(Shapes::box({L - 0.6f, 0.3f, 0.06f}),
                     Props::trs({0.f, h + 0.5f, z0 + step * float(i) + 0.78f}), paint);
        for (float x = -L * 0.5f + 0.5f; x < L * 0.5f - 0.4f; x += 0.62f)
            for (int legSide = -1; legSide <= 1; legSide += 2)
                if (int(x * 10.f) % 31 == 0)
                    seats.append(
                        Shapes::box({0.05f, 0.3f, 0.3f}),
                        Props::trs({x + float(legSide) * 0.2f, h + 0.15f, z0 + step * float(i) + 0.55f}),
                        concrete);
    }
    // The rear edge of the last row; the back wall stands just behind it and the side walls run up
    // to it.
    const float back = z0 + step * float(rows);
    const float wallHeight = standWallHeight(a);
    frame.append(Shapes::box({L + 0.6f, wallHeight, 0.3f}),
                 Props::trs({0.f, wallHeight * 0.5f, back + 0.15f}), concrete);
    for (int sgn = -1; sgn <= 1; sgn += 2)
        frame.append(Shapes::box({0.3f, wallHeight, back - z0 + 0.3f}),
                     Props::trs({float(sgn) * (L * 0.5f + 0.15f), wallHeight * 0.5f, (z0 + back) * 0.5f}),
                     concrete);
    // A painted fascia along the front, and posts carrying the roof.
    frame.append(Shapes::box({L + 0.6f, 0.5f, 0.1f}), Props::trs({0.f, 0.35f, z0 - 0.05f}), trim);
    const float frontRoof = top + 2.6f;
    // Seven posts, a sixth of the length apart. The extra 0.01 keeps the last one when the sum
    // lands slightly past the end.
    for (float x = -L * 0.5f; x <= L * 0.5f + 0.01f; x += L / 6.f)
        frame.append(Shapes::box({0.16f, frontRoof, 0.16f}), Props::trs({x, frontRoof * 0.5f, z0 - 0.3f}),
                     trim);
    const float depth = back - z0 + 1.0f;
    // The front edge is 0.6 lower than the wall, so the roof slopes down towards the ring.
    // Dividing the depth by the cosine below makes up for what the tilt takes off the slab's level
    // reach.
    const float tilt = std::atan2(wallHeight - frontRoof, depth);
    roof.append(Shapes::box({L + 1.2f, 0.14f, depth / std::cos(tilt)}),
                Props::trs({0.f, (frontRoof + wallHeight) * 0.5f + 0.07f, (z0 - 0.6f + back) * 0.5f},
                           glm::angleAxis(-tilt, Vec3(1, 0, 0))),
                rgb(0.2f, 0.45f, 0.3f));
    roof.append(Shapes::box({L + 1.3f, 0.35f, 0.16f}), Props::trs({0.f, frontRoof - 0.05f, z0 - 0.62f}),
                rgb(0.95f, 0.95f, 0.95f));

    // The audience: torsos and heads on the seats, most seats taken.
    std::uniform_real_distribution<float> u(0.f, 1.f);
    const Mesh torso = Shapes::box({0.38f, 0.5f, 0.24f});
    const Mesh head = Shapes::sphere(0.12f, 8, 6);
    const uint32_t shirts[] = {rgb(0.85f, 0.2f, 0.2f),  rgb(0.2f, 0.4f, 0.85f),   rgb(0.95f, 0.8f, 0.2f),
                               rgb(0.2f, 0.6f, 0.35f),  rgb(0.95f, 0.95f, 0.95f), rgb(0.55f, 0.3f, 0.65f),
                               rgb(0.95f, 0.5f, 0.15f), rgb(0.15f, 0.15f, 0.2f)};
    const uint32_t skins[] = {rgb(0.95f, 0.8f, 0.68f), rgb(0.78f, 0.58f, 0.42f), rgb(0.5f, 0.35f, 0.25f)};
    for (int i = 0; i < rows; ++i) {
        // The top face of the seat: its centre is 0.32 above the step and it is 0.1 thick.
        const float seat = 0.6f + rise * float(i) + 0.37f;
        for (float x = -L * 0.5f + 0.6f; x < L * 0.5f - 0.5f; x += 0.62f) {
            // A quarter of the seats stay empty. An empty seat uses one random draw and a taken
            // one four, so a change in this loop also shifts the flags and trees that are drawn
            // later.
            if (u(rng) < 0.25f) continue;
            const float jx = x + (u(rng) - 0.5f) * 0.12f, z = z0 + step * float(i) + 0.5f;
            // Scaling by 7.99 and, for the heads, 2.99 keeps the index inside the 8 shirts and 3
            // skins even if a draw rounds up to 1.
            people.append(torso, Props::trs({jx, seat + 0.25f, z}), shirts[size_t(u(rng) * 7.99f)]);
            people.append(head, Props::trs({jx, seat + 0.64f, z - 0.02f}), skins[size_t(u(rng) * 2.99f)]);
        }
    }
    s.standFrame = Props::share(std::move(frame));
    s.standSeats = Props::share(std::move(seats));
    s.roof = Props::share(std::move(roof));
    s.audience = Props::share(std::move(people));
}

void flags(ArenaShapes& s, const ArenaPlan& a, std::mt19937& rng) {
    Mesh poles, cloth;
    const uint32_t colours[] = {rgb(0.85f, 0.15f, 0.15f), rgb(0.15f, 0.35f, 0.8f), rgb(0.98f, 0.8f, 0.15f),
                                rgb(0.1f, 0.55f, 0.3f), rgb(0.98f, 0.98f, 0.98f)};
    const Mesh pole = Shapes::cylinder(0.05f, 6.f, 8, true);
    const Mesh flag = Shapes::box({1.1f, 0.7f, 0.02f});
    std::uniform_int_distribution<int> pick(0, 4);
    // Along the near (south) side and down the two ends, clear of the entrance.
    const float hw = a.ring.x * 0.5f + 2.5f, hd = a.ring.y * 0.5f + 2.5f;
    for (int i = 0; i < a.flags; ++i) {
        // Maps the flag's number to a place on the route: the first 15 percent go down the +x end,
        // the next 70 along -z, the rest up the -x end. With 20 flags that makes 3, 14 and 3.
        const float t = (float(i) + 0.5f) / float(std::max(a.flags, 1));
        Vec3 p;
        if (t < 0.15f)
            p = {hw, 0.f, glm::mix(hd, -hd, t / 0.15f)};
        else if (t < 0.85f)
            p = {glm::mix(hw, -hw, (t - 0.15f) / 0.7f), 0.f, -hd};
        else
            p = {-hw, 0.f, glm::mix(-hd, -hd * 0.4f, (t - 0.85f) / 0.15f)};
        poles.append(pole, Props::trs(p + Vec3(0, 3.f, 0)));
        // The sideways shift is just over half the cloth's width, so it hangs from the pole by one
        // edge, with its top 0.1 below the pole's.
        cloth.append(flag, Props::trs(p + Vec3(0.58f, 5.55f, 0)), colours[pick(rng)]);
    }
    // Poles and cloth stay separate meshes because build() gives them different materials.
    s.flagPoles = Props::share(std::move(poles));
    s.flags = Props::share(std::move(cloth));
}

void trees(ArenaShapes& s, const ArenaPlan& a, int quality, std::mt19937& rng) {
    Mesh trunks, crowns;
    std::uniform_real_distribution<float> u(0.f, 1.f);
    // Quality 0 uses fewer blobs and so fewer draws, which changes where later trees land. Levels
    // 1 and 2 draw alike, so the fuller wood begins with the same trees and adds more: 50 become
    // 80.
    const int segments = quality == 0 ? 6 : 9;
    const int blobs = quality == 0 ? 3 : 5;
    const Mesh blob = Shapes::sphere(1.f, quality == 0 ? 7 : 10, quality == 0 ? 5 : 7);
    const float clearX = a.ring.x * 0.5f + 8.f, clearZ = a.ring.y * 0.5f + 8.f;
    // The high setting plants a fuller wood around the arena.
    const int wanted = quality >= 2 ? a.trees * 8 / 5 : a.trees;
    int placed = 0;
    // Rejected spots count as tries too. The cap of 20 per tree ends the loop with fewer trees
    // when the ring leaves little room.
    for (int tries = 0; placed < wanted && tries < wanted * 20; ++tries) {
        const float ang = u(rng) * 2.f * kPi;
        const float r = 42.f + u(rng) * 70.f;
        // Places lie 42 to 112 units out along z, and 1.2 times as far along x.
        const Vec3 p(std::cos(ang) * r * 1.2f, 0.f, std::sin(ang) * r);
        if (std::abs(p.x) < clearX && std::abs(p.z) < clearZ + 10.f) continue; // the ring and the stand
        const float size = 0.8f + u(rng) * 0.7f;
        const float trunk = 2.6f * size;
        // The point itself stays at height 0, so the hill is added here and again for the crown.
        // Sinking the trunk by 0.1 hides its foot on a slope.
        trunks.append(Shapes::frustum(0.26f * size, 0.13f * size, trunk, segments, false),
                      Props::trs(p + Vec3(0, trunk * 0.5f + hillHeight(p.x, p.z) - 0.1f, 0)));
        const uint32_t tint = rgb(0.8f + 0.25f * u(rng), 0.85f + 0.2f * u(rng), 0.8f + 0.2f * u(rng));
        // The first blob is the biggest and sits over the trunk; the rest go around it, 2.4
        // radians apart plus some jitter, so they spread out and don't line up.
        for (int i = 0; i < blobs; ++i) {
            const float b = float(i) * 2.4f + u(rng);
            const float off = i == 0 ? 0.f : 0.9f * size;
            const Vec3 c = p + Vec3(std::cos(b) * off,
                                    hillHeight(p.x, p.z) + trunk + (i == 0 ? 1.3f : 0.7f + u(rng)) * size,
                                    std::sin(b) * off);
            const float k = (i == 0 ? 1.9f : 1.3f + 0.3f * u(rng)) * size;
            crowns.append(blob, Props::trs(c, Quat(1, 0, 0, 0), {k, k * 0.85f, k}), tint);
        }
        ++placed;
    }
    s.trunks = Props::share(std::move(trunks));
    s.leaves = Props::share(std::move(crowns));
}

void chapterProps(ArenaShapes& s, const ArenaPlan& a) {
    // The judges' box by the south-east corner, facing the ring.
    Mesh box;
    const Vec3 at(a.ring.x * 0.5f + 5.f, 0.f, -a.ring.y * 0.5f - 5.f);
    box.append(Shapes::box({3.f, 2.4f, 2.4f}), Props::trs(at + Vec3(0, 1.2f, 0)), rgb(0.93f, 0.9f, 0.82f));
    // The pane's centre lies at 1.21, just past the wall's face at 1.2, so it shows in front of
    // the wall.
    box.append(Shapes::box({2.4f, 0.7f, 0.05f}), Props::trs(at + Vec3(-0.2f, 1.6f, 1.21f)),
               rgb(0.25f, 0.35f, 0.45f));
    box.append(Shapes::box({3.5f, 0.15f, 2.9f}), Props::trs(at + Vec3(0, 2.5f, 0)), rgb(0.6f, 0.2f, 0.15f));
    s.judgesBox = Props::share(std::move(box));
    // Start and finish: a red flag on the right and a white one on the left of the entrance.
    Mesh sf;
    const float x = -a.ring.x * 0.5f + 1.5f;
    for (int sgn = -1; sgn <= 1; sgn += 2) {
        // The poles stand 7 apart, wider than the 6 of the entrance, and each cloth is shifted
        // towards the middle.
        const Vec3 p(x, 0.f, float(sgn) * 3.5f);
        sf.append(Shapes::cylinder(0.04f, 1.8f, 8), Props::trs(p + Vec3(0, 0.9f, 0)), rgb(0.9f, 0.9f, 0.9f));
        sf.append(Shapes::box({0.02f, 0.35f, 0.5f}), Props::trs(p + Vec3(0, 1.6f, float(sgn) * -0.25f)),
                  sgn < 0 ? rgb(0.85f, 0.12f, 0.12f) : rgb(0.98f, 0.98f, 0.98f));
    }
    s.startFinish = Props::share(std::move(sf));
    // The lap race's board by the entrance.
    Mesh lap;
    // The board spans z from 4.9 to 7.1, beside the gap, which ends at 3.
    const Vec3 b(-a.ring.x * 0.5f - 3.f, 0.f, 6.f);
    lap.append(Shapes::box({0.1f, 2.2f, 0.1f}), Props::trs(b + Vec3(0, 1.1f, -0.9f)), rgb(0.3f, 0.3f, 0.3f));
    lap.append(Shapes::box({0.1f, 2.2f, 0.1f}), Props::trs(b + Vec3(0, 1.1f, 0.9f)), rgb(0.3f, 0.3f, 0.3f));
    lap.append(Shapes::box({0.08f, 0.9f, 2.2f}), Props::trs(b + Vec3(0, 2.f, 0)), rgb(0.1f, 0.2f, 0.5f));
    s.lapBoard = Props::share(std::move(lap));
}

} // namespace

ArenaShapes ArenaBuilder::plan(const ArenaPlan& a, int quality) {
    ArenaShapes s;
    // The order of the calls below matters: grandstand(), flags() and trees() take their numbers
    // from this one generator, so swapping them or adding a draw gives another arena for the same
    // seed.
    std::mt19937 rng(a.treeSeed);
    // Over 420 units this makes cells of 10.5 at the lowest quality and about 6.6 otherwise.
    const int cells = quality == 0 ? 40 : 64;
    const Terrain land = Terrain::fromFunction(420.f, 420.f, cells, cells, hillHeight);
    for (Mesh& m : land.chunks(16, 4.f)) s.hills.push_back(Props::share(std::move(m)));
    s.sand = Props::share(Shapes::plane(a.ring.x, a.ring.y, 1, 1, 3.f));
    rail(s, a);
    grandstand(s, a, rng);
    flags(s, a, rng);
    trees(s, a, quality, rng);
    chapterProps(s, a);
    return s;
}

// Creates the entities and hands back the three that the caller may want to switch: the audience,
// the show jumping set and the race set.
ArenaObjects ArenaBuilder::build(const ArenaPlan& a, const ArenaShapes& s, const PlayLook& look) {
    ArenaObjects out;
    Entity* ground = Entity::create("Ground");
    for (size_t i = 0; i < s.hills.size(); ++i)
        Props::placeGround("Grass" + std::to_string(i), ground, s.hills[i], look.grass);
    // One flat slab under everything a horse or a falling pole can reach.
    auto* floor = ground->addComponent<BoxCollider>();
    floor->size = {240.f, 1.f, 240.f};
    // Half the slab's height below zero, which puts its top exactly at ground level.
    floor->center = {0.f, -0.5f, 0.f};

    Entity* arena = Entity::create("Arena");
    // The sand is lifted a hair above the grass, which is also at height 0 here, so the two don't
    // flicker through each other.
    Props::place("Sand", arena, s.sand, look.sand, false)->transform().setLocalPosition({0.f, 0.015f, 0.f});
    Entity* rail = Props::place("Rail", arena, s.rail, look.paint);
    const float hw = a.ring.x * 0.5f + kRailOffset, hd = a.ring.y * 0.5f + kRailOffset;
    auto wall = [&](Vec3 centre, Vec3 size) {
        auto* c = rail->addComponent<BoxCollider>();
        c->center = centre;
        c->size = size;
    };
    wall({0.f, 0.6f, -hd}, {2.f * hw, 1.2f, 0.2f});
    wall({0.f, 0.6f, hd}, {2.f * hw, 1.2f, 0.2f});
    wall({hw, 0.6f, 0.f}, {0.2f, 1.2f, 2.f * hd});
    // The -x side gets two walls with the entrance open between them, cut to the same lengths as
    // the bars in rail().
    const float part = hd - kEntrance * 0.5f;
    for (int sgn = -1; sgn <= 1; sgn += 2)
        wall({-hw, 0.6f, float(sgn) * (kEntrance * 0.5f + part * 0.5f)}, {0.2f, 1.2f, part});

    Entity* stand = Entity::create("Grandstand", arena);
    if (a.standLength > 0.f) {
        // One block from the roof's front edge to the back wall: the ride camera is kept out of it,
        // and nothing else comes near enough to need the seats' steps.
        const float front = standFront(a) - 0.7f,
                    back = standFront(a) + kStandStep * float(a.standRows) + 0.3f;
        const float height = standWallHeight(a) + 0.3f;
        auto* block = stand->addComponent<BoxCollider>();
        // With a ring 40 deep and six rows, the block runs from z = 23.3 to 29.7: 6.4 deep,
        // centred at 26.5. Its back is flush with the outer face of the rear wall.
        block->size = {a.standLength + 1.3f, height, back - front};
        block->center = {0.f, height * 0.5f, (front + back) * 0.5f};
    }
    Props::place("Frame", stand, s.standFrame, look.paint);
    Props::place("Seats", stand, s.standSeats, look.paint);
    Props::place("Roof", stand, s.roof, look.paint);
    out.audience = Props::place("Audience", stand, s.audience, look.paint);
    // The seats start empty; the audience appears once the caller turns this entity on.
    out.audience->setActive(false);

    Entity* flagsRoot = Entity::create("Flags", arena);
    Props::place("Poles", flagsRoot, s.flagPoles, look.paint);
    Props::place("Cloth", flagsRoot, s.flags, look.cloth);
    Entity* trees = Entity::create("Trees");
    Props::place("Trunks", trees, s.trunks, look.wood);
    Props::place("Leaves", trees, s.leaves, look.leaves);

    // The bounds hang under this entity along with the judges' box and the flags, so they belong
    // to show jumping and not to the arena that the modes share.
    out.showJumping = Entity::create("ShowJumping");
    // A jump at the rail clears it, and the entrance is open: unseen walls over the rail and
    // across the gate keep the round in the ring instead of out on the grass.
    Entity* bounds = Entity::create("Bounds", out.showJumping);
    // Their own layer sets these walls apart from the rail's colliders.
    bounds->setLayer(kBoundsLayer);
    auto bound = [&](Vec3 centre, Vec3 size) {
        auto* c = bounds->addComponent<BoxCollider>();
        c->center = centre;
        c->size = size;
    };
    // Over four times the rail's 1.2.
    constexpr float kHigh = 5.f;
    bound({0.f, kHigh * 0.5f, -hd}, {2.f * hw, kHigh, 0.2f});
    bound({0.f, kHigh * 0.5f, hd}, {2.f * hw, kHigh, 0.2f});
    bound({hw, kHigh * 0.5f, 0.f}, {0.2f, kHigh, 2.f * hd});
    // One unbroken wall, unlike the rail's two pieces on this side, because it has to close the
    // entrance as well.
    bound({-hw, kHigh * 0.5f, 0.f}, {0.2f, kHigh, 2.f * hd});
    Props::place("JudgesBox", out.showJumping, s.judgesBox, look.paint);
    Props::place("StartFinish", out.showJumping, s.startFinish, look.cloth);
    out.raceDressing = Entity::create("RaceDressing");
    Props::place("LapBoard", out.raceDressing, s.lapBoard, look.paint);
    return out;
}

} // namespace gallop::content
