/*
 * Connects the online classes to the rest of the game through sets of callbacks. OnCreated builds
 * the backend first, since the match tracker and the cloud sync are both given it, then publishes
 * the tracker as the rules' hooks and starts the backend; OnFrame drives the other two. The online
 * match, its text and its pending turn live in the settings store, the session in a file of its
 * own. With online play off the three pointers stay null, so the accessors may be used only when
 * Current() is not null.
 */
#include "screens/OnlineSystem.h"
#include <sys/stat.h>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include "campaign/CampaignHelper.h"
#include "core/Json.h"
#include "core/Log.h"
#include "core/services/ReleaseManager.h"
#include "core/services/SettingsService.h"
#include "engine/SettingsStore.h"
#include "online/NetworkBackendClient.h"
#include "rules/Game.h"
#include "screens/ActiveGameHelper.h"
#include "screens/CloudSyncQuestion.h"
#include "screens/RewindManager.h"
#include "shell/LoadingManager.h"
#include "shell/MainThreadDispatcher.h"
#include "shell/SanitationManager.h"
#include "ui/dialogs/DialogManager.h"
#include "ui/notifications/Notifications.h"

namespace Tremvoll::Kestrune::UI::Online {

namespace Net = Kestrune::Online;
using InGame::ActiveGameHelper;

namespace {

// Set near the end of OnCreated, so a non-null value means that backend, tracker and sync all
// exist.
OnlineSystem* current = nullptr;
constexpr const char* PendingKey = "ActiveGameOnlineMultiplayerPending";
constexpr const char* DefaultHost = "127.0.0.1";
constexpr int DefaultPort = 7450;

std::pair<std::string, std::string> LoadSession() {
    std::ifstream in(OnlineSystem::SessionFile());
    // A missing file reads as empty text. That, a text that does not parse and a value that is no
    // container all give an empty token and email.
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    try {
        const DataValue value = Json::Parse(text);
        if (const DataContainer* values = value.AsContainer())
            return {values->GetString("Token", "").value_or(""), values->GetString("Email", "").value_or("")};
    } catch (const std::exception&) {
    }
    return {};
}

void SaveSession(const std::string& token, const std::string& email) {
    const std::string path = OnlineSystem::SessionFile();
    std::error_code ignored;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ignored);
    // The token signs in as the player: readable by this user only.
    const mode_t before = ::umask(077);
    {
        // The inner block closes the file before the old mask returns. The mask only affects a
        // newly created file; the chmod afterwards covers one that already existed.
        std::ofstream out(path, std::ios::trunc);
        out << Json::Serialize(DataContainer{{"Token", token}, {"Email", email}});
    }
    ::umask(before);
    ::chmod(path.c_str(), 0600);
}

void Notify(int textId, const std::string& name) {
    if (NotificationManager* notifications = NotificationManager::Instance())
        notifications->AddNotification(NotificationInfo(Icons::IconId::NotificationOnline,
                                                        static_cast<Strings::StringId>(textId), {name}));
}

}  // namespace

OnlineSystem* OnlineSystem::Current() {
    return current;
}

std::pair<std::string, int> OnlineSystem::ServiceAddress() {
    const char* configured = std::getenv("KESTRUNE_BACKEND");
    // A variable that is set but empty counts as unset.
    if (configured == nullptr || *configured == '\0') return {DefaultHost, DefaultPort};
    const std::string text(configured);
    // "myhost:8000" gives myhost and 8000, while "myhost" alone keeps the default port 7450.
    const auto colon = text.rfind(':');
    if (colon == std::string::npos) return {text, DefaultPort};
    return {text.substr(0, colon), std::atoi(text.c_str() + colon + 1)};
}

std::string OnlineSystem::SessionFile() {
    return (Engine::SettingsStore::DefaultFolder("Tremvoll", "Kestrune") / "online-session.json").string();
}

OnlineSystem::~OnlineSystem() {
    // Only the published instance withdraws the hooks, and it does so before its members are
    // destroyed, so the rules are not left with a pointer to a dead tracker. The members then go
    // in reverse order of declaration, the backend last.
    if (current == this) {
        Net::OnlineHooks::Install(nullptr);
        current = nullptr;
    }
}

void OnlineSystem::OnCreated() {
    if (!ReleaseManager::EnableOnline) return;
    const auto [host, port] = ServiceAddress();
    Net::OnlineEnvironment environment;
    environment.LoadSession = LoadSession;
    environment.SaveSession = SaveSession;
    environment.Sanitize = [](const std::string& name) { return Lifecycle::Sanitation::SanitationManager::Sanitize(name); };
    environment.Notify = Notify;
    // This and the next two callbacks use matches_, which is still null here; it is created before
    // the backend starts.
    environment.UpdateMatches = [this](const Net::MatchesInfo& info) { matches_->UpdateMatches(info); };
    environment.AddInvite = [this](const std::string& id) { matches_->AddInvite(id); };
    environment.UpdateMatch = [this](const std::string& id, std::int64_t from) { matches_->UpdateMatch(id, from); };
    backend_ = std::make_unique<Net::OnlineBackend>(
        true,
        [host, port](const std::string& token) {
            // Actions from the client are queued for the dispatcher instead of being run inside
            // the client's own call.
            return std::make_unique<Net::NetworkBackendClient>(host, port, token, [](std::function<void()> action) {
                Lifecycle::MainThreadDispatcher::Enqueue(std::move(action));
            });
        },
        environment);

    Net::OnlineSlot slot;
    slot.MatchId = [] { return SettingsService::Current().GetString(ActiveGameHelper::OnlineMatchIdKey); };
    slot.Store = [](const std::string& id, const std::string& game) {
        SettingsService& settings = SettingsService::Current();
        settings.SetString(ActiveGameHelper::OnlineSlot, game);
        settings.SetString(ActiveGameHelper::OnlineMatchIdKey, id);
    };
    // The online match starts by the same path as a local save: its slot becomes the active one
    // and the scene loads.
    slot.Load = [] { ActiveGameHelper::LoadGame(ActiveGameHelper::OnlineSlot); };
    slot.PendingMatch = [] { return SettingsService::Current().GetString(PendingKey); };
    // No id deletes the key, so that PendingMatch returns none rather than an empty id.
    slot.SetPending = [](const std::optional<std::string>& id) {
        if (id)
            SettingsService::Current().SetString(PendingKey, *id);
        else
            SettingsService::Current().DeleteKey(PendingKey);
    };
    slot.Game = [] { return SettingsService::Current().GetString(ActiveGameHelper::OnlineSlot).value_or(""); };
    slot.SerializeRunningGame = [] { return Logic::Game::Serialize(); };
    slot.Notify = Notify;
    matches_ = std::make_unique<Net::OnlineGameHelper>(*backend_, slot);
    Net::OnlineHooks::Install(matches_.get());

    Net::SyncEnvironment sync;
    sync.MaxChapter = Logic::Campaign::CampaignHelper::MaxChapter;
    // ActiveGameKey can still name the last started game while the menus show, so the slot alone
    // does not prove that a game is running; the scene is asked first.
    sync.RunningSlot = []() -> std::optional<std::string> {
        // From the moment a game is chosen until the menus show again.
        if (Lifecycle::LoadingManager::CurrentSceneToLoad() != Lifecycle::Scene::Game) return std::nullopt;
        return ActiveGameHelper::ActiveSlot();
    };
    sync.RemoveBackups = [](const std::string& slot) { InGame::RewindManager::RemoveBackups(slot); };
    sync.AskAccountMerge = [](std::function<void(Net::AccountMergeAnswer)> answer) {
        Dialogs::DialogManager* dialogs = Dialogs::DialogManager::Instance();
        // With no dialog manager the question is answered at once, so the sync is not left
        // waiting.
        if (dialogs == nullptr) return answer(Net::AccountMergeAnswer::NotNow);
        dialogs->Show(CloudSyncQuestion(std::move(answer)));
    };
    sync_ = std::make_unique<Net::OnlinePersistance>(*backend_, sync);
    current = this;
    // Comes last, when everything the callbacks reach is in place.
    backend_->Start();
}

void OnlineSystem::OnFrame() {
    // Frames also arrive while online play is off, when both pointers are null.
    if (matches_) matches_->Tick(Time().TimeSinceStart);
    // The sync period is real time: frame times are capped.
    if (sync_)
        sync_->Tick(std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count());
}

}  // namespace Tremvoll::Kestrune::UI::Online
