/*
 * Keeps the service's accounts, sessions, one-time codes, friendships, blocks, matches and stats
 * in one SQLite database. The constructor opens the connection and creates the tables; each later
 * query is compiled into a short-lived Statement, which binds values in order, steps, and
 * finalizes itself when it goes out of scope. The query methods take no lock themselves, so
 * threads sharing the store must call them inside Access or Transaction, which hold one recursive
 * mutex. A refused duplicate key comes back as false from Statement::Run, while other database
 * errors become std::runtime_error.
 */
#include "server/SqliteBackendStore.h"
#include <sqlite3.h>
#include <algorithm>
#include <stdexcept>

namespace Tremvoll::Kestrune::Backend {

namespace {

// Runs at each start, so every statement has IF NOT EXISTS. That also means an edited column list
// does not reach a table already in the file. name_key and email may be NULL because a UNIQUE
// column accepts many NULLs but only one of each real value, so accounts without a name or address
// can coexist. Dates are stored as integer ticks.
constexpr const char* Schema = R"sql(
CREATE TABLE IF NOT EXISTS accounts (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    display_name TEXT NOT NULL DEFAULT '',
    name_key TEXT UNIQUE,
    email TEXT UNIQUE,
    password_hash TEXT NOT NULL DEFAULT '',
    created_at INTEGER NOT NULL);
CREATE TABLE IF NOT EXISTS sessions (
    token_hash TEXT PRIMARY KEY,
    user_id INTEGER NOT NULL REFERENCES accounts(id),
    expires_at INTEGER NOT NULL);
CREATE INDEX IF NOT EXISTS sessions_by_user ON sessions(user_id);
CREATE TABLE IF NOT EXISTS codes (
    code_hash TEXT PRIMARY KEY,
    user_id INTEGER NOT NULL REFERENCES accounts(id),
    purpose INTEGER NOT NULL,
    payload TEXT NOT NULL,
    expires_at INTEGER NOT NULL);
CREATE TABLE IF NOT EXISTS friend_requests (
    from_id INTEGER NOT NULL REFERENCES accounts(id),
    to_id INTEGER NOT NULL REFERENCES accounts(id),
    requested_at INTEGER NOT NULL,
    PRIMARY KEY (from_id, to_id));
CREATE TABLE IF NOT EXISTS friendships (
    low_id INTEGER NOT NULL REFERENCES accounts(id),
    high_id INTEGER NOT NULL REFERENCES accounts(id),
    since INTEGER NOT NULL,
    PRIMARY KEY (low_id, high_id));
CREATE TABLE IF NOT EXISTS blocks (
    blocker_id INTEGER NOT NULL REFERENCES accounts(id),
    blocked_id INTEGER NOT NULL REFERENCES accounts(id),
    since INTEGER NOT NULL,
    PRIMARY KEY (blocker_id, blocked_id));
CREATE TABLE IF NOT EXISTS matches (
    id TEXT PRIMARY KEY,
    creator_id INTEGER NOT NULL REFERENCES accounts(id),
    game_state TEXT NOT NULL,
    metadata TEXT NOT NULL,
    description TEXT NOT NULL,
    created_at INTEGER NOT NULL,
    updated_at INTEGER NOT NULL);
CREATE TABLE IF NOT EXISTS match_members (
    seq INTEGER PRIMARY KEY AUTOINCREMENT,
    match_id TEXT NOT NULL REFERENCES matches(id) ON DELETE CASCADE,
    user_id INTEGER NOT NULL REFERENCES accounts(id),
    role INTEGER NOT NULL,
    UNIQUE (match_id, user_id));
CREATE INDEX IF NOT EXISTS members_by_user ON match_members(user_id, role);
CREATE TABLE IF NOT EXISTS stats (
    user_id INTEGER NOT NULL REFERENCES accounts(id),
    key TEXT NOT NULL,
    value TEXT NOT NULL,
    PRIMARY KEY (user_id, key));
)sql";

// Call it before any other SQLite call on the connection, since sqlite3_errmsg describes the most
// recent one.
[[noreturn]] void Fail(sqlite3* db, const char* what) {
    throw std::runtime_error(std::string(what) + ": " + sqlite3_errmsg(db));
}

// One prepared statement; every value reaches SQL through a bound parameter.
class Statement {
  public:
    Statement(sqlite3* db, const char* sql) : db_(db) {
        // A length of -1 reads up to the terminating zero. Only the first SQL statement in the
        // text is compiled, so a script such as Schema has to go through Execute instead.
        if (sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr) != SQLITE_OK) Fail(db, "prepare");
    }
    ~Statement() { sqlite3_finalize(stmt_); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    // Each Bind fills the next placeholder, counted from 1, so the call order must match the order
    // of the question marks: Bind(name).Bind(nameKey).Bind(id) fills 1, 2 and 3. Returning *this
    // allows the chain on a temporary, which lives until the end of the full expression and is
    // finalized there.
    Statement& Bind(std::int64_t value) {
        Check(sqlite3_bind_int64(stmt_, ++index_, value));
        return *this;
    }
    Statement& Bind(const std::string& value) {
        // SQLITE_TRANSIENT makes SQLite copy the bytes at once, so the caller's string need not
        // outlive the call. The explicit size keeps embedded zero bytes.
        Check(sqlite3_bind_text(stmt_, ++index_, value.data(), static_cast<int>(value.size()),
                                SQLITE_TRANSIENT));
        return *this;
    }
    // Only the ticks are stored, not the kind of date. Date reads them back as UTC, so callers
    // should pass UTC values.
    Statement& Bind(DateTime value) { return Bind(value.Ticks()); }
    Statement& BindNull() {
        Check(sqlite3_bind_null(stmt_, ++index_));
        return *this;
    }

    // True while a row is ready.
    bool Step() {
        const int rc = sqlite3_step(stmt_);
        if (rc == SQLITE_ROW) return true;
        if (rc == SQLITE_DONE) return false;
        Fail(db_, "step");
    }
    // Runs a statement without rows; false when a unique key refused it.
    bool Run() {
        // For INSERT, UPDATE and DELETE only: a statement that yields a row ends in the throw
        // below.
        const int rc = sqlite3_step(stmt_);
        if (rc == SQLITE_DONE) return true;
        // sqlite3_step reports the general constraint code, and the extended code tells which
        // constraint it was. Only unique and primary keys count as an ordinary refusal; a broken
        // foreign key, such as an unknown account id, still throws.
        if (rc == SQLITE_CONSTRAINT && sqlite3_extended_errcode(db_) == SQLITE_CONSTRAINT_UNIQUE)
            return false;
        if (rc == SQLITE_CONSTRAINT && sqlite3_extended_errcode(db_) == SQLITE_CONSTRAINT_PRIMARYKEY)
            return false;
        Fail(db_, "step");
    }
    // The count belongs to the connection, not to this statement: read it right after Run, before
    // another write replaces it. Rows removed by a cascade are not included.
    int Changes() const { return sqlite3_changes(db_); }

    std::int64_t Int(int column) const { return sqlite3_column_int64(stmt_, column); }
    std::string Text(int column) const {
        // The text must be fetched before its byte count, because fetching may convert the value
        // and change its length. A NULL column gives a null pointer and is returned as an empty
        // string.
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, column));
        return text == nullptr ? std::string() : std::string(text, sqlite3_column_bytes(stmt_, column));
    }
    DateTime Date(int column) const {
        // Clamping keeps a stored number outside the valid range from reaching FromTicks: -5
        // becomes 0, and anything above MaxTicks becomes MaxTicks.
        return DateTime::FromTicks(std::clamp<std::int64_t>(Int(column), 0, DateTime::MaxTicks),
                                   DateTimeKind::Utc);
    }

  private:
    void Check(int rc) {
        if (rc != SQLITE_OK) Fail(db_, "bind");
    }

    sqlite3* db_;
    sqlite3_stmt* stmt_ = nullptr;
    int index_ = 0;
};

// Expects a bound, unstepped query whose columns are id, display name and date, in that order. The
// friend, request and block lists share it; no rows gives an empty vector.
std::vector<PersonRow> People(Statement& statement) {
    std::vector<PersonRow> people;
    while (statement.Step()) people.push_back({statement.Int(0), statement.Text(1), statement.Date(2)});
    return people;
}

// Call it only after Step returned true. The column numbers follow the select list in
// AccountColumns, so change both together.
AccountRow ReadAccount(const Statement& statement) {
    return {statement.Int(0), statement.Text(1), statement.Text(2), statement.Text(3)};
}

// The trailing space lets callers append their WHERE clause directly. coalesce turns the NULL of
// an account without an address into an empty string.
constexpr const char* AccountColumns =
    "SELECT id, display_name, coalesce(email, ''), password_hash FROM accounts ";

}  // namespace

SqliteBackendStore::SqliteBackendStore(const std::string& path) {
    // NOMUTEX switches off SQLite's own locking of the connection, so mutual exclusion between
    // threads rests on mutex_ alone.
    if (sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                        nullptr) != SQLITE_OK) {
        // A failed open usually still yields a handle, which holds the message and must be closed.
        // The message is copied first because it dies with the handle; the handle is null only
        // when memory ran out.
        const std::string message = db_ ? sqlite3_errmsg(db_) : "out of memory";
        sqlite3_close(db_);
        throw std::runtime_error("cannot open the database: " + message);
    }
    // Waits up to 5000 ms for a lock held by another connection before reporting busy. It is set
    // first so that the statements below benefit too.
    sqlite3_busy_timeout(db_, 5000);
    // SQLite applies this setting per connection, and it is normally off. Without it the
    // REFERENCES clauses are not enforced and deleting a match would leave its members behind.
    Execute("PRAGMA foreign_keys = ON");
    Execute("PRAGMA journal_mode = WAL");
    Execute(Schema);
}

SqliteBackendStore::~SqliteBackendStore() {
    // Closing succeeds only once all statements are finalized, which holds here because each
    // Statement is local to a method.
    sqlite3_close(db_);
}

// Runs SQL text that may hold several statements and discards any rows. It binds nothing, so pass
// only fixed text, never text built from outside values.
void SqliteBackendStore::Execute(const char* sql) {
    char* error = nullptr;
    if (sqlite3_exec(db_, sql, nullptr, nullptr, &error) != SQLITE_OK) {
        // The message is allocated by SQLite, so it is copied and freed before the throw.
        const std::string message = error ? error : "unknown error";
        sqlite3_free(error);
        throw std::runtime_error("database: " + message);
    }
}

// Gives the work exclusive use of the connection but opens no transaction: each write commits on
// its own unless the call is made inside Transaction.
void SqliteBackendStore::Access(const std::function<void()>& work) {
    const std::lock_guard lock(mutex_);
    work();
}

void SqliteBackendStore::Transaction(const std::function<void()>& work) {
    // The mutex is recursive, so work may call Transaction or Access again on the same thread. It
    // stays held until the commit, so a depth above 0 seen below always belongs to the calling
    // thread.
    const std::lock_guard lock(mutex_);
    // Nested calls join the outer transaction.
    if (transactionDepth_ > 0) {
        // There is no savepoint: if the outer work catches an exception from here, the writes
        // already made stay and are committed with the rest.
        work();
        return;
    }
    // IMMEDIATE takes the write lock at the start. A plain BEGIN would take it at the first write,
    // which can fail after the work has already read data that it relies on. The depth rises only
    // after this succeeds.
    Execute("BEGIN IMMEDIATE");
    ++transactionDepth_;
    try {
        work();
        --transactionDepth_;
        Execute("COMMIT");
    } catch (...) {
        transactionDepth_ = 0;
        // Calls SQLite directly rather than through Execute, so a failing rollback cannot replace
        // the exception being rethrown. A failed COMMIT lands here too.
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        throw;
    }
}

std::int64_t SqliteBackendStore::CreateAccount(DateTime now) {
    Statement(db_, "INSERT INTO accounts (created_at) VALUES (?)").Bind(now).Run();
    // The row id is kept per connection, so another insert in between would change the answer;
    // this relies on the caller holding the lock.
    return sqlite3_last_insert_rowid(db_);
}

std::optional<AccountRow> SqliteBackendStore::FindAccount(std::int64_t id) {
    Statement statement(db_, (std::string(AccountColumns) + "WHERE id = ?").c_str());
    statement.Bind(id);
    if (!statement.Step()) return std::nullopt;
    return ReadAccount(statement);
}

// The comparison is exact, including case, so pass the address in the form given to SetEmail.
std::optional<AccountRow> SqliteBackendStore::FindAccountByEmail(const std::string& email) {
    Statement statement(db_, (std::string(AccountColumns) + "WHERE email = ?").c_str());
    statement.Bind(email);
    if (!statement.Step()) return std::nullopt;
    return ReadAccount(statement);
}

bool SqliteBackendStore::SetDisplayName(std::int64_t id, const std::string& name,
                                        const std::string& nameKey) {
    // False means another account already holds nameKey, and then neither column changes. An
    // unknown id updates no row and still returns true.
    return Statement(db_, "UPDATE accounts SET display_name = ?, name_key = ? WHERE id = ?")
        .Bind(name)
        .Bind(nameKey)
        .Bind(id)
        .Run();
}

// Finds termKey anywhere inside name_key, so it must be normalized the way the stored keys are.
// Accounts that have not been named yet are left out.
std::vector<AccountRow> SqliteBackendStore::SearchAccounts(const std::string& termKey, std::size_t limit) {
    // instr rather than LIKE: the term's own % and _ stay plain characters.
    Statement statement(db_,
                        (std::string(AccountColumns) +
                         "WHERE name_key IS NOT NULL AND instr(name_key, ?) > 0 ORDER BY name_key LIMIT ?")
                            .c_str());
    statement.Bind(termKey).Bind(static_cast<std::int64_t>(limit));
    std::vector<AccountRow> accounts;
    while (statement.Step()) accounts.push_back(ReadAccount(statement));
    return accounts;
}

void SqliteBackendStore::SetEmail(std::int64_t id, const std::string& email) {
    Statement statement(db_, "UPDATE accounts SET email = ? WHERE id = ?");
    // No address is stored as NULL, since a second empty string would break the UNIQUE rule. Both
    // branches fill placeholder 1, so the id below lands in placeholder 2.
    if (email.empty())
        statement.BindNull();
    else
        statement.Bind(email);
    if (!statement.Bind(id).Run()) throw std::runtime_error("e-mail address taken");
}

void SqliteBackendStore::SetPasswordHash(std::int64_t id, const std::string& passwordHash) {
    Statement(db_, "UPDATE accounts SET password_hash = ? WHERE id = ?").Bind(passwordHash).Bind(id).Run();
}

void SqliteBackendStore::AddSession(const std::string& tokenHash, std::int64_t userId, DateTime expiresAt) {
    Statement(db_, "INSERT INTO sessions (token_hash, user_id, expires_at) VALUES (?, ?, ?)")
        .Bind(tokenHash)
        .Bind(userId)
        .Bind(expiresAt)
        .Run();
}

// A session is dead at the very tick it expires: with expires_at 100 it is found at 99 but not at
// 100. Expired rows are skipped, not deleted.
std::optional<std::int64_t> SqliteBackendStore::FindSession(const std::string& tokenHash, DateTime now) {
    Statement statement(db_, "SELECT user_id FROM sessions WHERE token_hash = ? AND expires_at > ?");
    statement.Bind(tokenHash).Bind(now);
    if (!statement.Step()) return std::nullopt;
    return statement.Int(0);
}

void SqliteBackendStore::RemoveSession(const std::string& tokenHash) {
    Statement(db_, "DELETE FROM sessions WHERE token_hash = ?").Bind(tokenHash).Run();
}

void SqliteBackendStore::RemoveSessionsOf(std::int64_t userId) {
    Statement(db_, "DELETE FROM sessions WHERE user_id = ?").Bind(userId).Run();
}

void SqliteBackendStore::AddCode(const std::string& codeHash, std::int64_t userId, CodePurpose purpose,
                                 const std::string& payload, DateTime expiresAt) {
    Statement(db_,
              "INSERT OR REPLACE INTO codes (code_hash, user_id, purpose, payload, expires_at) VALUES (?, ?, "
              "?, ?, ?)")
        .Bind(codeHash)
        .Bind(userId)
        .Bind(static_cast<std::int64_t>(purpose))
        .Bind(payload)
        .Bind(expiresAt)
        .Run();
}

// A code works once: it is deleted when found, even if it has expired. A wrong purpose matches no
// row, so the code stays usable for its real purpose. Run it under Access or Transaction so that
// no other thread takes the same code between the select and the delete.
std::optional<CodeRow> SqliteBackendStore::TakeCode(const std::string& codeHash, CodePurpose purpose,
                                                    DateTime now) {
    Statement statement(db_,
                        "SELECT user_id, payload, expires_at FROM codes WHERE code_hash = ? AND purpose = ?");
    statement.Bind(codeHash).Bind(static_cast<std::int64_t>(purpose));
    if (!statement.Step()) return std::nullopt;
    CodeRow row{statement.Int(0), statement.Text(1)};
    const bool expired = statement.Int(2) <= now.Ticks();
    Statement(db_, "DELETE FROM codes WHERE code_hash = ?").Bind(codeHash).Run();
    if (expired) return std::nullopt;
    return row;
}

void SqliteBackendStore::RemoveCodesOf(std::int64_t userId, CodePurpose purpose) {
    Statement(db_, "DELETE FROM codes WHERE user_id = ? AND purpose = ?")
        .Bind(userId)
        .Bind(static_cast<std::int64_t>(purpose))
        .Run();
}

void SqliteBackendStore::AddFriendRequest(std::int64_t from, std::int64_t to, DateTime at) {
    // Requests are directed, so 3 to 7 and 7 to 3 are separate rows. Repeating one keeps the first
    // date.
    Statement(db_, "INSERT OR IGNORE INTO friend_requests (from_id, to_id, requested_at) VALUES (?, ?, ?)")
        .Bind(from)
        .Bind(to)
        .Bind(at)
        .Run();
}

bool SqliteBackendStore::RemoveFriendRequest(std::int64_t from, std::int64_t to) {
    Statement statement(db_, "DELETE FROM friend_requests WHERE from_id = ? AND to_id = ?");
    statement.Bind(from).Bind(to).Run();
    return statement.Changes() > 0;
}

bool SqliteBackendStore::HasFriendRequest(std::int64_t from, std::int64_t to) {
    return Statement(db_, "SELECT 1 FROM friend_requests WHERE from_id = ? AND to_id = ?")
        .Bind(from)
        .Bind(to)
        .Step();
}

std::vector<PersonRow> SqliteBackendStore::RequestsTo(std::int64_t userId) {
    Statement statement(
        db_,
        "SELECT a.id, a.display_name, r.requested_at FROM friend_requests r "
        "JOIN accounts a ON a.id = r.from_id WHERE r.to_id = ? ORDER BY r.requested_at, a.id");
    statement.Bind(userId);
    return People(statement);
}

std::vector<PersonRow> SqliteBackendStore::RequestsFrom(std::int64_t userId) {
    Statement statement(
        db_,
        "SELECT a.id, a.display_name, r.requested_at FROM friend_requests r "
        "JOIN accounts a ON a.id = r.to_id WHERE r.from_id = ? ORDER BY r.requested_at, a.id");
    statement.Bind(userId);
    return People(statement);
}

// A friendship is one row with the smaller id first, so (7, 3) and (3, 7) both become low 3, high
// 7. Removal and lookup must order the ids the same way or they would miss the row.
void SqliteBackendStore::AddFriendship(std::int64_t a, std::int64_t b, DateTime since) {
    Statement(db_, "INSERT OR IGNORE INTO friendships (low_id, high_id, since) VALUES (?, ?, ?)")
        .Bind(std::min(a, b))
        .Bind(std::max(a, b))
        .Bind(since)
        .Run();
}

bool SqliteBackendStore::RemoveFriendship(std::int64_t a, std::int64_t b) {
    Statement statement(db_, "DELETE FROM friendships WHERE low_id = ? AND high_id = ?");
    statement.Bind(std::min(a, b)).Bind(std::max(a, b)).Run();
    return statement.Changes() > 0;
}

bool SqliteBackendStore::AreFriends(std::int64_t a, std::int64_t b) {
    return Statement(db_, "SELECT 1 FROM friendships WHERE low_id = ? AND high_id = ?")
        .Bind(std::min(a, b))
        .Bind(std::max(a, b))
        .Step();
}

std::vector<PersonRow> SqliteBackendStore::FriendsOf(std::int64_t userId) {
    // ?1 is one parameter used several times, so a single Bind fills them all. CASE picks the
    // other side of the pair: for user 5, rows (3, 5) and (5, 9) give accounts 3 and 9.
    Statement statement(db_,
                        "SELECT a.id, a.display_name, f.since FROM friendships f JOIN accounts a "
                        "ON a.id = CASE WHEN f.low_id = ?1 THEN f.high_id ELSE f.low_id END "
                        "WHERE f.low_id = ?1 OR f.high_id = ?1 ORDER BY f.since, a.id");
    statement.Bind(userId);
    return People(statement);
}

void SqliteBackendStore::AddBlock(std::int64_t by, std::int64_t whom, DateTime since) {
    Statement(db_, "INSERT OR IGNORE INTO blocks (blocker_id, blocked_id, since) VALUES (?, ?, ?)")
        .Bind(by)
        .Bind(whom)
        .Bind(since)
        .Run();
}

bool SqliteBackendStore::RemoveBlock(std::int64_t by, std::int64_t whom) {
    Statement statement(db_, "DELETE FROM blocks WHERE blocker_id = ? AND blocked_id = ?");
    statement.Bind(by).Bind(whom).Run();
    return statement.Changes() > 0;
}

// Looks in one direction only; to learn whether either person blocked the other, ask twice with
// the ids swapped.
bool SqliteBackendStore::IsBlocked(std::int64_t by, std::int64_t whom) {
    return Statement(db_, "SELECT 1 FROM blocks WHERE blocker_id = ? AND blocked_id = ?")
        .Bind(by)
        .Bind(whom)
        .Step();
}

std::vector<PersonRow> SqliteBackendStore::BlockedBy(std::int64_t userId) {
    Statement statement(db_,
                        "SELECT a.id, a.display_name, b.since FROM blocks b JOIN accounts a "
                        "ON a.id = b.blocked_id WHERE b.blocker_id = ? ORDER BY b.since, a.id");
    statement.Bind(userId);
    return People(statement);
}

// Adds no member, not even the creator. The match must exist before AddMember is called, because
// match_members refers to it.
void SqliteBackendStore::CreateMatch(const MatchRow& match) {
    Statement(
        db_,
        "INSERT INTO matches (id, creator_id, game_state, metadata, description, created_at, updated_at) "
        "VALUES (?, ?, ?, ?, ?, ?, ?)")
        .Bind(match.Id)
        .Bind(match.CreatorId)
        .Bind(match.GameState)
        .Bind(match.Metadata)
        .Bind(match.Description)
        .Bind(match.CreatedAt)
        .Bind(match.UpdatedAt)
        .Run();
}

std::optional<MatchRow> SqliteBackendStore::FindMatch(const std::string& id) {
    Statement statement(db_,
                        "SELECT id, creator_id, game_state, metadata, description, created_at, updated_at "
                        "FROM matches WHERE id = ?");
    statement.Bind(id);
    if (!statement.Step()) return std::nullopt;
    return MatchRow{statement.Text(0), statement.Int(1),  statement.Text(2), statement.Text(3),
                    statement.Text(4), statement.Date(5), statement.Date(6)};
}

void SqliteBackendStore::SetGameState(const std::string& id, const std::string& state, DateTime updatedAt) {
    Statement(db_, "UPDATE matches SET game_state = ?, updated_at = ? WHERE id = ?")
        .Bind(state)
        .Bind(updatedAt)
        .Bind(id)
        .Run();
}

void SqliteBackendStore::DeleteMatch(const std::string& id) {
    // The members go with the match through ON DELETE CASCADE.
    Statement(db_, "DELETE FROM matches WHERE id = ?").Bind(id).Run();
}

void SqliteBackendStore::AddMember(const std::string& matchId, std::int64_t userId, MemberRole role) {
    // Someone already in the match keeps the old role; use SetMemberRole to change it.
    Statement(db_, "INSERT OR IGNORE INTO match_members (match_id, user_id, role) VALUES (?, ?, ?)")
        .Bind(matchId)
        .Bind(userId)
        .Bind(static_cast<std::int64_t>(role))
        .Run();
}

void SqliteBackendStore::SetMemberRole(const std::string& matchId, std::int64_t userId, MemberRole role) {
    Statement(db_, "UPDATE match_members SET role = ? WHERE match_id = ? AND user_id = ?")
        .Bind(static_cast<std::int64_t>(role))
        .Bind(matchId)
        .Bind(userId)
        .Run();
}

bool SqliteBackendStore::RemoveMember(const std::string& matchId, std::int64_t userId) {
    Statement statement(db_, "DELETE FROM match_members WHERE match_id = ? AND user_id = ?");
    statement.Bind(matchId).Bind(userId).Run();
    return statement.Changes() > 0;
}

std::vector<MemberRow> SqliteBackendStore::MembersOf(const std::string& matchId) {
    // seq gives the order of joining and its numbers are not reused, so a member who leaves and
    // joins again moves to the end, while a role change keeps the place.
    Statement statement(db_,
                        "SELECT m.user_id, a.display_name, m.role FROM match_members m "
                        "JOIN accounts a ON a.id = m.user_id WHERE m.match_id = ? ORDER BY m.seq");
    statement.Bind(matchId);
    std::vector<MemberRow> members;
    while (statement.Step())
        members.push_back({statement.Int(0), statement.Text(1), static_cast<MemberRole>(statement.Int(2))});
    return members;
}

std::vector<std::string> SqliteBackendStore::MatchesOf(std::int64_t userId, MemberRole role) {
    Statement statement(db_,
                        "SELECT m.match_id FROM match_members m JOIN matches x ON x.id = m.match_id "
                        "WHERE m.user_id = ? AND m.role = ? ORDER BY x.created_at, x.id");
    statement.Bind(userId).Bind(static_cast<std::int64_t>(role));
    std::vector<std::string> ids;
    while (statement.Step()) ids.push_back(statement.Text(0));
    return ids;
}

std::map<std::string, std::string> SqliteBackendStore::ReadStats(std::int64_t userId) {
    Statement statement(db_, "SELECT key, value FROM stats WHERE user_id = ?");
    statement.Bind(userId);
    std::map<std::string, std::string> values;
    while (statement.Step()) values[statement.Text(0)] = statement.Text(1);
    return values;
}

// Adds or overwrites the given keys and leaves other stored keys alone. The transaction makes the
// keys change together, and it joins one the caller has already opened.
void SqliteBackendStore::WriteStats(std::int64_t userId, const std::map<std::string, std::string>& values) {
    Transaction([&] {
        for (const auto& [key, value] : values)
            Statement(db_, "INSERT OR REPLACE INTO stats (user_id, key, value) VALUES (?, ?, ?)")
                .Bind(userId)
                .Bind(key)
                .Bind(value)
                .Run();
    });
}

}  // namespace Tremvoll::Kestrune::Backend
