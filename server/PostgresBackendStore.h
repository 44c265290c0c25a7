// The service's storage in a PostgreSQL database, which several instances of the service share. The schema
// is created and brought up to date by the store itself. Calls from many threads run at once, each on a
// connection of its own from a pool.
#pragma once
#include <condition_variable>
#include <mutex>
#include <string>
#include <vector>
#include "server/BackendStore.h"

struct pg_conn;

namespace Tremvoll::Kestrune::Backend {

class PostgresBackendStore final : public BackendStore {
  public:
    // Connections kept at most: each call or transaction holds one, and a thread waits while all are taken.
    static constexpr std::size_t DefaultConnections = 16;

    // Connects with a connection address ("postgresql://...") and migrates the schema; throws
    // std::runtime_error when it cannot.
    explicit PostgresBackendStore(const std::string& address, std::size_t connections = DefaultConnections);
    ~PostgresBackendStore() override;
    PostgresBackendStore(const PostgresBackendStore&) = delete;
    PostgresBackendStore& operator=(const PostgresBackendStore&) = delete;

    static bool IsAddress(const std::string& text);

    // Serializable; a transaction that lost a race with another instance or thread runs its work again.
    void Transaction(const std::function<void()>& work) override;
    void Access(const std::function<void()>& work) override;

    std::int64_t CreateAccount(DateTime now) override;
    std::optional<AccountRow> FindAccount(std::int64_t id) override;
    std::optional<AccountRow> FindAccountByEmail(const std::string& email) override;
    bool SetDisplayName(std::int64_t id, const std::string& name, const std::string& nameKey) override;
    std::vector<AccountRow> SearchAccounts(const std::string& termKey, std::size_t limit) override;
    void SetEmail(std::int64_t id, const std::string& email) override;
    void SetPasswordHash(std::int64_t id, const std::string& passwordHash) override;

    void AddSession(const std::string& tokenHash, std::int64_t userId, DateTime expiresAt) override;
    std::optional<std::int64_t> FindSession(const std::string& tokenHash, DateTime now) override;
    void RemoveSession(const std::string& tokenHash) override;
    void RemoveSessionsOf(std::int64_t userId) override;

    void AddCode(const std::string& codeHash, std::int64_t userId, CodePurpose purpose,
                 const std::string& payload, DateTime expiresAt) override;
    std::optional<CodeRow> TakeCode(const std::string& codeHash, CodePurpose purpose, DateTime now) override;
    void RemoveCodesOf(std::int64_t userId, CodePurpose purpose) override;

    void AddFriendRequest(std::int64_t from, std::int64_t to, DateTime at) override;
    bool RemoveFriendRequest(std::int64_t from, std::int64_t to) override;
    bool HasFriendRequest(std::int64_t from, std::int64_t to) override;
    std::vector<PersonRow> RequestsTo(std::int64_t userId) override;
    std::vector<PersonRow> RequestsFrom(std::int64_t userId) override;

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
    void WriteStats(std::int64_t userId, const std::map<std::string, std::string>& values) override;

  private:
    class Lease;
    void Migrate();
    pg_conn* Acquire();
    void Release(pg_conn* db);

    std::string address_;
    std::size_t capacity_;
    std::mutex poolMutex_;
    std::condition_variable poolFree_;
    std::vector<pg_conn*> idle_;
    std::vector<pg_conn*> all_;
};

}  // namespace Tremvoll::Kestrune::Backend
