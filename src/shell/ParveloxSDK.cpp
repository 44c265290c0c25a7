/*
 * Forwards calls to a replaceable publisher library and brings its contact-text answers back to
 * the main thread. For those answers the library gets a relay listener that only queues work
 * through Push, and OnFrame runs the queue; the start-up listener is handed over directly, without
 * the queue. The classes at the end fit this to the shell's start-up, exit, link and footer
 * interfaces through GetInstance, so a world must be attached before the first of them is used.
 */
#include "shell/ParveloxSDK.h"

#include "core/Log.h"
#include "engine/SceneObject.h"
#include "engine/World.h"

namespace com::parvelox::sdk {

using Tremvoll::Kestrune::Log;

UserInfo::UserInfo(std::string id, std::string name, std::string token)
    : userId(std::move(id)), userName(std::move(name)), userToken(std::move(token)) {
    // Reads the members, because the parameters have already been moved from.
    Log().info("userid={} userName={}", userId, userName);
}

void IInitListener::onInitialized(const UserInfo& user) {
    Log().info("[PVSDK] onInitialized");
    if (onInitializedAction) onInitializedAction(user);
}

void IInitListener::onInitializeFailed(const std::string& message) {
    Log().info("[PVSDK] onInitializeFailed");
    if (onInitializeFailedAction) onInitializeFailedAction(message);
}

void ICSPhoneUiListener::onSucceed(const std::string& paramString) {
    if (onSucceedAction)
        onSucceedAction(paramString);
    else
        Log().info("onSucceed null");
}

void ICSPhoneUiListener::onFailed() {
    if (onFailedAction)
        onFailedAction();
    else
        Log().info("onFailed null");
}

namespace {

// Made on first use and never left null, so sdkObj can dereference it unchecked.
std::shared_ptr<PublisherLibrary>& Library() {
    static std::shared_ptr<PublisherLibrary> library = std::make_shared<PublisherLibrary>();
    return library;
}

}  // namespace

PublisherLibrary& ParveloxSDK::sdkObj() {
    return *Library();
}

void ParveloxSDK::SetLibrary(std::shared_ptr<PublisherLibrary> library) {
    Library() = library ? std::move(library) : std::make_shared<PublisherLibrary>();
}

void ParveloxSDK::Attach(Tremvoll::Kestrune::Engine::World* world) {
    world_ = world;
    // Without this, GetInstance would go on returning a component made in the previous world.
    instance.Reset();
}

ParveloxSDK& ParveloxSDK::GetInstance() {
    if (ParveloxSDK* existing = instance.Get()) return *existing;
    if (!world_) throw std::logic_error("ParveloxSDK has no world to live in");
    auto& object = world_->CreateObject("ParveloxSDK");
    world_->KeepAcrossScenes(object);
    ParveloxSDK& component = object.AddComponent<ParveloxSDK>();
    instance = Tremvoll::Kestrune::Engine::HandleOf(component);
    return component;
}

void ParveloxSDK::Init(std::shared_ptr<IInitListener> initListener) {
    sdkObj().init(std::move(initListener));
}

bool ParveloxSDK::ShouldUseSDKExit() {
    return sdkObj().isSupport("exit");
}

void ParveloxSDK::Exit() {
    sdkObj().exit();
}

void ParveloxSDK::PrivacyPolicy() {
    sdkObj().PrivacyPolicy();
}

void ParveloxSDK::CSContactInformationAPI(std::shared_ptr<ICSPhoneUiListener> listener) {
    auto relay = std::make_shared<ICSPhoneUiListener>();
    // The component outlives every answer: it lives for the whole run.
    relay->onSucceedAction = [this, listener](const std::string& text) {
        // The text is copied into the queued action, since the library's reference need not last
        // until the next drain.
        Push([listener, text] {
            if (listener->onSucceedAction) listener->onSucceedAction(text);
        });
    };
    relay->onFailedAction = [this, listener] {
        Push([listener] {
            if (listener->onFailedAction) listener->onFailedAction();
        });
    };
    sdkObj().CSContactInformationAPI(std::move(relay));
}

void ParveloxSDK::Push(std::function<void()> action) {
    std::lock_guard guard(lock_);
    queue.push_back(std::move(action));
}

void ParveloxSDK::OnFrame() {
    for (;;) {
        // Each action is taken out under the lock but run after it is released, so it may call
        // Push itself. What it pushes is run in this same drain, because the loop ends only on an
        // empty queue.
        std::function<void()> action;
        {
            std::lock_guard guard(lock_);
            if (queue.empty()) return;
            action = std::move(queue.front());
            queue.pop_front();
        }
        action();
    }
}

}  // namespace com::parvelox::sdk

namespace Tremvoll::Kestrune::Lifecycle {

using com::parvelox::sdk::ParveloxSDK;

void Initialization::ParveloxInitializer::Initialize() {
    ParveloxSDK::GetInstance().Init(std::make_shared<ParveloxInitListener>());
}

bool Exit::ParveloxExitHandler::HandleExit() {
    ParveloxSDK& sdk = ParveloxSDK::GetInstance();
    // False means the library offers no exit of its own and nothing was called.
    if (!sdk.ShouldUseSDKExit()) return false;
    sdk.Exit();
    return true;
}

void ExternalLinks::ChineseExternalLinkProvider::NavigateToPrivacyPolicy() {
    ParveloxSDK::GetInstance().PrivacyPolicy();
}

FooterInfo::ChineseFooterInfoProvider::ChineseFooterInfoProvider() {
    auto listener = std::make_shared<ParveloxListener>();
    // The answer can come after this provider is gone. The text and the alive flag are therefore
    // shared with the lambda, and the flag is checked before anything is reached through this.
    listener->onSucceedAction = [this, text = text_, alive = alive_](const std::string& received) {
        *text = received;
        if (*alive) FooterInfoChanged.Raise(*this);
    };
    ParveloxSDK::GetInstance().CSContactInformationAPI(std::move(listener));
}

}  // namespace Tremvoll::Kestrune::Lifecycle
