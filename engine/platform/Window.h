// The game's window and its GL context (3.3 core on the desktop, ES 3.0 on a phone or when asked),
// made with SDL. Closing it asks the app loop to quit; every other event goes to a handler.
#pragma once

#include <functional>
#include <memory>
#include <string>

union SDL_Event;
struct SDL_Window;

namespace gallop {

struct WindowOptions {
    std::string title = "Gallop Trails";
    int width = 1280;
    int height = 720;
    bool fullscreen = false; // desktop-sized, borderless
    bool resizable = true;
    bool vsync = true;
    bool hidden = false; // for tests that draw without showing anything
    bool gles = false;   // ask for OpenGL ES 3.0 instead of desktop GL 3.3 core
};

class Window {
public:
    // Null, with the reason in the log, when there is no display or no GL.
    static std::unique_ptr<Window> open(const WindowOptions& options);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Hands every pending event to `handler`; a close request calls AppLoop::quit() as well.
    void pollEvents(const std::function<void(const SDL_Event&)>& handler);
    void swap();
    void makeCurrent();

    // The drawable size in pixels (differs from the window size on high-DPI screens).
    int width() const;
    int height() const;
    bool gles() const { return gles_; }
    bool vsync() const { return vsync_; }
    void setVsync(bool on);
    SDL_Window* sdl() const { return window_; }

private:
    Window() = default;
    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    bool gles_ = false;
    bool vsync_ = false;
};

} // namespace gallop
