// The service's storage in one SQLite file: the default for a single machine.
#pragma once
#include <memory>
#include <mutex>
#include <string>
#include "server/BackendStore.h"

// Declared here so that users of this header need not include sqlite3.h.
struct sqlite3;

namespace Tremvoll::Kestrune::Backend {

// Query methods expect the caller to hold the connection through Access or Transaction when
// threads share the store. Use Transaction when several calls must succeed or fail together, or
// when a write depends on an earlier read; Access is enough for the rest.
class SqliteBackendStore final : public BackendStore {
  public:
    // Opens or creates the file and its tables; throws std::runtime_error when it cannot.
    explicit SqliteBackendStore(const std::string& path);
    ~SqliteBackendStore() override;
    // The object owns the connection and closes it once, so it cannot be copied.
    SqliteBackendStore(const SqliteBackendStore&) = delete;
    SqliteBackendStore& operator=(const SqliteBackendStore&) = delete;

    // One connection: transactions and single reads from several threads take their turns.
    void Transaction(const std::function<void()>& work) override;
    // Locks without starting a transaction, so writes made here are not undone if the work throws
    // later.
    void Access(const std::function<void()>& work) override;

    std::int64_t CreateAccount(DateTime now) override;
    std::optional<AccountRow> FindAccount(std::int64_t id) override;
    std::optional<AccountRow> FindAccountByEmail(const std::string& email) override;
    // Returns false when the name key belongs to another account.
    bool SetDisplayName(std::int64_t id, const std::string& name, const std::string& nameKey) override;
    std::vector<AccountRow> SearchAccounts(const std::string& termKey, std::size_t limit) override;
    // An empty address clears the stored one; an address held by another account throws
    // std::runtime_error.
    void SetEmail(std::int64_t id, const std::string& email) override;
    void SetPasswordHash(std::int64_t id, const std::string& passwordHash) override;

    void AddSession(const std::string& tokenHash, std::int64_t userId, DateTime expiresAt) override;
    std::optional<std::int64_t> FindSession(const std::string& tokenHash, DateTime now) override;
    void RemoveSession(const std::string& tokenHash) override;
    void RemoveSessionsOf(std::int64_t userId) override;

    void AddCode(const std::string& codeHash, std::int64_t userId, CodePurpose purpose,
                 const std::string& payload, DateTime expiresAt) override;
    // Removes the code it finds, so a second call with the same hash returns nothing.
    std::optional<CodeRow> TakeCode(const std::string& codeHash, CodePurpose purpose, DateTime now) override;
    void RemoveCodesOf(std::int64_t userId, CodePurpose purpose) override;

    void AddFriendRequest(std::int64_t from, std::int64_t to, DateTime at) override;
    // Like the other bool removals, tells whether a row was really there.
    bool RemoveFriendRequest(std::int64_t from, std::int64_t to) override;
    bool HasFriendRequest(std::int64_t from, std::int64_t to) override;
    std::vector<PersonRow> RequestsTo(std::int64_t userId) override;
    std::vector<PersonRow> RequestsFrom(std::int64_t userId) override;

    // The order of the two ids does not matter in the friendship calls, unlike requests and
    // blocks, which have a direction.
    void AddFriendship(std::int64_t a, std::int64_t b, DateTime since) override;
    bool RemoveFriendship(std::int64_t a, std::int64_t b) override;
    bool AreFriends(std::int64_t a, std::int64_t b) override;
    std::vector<PersonRow> FriendsOf(std::int64_t userId) override;

    void AddBlock(std::int64_t by, std::int64_t whom, DateTime since) override;
    bool RemoveBlock(std::int64_t by, std::int64_t whom) override;
    bool IsBlocked(std::int64_t by, std::int64_t whom) override;
    std::vector<PersonRow> BlockedBy(std::int64_t userId) override;

    void CreateMatch(const MatchRow& match) override;
    std::optional<MatchRow> FindMatch(const std::string& id) override;
    void SetGameState(const std::string& id, const std::string& state, DateTime updatedAt) override;
    void DeleteMatch(const std::string& id) override;
    void AddMember(const std::string& matchId, std::int64_t userId, MemberRole role) override;
    void SetMemberRole(const std::string& matchId, std::int64_t userId, MemberRole role) override;
    bool RemoveMember(const std::string& matchId, std::int64_t userId) override;
    std::vector<MemberRow> MembersOf(const std::string& matchId) override;
    std::vector<std::string> MatchesOf(std::int64_t userId, MemberRole role) override;

    std::map<std::string, std::string> ReadStats(std::int64_t userId) override;
    // Merges into the stored values: keys missing from the map are kept.
    void WriteStats(std::int64_t userId, const std::map<std::string, std::string>& values) override;

  private:
    void Execute(const char* sql);

    sqlite3* db_ = nullptr;
    // 1 while a transaction is open, otherwise 0, since nested calls do not raise it. Read and
    // changed only under mutex_.
    int transactionDepth_ = 0;
    // Recursive because work passed to Transaction may call WriteStats, which enters Transaction
    // again; a plain mutex would deadlock there.
    std::recursive_mutex mutex_;
};

}  // namespace Tremvoll::Kestrune::Backend
