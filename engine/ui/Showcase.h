// A card that shows every kind of widget and sprite the toolkit has, wired up and working: for the
// demo scene, for looking at the toolkit on a new device, and as an example of building a panel
// from code. Not part of the game's screens.
#pragma once

namespace gallop {
class Entity;
}

namespace gallop::ui {

class Showcase {
public:
    // Builds the card at the top right of a new canvas of its own; returns the canvas.
    static Entity* build(int sortOrder = 10);
};

} // namespace gallop::ui
