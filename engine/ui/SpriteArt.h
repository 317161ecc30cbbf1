// Paints every UI sprite in code, so no art ships with the game. Icons are white on transparent so
// that an image's colour tints them; the coin carries its own gold. Painting is CPU work only: at
// start-up it runs on a worker while the splash shows, and the sprites go into the atlas once
// painted; whatever asks for a sprite before then waits for them.
//
//   sliced:  panel, button, shadow, focus_ring
//   plain:   missing, circle, coin, horse, lock, star, star_outline, pause, play,
//            arrow_left, arrow_right, arrow_up, arrow_down, wheel, check, cross, gear, home,
//            restart, cart, trophy, music, music_off, speaker, speaker_off, ...
//   ("white" is the atlas's own patch, there from the start.)
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace gallop::ui {

class Atlas;

struct PaintedSprite {
    std::string name;
    int size = 0; // square, in pixels
    std::vector<uint8_t> rgba;
    Vec4 border{0.f}; // the slices of a sliced sprite
};

class SpriteArt {
public:
    // About what paint() makes: the start-up bar's scale, which stops short of full until they are in.
    static constexpr int kSpriteCount = 39;

    // Every sprite as plain pixels; safe on any thread. Without `pixels` only their names, sizes
    // and borders, at no cost.
    static std::vector<PaintedSprite> paint(bool pixels = true);
    // The same from the kept sheet when it holds this build's art, else painted and kept there.
    static std::vector<PaintedSprite> sheet();
    // Where the painted sprites are kept between runs; none (the default): painted every run.
    static void setCacheFile(std::string path);
    // Puts the pixels of sprites installed without them into their places (the atlas, when it
    // first has pixels).
    static void paintInto(Atlas& atlas);
    // Main thread: lays them into the atlas and names them.
    static void install(Atlas& atlas, const std::vector<PaintedSprite>& sprites);

    // A run that will have no screen: the sprites are placed, never painted.
    static void setHeadless(bool headless);
    // Starts painting on a worker (start-up); nothing in a headless run.
    static void paintInBackground();
    // Main thread: puts the sprites into the atlas once painted. Without `wait` it only looks;
    // with it, it waits for the worker, or paints here when none ran. Before anything has drawn
    // and without a renderer, it places them unpainted at once. True once they are in.
    static bool ensureInstalled(bool wait);
    static bool installed();
    // Of the sprites, the share painted so far.
    static float progress();
};

} // namespace gallop::ui
