/*
 * Keeps a camera's vertical field of view in step with the shape of the screen. Each frame takes
 * the size set on the component, or the window's if either side is not positive, and does nothing
 * more unless height ÷ width differs from the last value used. The graphics level is applied once,
 * on creation, to the component's own world, so it needs no host attached to GraphicManager.
 */
#include "shell/CameraGraphicSetter.h"

#include "core/services/Options.h"
#include "engine/Camera.h"
#include "engine/SceneObject.h"
#include "engine/Window.h"
#include "engine/World.h"
#include "shell/GraphicManager.h"

namespace Tremvoll::Kestrune {

// A 1920×1080 landscape screen has aspect 0.5625 and gets about 10.4 degrees; the same screen
// upright has 1.778 and gets about 18.5.
float CameraGraphicSetter::GetFovFromAspect(float aspect) {
    return (aspect + 1.0f) * 6.6666665f;
}

void CameraGraphicSetter::SetScreenSize(int width, int height) {
    width_ = width;
    height_ = height;
}

void CameraGraphicSetter::OnCreated() {
    GraphicManager::SetGraphicsLevel(OwnerWorld(), Options::GraphicsQuality(), Options::UseCompatibleRendering());
}

void CameraGraphicSetter::OnFrame() {
    int width = width_, height = height_;
    if (width <= 0 || height <= 0) {
        const Engine::Window* window = OwnerWorld().Service<Engine::Window>();
        if (!window) return;
        const Engine::ScreenInfo screen = window->Screen();
        width = screen.Width;
        height = screen.Height;
    }
    // Guards the division below; a window may report no width.
    if (width <= 0) return;
    const float aspect = static_cast<float>(height) / static_cast<float>(width);
    // lastAspect_ starts at 0, so the first frame with a positive height gets past this test and
    // sets the angle.
    if (aspect == lastAspect_) return;
    lastAspect_ = aspect;
    if (auto* camera = Object().GetComponent<Engine::Camera>()) camera->FieldOfView = GetFovFromAspect(aspect);
}

}  // namespace Tremvoll::Kestrune
