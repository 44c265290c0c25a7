/*
 * Keeps saved games and the highest unlocked chapter in step between this device's settings and
 * the signed-in account. Tick decides when to sync; Run reads the account's values, has
 * CheckRemote test them and asks the player if the device last synced with another account.
 * MakePlan then compares both sides with the record of the last sync, which is what tells a
 * deleted game from a new one. Local changes are written first, then the upload is sent, and the
 * record moves on in two steps so that a failed upload is tried again.
 */
#include "online/OnlinePersistance.h"
#include <charconv>
#include <map>
#include <set>
#include "core/Json.h"
#include "core/Log.h"
#include "core/services/SettingsService.h"
#include "rules/GameInstance.h"

namespace Tremvoll::Kestrune::Online {

namespace Keys = PlayerPrefKeys;

namespace {

using KeyType = OnlinePersistance::KeyType;
using TextMap = std::map<std::string, std::string>;

SettingsService& Store() {
    return SettingsService::Current();
}

// The whole text has to be a number that fits T: "12" gives 12, while "12x", " 12", an empty text
// and an overflowing value give none.
template <typename T>
std::optional<T> ParseNumber(const std::string& text) {
    T value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc{} || end != text.data() + text.size() || text.empty()) return std::nullopt;
    return value;
}

// One slot's game on one side: when it was changed last (UTC ticks), or none when its text is no game.
struct SlotCopy {
    std::string Text;
    std::optional<std::int64_t> Change;
};

// Ticks are taken in UTC so that games saved in different time zones can be compared.
std::optional<std::int64_t> ChangeOf(const std::string& text, const std::string& slot) {
    const auto info = Logic::GameInstance::ReadExtendedGameInfo(text, slot);
    if (info.CouldNotRead) return std::nullopt;
    return info.LastChange.ToUniversalTime().Ticks();
}

bool IsSlot(const std::string& key) {
    return key != Keys::OnlineSync && key != Keys::MaxChapterUnlocked;
}

// What the last sync left on both sides.
struct SyncRecord {
    std::optional<std::int64_t> Account;
    // The change ticks of each slot as of the last sync. A game found on one side with exactly
    // these ticks was deleted on the other; with different ticks, or without an entry, it is
    // copied there.
    std::map<std::string, std::int64_t> Slots;

    // A record that cannot be read comes back empty, and a slot with unreadable ticks is left out.
    // Both lead to games being copied, not deleted.
    static SyncRecord Read() {
        SyncRecord record;
        const DataValue value = Json::DeserializeData(Store().GetString(Keys::OnlineSyncRecord).value_or(""));
        const DataContainer* values = value.AsContainer();
        if (values == nullptr) return record;
        if (const auto account = values->GetString("Account", ""))
            record.Account = ParseNumber<std::int64_t>(*account);
        if (const DataValue* slots = values->Find("Slots"); slots && slots->AsContainer())
            for (const auto& key : slots->AsContainer()->Keys())
                if (const auto ticks = ParseNumber<std::int64_t>(slots->AsContainer()->GetString(key, "").value_or("")))
                    record.Slots[key] = *ticks;
        return record;
    }
    void Write() const {
        DataContainer slots;
        for (const auto& [key, ticks] : Slots) slots.Add(key, std::to_string(ticks));
        DataContainer values;
        values.Add("Account", Account ? std::to_string(*Account) : std::string());
        values.Add("Slots", std::move(slots));
        Store().SetString(Keys::OnlineSyncRecord, Json::Serialize(values));
    }
};

// The remote copy, every value checked. A remote slot holding "" was deleted on another device.
struct RemoteCopy {
    int Sync = 0;
    std::optional<int> MaxChapter;
    std::map<std::string, SlotCopy> Slots;
};

// Returns the first fault, or none when the copy can be used. One bad value refuses the whole copy
// before anything local changes; missing keys are fine. Slots that get through have their Change
// set, and MakePlan relies on that when it dereferences it.
std::optional<std::string> CheckRemote(const TextMap& remote, int maxChapter, RemoteCopy& copy) {
    for (const auto& [key, kind] : OnlinePersistance::KeysToPersist()) {
        const auto found = remote.find(key);
        if (found == remote.end()) continue;
        const std::string& text = found->second;
        if (key == Keys::OnlineSync) {
            // A counter present without a value counts as 0.
            const auto value = text.empty() ? std::optional<int>(0) : ParseNumber<int>(text);
            if (!value) return "GetSync CannotParse";
            copy.Sync = *value;
        } else if (key == Keys::MaxChapterUnlocked) {
            // With maxChapter at 12, "1" and "12" pass, while "0", "13" and an empty text are
            // refused.
            const auto value = ParseNumber<int>(text);
            if (!value || *value < 1 || *value > maxChapter)
                return "CannotParse " + key;
            copy.MaxChapter = *value;
        } else if (kind == KeyType::String) {
            if (text.empty()) continue;
            const auto change = ChangeOf(text, key);
            if (!change) return "CannotParse " + key;
            copy.Slots[key] = {text, change};
        }
    }
    return std::nullopt;
}

// This device's side; a slot whose text is no game is never uploaded, and a game from the other side may
// replace it.
struct LocalCopy {
    int Sync = 0;
    std::optional<int> MaxChapter;
    std::map<std::string, SlotCopy> Slots;

    static LocalCopy Read(int maxChapter) {
        LocalCopy copy;
        copy.Sync = Store().GetInt(Keys::OnlineSync).value_or(0);
        copy.MaxChapter = Store().GetInt(Keys::MaxChapterUnlocked);
        // A value no chapter has is never sent: every other device would refuse the whole copy.
        if (copy.MaxChapter && (*copy.MaxChapter < 1 || *copy.MaxChapter > maxChapter))
            copy.MaxChapter.reset();
        for (const auto& [key, kind] : OnlinePersistance::KeysToPersist()) {
            if (!IsSlot(key)) continue;
            // A damaged text is kept with no Change, so that MakePlan can tell it from an empty
            // slot.
            if (auto text = Store().GetString(key); text && !text->empty())
                copy.Slots[key] = {*text, ChangeOf(*text, key)};
        }
        return copy;
    }
    // Chapter 1 alone is no progress. A damaged slot still counts, so the player is asked before
    // it could be replaced.
    bool HasProgress() const { return !Slots.empty() || MaxChapter.value_or(1) > 1; }
};

// What one sync changes: local writes (none = delete), the upload, and the record once both are done.
struct Plan {
    std::vector<std::pair<std::string, std::optional<std::string>>> Slots;
    // Two levels: the outer none leaves the local chapter alone, the inner none deletes it.
    std::optional<std::optional<int>> MaxChapter;
    TextMap Upload;
    SyncRecord AfterDownload;
    SyncRecord AfterUpload;
};

// Decides everything without writing anything. With useAccount the account's side wins throughout;
// otherwise each slot is judged by its change ticks on both sides and in `before`. The slot of the
// running game is left out in either case.
Plan MakePlan(const LocalCopy& local, const RemoteCopy& remote, const SyncRecord& before, std::int64_t account,
              const std::optional<std::string>& running, bool useAccount) {
    Plan plan;
    plan.AfterDownload.Account = account;
    for (const auto& persisted : OnlinePersistance::KeysToPersist()) {
        // A named reference, not a structured binding: the lambdas below capture it.
        const auto& key = persisted.first;
        if (!IsSlot(key)) continue;
        const auto base = before.Slots.find(key);
        if (running == key) {
            // The running game saves into its slot after every move: it is left to the next sync.
            if (base != before.Slots.end()) plan.AfterDownload.Slots[key] = base->second;
            continue;
        }
        const auto l = local.Slots.find(key);
        const auto r = remote.Slots.find(key);
        const bool hasLocal = l != local.Slots.end();
        const bool hasRemote = r != remote.Slots.end();
        const bool hasBase = base != before.Slots.end();
        auto download = [&] {
            if (!hasLocal || l->second.Text != r->second.Text) plan.Slots.emplace_back(key, r->second.Text);
            plan.AfterDownload.Slots[key] = *r->second.Change;
        };
        // The record keeps the old ticks until the upload has arrived. With the new ticks recorded
        // and the upload failed, a game missing from the account would look deleted on another
        // device, and the next sync would delete it here.
        auto upload = [&] {
            plan.Upload[key] = l->second.Text;
            if (hasBase) plan.AfterDownload.Slots[key] = base->second;
        };
        if (useAccount) {
            if (hasRemote)
                download();
            else if (hasLocal)
                plan.Slots.emplace_back(key, std::nullopt);
        } else if (hasLocal && !l->second.Change) {
            // A damaged local text: only a game from the other side replaces it.
            if (hasRemote) download();
        } else if (hasLocal && hasRemote) {
            // The later change wins: 700 here against 500 there uploads. Equal ticks take the
            // account's text, so both sides end up the same. Change is set here, as damaged texts
            // were handled above.
            if (*l->second.Change > *r->second.Change)
                upload();
            else
                download();
        } else if (hasLocal) {
            // With 300 in the record, a local game still at 300 is unchanged since the last sync
            // and goes; one at 450 was played on afterwards and is uploaded instead.
            if (hasBase && base->second == *l->second.Change)
                plan.Slots.emplace_back(key, std::nullopt);  // deleted on another device
            else
                upload();
        } else if (hasRemote) {
            if (hasBase && base->second == *r->second.Change) {
                plan.Upload[key] = "";  // deleted here
                plan.AfterDownload.Slots[key] = base->second;
            } else {
                download();
            }
        }
    }

    if (useAccount) {
        if (remote.MaxChapter != local.MaxChapter) plan.MaxChapter = remote.MaxChapter;
    } else if (local.MaxChapter || remote.MaxChapter) {
        // The higher chapter goes to whichever side lacks it: 3 here and 5 there writes 5 locally
        // and uploads nothing. A side without a value counts as 0 and differs from the result, so
        // it is filled in.
        const int highest = std::max(local.MaxChapter.value_or(0), remote.MaxChapter.value_or(0));
        if (local.MaxChapter != highest) plan.MaxChapter = std::optional<int>(highest);
        if (remote.MaxChapter != highest) plan.Upload[Keys::MaxChapterUnlocked] = std::to_string(highest);
    }

    plan.AfterUpload = plan.AfterDownload;
    // Turns the record into what holds once the upload has arrived: deleted slots drop out,
    // uploaded ones take their local ticks. A text that is not empty got here through upload(), so
    // its local slot and Change exist.
    for (const auto& [key, text] : plan.Upload) {
        if (!IsSlot(key)) continue;
        if (text.empty())
            plan.AfterUpload.Slots.erase(key);
        else
            plan.AfterUpload.Slots[key] = *local.Slots.at(key).Change;
    }
    return plan;
}

}  // namespace

// IsSlot treats a key added here as a saved game unless it is excluded there, and CheckRemote
// reads it by its kind.
const std::vector<std::pair<std::string, KeyType>>& OnlinePersistance::KeysToPersist() {
    static const std::vector<std::pair<std::string, KeyType>> keys{
        {Keys::OnlineSync, KeyType::Int},
        {Keys::MaxChapterUnlocked, KeyType::Int},
        {Keys::ActiveGameCampaign, KeyType::String},
        {Keys::ActiveGameSingleplayer1, KeyType::String},
        {Keys::ActiveGameSingleplayer2, KeyType::String},
        {Keys::ActiveGameSingleplayer3, KeyType::String},
        {Keys::ActiveGameLocalMultiplayer1, KeyType::String},
        {Keys::ActiveGameLocalMultiplayer2, KeyType::String},
        {Keys::ActiveGameLocalMultiplayer3, KeyType::String},
    };
    return keys;
}

OnlinePersistance::OnlinePersistance(OnlineBackend& backend, SyncEnvironment environment)
    : backend_(backend), environment_(std::move(environment)) {}

// Syncs at once on the first call with a profile and after a change of account, then every Period.
// If a sync is still running when the next is due, for example while the player's answer is
// awaited, it looks again after Grace.
void OnlinePersistance::Tick(double now) {
    const GamerInfo* info = backend_.Info();
    if (info == nullptr || backend_.GetCloudState() != CloudState::Available) return;
    // A new account is synced at once, so that the player is asked while they are still looking.
    if (!next_ || (!syncing_ && info->OnlineId != lastAccount_)) next_ = now;
    if (now < *next_) return;
    if (syncing_) {
        next_ = now + Grace;
        return;
    }
    next_ = now + Period;
    // Set before SyncData, which may fail at once; set afterwards, the flag would stay true and
    // block later syncs.
    syncing_ = true;
    lastAccount_ = info->OnlineId;
    SyncData([this] { syncing_ = false; },
             [this](const FailureResult& failure) {
                 syncing_ = false;
                 Log().warn("Failed: {}", failure.FailureReason);
             });
}

void OnlinePersistance::SyncData(Done onSuccess, Failed onFailure) {
    Run(Mode::Normal, std::move(onSuccess), std::move(onFailure));
}

// One sync from reading to upload. Normal mode may ask the player about a change of account and
// then start again in the mode of the answer, which skips the question. Merge combines both sides
// without the record, and UseAccount lets the account replace the local side.
void OnlinePersistance::Run(Mode mode, Done onSuccess, Failed onFailure) {
    const GamerInfo* info = backend_.Info();
    if (info == nullptr) return onFailure({"ReadData NotLoggedIn"});
    const std::int64_t account = info->OnlineId;
    backend_.ReadData(
        [this, alive = alive_, mode, account, onSuccess, onFailure](const TextMap& values) {
            if (!*alive) return;
            // The answer belongs to the account that asked for it.
            const GamerInfo* now = backend_.Info();
            if (now == nullptr || now->OnlineId != account) return onFailure({"Sync account changed"});

            RemoteCopy remote;
            if (auto fault = CheckRemote(values, environment_.MaxChapter, remote)) return onFailure({*fault});
            const LocalCopy local = LocalCopy::Read(environment_.MaxChapter);
            SyncRecord record = SyncRecord::Read();

            if (mode == Mode::Normal && record.Account && *record.Account != account) {
                if (!local.HasProgress()) {
                    record = {};
                } else if (declined_ == account || !environment_.AskAccountMerge) {
                    // Ends as a success without syncing, so an account the player answered with
                    // NotNow is not asked about again at every Period.
                    return onSuccess();
                } else {
                    // A question that goes away unanswered (its dialog closed with the scene) ends this
                    // sync, and the next one asks again.
                    struct Question {
                        // Shared with the answer callback. When the last copy of that callback is
                        // dropped, the destructor reports the failure, which lets Tick clear
                        // syncing_.
                        std::shared_ptr<bool> Alive;
                        Failed Unanswered;
                        bool Answered = false;
                        ~Question() {
                            if (!Answered && *Alive) Unanswered({"Sync question unanswered"});
                        }
                    };
                    auto question = std::make_shared<Question>();
                    question->Alive = alive;
                    question->Unanswered = onFailure;
                    environment_.AskAccountMerge(
                        [this, question, account, onSuccess, onFailure](AccountMergeAnswer answer) {
                            if (question->Answered || !*question->Alive) return;
                            question->Answered = true;
                            if (answer == AccountMergeAnswer::NotNow) {
                                declined_ = account;
                                return onSuccess();
                            }
                            // Reads the account anew, because both sides may have changed while
                            // the question was open.
                            Run(answer == AccountMergeAnswer::Merge ? Mode::Merge : Mode::UseAccount, onSuccess,
                                onFailure);
                        });
                    return;
                }
            }
            // Deletions are read from the record only within one account.
            if (mode != Mode::Normal || record.Account != account) record = {};

            const auto running = environment_.RunningSlot ? environment_.RunningSlot() : std::nullopt;
            Plan plan = MakePlan(local, remote, record, account, running, mode == Mode::UseAccount);
            // The counter rises only with an upload: 4 here and 6 there gives 7 with one and 6
            // without.
            const int sync = std::max(local.Sync, remote.Sync) + (plan.Upload.empty() ? 0 : 1);
            {
                // Slots and record are written together. A record with the ticks of a game that
                // never reached its slot would look like a deletion here, and the next sync would
                // remove that game from the account.
                const SettingsService::Transaction together(Store());
                for (const auto& [key, text] : plan.Slots) {
                    if (text)
                        Store().SetString(key, *text);
                    else
                        Store().DeleteKey(key);
                    // The backups belong to the game that was there.
                    if (environment_.RemoveBackups) environment_.RemoveBackups(key);
                }
                if (plan.MaxChapter) {
                    if (*plan.MaxChapter)
                        Store().SetInt(Keys::MaxChapterUnlocked, **plan.MaxChapter);
                    else
                        Store().DeleteKey(Keys::MaxChapterUnlocked);
                }
                Store().SetInt(Keys::OnlineSync, sync);
                plan.AfterDownload.Write();
            }
            if (plan.Upload.empty()) return onSuccess();
            // Added after the check for an empty upload, since the counter alone is no reason to
            // send one.
            plan.Upload[Keys::OnlineSync] = std::to_string(sync);
            backend_.WriteData(
                plan.Upload,
                [alive, after = plan.AfterUpload, onSuccess] {
                    if (!*alive) return;
                    // Until this point the stored record is AfterDownload, so after a failed
                    // upload the next sync finds the same differences and tries again.
                    after.Write();
                    onSuccess();
                },
                onFailure);
        },
        onFailure);
}

}  // namespace Tremvoll::Kestrune::Online
