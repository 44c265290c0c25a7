// The publisher's services: start-up, privacy policy, customer-service contact text for the footer and the
// exit. On Android they are the publisher's library behind the Android bridge; this desktop build has no
// such library, so the bridge answers "not supported" and delivers nothing. Answers that arrive on other
// threads are relayed to the main thread through the component's queue, drained every frame.
#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "shell/ExitManager.h"
#include "shell/ExternalLinkManager.h"
#include "shell/FooterInfoManager.h"
#include "shell/ThirdPartyInitializer.h"

namespace Tremvoll::Kestrune::Engine {
class World;
}

namespace com::parvelox::sdk {

// The signed-in user. The token is a credential: it is kept here and never logged or shown.
class UserInfo {
  public:
    UserInfo(std::string userId, std::string userName, std::string userToken);
    std::string userId;
    std::string userName;
    std::string userToken;
};

class IInitListener {
  public:
    std::function<void(const UserInfo&)> onInitializedAction;
    std::function<void(const std::string&)> onInitializeFailedAction;
    virtual ~IInitListener() = default;
    // What the platform calls, on any thread.
    void onInitialized(const UserInfo& user);
    void onInitializeFailed(const std::string& message);
};

class ICSPhoneUiListener {
  public:
    std::function<void(const std::string&)> onSucceedAction;
    std::function<void()> onFailedAction;
    virtual ~ICSPhoneUiListener() = default;
    void onSucceed(const std::string& paramString);
    void onFailed();
};

// The publisher's library as the bridge reaches it. The default is this build's: nothing is supported and
// no answer ever arrives.
class PublisherLibrary {
  public:
    virtual ~PublisherLibrary() = default;
    virtual void init(std::shared_ptr<IInitListener> /*listener*/) {}
    virtual bool isSupport(const std::string& /*feature*/) { return false; }
    virtual void exit() {}
    virtual void PrivacyPolicy() {}
    virtual void CSContactInformationAPI(std::shared_ptr<ICSPhoneUiListener> /*relay*/) {}
};

class ParveloxSDK final : public Tremvoll::Kestrune::Engine::Component {
  public:
    // The one component, made on first use on its own scene object "ParveloxSDK" that survives scene
    // changes in the attached world.
    static ParveloxSDK& GetInstance();
    // The world the component lives in; null forgets the instance (tests, the program's end).
    static void Attach(Tremvoll::Kestrune::Engine::World* world);
    // The library the calls go to (tests); null goes back to the one of this build.
    static void SetLibrary(std::shared_ptr<PublisherLibrary> library);

    void Init(std::shared_ptr<IInitListener> initListener);
    bool ShouldUseSDKExit();
    void Exit();
    void PrivacyPolicy();
    // The listener's actions run on the main thread, in the frame after the library answered.
    void CSContactInformationAPI(std::shared_ptr<ICSPhoneUiListener> listener);
    // Safe from any thread.
    void Push(std::function<void()> action);

  protected:
    void OnFrame() override;

  private:
    static PublisherLibrary& sdkObj();

    std::mutex lock_;
    std::deque<std::function<void()>> queue;
    static inline Tremvoll::Kestrune::Engine::World* world_ = nullptr;
    static inline Tremvoll::Kestrune::Engine::Handle<ParveloxSDK> instance;
};

}  // namespace com::parvelox::sdk

namespace Tremvoll::Kestrune::Lifecycle {

namespace Initialization {
class ParveloxInitListener final : public com::parvelox::sdk::IInitListener {};

class ParveloxInitializer final : public IThirdPartyInitializer {
  public:
    void Initialize() override;
};
}  // namespace Initialization

namespace Exit {
class ParveloxExitHandler final : public IExitHandler {
  public:
    bool HandleExit() override;
};
}  // namespace Exit

namespace ExternalLinks {
// This edition hides the help link; the privacy policy is the publisher's.
class ChineseExternalLinkProvider final : public IExternalLinkProvider {
  public:
    void NavigateToSupportPageUrl() override {}
    void NavigateToPrivacyPolicy() override;
};
}  // namespace ExternalLinks

namespace FooterInfo {
class ParveloxListener final : public com::parvelox::sdk::ICSPhoneUiListener {};

// Asks for the customer-service contact text once, when made; empty until it arrives.
class ChineseFooterInfoProvider final : public IFooterInfoProvider {
  public:
    ChineseFooterInfoProvider();
    std::string GetFooterInfo() override { return *text_; }

  private:
    std::shared_ptr<std::string> text_ = std::make_shared<std::string>();
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);

  public:
    ~ChineseFooterInfoProvider() override { *alive_ = false; }
};
}  // namespace FooterInfo

}  // namespace Tremvoll::Kestrune::Lifecycle
