#include "content/builders/FenceBuilder.h"

#include <algorithm>

#include "content/builders/PlayLook.h"
#include "content/builders/Props.h"
#include "content/prefabs/PoleDrop.h"
#include "content/prefabs/Spinner.h"
#include "engine/core/Entity.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Shapes.h"
#include "game/ride/Hurdle.h"
#include "game/ride/HurdlePipe.h"
#include "game/ride/PowerUp.h"

namespace gallop::content {

namespace {

// Sections: the frame's pieces; each kind of fence; the entities.

constexpr float kHalfPole = PlayLook::kPoleLength * 0.5f;
constexpr uint32_t kDark = 0xff3a3a3au;  // feet and cups
constexpr uint32_t kBrush = 0xff2f7a3au; // the hedge in front of a water jump (0xAABBGGRR)

struct Frame {
    Mesh visual;
    std::vector<SolidBox> solid;
    Vec4 accent;

    // A box that is drawn and that a horse can hit.
    void add(const Vec3& size, const Vec3& at, uint32_t tint = 0xffffffffu) {
        visual.append(Shapes::box(size), Props::trs(at), tint);
        solid.push_back({at, size});
    }
    // Drawn only: a horse meets the solid box that stands for it.
    void draw(const Vec3& size, const Vec3& at, uint32_t tint = 0xffffffffu) {
        visual.append(Shapes::box(size), Props::trs(at), tint);
    }
};

// A pair of wings at depth z: an inner post by the pole ends, a lower outer post, slats between.
// Each wing meets a horse as one panel from post to post, so nothing pokes between the slats.
void wings(Frame& f, float z, float height) {
    const float tall = std::max(height + 0.35f, 1.45f);
    const Mesh foot = Shapes::box({0.14f, 0.07f, 0.8f});
    const uint32_t accent = packRgba(f.accent);
    for (int side = -1; side <= 1; side += 2) {
        const float x = float(side) * (kHalfPole + 0.1f);
        const float outer = x + float(side) * 0.62f;
        f.draw({0.11f, tall, 0.11f}, {x, tall * 0.5f, z});
        f.draw({0.11f, tall * 0.8f, 0.11f}, {outer, tall * 0.4f, z});
        for (int s = 0; s < 5; ++s) {
            const float y = 0.22f + float(s) * (tall * 0.72f - 0.22f) / 4.f;
            f.draw({0.6f, 0.09f, 0.045f}, {(x + outer) * 0.5f, y, z}, s % 2 ? 0xffffffffu : accent);
        }
        f.solid.push_back({{(x + outer) * 0.5f, tall * 0.5f, z}, {0.73f, tall, 0.11f}});
        f.visual.append(foot, Props::trs({x, 0.035f, z}), kDark);
        f.visual.append(foot, Props::trs({outer, 0.035f, z}), kDark);
    }
}

// Poles at the given heights across depth z, each on a pair of cups.
void poles(Frame& f, FenceParts& p, float z, std::initializer_list<float> heights) {
    for (float y : heights) {
        if (y < 0.2f) continue;
        p.poles.push_back({0.f, y, z});
        const float cupY = y - PlayLook::kPoleRadius - FenceBuilder::kRestGap - 0.025f;
        for (int side = -1; side <= 1; side += 2)
            f.add({0.1f, 0.05f, 0.1f}, {float(side) * (kHalfPole - 0.05f), cupY, z}, kDark);
    }
}

// Heights of a vertical's poles: the top one and more below, about 0.4 m apart.
std::vector<float> verticalHeights(float top) {
    std::vector<float> out;
    for (float y = top; y >= 0.3f && out.size() < 4; y -= 0.4f) out.push_back(y);
    return out;
}

void vertical(Frame& f, FenceParts& p, float z, float top) {
    wings(f, z, top);
    for (float y : verticalHeights(top)) poles(f, p, z, {y});
}

void wall(Frame& f, FenceParts& p, float top) {
    const float width = 3.4f, deep = 0.45f, course = 0.3f;
    for (int side = -1; side <= 1; side += 2)
        f.add({0.5f, top + 0.25f, 0.6f}, {float(side) * (width * 0.5f + 0.25f), (top + 0.25f) * 0.5f, 0.f});
    // Painted courses of blocks in two reds; the top course is loose.
    const int fixedCourses = std::max(1, int((top - course) / course + 0.5f));
    const float fixedTop = top - course;
    const float courseHeight = fixedTop / float(fixedCourses);
    for (int c = 0; c < fixedCourses; ++c)
        for (int b = 0; b < 4; ++b) {
            const float shift = c % 2 ? 0.42f : 0.f;
            const float x0 = -width * 0.5f + float(b) * 0.85f + shift;
            const float x1 = std::min(x0 + 0.85f, width * 0.5f);
            if (x1 - x0 < 0.1f) continue;
            const uint32_t tint = (b + c) % 2 ? 0xff2a3fb0u : 0xff2030a0u;
            f.draw({x1 - x0 - 0.02f, courseHeight - 0.02f, deep},
                   {(x0 + x1) * 0.5f, (float(c) + 0.5f) * courseHeight, 0.f}, tint);
            if (shift > 0.f && b == 0) // the half block that starts an offset course
                f.draw({shift - 0.02f, courseHeight - 0.02f, deep},
                       {-width * 0.5f + shift * 0.5f, (float(c) + 0.5f) * courseHeight, 0.f}, tint);
        }
    // The fixed courses stand as one block.
    f.solid.push_back({{0.f, fixedTop * 0.5f, 0.f}, {width, fixedTop, deep}});
    for (int b = 0; b < 4; ++b)
        p.blocks.push_back({-width * 0.5f + (float(b) + 0.5f) * 0.85f,
                            fixedTop + FenceBuilder::kRestGap + course * 0.5f, 0.f});
}

void water(Frame& f, FenceParts& p, float top) {
    const float deep = 3.f;
    // The tray is drawn only: a horse lands in it without being stopped.
    f.visual.append(Shapes::box({3.4f, 0.06f, deep}), Props::trs({0.f, 0.03f, 0.f}),
                    packRgba(Vec4(0.25f, 0.55f, 0.85f, 1.f)));
    f.visual.append(Shapes::box({3.5f, 0.05f, 0.12f}), Props::trs({0.f, 0.06f, deep * 0.5f}));
    f.add({3.4f, 0.45f, 0.4f}, {0.f, 0.225f, -deep * 0.5f - 0.2f}, kBrush);
    vertical(f, p, 0.f, std::min(top, 1.2f));
}

void gate(Frame& f) {
    for (int side = -1; side <= 1; side += 2) f.add({0.16f, 2.7f, 0.16f}, {float(side) * 1.9f, 1.35f, 0.f});
    f.visual.append(Shapes::box({3.64f, 0.5f, 0.04f}), Props::trs({0.f, 2.3f, 0.f}), packRgba(f.accent));
}

} // namespace

FenceParts FenceBuilder::plan(const FenceRecord& fence, const Vec4& accent) {
    FenceParts p;
    Frame f;
    f.accent = accent;
    const float h = fence.height;
    const float half = fence.depth() * 0.5f;
    switch (fence.type) {
    case FenceType::Vertical:
        vertical(f, p, 0.f, h);
        break;
    case FenceType::Oxer:
        // The front rail a little lower, so the horse reads the spread.
        wings(f, -half, h);
        poles(f, p, -half, {h - 0.1f, h - 0.5f});
        wings(f, half, h);
        poles(f, p, half, {h, h - 0.45f});
        break;
    case FenceType::TripleBar:
        for (int i = 0; i < 3; ++i) {
            const float z = -half + float(i) * half;
            const float top = h * (0.6f + 0.2f * float(i));
            wings(f, z, top);
            poles(f, p, z, {top});
        }
        break;
    case FenceType::Wall:
        wall(f, p, h);
        break;
    case FenceType::Water:
        water(f, p, h);
        break;
    case FenceType::Gate:
        gate(f);
        break;
    }
    p.board = {kHalfPole + 1.2f, 0.f, -half - 0.4f};
    f.visual.append(Shapes::box({0.06f, 0.75f, 0.06f}), Props::trs(p.board + Vec3(0.f, 0.375f, 0.05f)),
                    kDark);
    p.frame = Props::share(std::move(f.visual));
    p.solid = std::move(f.solid);
    const float top = fence.type == FenceType::Water  ? std::min(h, 1.2f)
                      : fence.type == FenceType::Gate ? 1.2f
                                                      : h;
    p.coin = {0.f, top + 0.95f, 0.f};
    // Past the last element, so the whole horse is over the fence when the jump is judged.
    p.triggerCentre = {0.f, 1.8f, half + 1.75f};
    p.triggerSize = {3.4f, 3.6f, 1.5f};
    return p;
}

Entity* FenceBuilder::build(const FenceRecord& fence, const FenceParts& parts, const PlayLook& look,
                            Entity* parent, int number, int paint, bool coinShown) {
    Entity* e = Props::place(fence.name, parent, parts.frame, look.paint);
    e->setLayer(kFenceLayer);
    e->transform().setLocalPosition({fence.position.x, 0.f, fence.position.y});
    e->transform().setLocalRotation(Props::yaw(fence.heading));
    auto* hurdle = e->addComponent<game::Hurdle>();
    hurdle->itsnothudle = fence.type == FenceType::Gate;
    // Boxes, not the drawn mesh: a body pressed into a box is pushed back out the way it came,
    // where a thin plate of triangles can let it through to the other side.
    for (const SolidBox& b : parts.solid) {
        auto* box = e->addComponent<BoxCollider>();
        box->center = b.center;
        box->size = b.size;
    }
    auto* trigger = e->addComponent<BoxCollider>();
    trigger->isTrigger = true;
    trigger->center = parts.triggerCentre;
    trigger->size = parts.triggerSize;

    const MaterialPtr& poleMat = look.poles[size_t(paint) % look.poles.size()];
    int n = 0;
    auto knockable = [&](const char* kind, const Vec3& at, MeshPtr mesh, const MaterialPtr& mat) {
        Entity* piece = Props::place(kind + std::to_string(++n), e, std::move(mesh), mat);
        piece->setLayer(kFenceLayer);
        piece->transform().setLocalPosition(at);
        auto* body = piece->addComponent<RigidBody>();
        body->mass = kPoleMass;
        // Held in its cups by nothing at all until the first knock; PoleDrop lets it fall then.
        body->useGravity = false;
        body->angularDrag = 0.3f;
        // Thin, and flung at a gallop's speed: a step's fall is more than its thickness.
        body->continuous = true;
        // A pole is long: spun fast its ends sweep through the horse in a step, faster than the
        // contacts can put them out. A knocked pole tumbles, it does not whirl.
        body->maxSpin = 6.f;
        piece->addComponent<game::HurdlePipe>();
        piece->addComponent<PoleDrop>();
        return piece;
    };
    for (const Vec3& at : parts.poles) {
        Entity* pole = knockable("Pole", at, look.pole, poleMat);
        auto* c = pole->addComponent<CapsuleCollider>();
        c->axis = CapsuleCollider::X;
        c->radius = PlayLook::kPoleRadius;
        c->height = PlayLook::kPoleLength;
    }
    for (const Vec3& at : parts.blocks) {
        Entity* block = knockable("Block", at, look.block, look.paint);
        block->addComponent<BoxCollider>()->size = {0.83f, 0.3f, 0.45f};
    }

    Entity* coin = Props::place("Coin", e, look.coinDisc, look.coin);
    coin->transform().setLocalPosition(parts.coin);
    auto* pickup = coin->addComponent<SphereCollider>();
    pickup->isTrigger = true;
    pickup->radius = 0.6f;
    coin->addComponent<game::PowerUp>();
    coin->addComponent<Spinner>();
    coin->setActive(coinShown);
    hurdle->powerUp = coin;

    const size_t board = size_t(std::clamp(number, 1, PlayLook::kBoardNumbers) - 1);
    Entity* stand = Props::place("Number", e, look.boardPanel, look.boards[board]);
    stand->transform().setLocalPosition(parts.board + Vec3(0.f, 0.75f, 0.f));
    e->setActive(false);
    return e;
}

} // namespace gallop::content
