// The game's window with its OpenGL ES 3.0 context (OpenGL 3.3 core where ES is missing).
#pragma once

#include <SDL.h>

#include <memory>
#include <string>

namespace Tremvoll::Kestrune::Engine {

enum class GraphicsApi { OpenGLES3 = 0, OpenGL33Core = 1 };

enum class ScreenShape { Portrait = 0, Landscape = 1 };

struct WindowOptions {
    std::string Title = "Kestrune";
    int Width = 1280;  // window points; the drawing area may have more pixels on high-density screens
    int Height = 720;
    bool Hidden = false;
    bool Resizable = true;
    // Skips OpenGL ES and asks for OpenGL 3.3 core at once, for machines (and tests) of the fallback path.
    bool DesktopGlOnly = false;
};

// What the screen is like, for layouts, pixel densities and frame rates.
struct ScreenInfo {
    int Width = 0;  // drawing-area pixels
    int Height = 0;
    float Dpi = 0;         // 0 when the platform cannot tell
    int RefreshRate = 0;   // Hz, 0 when unknown
    float PixelScale = 1;  // drawing-area pixels per window point
    ScreenShape Shape() const { return Height > Width ? ScreenShape::Portrait : ScreenShape::Landscape; }
};

class Window {
  public:
    // None, with the reason in error, when no window or context can be made (no display, no GL).
    static std::unique_ptr<Window> Open(const WindowOptions& options, std::string& error);
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;
    ~Window();

    ScreenInfo Screen() const;
    int PixelWidth() const { return Screen().Width; }
    int PixelHeight() const { return Screen().Height; }
    // Turning the device is a change of the window's shape on the desktop.
    void SetSize(int width, int height);
    void SetShape(ScreenShape shape);
    // The orientations the platform may turn the screen to, as a blank-separated list of
    // "LandscapeLeft", "LandscapeRight", "Portrait" and "PortraitUpsideDown".
    static void AllowOrientations(const char* orientations);

    GraphicsApi Api() const { return api_; }
    std::string GpuName() const;
    void Swap();
    SDL_Window* Native() const { return window_; }

  private:
    Window() = default;
    SDL_Window* window_ = nullptr;
    SDL_GLContext context_ = nullptr;
    GraphicsApi api_ = GraphicsApi::OpenGLES3;
};

}  // namespace Tremvoll::Kestrune::Engine
