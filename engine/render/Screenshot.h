// Reads what the renderer drew into an image or a PNG file: on demand, or at the first frame at
// or after a given game time (then the app quits), for --screenshot FILE --at SECONDS.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace gallop {

struct Pixels {
    int width = 0, height = 0;
    std::vector<uint8_t> rgba; // rows from the top
    // Mean colour (0..1) of a rectangle given in fractions of the image (0,0 top left).
    void meanColour(float x0, float y0, float x1, float y1, float out[3]) const;
};

class Screenshot {
public:
    // The frame just drawn, read back after a glFinish (empty without a GL context).
    static Pixels grab();
    // grab() written as a PNG; false (and an error in the log) when that fails.
    static bool capture(const std::string& path);
    static bool writePng(const std::string& path, const Pixels& pixels);

    // Captures at the first frame whose game time is at or after `atSeconds`, then asks the app to
    // quit. The renderer checks it after drawing each frame.
    static void schedule(const std::string& path, double atSeconds, bool quitAfter = true);
    static bool pending();
    // Called by the renderer after drawing a frame.
    static void afterDraw();
};

} // namespace gallop
