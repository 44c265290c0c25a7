// The service's storage: accounts, sessions, e-mailed codes, friendships, matches and private statistics.
// SQLite serves one machine; a shared database can stand behind the same interface for many.
#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>
#include "core/DateTime.h"

namespace Tremvoll::Kestrune::Backend {

struct AccountRow {
    std::int64_t Id = 0;
    std::string DisplayName;
    // Empty for a guest account.
    std::string Email;
    std::string PasswordHash;
};

// Another player as a friend list shows them: a friend, a request's other side, a blocked player.
struct PersonRow {
    std::int64_t Id = 0;
    std::string DisplayName;
    DateTime At;
};

struct MatchRow {
    std::string Id;
    std::int64_t CreatorId = 0;
    std::string GameState;
    std::string Metadata;
    std::string Description;
    DateTime CreatedAt;
    DateTime UpdatedAt;
};

enum class MemberRole { Participant = 0, Invited = 1 };

struct MemberRow {
    std::int64_t UserId = 0;
    std::string DisplayName;
    MemberRole Role = MemberRole::Participant;
};

enum class CodePurpose { EmailChange = 0, PasswordChange = 1 };

struct CodeRow {
    std::int64_t UserId = 0;
    std::string Payload;
};

class BackendStore {
  public:
    virtual ~BackendStore() = default;

    // All writes of `work` or none of them: an exception rolls back and passes on. Calls from several threads
    // may run at once; each store keeps its own connections safe.
    virtual void Transaction(const std::function<void()>& work) = 0;
    // One read that needs no transaction, safe beside the other threads' calls.
    virtual void Access(const std::function<void()>& work) { Transaction(work); }

    // Display names are unique by their folded key; adding or renaming to a taken key returns false.
    virtual std::int64_t CreateAccount(DateTime now) = 0;
    virtual std::optional<AccountRow> FindAccount(std::int64_t id) = 0;
    virtual std::optional<AccountRow> FindAccountByEmail(const std::string& email) = 0;
    virtual bool SetDisplayName(std::int64_t id, const std::string& name, const std::string& nameKey) = 0;
    // Accounts whose folded name contains the folded term, by name, at most `limit`.
    virtual std::vector<AccountRow> SearchAccounts(const std::string& termKey, std::size_t limit) = 0;
    virtual void SetEmail(std::int64_t id, const std::string& email) = 0;
    virtual void SetPasswordHash(std::int64_t id, const std::string& passwordHash) = 0;

    virtual void AddSession(const std::string& tokenHash, std::int64_t userId, DateTime expiresAt) = 0;
    virtual std::optional<std::int64_t> FindSession(const std::string& tokenHash, DateTime now) = 0;
    virtual void RemoveSession(const std::string& tokenHash) = 0;
    virtual void RemoveSessionsOf(std::int64_t userId) = 0;

    virtual void AddCode(const std::string& codeHash, std::int64_t userId, CodePurpose purpose,
                         const std::string& payload, DateTime expiresAt) = 0;
    // Removes the code and returns what it was for; an expired or unknown code gives nothing.
    virtual std::optional<CodeRow> TakeCode(const std::string& codeHash, CodePurpose purpose,
                                            DateTime now) = 0;
    virtual void RemoveCodesOf(std::int64_t userId, CodePurpose purpose) = 0;

    virtual void AddFriendRequest(std::int64_t from, std::int64_t to, DateTime at) = 0;
    virtual bool RemoveFriendRequest(std::int64_t from, std::int64_t to) = 0;
    virtual bool HasFriendRequest(std::int64_t from, std::int64_t to) = 0;
    // Ids are the senders.
    virtual std::vector<PersonRow> RequestsTo(std::int64_t userId) = 0;
    // Ids are the receivers.
    virtual std::vector<PersonRow> RequestsFrom(std::int64_t userId) = 0;

    virtual void AddFriendship(std::int64_t a, std::int64_t b, DateTime since) = 0;
    virtual bool RemoveFriendship(std::int64_t a, std::int64_t b) = 0;
    virtual bool AreFriends(std::int64_t a, std::int64_t b) = 0;
    virtual std::vector<PersonRow> FriendsOf(std::int64_t userId) = 0;

    virtual void AddBlock(std::int64_t by, std::int64_t whom, DateTime since) = 0;
    virtual bool RemoveBlock(std::int64_t by, std::int64_t whom) = 0;
    virtual bool IsBlocked(std::int64_t by, std::int64_t whom) = 0;
    virtual std::vector<PersonRow> BlockedBy(std::int64_t userId) = 0;

    virtual void CreateMatch(const MatchRow& match) = 0;
    virtual std::optional<MatchRow> FindMatch(const std::string& id) = 0;
    virtual void SetGameState(const std::string& id, const std::string& state, DateTime updatedAt) = 0;
    virtual void DeleteMatch(const std::string& id) = 0;
    virtual void AddMember(const std::string& matchId, std::int64_t userId, MemberRole role) = 0;
    virtual void SetMemberRole(const std::string& matchId, std::int64_t userId, MemberRole role) = 0;
    virtual bool RemoveMember(const std::string& matchId, std::int64_t userId) = 0;
    // In the order they were added.
    virtual std::vector<MemberRow> MembersOf(const std::string& matchId) = 0;
    // Oldest match first.
    virtual std::vector<std::string> MatchesOf(std::int64_t userId, MemberRole role) = 0;

    virtual std::map<std::string, std::string> ReadStats(std::int64_t userId) = 0;
    // Sets the given keys and keeps the others.
    virtual void WriteStats(std::int64_t userId, const std::map<std::string, std::string>& values) = 0;
};

}  // namespace Tremvoll::Kestrune::Backend
