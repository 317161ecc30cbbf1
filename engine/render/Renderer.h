// Draws the frame: shadows from the sun, every active MeshRenderer the main camera can see, the
// sky, then the UI's draw lists on top. Runs as the world's render system on the main thread, in
// a window's GL context; without attach() (headless) nothing is drawn and no GL is touched.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace gallop {

class Window;
namespace ui {
struct DrawList;
struct ImageData;
} // namespace ui

struct RenderStats {
    int drawCalls = 0;
    int triangles = 0;
    int culled = 0;     // renderers left out by the camera's frustum
    int uiCommands = 0; // UI draw commands drawn
};

class Renderer {
public:
    // Draws into this window from now on (registers the render system; again after World::reset).
    static bool attach(Window& window);
    // Frees every GL object and stops drawing (before the window closes).
    static void detach();
    static bool attached();

    // Where the UI's draw lists for this frame come from, in drawing order, and the images their
    // commands name. The UI layer provides both; tests can feed their own.
    using OverlaySource = std::function<void(std::vector<const ui::DrawList*>&)>;
    using ImageLookup = std::function<const ui::ImageData*(uint32_t id)>;
    static void setOverlaySource(OverlaySource source);
    static void setImageLookup(ImageLookup lookup);
    // The version of a UI image that the GPU holds now: 0 when it holds none (no renderer, or one
    // attached since), so an image kept on the GPU alone must be made again.
    static uint32_t uiImageVersion(uint32_t id);

    // Draws one frame now (the render system calls this; tests may call it directly).
    static void drawFrame();
    static const RenderStats& lastFrameStats();
    // The size of what is drawn, in pixels.
    static int width();
    static int height();
};

} // namespace gallop
