// A perspective camera at its object's placement, looking along the object's forward direction.
// Screen points are pixels of the drawing area from its top left corner.
#pragma once

#include <glm/glm.hpp>
#include <optional>

#include "engine/Component.h"
#include "engine/Ray.h"

namespace Tremvoll::Kestrune::Engine {

enum class AntiAliasingMode { None = 0, FastApproximate = 1 };

class Camera final : public Component {
  public:
    AntiAliasingMode AntiAliasing = AntiAliasingMode::None;
    float FieldOfView = 60.0f;  // vertical, degrees
    float NearClip = 0.3f;
    float FarClip = 1000.0f;
    glm::vec4 BackgroundColor{0.1f, 0.12f, 0.16f, 1.0f};
    bool IsMain = true;

    // The drawing area the camera renders to; the renderer sets it every frame.
    void SetViewportSize(int width, int height);
    glm::ivec2 ViewportSize() const { return viewport_; }
    float Aspect() const;

    // The default projection follows the field of view, clip planes and aspect; a set one stays until reset.
    glm::mat4 ProjectionMatrix() const;
    glm::mat4 DefaultProjectionMatrix() const;
    void SetProjectionMatrix(const glm::mat4& projection) { projection_ = projection; }
    void ResetProjectionMatrix() { projection_.reset(); }
    bool HasCustomProjection() const { return projection_.has_value(); }

    glm::mat4 ViewMatrix() const;
    Ray ScreenPointToRay(const glm::vec2& pixel) const;
    // x and y in pixels; z the distance in front of the camera along its view axis (negative behind it).
    glm::vec3 WorldToScreenPoint(const glm::vec3& world) const;

    // The first live main camera, or none.
    static Camera* Main(World& world);

  protected:
    std::unique_ptr<Component> Clone() const override { return std::make_unique<Camera>(*this); }
    void OnEnabled() override;
    void OnDisabled() override;

  private:
    glm::ivec2 viewport_{1280, 720};
    std::optional<glm::mat4> projection_;
};

}  // namespace Tremvoll::Kestrune::Engine
