// Paints every UI sprite into the atlas at start-up, so no art ships with the game. Icons are
// white on transparent so that an image's colour tints them; the coin carries its own gold.
//
//   sliced:  panel, button, shadow, focus_ring
//   plain:   white, missing, circle, coin, horse, lock, star, star_outline, pause, play,
//            arrow_left, arrow_right, arrow_up, arrow_down, wheel, check, cross, gear, home,
//            restart, cart, trophy, music, music_off, speaker, speaker_off
#pragma once

namespace gallop::ui {

class Atlas;

class SpriteArt {
public:
    static void paintAll(Atlas& atlas);
};

} // namespace gallop::ui
