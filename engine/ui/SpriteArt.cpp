#include "engine/ui/SpriteArt.h"

#include <atomic>
#include <cmath>
#include <cstring>
#include <mutex>
#include <thread>

#include "engine/core/Log.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Atlas.h"
#include "engine/ui/Sdf.h"
#include "engine/ui/SpritePainter.h"
#include "engine/ui/SpriteSheetCache.h"
#include "engine/ui/Sprites.h"

namespace gallop::ui {
namespace {

// Icons are designed on a 100 x 100 grid and painted at this many pixels.
constexpr int kIcon = 128;
// Sliced sprites are designed in pixels.
constexpr int kSliced = 96;

const Vec4 kWhite{1, 1, 1, 1};

// What a kept sheet must have been painted for: this build's art.
uint64_t artKey() {
#ifdef GALLOP_SPRITE_ART_HASH
    const char* art = GALLOP_SPRITE_ART_HASH;
#else
    const char* art = "unversioned";
#endif
    return SpriteSheetCache::hash(art, std::strlen(art));
}

// Painted sprites as plain pixels, not yet in the atlas; without `pixels`, only their sizes.
struct Sheet {
    std::vector<PaintedSprite> sprites;
    bool pixels = true;
};

std::atomic<int> gPainted{0}; // sprites painted by the running paint, for the start-up bar

void store(Sheet& sheet, const char* name, const SpritePainter& p, Vec4 border = Vec4(0)) {
    sheet.sprites.push_back({name, p.size(), p.rgba8(), border});
    gPainted.fetch_add(1);
}

using Shape = SpritePainter::Shape;

void icon(Sheet& atlas, const char* name, const Shape& shape) {
    SpritePainter p(kIcon, 100, atlas.pixels);
    p.fill(shape, kWhite);
    store(atlas, name, p);
}

float star(Vec2 p, float outer, float inner) {
    std::vector<Vec2> pts;
    for (int i = 0; i < 10; ++i) {
        float a = (-90.f + 36.f * float(i)) * kDeg2Rad;
        float r = i % 2 ? inner : outer;
        pts.push_back(Vec2(50, 53) + r * Vec2(std::cos(a), std::sin(a)));
    }
    return Sdf::polygon(p, pts);
}

float arrowRight(Vec2 p) {
    static const std::vector<Vec2> pts = {{14, 40}, {52, 40}, {52, 18}, {88, 50},
                                          {52, 82}, {52, 60}, {14, 60}};
    return Sdf::polygon(p, pts) - 2.f;
}

float horseHead(Vec2 p) {
    // A head and neck in profile, facing left, from the ear tip round the muzzle to the crest.
    static const std::vector<Vec2> pts = {{50, 5},  {44, 19}, {34, 25}, {23, 36}, {13, 50}, {8, 60},
                                          {7, 67},  {10, 73}, {16, 77}, {23, 76}, {28, 72}, {35, 68},
                                          {42, 66}, {48, 68}, {53, 74}, {57, 85}, {59, 96}, {93, 96},
                                          {90, 76}, {83, 56}, {73, 38}, {64, 27}, {58, 18}};
    float d = Sdf::polygon(p, pts) - 1.5f;
    d = Sdf::subtract(d, Sdf::circle(p, {36, 38}, 3.5f)); // the eye
    d = Sdf::subtract(d, Sdf::circle(p, {13, 66}, 2.2f)); // the nostril
    return d;
}

float musicNote(Vec2 p) {
    static const std::vector<Vec2> beam = {{36, 14}, {82, 5}, {82, 18}, {36, 27}};
    float d = Sdf::unite(Sdf::circle(p, {30, 76}, 11), Sdf::circle(p, {72, 68}, 11));
    d = Sdf::unite(d, Sdf::box(p, {38.5f, 46}, {3.5f, 30}));
    d = Sdf::unite(d, Sdf::box(p, {80.5f, 38}, {3.5f, 30}));
    return Sdf::unite(d, Sdf::polygon(p, beam));
}

float speaker(Vec2 p) {
    static const std::vector<Vec2> cone = {{26, 36}, {52, 14}, {52, 86}, {26, 64}};
    return Sdf::unite(Sdf::box(p, {20, 50}, {10, 14}, 2), Sdf::polygon(p, cone) - 1.f);
}

// A slash across an icon, with a clear gap either side so it reads at small sizes.
float slashed(Vec2 p, float shape) {
    float line = Sdf::segment(p, {14, 12}, {88, 88}, 4.5f);
    return Sdf::unite(Sdf::subtract(shape, line - 5.f), line);
}

void paintIcons(Sheet& atlas) {
    icon(atlas, "circle", [](Vec2 p) { return Sdf::circle(p, {50, 50}, 48); });
    icon(atlas, "star", [](Vec2 p) { return star(p, 47, 20) - 1.f; });
    icon(atlas, "star_outline", [](Vec2 p) { return std::abs(star(p, 43, 18)) - 4.f; });
    icon(atlas, "pause", [](Vec2 p) {
        return Sdf::unite(Sdf::box(p, {34, 50}, {10, 32}, 4), Sdf::box(p, {66, 50}, {10, 32}, 4));
    });
    icon(atlas, "play", [](Vec2 p) {
        static const std::vector<Vec2> tri = {{32, 20}, {80, 50}, {32, 80}};
        return Sdf::polygon(p, tri) - 6.f;
    });
    icon(atlas, "arrow_right", arrowRight);
    icon(atlas, "arrow_left", [](Vec2 p) { return arrowRight({100 - p.x, p.y}); });
    icon(atlas, "arrow_down", [](Vec2 p) { return arrowRight({p.y, p.x}); });
    icon(atlas, "arrow_up", [](Vec2 p) { return arrowRight({100 - p.y, p.x}); });
    icon(atlas, "wheel", [](Vec2 p) {
        Vec2 c{50, 50};
        float d = Sdf::ring(p, c, 39, 8);
        d = Sdf::unite(d, Sdf::circle(p, c, 12));
        d = Sdf::unite(d, Sdf::segment(p, {12, 46}, {88, 46}, 6));
        d = Sdf::unite(d, Sdf::segment(p, c, {50, 88}, 6));
        // Grips on the rim where the hands hold it.
        for (float a : {150.f, 170.f, 10.f, 30.f}) {
            Vec2 g = c + 39.f * Vec2(std::cos(a * kDeg2Rad), -std::sin(a * kDeg2Rad));
            d = Sdf::unite(d, Sdf::circle(p, g, 10));
        }
        return Sdf::subtract(d, Sdf::circle(p, c, 5));
    });
    icon(atlas, "check", [](Vec2 p) {
        return Sdf::unite(Sdf::segment(p, {18, 52}, {41, 75}, 8), Sdf::segment(p, {41, 75}, {84, 27}, 8));
    });
    icon(atlas, "cross", [](Vec2 p) {
        return Sdf::unite(Sdf::segment(p, {22, 22}, {78, 78}, 8), Sdf::segment(p, {78, 22}, {22, 78}, 8));
    });
    icon(atlas, "gear", [](Vec2 p) {
        Vec2 c{50, 50};
        float d = Sdf::circle(p, c, 33);
        for (int i = 0; i < 8; ++i) {
            float a = float(i) * 45.f * kDeg2Rad;
            // Each tooth is a tapered block in its own turned frame.
            Vec2 q = p - c;
            Vec2 r{q.x * std::cos(a) + q.y * std::sin(a), -q.x * std::sin(a) + q.y * std::cos(a)};
            static const std::vector<Vec2> tooth = {{-12, -28}, {12, -28}, {8, -46}, {-8, -46}};
            d = Sdf::unite(d, Sdf::polygon(r, tooth) - 1.5f);
        }
        return Sdf::subtract(d, Sdf::circle(p, c, 14));
    });
    icon(atlas, "home", [](Vec2 p) {
        static const std::vector<Vec2> roof = {{50, 8}, {94, 48}, {6, 48}};
        float d = Sdf::unite(Sdf::polygon(p, roof) - 1.f, Sdf::box(p, {50, 66}, {30, 26}, 3));
        d = Sdf::unite(d, Sdf::box(p, {74, 22}, {6, 12}));
        return Sdf::subtract(d, Sdf::box(p, {50, 78}, {9, 15}, 2));
    });
    icon(atlas, "restart", [](Vec2 p) {
        Vec2 c{50, 54};
        float d = Sdf::ring(p, c, 30, 7.5f);
        // A gap in the ring between 12 o'clock and 2 o'clock; the head sits at 12.
        float a = Sdf::angle(p, c);
        float r = glm::length(p - c);
        float apart = std::min(std::abs(a + 90.f), std::abs(a + 35.f));
        float toEdge = apart < 90.f ? r * std::sin(apart * kDeg2Rad) : r;
        float wedge = a > -90.f && a < -35.f ? -toEdge : toEdge;
        d = Sdf::subtract(d, wedge);
        static const std::vector<Vec2> head = {{46, 6}, {72, 24}, {46, 42}};
        return Sdf::unite(d, Sdf::polygon(p, head) - 1.f);
    });
    icon(atlas, "cart", [](Vec2 p) {
        static const std::vector<Vec2> basket = {{22, 28}, {90, 28}, {80, 62}, {31, 62}};
        float d = Sdf::polygon(p, basket) - 2.f;
        d = Sdf::unite(d, Sdf::segment(p, {6, 16}, {20, 20}, 4.5f));
        d = Sdf::unite(d, Sdf::segment(p, {20, 20}, {31, 66}, 4.5f));
        d = Sdf::unite(d, Sdf::segment(p, {31, 70}, {82, 70}, 4.f));
        d = Sdf::unite(d, Sdf::circle(p, {36, 84}, 8));
        return Sdf::unite(d, Sdf::circle(p, {76, 84}, 8));
    });
    icon(atlas, "trophy", [](Vec2 p) {
        static const std::vector<Vec2> cup = {{24, 10}, {76, 10}, {74, 34}, {64, 50},
                                              {50, 56}, {36, 50}, {26, 34}};
        float d = Sdf::polygon(p, cup) - 2.f;
        d = Sdf::unite(d, Sdf::ring(p, {24, 27}, 12, 4));
        d = Sdf::unite(d, Sdf::ring(p, {76, 27}, 12, 4));
        d = Sdf::unite(d, Sdf::box(p, {50, 65}, {6, 10}));
        d = Sdf::unite(d, Sdf::box(p, {50, 76}, {14, 4}, 1));
        return Sdf::unite(d, Sdf::box(p, {50, 87}, {24, 7}, 2));
    });
    icon(atlas, "music", musicNote);
    icon(atlas, "music_off", [](Vec2 p) { return slashed(p, musicNote(p)); });
    icon(atlas, "speaker", [](Vec2 p) {
        float d = speaker(p);
        for (float r : {20.f, 34.f}) {
            float wave = Sdf::ring(p, {52, 50}, r, 4);
            float a = Sdf::angle(p, {52, 50});
            if (std::abs(a) > 50.f) wave = std::max(wave, (std::abs(a) - 50.f) * 0.5f);
            d = Sdf::unite(d, wave);
        }
        return d;
    });
    icon(atlas, "speaker_off", [](Vec2 p) {
        float d = speaker(p);
        d = Sdf::unite(d, Sdf::segment(p, {64, 36}, {90, 64}, 5));
        return Sdf::unite(d, Sdf::segment(p, {90, 36}, {64, 64}, 5));
    });
    icon(atlas, "lock", [](Vec2 p) {
        float shackle = Sdf::intersect(Sdf::ring(p, {50, 38}, 20, 6.5f), p.y - 44.f);
        float d = Sdf::unite(Sdf::box(p, {50, 66}, {32, 26}, 7), shackle);
        float hole = Sdf::unite(Sdf::circle(p, {50, 60}, 7), Sdf::box(p, {50, 71}, {3, 9}, 1));
        return Sdf::subtract(d, hole);
    });
    // A rider's head in a peaked helmet over the shoulders.
    icon(atlas, "rider", [](Vec2 p) {
        float helmet = Sdf::intersect(Sdf::circle(p, {50, 30}, 20), p.y - 30.f);
        helmet = Sdf::unite(helmet, Sdf::box(p, {64, 31}, {12, 3}, 1));
        float d = Sdf::unite(Sdf::circle(p, {50, 34}, 15), helmet);
        return Sdf::unite(d, Sdf::box(p, {50, 82}, {32, 18}, 14));
    });
    // A saddle in profile: the dipped seat, the flap and a stirrup hanging from it.
    icon(atlas, "saddle", [](Vec2 p) {
        static const std::vector<Vec2> seat = {{8, 30},  {26, 46}, {72, 46}, {92, 26},
                                               {88, 22}, {72, 34}, {30, 34}, {14, 22}};
        float d = Sdf::polygon(p, seat) - 2.f;
        d = Sdf::unite(d, Sdf::box(p, {50, 58}, {16, 14}, 4));
        d = Sdf::unite(d, Sdf::segment(p, {50, 60}, {50, 78}, 2.5f));
        return Sdf::unite(d, Sdf::ring(p, {50, 86}, 8, 3));
    });
    // The loop of the reins down to the bit's ring.
    icon(atlas, "reins", [](Vec2 p) {
        float loop = Sdf::intersect(Sdf::ring(p, {50, 44}, 30, 4.5f), 44.f - p.y);
        loop = Sdf::unite(loop, Sdf::segment(p, {20, 44}, {30, 10}, 4.5f));
        loop = Sdf::unite(loop, Sdf::segment(p, {80, 44}, {70, 10}, 4.5f));
        return Sdf::unite(loop, Sdf::ring(p, {50, 80}, 11, 4.5f));
    });
    icon(atlas, "horse", horseHead);
    // A fence (two stands and a pole) with an arrow arcing over it.
    icon(atlas, "jump", [](Vec2 p) {
        float d = Sdf::box(p, {50, 80}, {38, 4.5f}, 1.5f);
        d = Sdf::unite(d, Sdf::box(p, {14, 82}, {4.5f, 14}, 1.5f));
        d = Sdf::unite(d, Sdf::box(p, {86, 82}, {4.5f, 14}, 1.5f));
        float arc = Sdf::intersect(Sdf::ring(p, {50, 62}, 34, 5.5f), p.y - 58.f);
        arc = Sdf::intersect(arc, p.x - 76.f);
        static const std::vector<Vec2> head = {{87, 31}, {65, 50}, {92, 60}};
        d = Sdf::unite(d, arc);
        return Sdf::unite(d, Sdf::polygon(p, head) - 1.f);
    });
    // Three linked dots: pass the game on.
    icon(atlas, "share", [](Vec2 p) {
        const Vec2 a{72, 20}, b{28, 50}, c{72, 80};
        float d = Sdf::unite(Sdf::segment(p, a, b, 5), Sdf::segment(p, b, c, 5));
        for (Vec2 q : {a, b, c}) d = Sdf::unite(d, Sdf::circle(p, q, 14));
        return d;
    });
    // A door ajar with an arrow leaving through it.
    icon(atlas, "exit", [](Vec2 p) {
        float frame = std::abs(Sdf::box(p, {36, 50}, {24, 40}, 4)) - 5.f;
        frame = Sdf::subtract(frame, Sdf::box(p, {60, 50}, {8, 18}));
        float d = Sdf::unite(frame, Sdf::segment(p, {40, 50}, {80, 50}, 6));
        static const std::vector<Vec2> head = {{74, 32}, {96, 50}, {74, 68}};
        return Sdf::unite(d, Sdf::polygon(p, head) - 1.f);
    });
    // A phone held on its side and leant, with the lean's arcs either end: tilt steering.
    icon(atlas, "phone", [](Vec2 p) {
        const Vec2 c{50, 52};
        const float a = -18.f * kDeg2Rad;
        Vec2 q = p - c;
        Vec2 r{q.x * std::cos(a) - q.y * std::sin(a), q.x * std::sin(a) + q.y * std::cos(a)};
        float body = Sdf::box(r, {0, 0}, {34, 18}, 6);
        body = Sdf::subtract(body, Sdf::box(r, {0, 0}, {26, 12}, 2));
        body = Sdf::unite(body, Sdf::circle(r, {30, 0}, 2.5f));
        float arcs = Sdf::intersect(Sdf::ring(p, c, 44, 3.5f), std::abs(p.y - 52.f) - 26.f);
        arcs = Sdf::intersect(arcs, std::abs(p.x - 50.f) > 30.f ? -1.f : 1.f);
        return Sdf::unite(body, arcs);
    });
    // A left and a right arrow side by side: the steering buttons.
    icon(atlas, "arrows", [](Vec2 p) {
        static const std::vector<Vec2> left = {{4, 50}, {40, 20}, {40, 80}};
        static const std::vector<Vec2> right = {{96, 50}, {60, 20}, {60, 80}};
        return Sdf::unite(Sdf::polygon(p, left) - 3.f, Sdf::polygon(p, right) - 3.f);
    });
    // An open eye: what helps to see.
    icon(atlas, "eye", [](Vec2 p) {
        const float lids = std::max(Sdf::circle(p, {50, 92}, 62), Sdf::circle(p, {50, 8}, 62));
        float d = std::abs(lids) - 4.f;
        return Sdf::unite(d, Sdf::circle(p, {50, 50}, 14));
    });
    icon(atlas, "bolt", [](Vec2 p) {
        static const std::vector<Vec2> pts = {{62, 4},  {20, 56}, {46, 56}, {36, 96},
                                              {82, 40}, {55, 40}, {70, 4}};
        return Sdf::polygon(p, pts) - 1.5f;
    });

    // The coin: a gold disc with a darker rim, an embossed star and a shine at the upper left.
    SpritePainter coin(kIcon, 100, atlas.pixels);
    Vec2 c{50, 50};
    coin.fill([&](Vec2 p) { return Sdf::circle(p, c, 47); }, Vec4(0.64f, 0.43f, 0.05f, 1));
    coin.fill([&](Vec2 p) { return Sdf::circle(p, c, 41); },
              [&](Vec2 p) {
                  float t = glm::clamp((p.y - 10.f) / 80.f, 0.f, 1.f);
                  return glm::mix(Vec4(1.f, 0.86f, 0.35f, 1), Vec4(0.91f, 0.64f, 0.12f, 1), t);
              });
    coin.fill([&](Vec2 p) { return Sdf::ring(p, c, 33, 1.8f); }, Vec4(0.76f, 0.52f, 0.08f, 1));
    coin.fill([&](Vec2 p) { return star(p + Vec2(0, 3), 22, 9.5f); }, Vec4(0.80f, 0.56f, 0.10f, 1));
    coin.fill([&](Vec2 p) { return star(p + Vec2(1, 4), 20, 8.5f); }, Vec4(1.f, 0.84f, 0.32f, 1));
    // The shine: a bright arc inside the rim at the upper left, fading at both ends.
    coin.fill(
        [&](Vec2 p) {
            float a = Sdf::angle(p, c);
            float from = -165.f, to = -95.f;
            float over = std::max(from - a, a - to);
            return std::max(Sdf::ring(p, c, 37, 2.2f), over * 0.6f);
        },
        Vec4(1, 1, 0.9f, 0.75f));
    store(atlas, "coin", coin);
}

void paintSliced(Sheet& atlas) {
    const float s = float(kSliced);
    const Vec2 mid(s * 0.5f);
    // The card behind panels: corners of radius 30, left white for an image's colour to tint.
    SpritePainter panel(kSliced, s, atlas.pixels);
    panel.fill([&](Vec2 p) { return Sdf::box(p, mid, mid - 1.f, 30); }, kWhite);
    store(atlas, "panel", panel, Vec4(36));

    // A button: the same card with a darker lip along the bottom, for a pressable look.
    SpritePainter button(kSliced, s, atlas.pixels);
    button.fill([&](Vec2 p) { return Sdf::box(p, mid, mid - 1.f, 30); },
                [&](Vec2 p) { return p.y > s - 12.f ? Vec4(0.74f, 0.74f, 0.74f, 1) : kWhite; });
    button.fill([&](Vec2 p) { return Sdf::box(p, mid - Vec2(0, 5), mid - Vec2(1, 6), 29); }, kWhite);
    store(atlas, "button", button, Vec4(36));

    // A soft shadow for under cards: drawn 20 units larger than its card (at the usual slice
    // scale, 40 texels), it is about 0.3 dark at the card's edge and fades out to nothing.
    SpritePainter shadow(kSliced, s, atlas.pixels);
    shadow.fillCoverage(
        [&](Vec2 p) {
            float d = Sdf::box(p, mid, Vec2(4.f), 4.f);
            float t = glm::clamp(d / 44.f, 0.f, 1.f);
            float fade = 1.f - t * t * (3.f - 2.f * t);
            return 0.32f * fade * fade;
        },
        Vec4(0, 0, 0, 1));
    store(atlas, "shadow", shadow, Vec4(44));

    // The keyboard and gamepad focus: an outline that is laid round the focused control.
    SpritePainter ring(kSliced, s, atlas.pixels);
    ring.fill([&](Vec2 p) { return std::abs(Sdf::box(p, mid, mid - 6.f, 30)) - 4.f; }, kWhite);
    store(atlas, "focus_ring", ring, Vec4(40));
}

// The start-up's painting, when it runs on a worker.
struct Background {
    std::mutex mutex;
    std::thread worker;
    std::vector<PaintedSprite> sheet;
    std::atomic<bool> done{false};
    bool installed = false;
    std::string cacheFile;
    bool headless = false;
    // Where each sprite went, in the order painted, for pixels that come after the places.
    std::vector<std::pair<std::string, Atlas::Region>> placed;
    ~Background() {
        if (worker.joinable()) worker.join();
    }
};

Background& background() {
    static Background b;
    return b;
}

} // namespace

std::vector<PaintedSprite> SpriteArt::paint(bool pixels) {
    Sheet sheet;
    sheet.pixels = pixels;
    SpritePainter missing(32, 32, pixels);
    missing.fill([](Vec2 p) { return Sdf::box(p, {16, 16}, {15, 15}); }, Vec4(1, 0, 1, 1));
    missing.fill([](Vec2 p) { return Sdf::box(p, {16, 16}, {10, 10}); }, Vec4(0, 0, 0, 1));
    missing.fill([](Vec2 p) { return Sdf::box(p, {16, 16}, {5, 5}); }, Vec4(1, 0, 1, 1));
    store(sheet, "missing", missing);

    paintSliced(sheet);
    paintIcons(sheet);
    return std::move(sheet.sprites);
}

void SpriteArt::setHeadless(bool headless) {
    background().headless = headless;
}

void SpriteArt::setCacheFile(std::string path) {
    std::lock_guard lock(background().mutex);
    background().cacheFile = std::move(path);
}

std::vector<PaintedSprite> SpriteArt::sheet() {
    std::string file;
    {
        std::lock_guard lock(background().mutex);
        file = background().cacheFile;
    }
    const uint64_t key = artKey();
    std::vector<PaintedSprite> sprites;
    if (SpriteSheetCache::load(file, key, sprites)) {
        gPainted.store(int(sprites.size()));
        return sprites;
    }
    sprites = paint();
    SpriteSheetCache::save(file, key, sprites);
    return sprites;
}

void SpriteArt::paintInto(Atlas& atlas) {
    Background& b = background();
    if (b.placed.empty()) return;
    const std::vector<PaintedSprite> sprites = sheet();
    size_t next = 0;
    for (const PaintedSprite& p : sprites) {
        if (next == b.placed.size()) break;
        const auto& [name, region] = b.placed[next];
        if (name != p.name || region.w != p.size) continue;
        atlas.write(region, p.rgba.data(), p.size * 4);
        ++next;
    }
    if (next != b.placed.size()) Log::error("ui atlas: ", b.placed.size() - next, " sprites left unpainted");
}

void SpriteArt::install(Atlas& atlas, const std::vector<PaintedSprite>& sprites) {
    for (const PaintedSprite& p : sprites) {
        auto region = atlas.allocate(p.size, p.size, true);
        if (!region) {
            Log::error("ui atlas: no room for sprite '", p.name, "'");
            continue;
        }
        if (!p.rgba.empty()) atlas.write(*region, p.rgba.data(), p.size * 4);
        background().placed.emplace_back(p.name, *region);
        Sprites::add({p.name, atlas.imageId(), region->texels(), p.border});
    }
    atlas.endPermanent();
}

void SpriteArt::paintInBackground() {
    Background& b = background();
    std::lock_guard lock(b.mutex);
    // Without a screen nothing draws them: they are placed when first asked for, never painted.
    if (b.installed || b.worker.joinable() || b.headless) return;
    gPainted.store(0);
    b.worker = std::thread([&b] {
        std::vector<PaintedSprite> sheet = SpriteArt::sheet();
        std::lock_guard inner(b.mutex);
        b.sheet = std::move(sheet);
        b.done.store(true);
    });
}

bool SpriteArt::installed() {
    return background().installed;
}

bool SpriteArt::ensureInstalled(bool wait) {
    Background& b = background();
    if (b.installed) return true;
    Atlas& atlas = Atlas::get();
    if (b.worker.joinable()) {
        if (!wait && !b.done.load()) return false;
        b.worker.join();
    } else if (!atlas.painted() && (b.headless || !Renderer::attached())) {
        // Nothing has drawn and nothing will: their places and names are all that is wanted (the
        // atlas paints them if a draw list is asked for after all).
        b.sheet = paint(false);
    } else if (!wait) {
        return false;
    } else {
        gPainted.store(0);
        b.sheet = sheet();
    }
    // The pixels are about to go in: the atlas needs its own first.
    if (!b.sheet.empty() && !b.sheet.front().rgba.empty()) atlas.paint();
    // Marked first: installing looks sprites up, which must not come back here.
    b.installed = true;
    install(atlas, b.sheet);
    b.sheet.clear();
    return true;
}

float SpriteArt::progress() {
    if (background().installed) return 1.f;
    // A little short of the whole until they are in: the count of sprites is the painting's own.
    return std::min(float(gPainted.load()) / float(kSpriteCount), 0.95f);
}

} // namespace gallop::ui
