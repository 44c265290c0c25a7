// The in-game screen's overlay manager: gives every tile's information record an element drawn over the 3D
// view, and after every frame places each element at the screen point one unit above its tile's object,
// switching off those more than 200 pixels off screen.
#pragma once

#include <memory>
#include <unordered_map>

#include "board/InfoManager.h"
#include "engine/Camera.h"
#include "engine/Component.h"
#include "engine/SceneObject.h"
#include "screens/floatinginfo/FloatingInfoView.h"

namespace Tremvoll::Kestrune::UI::InGame::Infos {

class InfoOverlay final : public Engine::Component, public InfoManager {
  public:
    static constexpr float Margin = 200.0f;

    ~InfoOverlay() override;
    void AddInfo(Info& info) override;
    void RemoveInfo(Info& info) override;

    // Whether an element at this screen point (from the top left) is shown.
    static bool OnScreen(const glm::vec2& point, const glm::vec2& screen);
    // Places every element now; runs after every frame.
    void Place();
    Engine::SceneObject* ElementOf(const Info& info) const;
    // The camera the elements follow; by default the main camera.
    Engine::Camera* FollowedCamera = nullptr;

  protected:
    void OnCreated() override;
    void OnAfterFrame() override { Place(); }
    void OnDestroyed() override;

  private:
    struct Placed {
        Engine::Handle<Engine::SceneObject> object;
        // What the element was last laid out from; laid out again only when one of these changes.
        const FloatingInfoView* view = nullptr;
        glm::vec2 at{0};
        unsigned redraws = 0;
    };
    std::unordered_map<const Info*, Placed> elements_;
};

}  // namespace Tremvoll::Kestrune::UI::InGame::Infos
