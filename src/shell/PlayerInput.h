// The game scene's camera control: touches, mouse and keys move, zoom and pick on a camera rig. The rig's
// position is the point looked at; the camera sits behind it at 40 units times the zoom, looking down at 45
// degrees. Every change eases toward a target over a few frames. Positions here are in the coordinates of a
// player's saved view (depth counted against the scene's z; see SceneAxes), so they mirror unchanged into it.
#pragma once

#include <functional>
#include <glm/glm.hpp>
#include <map>
#include <vector>

#include "core/services/GameCamera.h"
#include "engine/Camera.h"
#include "engine/Component.h"
#include "engine/Input.h"
#include "shell/CameraHelper.h"
#include "shell/TouchInfo.h"

namespace Tremvoll::Kestrune {

// Where the camera's values are mirrored: the displayed player's view state.
class CameraViewState {
  public:
    virtual ~CameraViewState() = default;
    virtual void SetCameraZoom(float zoom) = 0;
    virtual void SetCameraZoomTarget(float zoom) = 0;
    virtual void SetCameraPosition(const glm::vec3& position) = 0;
    virtual void SetCameraPositionTarget(const glm::vec3& position) = 0;
};

// What one frame offers the camera control, gathered from the platform (or made up by a test).
struct CameraFrameInput {
    std::vector<Engine::Touch> Touches;  // positions and movement from the bottom left
    bool Left = false, Right = false, Up = false, Down = false;
    bool LeftPressed = false, RightPressed = false;
    glm::vec2 Pointer{0.0f};  // from the bottom left
    float Wheel = 0;
    bool ZoomInKey = false, ZoomOutKey = false, ScrollSpeedKey = false, QualityDownKey = false, QualityUpKey = false;
    float DeltaTime = 0;
    glm::vec2 Screen{1280, 720};
};

class PlayerInput final : public Engine::Component {
  public:
    static constexpr float CameraDistance = 40.0f;

    PlayerInput();
    ~PlayerInput() override;
    // The most recently made one, or none.
    static PlayerInput* Current();

    bool ExtendedZoom = false;
    CameraViewState* ViewState = nullptr;
    // The tile object under a screen point (from the top left), or none.
    std::function<Engine::SceneObject*(glm::vec2)> PickTile;
    // Selects the tapped tile's object, or deselects with none.
    std::function<void(Engine::SceneObject*)> ChangeActiveTile;
    // The object of the tile at a column and row, or none: where the rules' camera moves aim.
    std::function<Engine::SceneObject*(int column, int row)> TileObjectAt;
    // True where the interface covers the point (from the top left); by default the interface's pointer
    // routing decides.
    std::function<bool(glm::vec2)> IsOverUi;
    // The saved-view positions of the tiles at column 0 row 0 and at the last column and row.
    void SetBounds(const glm::vec3& firstTile, const glm::vec3& lastTile);

    float MinZoom() const { return ExtendedZoom ? 0.0625f : 0.6f; }
    float MaxZoom() const { return ExtendedZoom ? 4.0f : 3.125f; }

    float CameraZoom() const { return zoom_; }
    void SetCameraZoom(float zoom);
    float CameraZoomTarget() const { return zoomTarget_; }
    void SetCameraZoomTarget(float zoom);
    glm::vec3 CameraPosition() const;
    void SetCameraPosition(const glm::vec3& position);
    glm::vec3 CameraPositionTarget() const { return positionTarget_; }
    void SetCameraPositionTarget(const glm::vec3& position);
    glm::vec2 CameraOffset() const { return offset_; }
    void SetCameraOffset(const glm::vec2& offset);
    glm::vec2 CameraOffsetTarget() const { return offsetTarget_; }
    void SetCameraOffsetTarget(const glm::vec2& offset) { offsetTarget_ = offset; }

    void ZoomCamera(float relDiff, bool instant);
    glm::vec3 GetCameraPositionForTile(const Engine::SceneObject& tileObject) const;
    void MoveCamera(const Engine::SceneObject* tileObject, bool instant);
    void MoveCamera(float x, float y, bool instant);
    void SetCameraOffset(bool isOffset, bool isLandscape, bool instant);
    // Picks the tile under the pointer (or the finger that just lifted).
    void SelectTile();

    // The finger tracking of one frame; positions from the bottom left.
    std::vector<TouchInfo> ProcessTouches(const std::vector<Engine::Touch>& touches);
    // One frame of the camera control.
    void Step(const CameraFrameInput& input);
    float DragThreshold() const;
    float ScrollSpeed() const { return scrollSpeed_; }
    bool Moving() const { return moving_; }
    bool Zooming() const { return zooming_; }
    Engine::Camera* MainCamera() const;

  protected:
    void OnCreated() override;
    void OnFrame() override;
    void OnDestroyed() override;

  private:
    void ApplyProjection();
    bool OverUi(glm::vec2 fromBottom) const;

    // The rules' camera (GameCamera) while this input is the current one.
    class RulesCamera final : public CameraService {
      public:
        explicit RulesCamera(PlayerInput& input) : input_(input) {}
        void MoveCamera(int column, int row, bool instant) override;
        void SetCameraOffset(bool isOffset, bool isLandscape, bool instant) override {
            input_.SetCameraOffset(isOffset, isLandscape, instant);
        }

      private:
        PlayerInput& input_;
    };
    RulesCamera rulesCamera_{*this};

    float zoom_ = 1, zoomTarget_ = 1;
    float scrollSpeed_ = 1;
    glm::vec2 offset_{0.0f}, offsetTarget_{0.0f};
    glm::vec3 positionTarget_{0.0f};
    bool moving_ = false, zooming_ = false;
    std::map<std::int64_t, TouchInfo> activeTouches_;
    bool hasBounds_ = false;
    glm::vec3 first_{0.0f}, last_{0.0f};
    glm::vec2 pointer_{0.0f}, screen_{1280, 720};
};

}  // namespace Tremvoll::Kestrune
