/*
 * Builds a demo paddock in two stages. The first fills a shared assets record with materials and
 * merged meshes for the ground, ring, fences, trees and trophy; the second creates the sun, the
 * camera and the entities that show those meshes, then the HUD that drives some of them. Geometry
 * is merged by material, so a whole set of fences takes a handful of entities. The order matters:
 * the trees ask the finished terrain for its height, and the HUD looks up the trophy's Animator,
 * which must be there by then.
 */
#include "content/scenes/DemoScene.h"

#include <memory>
#include <random>

#include "content/builders/Daylight.h"
#include "content/scenes/SceneAssets.h"
#include "engine/anim/Animator.h"
#include "engine/audio/SoundSource.h"
#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/core/Scenes.h"
#include "engine/render/Graphics.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Shapes.h"
#include "engine/render/Terrain.h"
#include "engine/render/Textures.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Rect.h"
#include "engine/ui/Showcase.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

namespace gallop::content {
namespace {

// Sections: the assets record; terrain; fences; trees; the trophy; the HUD card; the build.

struct DemoAssets {
    // Read by the builders, so prepareDemo sets it before calling them. At 0 the terrain grid is
    // coarser, the trees use the plainer spheres and the trophy has fewer segments.
    int quality = 1;
    Terrain terrain;
    std::vector<MeshPtr> terrainChunks;
    MeshPtr sand, rail, wings, redPoles, bluePoles, cups, boards;
    // Trees merged by sector round the ring, so those behind the camera are left out as a group.
    static constexpr int kSectors = 8;
    // One mesh per sector in both lists, with the same index for the same sector. buildTrees fills
    // them before addTree picks from them.
    std::vector<MeshPtr> trunks, leaves;
    MeshPtr trophyBase, trophyCup;
    MaterialPtr grassMat, sandMat, paintMat, redMat, blueMat, woodMat, leafMat, goldMat, darkMat;
};

// The sand and the rail are both sized from these, but the fences and boards are placed by hand
// and must be moved if the ring shrinks. The ring spans x from -22 to 22 and z from -15 to 15.
constexpr float kRingWidth = 44.f, kRingDepth = 30.f;

// Gives 0 up to e0 and 1 from e1 on, with a level slope at both ends so that no crease shows where
// the hills begin. Halfway between the edges it gives 0.5. The edges must differ, since their
// difference is the divisor.
float smooth01(float e0, float e1, float x) {
    const float t = std::clamp((x - e0) / (e1 - e0), 0.f, 1.f);
    return t * t * (3.f - 2.f * t);
}

// Flat round the ring, rising into soft rolling hills towards the edge of the world.
float hillHeight(float x, float z) {
    const float r = std::sqrt(x * x + z * z);
    // The corners of the ring lie about 27 metres from the centre, well inside the 45 where the
    // rise starts, so the sand and the fences stand on ground of height 0.
    const float rise = smooth01(45.f, 140.f, r);
    const float rolling = 5.f * std::sin(x * 0.023f + 1.3f) * std::cos(z * 0.019f + 0.4f) +
                          2.5f * std::sin(x * 0.051f + z * 0.037f) + 6.f;
    // The waves lie between -1.5 and 13.5, and the negative part is cut to 0 so that no hollow
    // sinks below the level of the ring. The squared term adds up to 10 metres more, weighted
    // towards the outer hills.
    return rise * std::max(rolling, 0.f) + rise * rise * 10.f;
}

// Scales first, then turns, then moves. Multiplying a rotation's columns by the scale is the same
// as putting a scale matrix on its right, and the last column is then simply the position.
Mat4 trs(const Vec3& t, const Quat& r = Quat(1, 0, 0, 0), const Vec3& s = Vec3(1.f)) {
    Mat4 m = glm::mat4_cast(r);
    m[0] *= s.x;
    m[1] *= s.y;
    m[2] *= s.z;
    m[3] = Vec4(t, 1.f);
    return m;
}

// A show-jumping upright: two wings (posts and a slatted panel) and poles on cups between them.
// Poles go to the mesh of their paint; `across` is the yaw of the fence.
void addFence(DemoAssets& a, const Vec3& at, float yawDeg, float height, int poles, bool red, float spread) {
    const Quat yaw = glm::angleAxis(yawDeg * kDeg2Rad, Vec3(0, 1, 0));
    // Everything below is laid out in the fence's own frame, with x from wing to wing and z
    // through its depth; base then turns and moves it into the ring.
    const Mat4 base = trs(at, yaw);
    // The inner posts are centred 1.88 metres from the middle. They are 0.11 wide, so their faces
    // stand at 1.825 and leave 2.5 centimetres beyond a pole end at 1.8.
    const float poleLength = 3.6f, half = poleLength * 0.5f + 0.08f;
    // One metre tall on purpose, so that the y scale given when it is appended is the height of
    // the post in metres.
    const Mesh post = Shapes::box({0.11f, 1.f, 0.11f});
    const Mesh slat = Shapes::box({0.62f, 0.09f, 0.045f});
    const Mesh foot = Shapes::box({0.14f, 0.08f, 0.9f});
    const Mesh pole = Shapes::cylinder(0.05f, poleLength, 10, true);
    const Mesh cup = Shapes::box({0.09f, 0.05f, 0.08f});
    // Wings rise 0.35 above the top pole but stay at 1.5 or more: a 1.2 fence gets 1.55, and a 1.0
    // fence gets 1.5.
    const float wingHeight = std::max(height + 0.35f, 1.5f);
    const int rows = spread > 0.f ? 2 : 1;
    for (int row = 0; row < rows; ++row) {
        // Centres the rows on the fence's position: two rows with a spread of 1.2 stand at -0.6
        // and 0.6, and a single row stands at 0.
        const float z = (float(row) - 0.5f * float(rows - 1)) * spread;
        const float rowHeight = height - (rows == 2 && row == 0 ? 0.1f : 0.f); // front rail a little lower
        for (int side = -1; side <= 1; side += 2) {
            const float x = float(side) * half;
            const float outer = x + float(side) * 0.6f;
            // Inner post full height, outer post lower, slats between them.
            a.wings->append(post,
                            base * trs({x, wingHeight * 0.5f, z}, Quat(1, 0, 0, 0), {1, wingHeight, 1}));
            a.wings->append(
                post, base * trs({outer, wingHeight * 0.4f, z}, Quat(1, 0, 0, 0), {1, wingHeight * 0.8f, 1}));
            for (int s = 0; s < 5; ++s) {
                // Five slats spaced evenly from 0.25 to 0.72 of the wing height. The outer post
                // reaches 0.8 of it, so the top slat stays below the top of both posts.
                const float y = 0.25f + float(s) * (wingHeight * 0.72f - 0.25f) / 4.f;
                a.wings->append(slat, base * trs({(x + outer) * 0.5f, y, z}));
            }
            a.wings->append(foot, base * trs({x, 0.04f, z}), 0xff2a3a4au);
            a.wings->append(foot, base * trs({outer, 0.04f, z}), 0xff2a3a4au);
            for (int p = 0; p < poles; ++p) {
                // Dividing by the number of poles, not by one less, keeps the lowest pole off the
                // ground: 1.2 with two poles gives 1.2 and 0.6. The pole loop below repeats this
                // formula, and the two must change together or the poles will leave their cups.
                const float y = rowHeight - float(p) * rowHeight / float(std::max(poles, 1));
                a.cups->append(cup, base * trs({x - float(side) * 0.09f, y - 0.07f, z}));
            }
        }
        // A quarter turn about z lays the upright cylinder along x, from wing to wing.
        const Quat lie = glm::angleAxis(kPi * 0.5f, Vec3(0, 0, 1));
        for (int p = 0; p < poles; ++p) {
            const float y = rowHeight - float(p) * rowHeight / float(std::max(poles, 1));
            // Alternate paints down the fence, so each upright shows both colours.
            const bool usesRed = (p % 2 == 0) == red;
            (usesRed ? a.redPoles : a.bluePoles)->append(pole, base * trs({0.f, y, z}, lie));
        }
    }
}

// A broadleaf tree: a tapered trunk and a crown of overlapping spheres, tinted per tree.
// Far trees (under the fog) get coarser spheres.
void addTree(DemoAssets& a, const Vec3& at, float size, std::mt19937& rng) {
    std::uniform_real_distribution<float> u(0.f, 1.f);
    // atan2 gives -pi to pi, so adding pi makes the angle run from 0 to a full turn. A tree due
    // east has pi, which is half a turn and falls in sector 4. A full turn exactly would give 8,
    // one past the end, hence the min.
    const float angle = std::atan2(at.z, at.x) + kPi;
    const int sector = std::min(int(angle / (2.f * kPi) * DemoAssets::kSectors), DemoAssets::kSectors - 1);
    Mesh& trunks = *a.trunks[size_t(sector)];
    Mesh& leaves = *a.leaves[size_t(sector)];
    // Fine trees also take one more sphere for the crown, so this choice changes how many random
    // numbers a tree uses.
    const bool fine = a.quality > 0 && glm::length(Vec2(at.x, at.z)) < 60.f;
    const int segments = fine ? 8 : 6;
    const float trunkHeight = 2.6f * size;
    trunks.append(Shapes::frustum(0.26f * size, 0.14f * size, trunkHeight, segments, false),
                  trs(at + Vec3(0, trunkHeight * 0.5f, 0)));
    const uint32_t tint =
        packRgba(Vec4(0.85f + 0.25f * u(rng), 0.85f + 0.2f * u(rng), 0.8f + 0.2f * u(rng), 1.f));
    const int blobs = fine ? 4 : 3;
    const Mesh blob = fine ? Shapes::sphere(1.f, 10, 7) : Shapes::sphere(1.f, 7, 5);
    for (int i = 0; i < blobs; ++i) {
        // Steps of 2.4 radians, about 138 degrees, send successive spheres to different sides of
        // the trunk. The first has radius 0 from the trunk's axis and is the largest, at 1.9
        // against 1.3 to 1.6 for the rest, so it fills the middle of the crown.
        const float ang = float(i) * 2.4f + u(rng);
        const float r = i == 0 ? 0.f : 0.9f * size;
        const Vec3 c =
            at + Vec3(std::cos(ang) * r, trunkHeight + (i == 0 ? 1.3f : 0.7f + u(rng) * 0.9f) * size,
                      std::sin(ang) * r);
        const float s = (i == 0 ? 1.9f : 1.3f + 0.3f * u(rng)) * size;
        leaves.append(blob, trs(c, Quat(1, 0, 0, 0), Vec3(s, s * 0.85f, s)), tint);
    }
}

void buildTerrain(DemoAssets& a) {
    // Cells are 8.75 metres across at the lowest quality and about 5.8 otherwise.
    const int cells = a.quality == 0 ? 48 : 72;
    a.terrain = Terrain::fromFunction(420.f, 420.f, cells, cells, hillHeight);
    // The chunk meshes are moved into shared pointers for the renderers. The terrain itself stays
    // in the record, because buildTrees still needs its heights.
    for (Mesh& m : a.terrain.chunks(12, 4.f)) a.terrainChunks.push_back(std::make_shared<Mesh>(std::move(m)));
    a.sand = std::make_shared<Mesh>(Shapes::plane(kRingWidth, kRingDepth, 1, 1, 3.f));
    // The ring's rail: white posts every three metres and two rails, merged into one mesh.
    a.rail = std::make_shared<Mesh>();
    const Mesh post = Shapes::box({0.14f, 1.15f, 0.14f});
    // The rail runs 0.3 metres outside the edge of the sand, at 22.3 and 15.3 from the centre.
    const float hw = kRingWidth * 0.5f + 0.3f, hd = kRingDepth * 0.5f + 0.3f;
    auto side = [&](Vec3 from, Vec3 to, bool gap) {
        const float len = glm::length(to - from);
        // Rounds down, so posts stand three metres apart or a little more: the 44.6 metre side
        // gets 14 spaces of about 3.19. A side shorter than three metres would make n zero and the
        // division below meaningless.
        const int n = int(len / 3.f);
        for (int i = 0; i <= n; ++i) {
            const Vec3 p = glm::mix(from, to, float(i) / float(n));
            // On the long side this drops just the middle post. Its neighbours stand about 3.19
            // metres away and are kept, right beside the ends of the rails.
            if (gap && glm::length(p - (from + to) * 0.5f) < 2.9f) continue;
            a.rail->append(post, trs(p + Vec3(0, 0.575f, 0)));
        }
        const Vec3 mid = (from + to) * 0.5f, dir = (to - from) / len;
        // Turning about y by this angle carries the box's x axis onto dir. The z is negated
        // because a positive turn about y swings x towards -z.
        const Quat along = glm::angleAxis(std::atan2(-dir.z, dir.x), Vec3(0, 1, 0));
        for (float y : {0.55f, 1.05f}) {
            if (gap) {
                // An entrance in the middle of the near side.
                const float part = (len - 6.f) * 0.5f;
                // With a side of 44.6, part is 19.3 and each half is centred 12.65 from the
                // middle. It therefore covers 3 to 22.3 metres, which leaves a six metre opening
                // and still meets the corner.
                for (int s = -1; s <= 1; s += 2)
                    a.rail->append(Shapes::box({part, 0.1f, 0.06f}),
                                   trs(mid + dir * (float(s) * (3.f + part * 0.5f)) + Vec3(0, y, 0), along));
            } else {
                a.rail->append(Shapes::box({len, 0.1f, 0.06f}), trs(mid + Vec3(0, y, 0), along));
            }
        }
    };
    // The near side is the one at -z, where buildDemo puts the camera, so the opening faces the
    // viewer. Each side starts at the corner where the one before it ended.
    side({-hw, 0, -hd}, {hw, 0, -hd}, true);
    side({hw, 0, -hd}, {hw, 0, hd}, false);
    side({hw, 0, hd}, {-hw, 0, hd}, false);
    side({-hw, 0, hd}, {-hw, 0, -hd}, false);
}

// The four meshes are created before the first addFence, which appends through their pointers and
// does not check them.
void buildFences(DemoAssets& a) {
    a.wings = std::make_shared<Mesh>();
    a.redPoles = std::make_shared<Mesh>();
    a.bluePoles = std::make_shared<Mesh>();
    a.cups = std::make_shared<Mesh>();
    addFence(a, {-10.f, 0.f, 2.f}, 90.f, 1.1f, 3, true, 0.f); // a vertical
    addFence(a, {4.f, 0.f, -4.f}, 0.f, 1.2f, 2, false, 1.2f); // an oxer
    addFence(a, {12.f, 0.f, 6.f}, 65.f, 1.0f, 3, false, 0.f);
    addFence(a, {-2.f, 0.f, 9.5f}, -15.f, 1.3f, 3, true, 0.f);
    // Numbered boards would carry text; plain coloured boards mark the fences for now.
    a.boards = std::make_shared<Mesh>();
    const Mesh board = Shapes::box({0.5f, 0.4f, 0.04f});
    const Mesh stake = Shapes::box({0.05f, 0.5f, 0.05f});
    // Listed in the order of the fences above and placed by hand beside them; moving a fence does
    // not move its board.
    for (const Vec3& p :
         {Vec3(-12.4f, 0, 1.f), Vec3(1.f, 0, -5.f), Vec3(14.f, 0, 4.f), Vec3(-4.4f, 0, 10.f)}) {
        a.boards->append(board, trs(p + Vec3(0, 0.6f, 0)));
        a.boards->append(stake, trs(p + Vec3(0, 0.25f, 0)), 0xff303030u);
    }
}

void buildTrees(DemoAssets& a) {
    for (int i = 0; i < DemoAssets::kSectors; ++i) {
        a.trunks.push_back(std::make_shared<Mesh>());
        a.leaves.push_back(std::make_shared<Mesh>());
    }
    // The fixed seed repeats the same wood on each run with the same settings. addTree draws from
    // this generator too, so one more or one fewer draw in either place shifts all the trees that
    // follow.
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> u(0.f, 1.f);
    const int count = Graphics::moreScenery() ? 70 : (a.quality == 0 ? 22 : 40);
    for (int i = 0; i < count; ++i) {
        // A loose ring of trees beyond the arena, thicker behind it than in front of the camera.
        const float ang = u(rng) * 2.f * kPi;
        // Between 34 and 94 metres out. The ring's corners are about 27 from the centre, so no
        // trunk lands inside the rail.
        const float r = 34.f + u(rng) * 60.f;
        Vec3 p(std::cos(ang) * r, 0.f, std::sin(ang) * r);
        // Mirroring keeps the distance from the centre, so a moved tree still clears the ring. It
        // must come before the height is taken, as the ground differs at the new place.
        if (p.z < -20.f && std::abs(p.x) < 30.f) p.z = -p.z; // keep the view from the camera open
        // Sunk by 10 centimetres so the flat foot of the trunk does not show a gap on a slope.
        p.y = a.terrain.heightAt(p.x, p.z) - 0.1f;
        addTree(a, p, 0.8f + u(rng) * 0.6f, rng);
    }
}

void buildTrophy(DemoAssets& a) {
    a.trophyBase = std::make_shared<Mesh>();
    a.trophyBase->append(Shapes::box({1.f, 0.9f, 1.f}), trs({0, 0.45f, 0}));
    a.trophyCup = std::make_shared<Mesh>();
    const int seg = a.quality == 0 ? 12 : 20;
    // The parts are stacked from y = 0 and overlap a little so that no gap shows: the foot ends at
    // 0.08, the stem runs from 0.07 to 0.37, the bowl from 0.36 to 0.74, and the knob starts at
    // 0.70. With its base at 0, the cup can be set on the plinth by its height alone.
    a.trophyCup->append(Shapes::frustum(0.22f, 0.26f, 0.08f, seg), trs({0, 0.04f, 0}));
    a.trophyCup->append(Shapes::cylinder(0.05f, 0.3f, seg), trs({0, 0.22f, 0}));
    a.trophyCup->append(Shapes::frustum(0.08f, 0.32f, 0.38f, seg), trs({0, 0.55f, 0}));
    a.trophyCup->append(Shapes::sphere(0.08f, seg, 8), trs({0, 0.78f, 0}));
    for (int s = -1; s <= 1; s += 2)
        a.trophyCup->append(
            Shapes::capsule(0.03f, 0.3f, 8, 4),
            trs({float(s) * 0.33f, 0.56f, 0}, glm::angleAxis(float(s) * 0.5f, Vec3(0, 0, 1))));
}

void makeMaterials(DemoAssets& a) {
    auto tex = [](int size) { return Graphics::textureSize(size); };
    a.grassMat = Material::make(hexColour(0x6f9a45), Textures::grass(tex(512)));
    a.grassMat->uvScale = Vec2(1.f);
    a.sandMat = Material::make(hexColour(0xdcc08e), Textures::sand(tex(512)));
    a.paintMat = Material::make(hexColour(0xf4f1ea));
    a.paintMat->specular = 0.2f;
    // White as the base colour, because the band texture already carries both paints of the pole.
    a.redMat =
        Material::make(Vec4(1.f), Textures::bands(hexColour(0xd0302a), hexColour(0xf6f3ee), 6, tex(256)));
    a.redMat->specular = 0.25f;
    a.blueMat =
        Material::make(Vec4(1.f), Textures::bands(hexColour(0x2657b5), hexColour(0xf6f3ee), 6, tex(256)));
    a.blueMat->specular = 0.25f;
    a.woodMat = Material::make(hexColour(0x8a6240), Textures::wood(Vec4(1.f), tex(128)));
    a.woodMat->uvScale = Vec2(2.f, 1.f);
    a.leafMat = Material::make(hexColour(0x4f8a3a), Textures::foliage(Vec4(1.f), tex(256)));
    a.leafMat->uvScale = Vec2(3.f, 2.f);
    a.goldMat = Material::make(hexColour(0xe8b53c));
    a.goldMat->specular = 0.9f;
    a.goldMat->shininess = 48.f;
    a.darkMat = Material::make(hexColour(0x1e5e3a));
}

// Leaves the entity at its default position. That suits the merged meshes, whose parts already
// carry their places in the ring; the sand and the cup are moved through the returned entity. The
// name matters too, since the trophy's clip finds its target by it.
Entity* place(const std::string& name, const MeshPtr& mesh, const MaterialPtr& mat, Entity* parent = nullptr,
              bool shadows = true) {
    Entity* e = Entity::create(name, parent);
    auto* r = e->addComponent<MeshRenderer>();
    r->set(mesh, mat);
    r->castShadows = shadows;
    return e;
}

// Text is taken out of raycasts so that a label lying over a control, such as the one on the bell
// button, does not catch the press meant for it.
ui::Text* label(Entity* parent, const std::string& name, const std::string& text, float size, bool bold,
                Vec4 colour) {
    Entity* e = Entity::create(name, parent);
    auto* t = e->addComponent<ui::Text>();
    t->text = text;
    t->fontSize = size;
    t->bold = bold;
    t->colour = colour;
    t->raycastTarget = false;
    return t;
}

// Raycasts are left as the component sets them. Callers switch them off for images that merely
// decorate a control, such as the tick, the slider's fill and its handle.
ui::Image* image(Entity* e, const std::string& sprite, Vec4 colour, bool sliced) {
    auto* img = e->addComponent<ui::Image>();
    img->sprite = sprite;
    img->colour = colour;
    img->type = sliced ? ui::Image::Type::Sliced : ui::Image::Type::Simple;
    return img;
}

// A card in the top-left corner with one of each control: the button rings a bell and counts,
// the toggle stops the trophy, the slider lifts the sun and the bar shows how high it stands.
void buildHud(Entity* trophy, Entity* sun) {
    const Vec4 ink = hexColour(0x2b2118), accent = hexColour(0xe07b28), gold = hexColour(0xf2b631);
    Entity* canvas = Entity::create("HUD");
    canvas->addComponent<ui::Canvas>();
    auto* bell = canvas->addComponent<SoundSource>();
    bell->clip = "click";

    Entity* card = Entity::create("Card", canvas);
    card->addComponent<ui::Rect>()->place(ui::Align::TopLeft, {24, 24}, {380, 346});
    image(card, "panel", hexColour(0xfff8ec, 0.94f), true);

    ui::Text* title = label(card, "Title", "Gallop Trails", 34, true, ink);
    title->rect().place(ui::Align::TopLeft, {22, 14}, {340, 44});
    ui::Text* sub = label(card, "Subtitle", "Engine demo paddock", 20, false, hexColour(0x6b5a48));
    sub->rect().place(ui::Align::TopLeft, {22, 56}, {340, 28});

    Entity* button = Entity::create("BellButton", card);
    button->addComponent<ui::Rect>()->place(ui::Align::TopLeft, {22, 98}, {220, 62});
    image(button, "button", accent, true);
    auto* press = button->addComponent<ui::Button>();
    ui::Text* buttonText = label(button, "Label", "Ring the bell", 22, true, Vec4(1.f));
    buttonText->align = ui::Align::Center;
    buttonText->rect().stretch();
    ui::Text* count = label(card, "Count", "0", 30, true, ink);
    count->align = ui::Align::Left;
    count->rect().place(ui::Align::TopLeft, {262, 98}, {100, 62});
    // The handler holds Refs and tests them at each click, so it does nothing to a target that has
    // gone. The count lives inside the lambda as n, which is why the lambda is mutable.
    Ref<ui::Text> countRef(count);
    Ref<SoundSource> bellRef(bell);
    press->onClick.connect([countRef, bellRef, n = 0]() mutable {
        if (bellRef) bellRef->playOneShot("click");
        if (countRef) countRef->text = std::to_string(++n);
    });

    Entity* toggleBox = Entity::create("SpinToggle", card);
    toggleBox->addComponent<ui::Rect>()->place(ui::Align::TopLeft, {22, 178}, {44, 44});
    image(toggleBox, "panel", hexColour(0xe8dcc8), true);
    auto* toggle = toggleBox->addComponent<ui::Toggle>();
    Entity* check = Entity::create("Check", toggleBox);
    check->addComponent<ui::Rect>()->stretch(6, 6, 6, 6);
    image(check, "check", hexColour(0x2f8f4e), false)->raycastTarget = false;
    toggle->graphic = check;
    // Agrees with the Animator, whose speed nothing has changed at this point.
    toggle->isOn = true;
    label(card, "SpinLabel", "Spin the trophy", 22, false, ink)
        ->rect()
        .place(ui::Align::TopLeft, {80, 186}, {280, 32});
    // Looked up once, here, so the Animator has to be on the trophy before buildHud is called. It
    // sits on the trophy itself, not on the cup that it moves.
    Ref<Animator> spin(trophy->getComponent<Animator>());
    toggle->onValueChanged.connect([spin](bool on) {
        if (spin) spin->speed = on ? 1.f : 0.f;
    });

    label(card, "SunLabel", "Sun height", 20, false, ink)
        ->rect()
        .place(ui::Align::TopLeft, {22, 236}, {200, 28});
    Entity* track = Entity::create("SunSlider", card);
    track->addComponent<ui::Rect>()->place(ui::Align::TopLeft, {22, 268}, {336, 22});
    image(track, "panel", hexColour(0xd9ccb6), true);
    auto* slider = track->addComponent<ui::Slider>();
    Entity* fill = Entity::create("Fill", track);
    auto* fillRect = fill->addComponent<ui::Rect>();
    image(fill, "panel", gold, true)->raycastTarget = false;
    Entity* handle = Entity::create("Handle", track);
    auto* handleRect = handle->addComponent<ui::Rect>();
    handleRect->setSize({34, 34});
    image(handle, "circle", Vec4(1.f), false)->raycastTarget = false;
    slider->fillRect = fillRect;
    slider->handleRect = handleRect;
    // The range 12 to 75 is written again in the bar's starting level and in the handler below,
    // and 42 is also the sun's starting angle in buildDemo. Change them together, or the controls
    // will start out of step with the light.
    slider->minValue = 12.f;
    slider->maxValue = 75.f;
    slider->value = 42.f;

    Entity* bar = Entity::create("SunBar", card);
    bar->addComponent<ui::Rect>()->place(ui::Align::TopLeft, {22, 306}, {336, 16});
    image(bar, "panel", hexColour(0xd9ccb6, 0.8f), true)->raycastTarget = false;
    Entity* barFill = Entity::create("Level", bar);
    barFill->addComponent<ui::Rect>()->stretch(2, 2, 2, 2);
    ui::Image* level = image(barFill, "white", accent, false);
    level->type = ui::Image::Type::Filled;
    level->raycastTarget = false;
    // The same formula as the handler's, worked for the starting angle: 30 / 63, so the bar opens
    // a little under half full.
    level->fillAmount = (42.f - 12.f) / (75.f - 12.f);
    Ref<ui::Image> levelRef(level);
    Ref<Entity> sunRef(sun);
    slider->onValueChanged.connect([levelRef, sunRef](float degrees) {
        // Only the height follows the slider; -35 repeats the direction that buildDemo gave the
        // sun, so the light does not swing round at the first drag.
        if (sunRef) sunRef->transform().setEuler({degrees, -35.f, 0.f});
        if (levelRef) levelRef->fillAmount = (degrees - 12.f) / (75.f - 12.f);
    });
}

} // namespace

// Creates no entities, just the record and its meshes and materials. What goes into the any is a
// shared pointer to DemoAssets, and buildDemo asks for that same type.
std::any prepareDemo(LoadProgress& progress) {
    auto a = std::make_shared<DemoAssets>();
    a->quality = Graphics::quality();
    makeMaterials(*a);
    progress.report(0.4f);
    buildTerrain(*a);
    progress.report(0.6f);
    buildFences(*a);
    buildTrees(*a);
    buildTrophy(*a);
    progress.report(1.f);
    return a;
}

void buildDemo(Scene&, std::any& assets) {
    DemoAssets* prepared = preparedAssets<DemoAssets>(assets, prepareDemo);
    // Nothing has been created yet at this point, so a failure leaves one line in the log and no
    // half-built paddock.
    if (!prepared) {
        Log::error("Demo: its assets could not be prepared");
        return;
    }
    DemoAssets& a = *prepared;

    Daylight d;
    d.fogStart = 70.f;
    d.sunEuler = {42.f, -35.f, 0.f};
    Entity* sun = applyDaylight(d);
    firstCamera({-2.f, 2.7f, -23.f}, {1.5f, 0.9f, 4.f}, 600.f);

    Entity* ground = Entity::create("Terrain");
    // The ground chunks are the one set placed with shadow casting off, apart from the sand.
    for (size_t i = 0; i < a.terrainChunks.size(); ++i)
        place("Chunk" + std::to_string(i), a.terrainChunks[i], a.grassMat, ground, false);
    Entity* ring = Entity::create("Ring");
    // Lifted three centimetres, because the terrain under the ring is also flat at 0 and two
    // surfaces at one height would flicker through each other.
    place("Sand", a.sand, a.sandMat, ring, false)->transform().setLocalPosition({0.f, 0.03f, 0.f});
    place("Rail", a.rail, a.paintMat, ring);
    Entity* fences = Entity::create("Fences");
    place("Wings", a.wings, a.paintMat, fences);
    place("Cups", a.cups, a.darkMat, fences);
    place("RedPoles", a.redPoles, a.redMat, fences);
    place("BluePoles", a.bluePoles, a.blueMat, fences);
    place("Boards", a.boards, a.paintMat, fences);
    Entity* trees = Entity::create("Trees");
    // One index serves both lists, as buildTrees adds a trunk mesh and a leaf mesh for every
    // sector.
    for (size_t i = 0; i < a.trunks.size(); ++i) {
        place("Trunks" + std::to_string(i), a.trunks[i], a.woodMat, trees);
        place("Leaves" + std::to_string(i), a.leaves[i], a.leafMat, trees);
    }

    // The trophy turns and bobs on its plinth, played by an Animator.
    Entity* trophy = Entity::create("Trophy");
    trophy->transform().setPosition({-4.5f, 0.f, -9.f});
    place("Plinth", a.trophyBase, a.darkMat, trophy);
    Entity* cup = place("Cup", a.trophyCup, a.goldMat, trophy);
    // The plinth is 0.9 tall, so this stands the base of the cup on its top.
    cup->transform().setLocalPosition({0.f, 0.9f, 0.f});
    cup->transform().setLocalScale(Vec3(1.6f));
    auto spin = std::make_shared<Clip>("Spin");
    spin->setLength(6.f);
    // The curves name their target "Cup", so the entity placed above must keep that name. In the
    // six seconds of the clip the cup makes one full turn.
    spin->rotationCurve("Cup", 48,
                        [](float t) { return glm::angleAxis(t / 6.f * 2.f * kPi, Vec3(0, 1, 0)); });
    // The sine has a period of three seconds, so the cup bobs twice in a clip. Height and rotation
    // both end where they began, and a repeat shows no jump.
    spin->positionCurve(
        "Cup", 24, [](float t) { return Vec3(0.f, 0.95f + 0.06f * std::sin(t / 3.f * 2.f * kPi), 0.f); });
    auto* anim = trophy->addComponent<Animator>();
    anim->addState("Spin", spin);

    buildHud(trophy, sun);
    ui::Showcase::build();
}

} // namespace gallop::content
