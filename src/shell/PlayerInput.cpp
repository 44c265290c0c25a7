/*
 * Turns touches, mouse and keys into camera movement, zoom and tile selection. OnFrame gathers the
 * platform's input with y counted from the bottom and hands it to Step, which first eases
 * position, zoom and offset toward their targets and then lets gestures and keys change those
 * targets. The rig object carries the position, while the camera below it carries the zoom as
 * distance and the offset as a shifted projection. Positions passed in and out are saved-view
 * coordinates, with z negated against the scene.
 */
#include "shell/PlayerInput.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "core/services/Options.h"
#include "engine/Host.h"
#include "engine/SceneObject.h"
#include "engine/World.h"
#include "engine/ui/PointerRouter.h"

namespace Tremvoll::Kestrune {
namespace {

using Engine::TouchPhase;

// The instance constructed last. An instance clears it only while it is still the current one, so
// destroying an older one leaves a newer one in place.
PlayerInput* current = nullptr;
// Two fingers closer than this have no span to compare: the pinch waits a frame.
constexpr float MinPinchSpan = 0.5f;

// Each frame's position is eased from the last one, so a NaN let in once would stay; the position
// setters reject it with this.
bool Finite(const glm::vec3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// Saved-view coordinates count depth against the scene's z.
glm::vec3 Flip(const glm::vec3& v) {
    // It is its own inverse, so it serves both directions.
    return {v.x, v.y, -v.z};
}

}  // namespace

PlayerInput::PlayerInput() {
    current = this;
    GameCamera::Install(&rulesCamera_);
}

PlayerInput::~PlayerInput() {
    if (current == this) current = nullptr;
    if (&GameCamera::Service() == &rulesCamera_) GameCamera::Install(nullptr);
}

void PlayerInput::RulesCamera::MoveCamera(int column, int row, bool instant) {
    // Ignored while no tile lookup is set; a lookup that finds nothing is ignored by MoveCamera.
    if (input_.TileObjectAt) input_.MoveCamera(input_.TileObjectAt(column, row), instant);
}

PlayerInput* PlayerInput::Current() {
    return current;
}

void PlayerInput::OnCreated() {
    if (Engine::Host* host = OwnerWorld().Service<Engine::Host>()) host->SetTargetFrameRate(30);
    // The rig looks down at 45 degrees, as the ground rectangle of CameraHelper expects.
    Object().SetLocalRotation(glm::angleAxis(glm::radians(-45.0f), glm::vec3(1, 0, 0)));
    // Brings the camera's distance, far plane and projection in line with the starting zoom before
    // the first Step.
    SetCameraZoom(zoom_);
}

// The destructor repeats these steps; the identity checks make the second pass harmless.
void PlayerInput::OnDestroyed() {
    if (current == this) current = nullptr;
    if (&GameCamera::Service() == &rulesCamera_) GameCamera::Install(nullptr);
}

Engine::Camera* PlayerInput::MainCamera() const {
    const auto cameras = Object().GetComponentsInChildren<Engine::Camera>(false);
    return cameras.empty() ? nullptr : cameras.front();
}

void PlayerInput::SetBounds(const glm::vec3& firstTile, const glm::vec3& lastTile) {
    hasBounds_ = true;
    first_ = firstTile;
    last_ = lastTile;
}

void PlayerInput::SetCameraZoomTarget(float zoom) {
    if (!std::isfinite(zoom)) return;
    zoomTarget_ = std::clamp(zoom, MinZoom(), MaxZoom());
    if (ViewState) ViewState->SetCameraZoomTarget(zoomTarget_);
}

void PlayerInput::SetCameraZoom(float zoom) {
    if (!std::isfinite(zoom)) return;
    zoom_ = std::clamp(zoom, MinZoom(), MaxZoom());
    if (Engine::Camera* camera = MainCamera()) {
        Engine::SceneObject& o = camera->Object();
        glm::vec3 p = o.LocalPosition();
        p.z = zoom_ * CameraDistance;  // behind the rig: the scene's cameras look along -z
        o.SetLocalPosition(p);
        // The far plane grows in steps as the camera backs away: zoom 0.75 gives 40, 1.0 gives 80
        // and 2.0 gives 160. ApplyProjection has to follow, because a shifted projection has the
        // far plane built into it.
        camera->FarClip = zoom_ <= 0.75f ? 40.0f : zoom_ <= 1.6f ? 80.0f : 160.0f;
        ApplyProjection();
    }
    if (ViewState) ViewState->SetCameraZoom(zoom_);
}

glm::vec3 PlayerInput::CameraPosition() const {
    return MainCamera() ? Flip(Object().WorldPosition()) : glm::vec3(0.0f);
}

void PlayerInput::SetCameraPosition(const glm::vec3& position) {
    if (!Finite(position)) return;
    Object().SetWorldPosition(Flip(position));
    if (ViewState) ViewState->SetCameraPosition(position);
}

void PlayerInput::SetCameraPositionTarget(const glm::vec3& position) {
    if (!Finite(position)) return;
    glm::vec3 p = position;
    if (hasBounds_) {
        // The x limits are sorted, so the two tiles may come in either order; for z the first tile
        // gives the upper limit and the last tile the lower. With first z 0 and last z -10, a z of
        // -12 becomes -10 and 3 becomes 0.
        p.x = std::clamp(p.x, std::min(first_.x, last_.x), std::max(first_.x, last_.x));
        p.z = std::max(p.z, last_.z);
        p.z = std::min(p.z, first_.z);
    }
    positionTarget_ = p;
    if (ViewState) ViewState->SetCameraPositionTarget(position);
}

void PlayerInput::SetCameraOffset(const glm::vec2& offset) {
    if (!std::isfinite(offset.x) || !std::isfinite(offset.y)) return;
    offset_ = offset;
    ApplyProjection();
}

void PlayerInput::ApplyProjection() {
    Engine::Camera* camera = MainCamera();
    if (!camera) return;
    camera->ResetProjectionMatrix();
    if (offset_ == glm::vec2(0.0f)) return;
    const glm::mat4 m = camera->DefaultProjectionMatrix();
    const float n = camera->NearClip, f = camera->FarClip;
    // The size of the near plane, recovered from the matrix, whose diagonal holds 2n / w and 2n /
    // h. With n = 0.3 and m[1][1] = 1.732, h is about 0.346; an offset y of 0.04 then puts the
    // edges at -0.213 and 0.133, which moves the picture up.
    const float w = 2.0f * n / m[0][0], h = 2.0f * n / m[1][1];
    camera->SetProjectionMatrix(glm::frustum(-w / 2 - offset_.x, w / 2 - offset_.x, -h / 2 - offset_.y,
                                             h / 2 - offset_.y, n, f));
}

void PlayerInput::ZoomCamera(float relDiff, bool instant) {
    // Scales the target rather than the current zoom, so quick repeated steps add up while the
    // easing still lags. A factor below 1 brings the camera closer.
    const float zoom = zoomTarget_ * relDiff;
    SetCameraZoomTarget(zoom);
    if (instant) SetCameraZoom(zoom);
}

glm::vec3 PlayerInput::GetCameraPositionForTile(const Engine::SceneObject& tileObject) const {
    const glm::vec3 at = Flip(tileObject.WorldPosition());
    // Only x and z come from the tile; the height stays that of the current target.
    return {at.x, positionTarget_.y, at.z};
}

void PlayerInput::MoveCamera(const Engine::SceneObject* tileObject, bool instant) {
    if (!tileObject) return;
    const glm::vec3 p = GetCameraPositionForTile(*tileObject);
    SetCameraPositionTarget(p);
    if (instant) SetCameraPosition(p);
}

// Moves along the camera's right and up the screen, starting from the target. With right at (1, 0,
// 0), x = 2 and y = 3 add (2, 0, 3).
void PlayerInput::MoveCamera(float x, float y, bool instant) {
    const Engine::Camera* camera = MainCamera();
    const glm::vec3 right = camera ? Flip(camera->Object().Right()) : glm::vec3(1, 0, 0);
    const glm::vec3 up(0, 1, 0);
    // In the saved view's left-handed terms right x up points up the screen.
    const glm::vec3 p = positionTarget_ + x * right + y * glm::cross(right, up);
    SetCameraPositionTarget(p);
    if (instant) SetCameraPosition(p);
}

void PlayerInput::SetCameraOffset(bool isOffset, bool isLandscape, bool instant) {
    // Landscape shifts the picture to the left and portrait shifts it up, in near-plane units.
    const glm::vec2 target = !isOffset ? glm::vec2(0.0f) : isLandscape ? glm::vec2(-0.05f, 0.0f) : glm::vec2(0.0f, 0.04f);
    offsetTarget_ = target;
    if (instant) SetCameraOffset(target);
}

float PlayerInput::DragThreshold() const {
    return Engine::PointerRouter::Of(OwnerWorld()).DragThreshold();
}

bool PlayerInput::OverUi(glm::vec2 fromBottom) const {
    // Step counts y from the bottom and the UI from the top: on a screen 1000 high, 200 becomes
    // 800.
    const glm::vec2 fromTop(fromBottom.x, screen_.y - fromBottom.y);
    if (IsOverUi) return IsOverUi(fromTop);
    return Engine::PointerRouter::Of(OwnerWorld()).IsPointerOverUi(fromTop);
}

void PlayerInput::SelectTile() {
    Engine::SceneObject* tile = PickTile ? PickTile(glm::vec2(pointer_.x, screen_.y - pointer_.y)) : nullptr;
    // A pick that finds nothing passes null, just as a right click does.
    if (ChangeActiveTile) ChangeActiveTile(tile);
}

// Follows each finger from its Began and replaces the platform's phase with one that ignores small
// jitters. A finger not seen to begin outside the UI is left out.
std::vector<TouchInfo> PlayerInput::ProcessTouches(const std::vector<Engine::Touch>& touches) {
    std::vector<TouchInfo> result;
    const float threshold = DragThreshold();
    for (const Engine::Touch& touch : touches) {
        if (OverUi(touch.Position)) continue;
        const auto known = activeTouches_.find(touch.FingerId);
        const bool continuing = touch.Phase == TouchPhase::Moved || touch.Phase == TouchPhase::Stationary ||
                                touch.Phase == TouchPhase::Ended;
        if (continuing && known != activeTouches_.end()) {
            TouchInfo info = known->second;
            info.Touch = touch;
            // A resting finger counts as Moved only once it is farther from its start than the
            // threshold. With a threshold of 10 and a start at (100, 100), (106, 108) is exactly
            // 10 away and stays Stationary, while (110, 110) is 14.1 away and becomes Moved.
            const bool resting = info.Phase == TouchPhase::Began || info.Phase == TouchPhase::Stationary;
            if ((touch.Phase == TouchPhase::Moved || touch.Phase == TouchPhase::Stationary) && resting)
                info.Phase = glm::length(touch.Position - info.StartPosition) > threshold ? TouchPhase::Moved
                                                                                         : TouchPhase::Stationary;
            else
                info.Phase = touch.Phase;
            result.push_back(info);
        } else if (touch.Phase == TouchPhase::Began) {
            result.push_back({touch, TouchPhase::Began, touch.Position});
        }
    }
    // Rebuilt from this frame's result, so a finger that slid over the UI is forgotten and its
    // later moves are ignored until it begins anew.
    activeTouches_.clear();
    for (const TouchInfo& info : result) activeTouches_[info.Touch.FingerId] = info;
    return result;
}

void PlayerInput::Step(const CameraFrameInput& input) {
    screen_ = input.Screen;
    pointer_ = input.Pointer;
    // Closes a quarter of the gap each frame: a gap of 8 becomes 6, then 4.5. Zoom and offset
    // below are eased at the same rate.
    SetCameraPosition(CameraPosition() + (positionTarget_ - CameraPosition()) / 4.0f);
    SetCameraZoom((3.0f * zoom_ + zoomTarget_) / 4.0f);
    SetCameraOffset((3.0f * offset_ + offsetTarget_) / 4.0f);

    const std::vector<TouchInfo> touches = ProcessTouches(input.Touches);
    const Engine::Camera* camera = MainCamera();
    const float aspect = input.Screen.y > 0 ? input.Screen.x / input.Screen.y : 1.0f;
    // The ground area in view at the current zoom; below, its size divided by the screen's turns
    // pixels into ground distance.
    const FovRect rect = CameraHelper::GetFovDimensionOnZeroPlane(camera ? camera->FieldOfView : 60.0f, aspect,
                                                                  zoom_ * CameraDistance);
    const auto ended = [](const TouchInfo& t) { return t.Phase == TouchPhase::Ended; };

    if (touches.size() >= 2 && !ended(touches[0]) && !ended(touches[1])) {
        // Both flags outlast the frame, so that lifting the fingers after a drag or pinch is not
        // taken for a tap.
        moving_ = false;
        zooming_ = true;
        const glm::vec2 p1 = touches[0].Touch.Position, p2 = touches[1].Touch.Position;
        const glm::vec2 q1 = p1 - touches[0].Touch.DeltaPosition, q2 = p2 - touches[1].Touch.DeltaPosition;
        const float now = glm::length(p1 - p2), before = glm::length(q1 - q2);
        if (now < MinPinchSpan || before < MinPinchSpan) return;
        // Fingers spreading from 100 to 125 pixels give a factor of 0.8, which brings the camera
        // closer. Target and current zoom are both set, so the view follows the fingers without
        // easing.
        const float zoom = before / now * zoomTarget_;
        SetCameraZoomTarget(zoom);
        SetCameraZoom(zoom);
        return;
    }
    if (touches.size() == 2) {
        const int count = static_cast<int>(ended(touches[0])) + static_cast<int>(ended(touches[1]));
        if (count == 2) {
            moving_ = zooming_ = false;
            return;
        }
        if (count == 1) {
            // The finger that stays down counts as dragging, so lifting it later selects no tile.
            moving_ = true;
            zooming_ = false;
            return;
        }
    }
    if (touches.size() == 1) {
        const TouchInfo& t = touches[0];
        if (t.Phase == TouchPhase::Moved) {
            moving_ = true;
            zooming_ = false;
            // Negative, so the ground follows the finger: 100 pixels to the right on a screen 1000
            // wide showing 20 units moves the camera 2 units to the left, at once.
            MoveCamera(-rect.width * t.Touch.DeltaPosition.x / input.Screen.x,
                       -rect.height * t.Touch.DeltaPosition.y / input.Screen.y, true);
            return;
        }
        // Leaves the flags alone, so a drag that pauses is still a drag when the finger lifts.
        if (t.Phase == TouchPhase::Stationary) return;
        if (t.Phase == TouchPhase::Ended) {
            if (!moving_ && !zooming_) {
                // SelectTile picks at pointer_, which until here holds the mouse position.
                pointer_ = t.Touch.Position;
                SelectTile();
            }
            moving_ = zooming_ = false;
            return;
        }
    }
    // A single touch that has just begun also comes this way, so its gesture starts with both
    // flags clear.
    moving_ = zooming_ = false;
    glm::vec2 direction(0.0f);
    if (input.Left) direction.x -= 1;
    if (input.Right) direction.x += 1;
    if (input.Up) direction.y += 1;
    if (input.Down) direction.y -= 1;
    // Opposite keys cancel to zero, which must not reach normalize, as it would divide by zero.
    if (direction != glm::vec2(0.0f)) {
        // A distance in pixels: at scroll speed 1 the target crosses the screen's shorter side in
        // one second, and normalizing keeps diagonals from being faster.
        const float speed = scrollSpeed_ * input.DeltaTime * std::min(input.Screen.x, input.Screen.y);
        const glm::vec2 d = glm::normalize(direction);
        MoveCamera(rect.width * d.x * speed / input.Screen.x, rect.height * d.y * speed / input.Screen.y, false);
    }
    if (input.LeftPressed && !OverUi(input.Pointer)) {
        SelectTile();
    } else if (input.RightPressed && !OverUi(input.Pointer)) {
        if (ChangeActiveTile) ChangeActiveTile(nullptr);
    }
    // The factors 0.8 and 1.25 are reciprocal, so one step in and one step out give the old zoom
    // back unless a limit cut one short.
    if (input.ZoomInKey) SetCameraZoomTarget(zoomTarget_ * 0.8f);
    if (input.ZoomOutKey) SetCameraZoomTarget(zoomTarget_ * 1.25f);
    if (input.Wheel > 0) SetCameraZoomTarget(zoomTarget_ * 0.8f);
    if (input.Wheel < 0) SetCameraZoomTarget(zoomTarget_ * 1.25f);
    if (input.ScrollSpeedKey) scrollSpeed_ = scrollSpeed_ == 1.0f ? 0.1f : 1.0f;
    if (input.QualityDownKey) Options::SetGraphicsQuality(std::max(Options::GraphicsQuality() - 1, 0));
    if (input.QualityUpKey) Options::SetGraphicsQuality(std::min(Options::GraphicsQuality() + 1, 3));
}

void PlayerInput::OnFrame() {
    const Engine::Input* platform = OwnerWorld().Service<Engine::Input>();
    if (!platform) return;
    CameraFrameInput input;
    if (const Engine::Camera* camera = MainCamera()) input.Screen = glm::vec2(camera->ViewportSize());
    const float height = input.Screen.y;
    for (Engine::Touch touch : platform->Touches()) {
        // The platform counts y from the top, so positions are mirrored in the screen height while
        // deltas only change sign.
        touch.Position.y = height - touch.Position.y;
        touch.DeltaPosition.y = -touch.DeltaPosition.y;
        input.Touches.push_back(touch);
    }
    input.Left = platform->GetKey(SDLK_LEFT);
    input.Right = platform->GetKey(SDLK_RIGHT);
    input.Up = platform->GetKey(SDLK_UP);
    input.Down = platform->GetKey(SDLK_DOWN);
    input.LeftPressed = platform->GetMouseButtonDown(Engine::MouseButton::Left);
    input.RightPressed = platform->GetMouseButtonDown(Engine::MouseButton::Right);
    input.Pointer = glm::vec2(platform->MousePosition().x, height - platform->MousePosition().y);
    input.Wheel = platform->MouseWheel();
    input.ZoomInKey = platform->GetKeyDown(SDLK_EQUALS);
    input.ZoomOutKey = platform->GetKeyDown(SDLK_MINUS);
    input.ScrollSpeedKey = platform->GetKeyDown(SDLK_s);
    input.QualityDownKey = platform->GetKeyDown(SDLK_F11);
    input.QualityUpKey = platform->GetKeyDown(SDLK_F12);
    input.DeltaTime = static_cast<float>(Time().DeltaTime);
    Step(input);
}

}  // namespace Tremvoll::Kestrune
