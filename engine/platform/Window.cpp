#include "engine/platform/Window.h"

#include <SDL.h>

#include "engine/core/Log.h"
#include "engine/platform/AppLoop.h"

namespace gallop {
namespace {

SDL_GLContext makeContext(SDL_Window* w, bool gles) {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK,
                        gles ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, gles ? 0 : 3);
    return SDL_GL_CreateContext(w);
}

} // namespace

std::unique_ptr<Window> Window::open(const WindowOptions& o) {
    if (!SDL_WasInit(SDL_INIT_VIDEO) && SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        Log::error("window: no video (", SDL_GetError(), ")");
        return nullptr;
    }
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    // Multisampling is the renderer's own (an offscreen target), so the quality level can change
    // without a new window.
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, 0);

    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (o.resizable) flags |= SDL_WINDOW_RESIZABLE;
    if (o.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    flags |= o.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
    int width = o.width, height = o.height;
    SDL_DisplayMode desktop;
    if (o.fullscreen && SDL_GetDesktopDisplayMode(0, &desktop) == 0) {
        // Made at the desktop's size from the start: some GL drivers keep the back buffer at the
        // size the window was created with, and a full-screen switch would then draw in a corner.
        width = desktop.w;
        height = desktop.h;
    }
    SDL_Window* w = SDL_CreateWindow(o.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                                     height, flags);
    if (!w) {
        Log::error("window: cannot open (", SDL_GetError(), ")");
        return nullptr;
    }
#if defined(__ANDROID__)
    const bool wantEs = true;
#else
    const bool wantEs = o.gles;
#endif
    bool es = wantEs;
    SDL_GLContext ctx = makeContext(w, es);
    if (!ctx && !wantEs) {
        // Some drivers offer only ES; the shaders are written for both.
        Log::error("window: no GL 3.3 core context (", SDL_GetError(), "); trying OpenGL ES 3.0");
        es = true;
        ctx = makeContext(w, es);
    }
    if (!ctx) {
        Log::error("window: no GL context (", SDL_GetError(), ")");
        SDL_DestroyWindow(w);
        return nullptr;
    }
    std::unique_ptr<Window> win(new Window());
    win->window_ = w;
    win->context_ = ctx;
    win->gles_ = es;
    win->setVsync(o.vsync);
    Log::info("window: ", win->width(), "x", win->height(), es ? " OpenGL ES" : " OpenGL",
              o.fullscreen ? ", fullscreen" : "");
    return win;
}

Window::~Window() {
    if (context_) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
    if (window_) SDL_DestroyWindow(window_);
    // SDL's video stays up until the process ends: quitting it unloads the GL driver, whose
    // process-lifetime caches would then read as leaks from an unknown module, and a window opened
    // again later (tests, a GLES fallback) would pay for loading the driver twice.
}

void Window::pollEvents(const std::function<void(const SDL_Event&)>& handler) {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        if (e.type == SDL_QUIT || (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_CLOSE &&
                                   e.window.windowID == SDL_GetWindowID(window_)))
            AppLoop::quit();
        if (handler) handler(e);
    }
}

void Window::swap() {
    SDL_GL_SwapWindow(window_);
}

void Window::makeCurrent() {
    SDL_GL_MakeCurrent(window_, static_cast<SDL_GLContext>(context_));
}

int Window::width() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    return w;
}

int Window::height() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    return h;
}

void Window::setVsync(bool on) {
    // Adaptive sync first where the driver has it; plain vsync otherwise.
    if (on)
        vsync_ = SDL_GL_SetSwapInterval(-1) == 0 || SDL_GL_SetSwapInterval(1) == 0;
    else
        vsync_ = SDL_GL_SetSwapInterval(0) != 0;
}

} // namespace gallop
