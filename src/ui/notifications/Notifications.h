// Toasts shown one at a time in the order they were raised: the scene's queue, the display that takes
// the oldest entry when nothing is showing, and the panel that draws one.
#pragma once

#include "engine/ui/TextLabel.h"
#include "engine/ui/UiImage.h"
#include <deque>
#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "engine/CloneMap.h"
#include "engine/Handle.h"
#include "shell/Singleton.h"
#include "ui/notifications/NotificationInfo.h"

namespace Tremvoll::Kestrune::Engine {
class SceneObject;
class TextLabel;
class UiImage;
class World;
}  // namespace Tremvoll::Kestrune::Engine

namespace Tremvoll::Kestrune {

class NotificationManager final : public Singleton<NotificationManager> {
  public:
    void AddNotification(NotificationInfo info) { pending_.push_back(std::move(info)); }
    bool HasNotification() const { return !pending_.empty(); }
    // The oldest entry, removed; the queue must not be empty.
    NotificationInfo GetNextNotification();
    std::vector<NotificationInfo> GetAllPendingNotifications() const { return {pending_.begin(), pending_.end()}; }

  private:
    std::deque<NotificationInfo> pending_;
};

class NotificationPanel final : public Engine::Component {
  public:
    Engine::Handle<Engine::UiImage> Icon;
    Engine::Handle<Engine::TextLabel> Text;

    void Set(const NotificationInfo& info);

    // The text with its numbered arguments filled in; the parameters (names of people) with their markup
    // neutralised. A text that does not format (a stray brace, an argument it does not have) is shown as
    // it stands.
    static std::string Format(const std::string& text, const std::vector<std::string>& parameters);

    // A panel in the game's look at the top centre of the parent, hidden until a notification shows.
    static NotificationPanel& Build(Engine::SceneObject& parent);

  protected:
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<NotificationPanel>(*this); }
    void RemapReferences(const Engine::CloneMap& map) override {
        Icon = map.Map(Icon);
        Text = map.Map(Text);
    }
};

class NotificationDisplay final : public Engine::Component {
  public:
    Engine::Handle<NotificationPanel> Panel;
    float Delay = 2.0f;  // seconds a notification stays fully shown

    // A display with its panel on a canvas of its own above the screens (and the scene's queue when it
    // has none yet): queue toasts with NotificationManager::Instance()->AddNotification.
    static NotificationDisplay& Create(Engine::World& world, glm::vec2 referenceResolution = {1280, 720});

    bool IsDisplayingNotification() const { return isDisplayingNotification_; }
    void DisplayNotification(const NotificationInfo& info);

  protected:
    void OnFrame() override;

  private:
    bool isDisplayingNotification_ = false;
};

}  // namespace Tremvoll::Kestrune
