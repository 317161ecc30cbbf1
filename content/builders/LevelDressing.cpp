/*
 * Makes one level's scenery in two steps. plan merges coloured pieces into three meshes without
 * touching any entity; build then creates a hidden entity whose parts start with no mesh and get
 * theirs from dress. dress finds the parts by name, so its table must match the names used in
 * build. The numbered face stays outside this, drawn with PlayLook's shared panel.
 */
#include "content/builders/LevelDressing.h"

#include <random>

#include "content/builders/PlayLook.h"
#include "content/builders/Props.h"
#include "content/records/ArenaPlan.h"
#include "content/records/CourseBook.h"
#include "engine/core/Entity.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Shapes.h"

namespace gallop::content {

namespace {

// Used by plan for the frame and by build for the numbered face, so the two stay lined up.
Vec3 boardPlace(const ArenaPlan& a) {
    return {0.f, 0.f, a.ring.y * 0.5f + 1.8f};
}

} // namespace

LevelShapes LevelDressing::plan(const LevelRecord& level, const ArenaPlan& arena) {
    LevelShapes s;
    // Seeding by level number scatters the blooms alike each time a level is planned. Fences share
    // one sequence, so inserting a fence shifts the blooms of those after it.
    std::mt19937 rng(uint32_t(level.number) * 7919u);
    std::uniform_real_distribution<float> u(0.f, 1.f);
    const uint32_t flower = packRgba(Vec4(level.flowers, 1.f));
    const uint32_t leaf = packRgba(Vec4(0.22f, 0.5f, 0.22f, 1.f));
    const uint32_t trough = packRgba(Vec4(0.5f, 0.33f, 0.2f, 1.f));
    const Mesh box = Shapes::box({1.f, 0.3f, 0.4f});
    const Mesh bloom = Shapes::sphere(0.1f, 6, 4);
    Mesh boxes;
    auto flowerBox = [&](const Mat4& at) {
        boxes.append(box, at * Props::trs({0.f, 0.15f, 0.f}), trough);
        boxes.append(Shapes::box({0.94f, 0.12f, 0.34f}), at * Props::trs({0.f, 0.33f, 0.f}), leaf);
        for (int i = 0; i < 9; ++i)
            boxes.append(
                bloom,
                at * Props::trs({-0.4f + 0.1f * float(i), 0.4f + 0.05f * u(rng), (u(rng) - 0.5f) * 0.2f}),
                flower);
    };
    // In front of the wings of every fence of the level.
    for (const FenceRecord& f : level.hurdles) {
        const Mat4 fence = Props::trs({f.position.x, 0.f, f.position.y}, Props::yaw(f.heading));
        // Centred 2.3 to the side, a box 1 wide covers 1.8 to 2.8, starting where a centred 3.6
        // pole ends.
        for (int side = -1; side <= 1; side += 2)
            flowerBox(fence * Props::trs({float(side) * 2.3f, 0.f, -f.depth() * 0.5f - 0.7f}));
    }
    s.flowerBoxes = Props::share(std::move(boxes));

    // Banners on the inside of the long rails, spaced by the level's own rhythm.
    Mesh banners;
    const uint32_t colour = packRgba(Vec4(level.banner, 1.f));
    const uint32_t white = packRgba(Vec4(0.97f, 0.97f, 0.97f, 1.f));
    const float hw = arena.ring.x * 0.5f, hd = arena.ring.y * 0.5f + 0.3f;
    const int count = 4 + level.number % 4;
    for (int side = -1; side <= 1; side += 2)
        for (int i = 0; i < count; ++i) {
            // Leaves 4 free at each end and centres a banner in each equal share of the rest: with
            // ring.x 60 and 5 banners, a share is 10.4 and x runs from -20.8 to 20.8.
            const float x = -hw + 4.f + (2.f * hw - 8.f) * (float(i) + 0.5f) / float(count);
            banners.append(Shapes::box({2.6f, 0.55f, 0.03f}), Props::trs({x, 0.83f, float(side) * hd}),
                           colour);
            // A little longer and thicker than the banner, so the stripe's faces never coincide
            // with the cloth's and flicker.
            banners.append(Shapes::box({2.62f, 0.1f, 0.035f}), Props::trs({x, 0.83f, float(side) * hd}),
                           white);
        }
    s.banners = Props::share(std::move(banners));

    Mesh frame;
    const Vec3 b = boardPlace(arena);
    const uint32_t post = packRgba(Vec4(0.25f, 0.25f, 0.28f, 1.f));
    for (int sgn = -1; sgn <= 1; sgn += 2)
        frame.append(Shapes::box({0.1f, 2.2f, 0.1f}), Props::trs(b + Vec3(float(sgn) * 0.9f, 1.1f, 0.06f)),
                     post);
    // The panel's front lies 0.03 behind the board's place and the posts' 0.01, leaving the
    // numbered face in front of both.
    frame.append(Shapes::box({2.f, 2.f, 0.06f}), Props::trs(b + Vec3(0.f, 2.2f, 0.06f)), colour);
    s.boardFrame = Props::share(std::move(frame));
    return s;
}

Entity* LevelDressing::build(const LevelRecord& level, const LevelShapes& s, const PlayLook& look,
                             const ArenaPlan& arena, Entity* parent) {
    Entity* e = Entity::create("Level" + std::to_string(level.number), parent);
    Props::place("FlowerBoxes", e, nullptr, look.paint);
    Props::place("Banners", e, nullptr, look.cloth);
    Props::place("BoardFrame", e, nullptr, look.paint);
    dress(*e, s);
    // Numbers outside 1 to 20 take the nearest board, so level 25 shows 20.
    const size_t n = size_t(std::clamp(level.number, 1, PlayLook::kBoardNumbers) - 1);
    Entity* face = Props::place("LevelBoard", e, look.boardPanel, look.boards[n]);
    face->transform().setLocalPosition(boardPlace(arena) + Vec3(0.f, 2.2f, 0.f));
    face->transform().setLocalScale(Vec3(3.f));
    e->setActive(false);
    return e;
}

void LevelDressing::dress(Entity& level, const LevelShapes& s) {
    const std::pair<const char*, const MeshPtr*> parts[] = {
        {"FlowerBoxes", &s.flowerBoxes}, {"Banners", &s.banners}, {"BoardFrame", &s.boardFrame}};
    for (const auto& [name, mesh] : parts)
        if (Entity* child = level.find(name))
            if (auto* r = child->getComponent<MeshRenderer>()) r->mesh = *mesh;
}

} // namespace gallop::content
