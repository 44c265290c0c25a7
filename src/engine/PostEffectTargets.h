// The passes that need the scene as a picture: bloom, from a floating-point colour target (so colours above
// 1 can glow), and fast approximate anti-aliasing of the finished picture. The scene is drawn into the
// target between Begin and Resolve; Resolve draws the result into the window's own framebuffer.
#pragma once

#include <glm/glm.hpp>
#include <memory>

#include "engine/Window.h"

namespace Tremvoll::Kestrune::Engine {

class PostEffectTargets {
  public:
    struct Settings {
        bool Bloom = false;
        float Threshold = 1.15f;
        float Intensity = 8.0f;
        glm::vec3 Tint{1.0f};
        bool AntiAliasing = false;
    };

    explicit PostEffectTargets(GraphicsApi api);
    PostEffectTargets(const PostEffectTargets&) = delete;
    PostEffectTargets& operator=(const PostEffectTargets&) = delete;
    ~PostEffectTargets();

    // Binds the scene target for a drawing area of this size; false (the window's framebuffer stays bound)
    // when the driver cannot make one.
    bool Begin(int width, int height);
    // Whether the scene target keeps colours above 1.
    bool FloatingPoint() const { return floatingPoint_; }
    // Bloom and anti-aliasing as asked, into the window's framebuffer. The draw calls it made.
    int Resolve(const Settings& settings, unsigned quadArray);

  private:
    struct Target {
        unsigned Framebuffer = 0, Texture = 0, Depth = 0;
        int Width = 0, Height = 0;
        void Release();
    };
    bool Make(Target& target, int width, int height, bool depth, bool floating);
    void Pass(unsigned program, Target* into, unsigned quadArray);

    GraphicsApi api_;
    Target scene_, half_[2], finished_;
    bool floatingPoint_ = false;
    bool failed_ = false;
    unsigned threshold_ = 0, blur_ = 0, composite_ = 0, fxaa_ = 0;
};

}  // namespace Tremvoll::Kestrune::Engine
