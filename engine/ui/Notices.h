// Short notices for the player ("copied to clipboard", a save that failed): a text card near the
// top of the screen, drawn above every canvas of every scene, that fades after a few seconds and
// lets touches through to what is under it. One shows at a time; later ones wait their turn, and
// a text already showing or waiting is not added twice, so a caller that repeats itself is seen once.
#pragma once

#include <cstddef>
#include <string>

namespace gallop::ui {

class Notices {
public:
    // Seconds of real time a notice stays, fades included; pause does not hold it.
    static constexpr float kSeconds = 4.f;

    // Queues TEXT; the overlay that shows it is made on first use and kept across scenes.
    static void show(const std::string& text, float seconds = kSeconds);
    // The text on screen now, empty when none.
    static std::string showing();
    // How many wait behind it.
    static std::size_t waiting();
};

} // namespace gallop::ui
