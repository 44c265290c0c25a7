/*
 * Opens an SDL window with an OpenGL context and answers questions about its screen. Open tries
 * OpenGL ES 3.0 first and desktop OpenGL 3.3 core second, and returns no window when neither
 * works. The Window owns the context, the SDL window and its hold on the video subsystem, and
 * gives them back in that order.
 */
#include "engine/Window.h"

#include <GLES3/gl3.h>

#include <algorithm>

#include "core/Log.h"

namespace Tremvoll::Kestrune::Engine {

namespace {
// Must run before the window is created, because SDL chooses the window's pixel format from these
// attributes. The reset clears what an earlier attempt asked for.
void RequestContext(GraphicsApi api) {
    SDL_GL_ResetAttributes();
    if (api == GraphicsApi::OpenGLES3) {
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    } else {
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    }
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
}
}  // namespace

std::unique_ptr<Window> Window::Open(const WindowOptions& options, std::string& error) {
    // Touches are handled as touches; the platform's mouse copies of them would count twice.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    // The other direction: mouse input makes no touches either.
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        error = std::string("No video: ") + SDL_GetError();
        return nullptr;
    }
    // Created only after the subsystems started, since the destructor shuts them down; from here
    // on an early return cleans up through it.
    std::unique_ptr<Window> window(new Window());
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.Hidden) flags |= SDL_WINDOW_HIDDEN;
    if (options.Resizable) flags |= SDL_WINDOW_RESIZABLE;
    for (GraphicsApi api : {GraphicsApi::OpenGLES3, GraphicsApi::OpenGL33Core}) {
        if (options.DesktopGlOnly && api == GraphicsApi::OpenGLES3) continue;
        RequestContext(api);
        window->window_ = SDL_CreateWindow(options.Title.c_str(), SDL_WINDOWPOS_CENTERED,
                                           SDL_WINDOWPOS_CENTERED, options.Width, options.Height, flags);
        if (!window->window_) continue;
        window->context_ = SDL_GL_CreateContext(window->window_);
        if (window->context_) {
            window->api_ = api;
            break;
        }
        // The next attempt needs a new window made with its own attributes.
        SDL_DestroyWindow(window->window_);
        window->window_ = nullptr;
    }
    if (!window->context_) {
        error = std::string("No OpenGL ES 3.0 or OpenGL 3.3 context: ") + SDL_GetError();
        return nullptr;
    }
    SDL_GL_MakeCurrent(window->window_, window->context_);
    SDL_GL_SetSwapInterval(0);  // the frame loop paces itself to its frame-rate target
    const ScreenInfo screen = window->Screen();
    Log().info("Window {}x{} pixels on {} ({})", screen.Width, screen.Height, window->GpuName(),
               window->api_ == GraphicsApi::OpenGLES3 ? "OpenGL ES 3.0" : "OpenGL 3.3 core");
    return window;
}

Window::~Window() {
    // The context goes before the window it was created for.
    if (context_) SDL_GL_DeleteContext(context_);
    if (window_) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

ScreenInfo Window::Screen() const {
    ScreenInfo info;
    SDL_GL_GetDrawableSize(window_, &info.Width, &info.Height);
    int points = 0, ignored = 0;
    SDL_GetWindowSize(window_, &points, &ignored);
    // Pixels per window unit: 2560 pixels across a window 1280 wide give 2.0. A width of 0 gives
    // 1.0 instead of a division by zero.
    info.PixelScale = points > 0 ? static_cast<float>(info.Width) / static_cast<float>(points) : 1.0f;
    // SDL reports a failure as a negative index; the first display is used then.
    const int display = std::max(0, SDL_GetWindowDisplayIndex(window_));
    float diagonal = 0;
    // If a query fails, the field keeps the default from ScreenInfo.
    if (SDL_GetDisplayDPI(display, &diagonal, nullptr, nullptr) == 0) info.Dpi = diagonal;
    SDL_DisplayMode mode;
    if (SDL_GetCurrentDisplayMode(display, &mode) == 0) info.RefreshRate = mode.refresh_rate;
    return info;
}

void Window::SetSize(int width, int height) {
    SDL_SetWindowSize(window_, width, height);
}

void Window::AllowOrientations(const char* orientations) {
    SDL_SetHint(SDL_HINT_ORIENTATIONS, orientations);
}

void Window::SetShape(ScreenShape shape) {
    int width = 0, height = 0;
    SDL_GetWindowSize(window_, &width, &height);
    const bool portrait = height > width;
    // Swaps the sides only when the window lies the wrong way: 1280x720 asked to be Portrait
    // becomes 720x1280, and a second call changes nothing.
    if ((shape == ScreenShape::Portrait) != portrait) SetSize(height, width);
}

std::string Window::GpuName() const {
    const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    // The driver returns null on an error, and a std::string must not be built from null.
    return name ? name : "";
}

void Window::Swap() {
    SDL_GL_SwapWindow(window_);
    // A window without a screen (the offscreen driver) presents nothing, so nothing hands the frame's
    // commands to a software driver, which then keeps every frame's work in memory.
    glFlush();
}

}  // namespace Tremvoll::Kestrune::Engine
