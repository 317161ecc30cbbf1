#include "content/builders/PlayLook.h"

#include <algorithm>
#include <string>

#include "content/builders/Props.h"
#include "engine/render/Graphics.h"
#include "engine/render/Shapes.h"
#include "engine/render/Textures.h"

namespace gallop::content {

namespace {

// Figures 0-9 on a 3 x 5 grid, rows from the top, bit 2 the left column. The 3's middle stroke
// stops short of the left column: drawn across, the 3 is a reversed E and the board looks mirrored.
constexpr uint8_t kFigures[10][5] = {
    {7, 5, 5, 5, 7}, {2, 6, 2, 2, 7}, {7, 1, 7, 4, 7}, {7, 1, 3, 1, 7}, {5, 5, 7, 1, 1},
    {7, 4, 7, 1, 7}, {7, 4, 7, 5, 7}, {7, 1, 2, 2, 2}, {7, 5, 7, 5, 7}, {7, 5, 7, 1, 7},
};

MaterialPtr matte(uint32_t rgb, TexturePtr texture = {}) {
    return Material::make(hexColour(rgb), std::move(texture));
}

} // namespace

TexturePtr PlayLook::numberTexture(int number, int size) {
    auto t = std::make_shared<Texture>(size, size);
    t->repeat = false;
    const Vec4 white(0.97f, 0.96f, 0.93f, 1.f), ink(0.1f, 0.12f, 0.2f, 1.f), rim(0.75f, 0.1f, 0.1f, 1.f);
    const int border = std::max(1, size / 16);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const bool edge = x < border || y < border || x >= size - border || y >= size - border;
            t->set(x, y, edge ? rim : white);
        }
    const std::string text = std::to_string(std::clamp(number, 0, 99));
    // Each figure is 3 cells wide with one cell between figures; the block is centred.
    const int cols = int(text.size()) * 4 - 1;
    const int cell = (size - 4 * border) / std::max(cols, 5);
    const int x0 = (size - cols * cell) / 2, y0 = (size - 5 * cell) / 2;
    for (size_t i = 0; i < text.size(); ++i) {
        const uint8_t* rows = kFigures[text[i] - '0'];
        for (int r = 0; r < 5; ++r)
            for (int c = 0; c < 3; ++c) {
                if (!(rows[r] & (4 >> c))) continue;
                const int px = x0 + (int(i) * 4 + c) * cell, py = y0 + r * cell;
                for (int y = py; y < py + cell; ++y)
                    for (int x = px; x < px + cell; ++x) t->set(x, y, ink);
            }
    }
    return t;
}

std::shared_ptr<PlayLook> PlayLook::make() {
    auto look = std::make_shared<PlayLook>();
    PlayLook& l = *look;
    auto size = [](int high) { return Graphics::textureSize(high); };
    l.sand = matte(0xd9bd8a, Textures::sand(size(512)));
    l.sand->uvScale = Vec2(1.f);
    l.grass = matte(0x6c9a44, Textures::grass(size(512)));
    l.paint = matte(0xffffff);
    l.paint->specular = 0.15f;
    l.wood = matte(0x8a6240, Textures::wood(Vec4(1.f), size(128)));
    l.leaves = matte(0x4f8a3a, Textures::foliage(Vec4(1.f), size(256)));
    l.leaves->uvScale = Vec2(3.f, 2.f);
    l.coin = matte(0xf2bf3a);
    l.coin->specular = 0.9f;
    l.coin->shininess = 48.f;
    l.coin->emission = 0.25f;
    l.water = matte(0x3f8fd8);
    l.water->specular = 0.8f;
    l.water->shininess = 64.f;
    l.canvas = matte(0xffffff);
    l.canvas->doubleSided = true;
    l.cloth = matte(0xffffff);
    l.cloth->doubleSided = true;
    l.cloth->emission = 0.1f;
    if (Graphics::quality() == 0) {
        // Without multisampling a rail's or a tray rim's thin top face, far brighter in the sun than
        // the face below it, breaks into a dashed line of lit pixels; light from within evens the
        // faces out, and a duller shine keeps the water's highlight from sparkling along its rim.
        l.paint->specular = 0.f;
        l.paint->emission = 0.45f;
        l.water->specular = 0.25f;
        l.water->shininess = 12.f;
    }
    // Pole paints a course designer would mix: each with white bands between.
    for (uint32_t rgb : {0xd0302au, 0x2657b5u, 0x2f8a45u, 0xe2a21bu, 0x7a3fa0u, 0x1f1f24u}) {
        auto m =
            Material::make(Vec4(1.f), Textures::bands(hexColour(rgb), hexColour(0xf6f3ee), 7, size(256)));
        m->specular = 0.25f;
        l.poles.push_back(std::move(m));
        l.poleColours.push_back(hexColour(rgb));
    }
    for (int n = 1; n <= kBoardNumbers; ++n) {
        auto m = Material::make(Vec4(1.f), numberTexture(n, size(64)));
        m->emission = 0.2f;
        l.boards.push_back(std::move(m));
    }
    Mesh pole;
    pole.append(Shapes::cylinder(kPoleRadius, kPoleLength, 12, true),
                Props::trs(Vec3(0.f), glm::angleAxis(kPi * 0.5f, Vec3(0, 0, 1))));
    l.pole = Props::share(std::move(pole));
    Mesh disc;
    disc.append(Shapes::cylinder(0.32f, 0.07f, 20, true),
                Props::trs(Vec3(0.f), glm::angleAxis(kPi * 0.5f, Vec3(1, 0, 0))));
    l.coinDisc = Props::share(std::move(disc));
    l.block = Props::share(Shapes::box({0.85f, 0.3f, 0.45f}));
    Mesh panel;
    panel.append(Shapes::plane(0.55f, 0.55f),
                 Props::trs(Vec3(0.f), glm::angleAxis(-kPi * 0.5f, Vec3(1, 0, 0))));
    // Stood up, the plane's v runs up the face; a painted board's first row belongs at the top.
    for (MeshVertex& v : panel.vertices) v.uv.y = 1.f - v.uv.y;
    l.boardPanel = Props::share(std::move(panel));
    return look;
}

} // namespace gallop::content
