/*
 * Keeps accounts, sessions, codes, friendships, blocks, matches and stats in PostgreSQL through
 * libpq, over a pool of connections bounded by the store's capacity. Each data method takes a
 * Lease, binds its values to a Query and copies the rows out before the Lease ends. A Lease reuses
 * the connection its thread already holds for the store, so methods called inside Transaction or
 * Access all work on that one connection. Transaction runs its work as one serializable unit and
 * runs it again when the server reports a collision, which reaches it as a thrown
 * RetryTransaction. The constructor opens the first connection and brings the schema up to date
 * before the store can be used.
 */
#include "server/PostgresBackendStore.h"
#include <libpq-fe.h>
#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <memory>
#include <random>
#include <stdexcept>
#include <thread>

namespace Tremvoll::Kestrune::Backend {

namespace {

// Each step brings the schema from the version before it; the store records the version it reached.
constexpr const char* Migrations[] = {
    R"sql(
CREATE TABLE accounts (
    id BIGSERIAL PRIMARY KEY,
    display_name TEXT NOT NULL DEFAULT '',
    name_key TEXT UNIQUE,
    email TEXT UNIQUE,
    password_hash TEXT NOT NULL DEFAULT '',
    created_at BIGINT NOT NULL);
CREATE TABLE sessions (
    token_hash TEXT PRIMARY KEY,
    user_id BIGINT NOT NULL REFERENCES accounts(id),
    expires_at BIGINT NOT NULL);
CREATE INDEX sessions_by_user ON sessions(user_id);
CREATE TABLE codes (
    code_hash TEXT PRIMARY KEY,
    user_id BIGINT NOT NULL REFERENCES accounts(id),
    purpose INTEGER NOT NULL,
    payload TEXT NOT NULL,
    expires_at BIGINT NOT NULL);
CREATE TABLE friend_requests (
    from_id BIGINT NOT NULL REFERENCES accounts(id),
    to_id BIGINT NOT NULL REFERENCES accounts(id),
    requested_at BIGINT NOT NULL,
    PRIMARY KEY (from_id, to_id));
CREATE TABLE friendships (
    low_id BIGINT NOT NULL REFERENCES accounts(id),
    high_id BIGINT NOT NULL REFERENCES accounts(id),
    since BIGINT NOT NULL,
    PRIMARY KEY (low_id, high_id));
CREATE TABLE blocks (
    blocker_id BIGINT NOT NULL REFERENCES accounts(id),
    blocked_id BIGINT NOT NULL REFERENCES accounts(id),
    since BIGINT NOT NULL,
    PRIMARY KEY (blocker_id, blocked_id));
CREATE TABLE matches (
    id TEXT PRIMARY KEY,
    creator_id BIGINT NOT NULL REFERENCES accounts(id),
    game_state TEXT NOT NULL,
    metadata TEXT NOT NULL,
    description TEXT NOT NULL,
    created_at BIGINT NOT NULL,
    updated_at BIGINT NOT NULL);
CREATE TABLE match_members (
    seq BIGSERIAL PRIMARY KEY,
    match_id TEXT NOT NULL REFERENCES matches(id) ON DELETE CASCADE,
    user_id BIGINT NOT NULL REFERENCES accounts(id),
    role INTEGER NOT NULL,
    UNIQUE (match_id, user_id));
CREATE INDEX members_by_user ON match_members(user_id, role);
CREATE TABLE stats (
    user_id BIGINT NOT NULL REFERENCES accounts(id),
    key TEXT NOT NULL,
    value TEXT NOT NULL,
    PRIMARY KEY (user_id, key));
)sql",
};

// The SQLSTATE of a unique key violation, which Query::Run reports as a result and not as an
// error.
constexpr const char* UniqueViolation = "23505";
// A serializable transaction that lost to another, or a deadlock: the work may simply run again.
bool MayRetry(const char* state) {
    // The state is null when libpq has no server report to give, as after a lost connection, and
    // such a failure is not repeated.
    return state && (std::strcmp(state, "40001") == 0 || std::strcmp(state, "40P01") == 0);
}

// Carries no data: it only unwinds the work up to the outermost Transaction, which rolls back and
// starts over. Work that catches everything must let it pass, or the retry never happens.
struct RetryTransaction {};

// Results belong to the caller in libpq and outlive the statement, so each one needs its PQclear.
struct ResultDeleter {
    void operator()(PGresult* result) const { PQclear(result); }
};
using ResultPtr = std::unique_ptr<PGresult, ResultDeleter>;

// One statement with its parameters; every value reaches SQL as a parameter, never as text of the query.
class Query {
  public:
    // The connection is borrowed, so the Lease it came from must stay alive for as long as the
    // query runs.
    Query(pg_conn* db, std::string sql) : db_(db), sql_(std::move(sql)) {}

    // Numbers travel as decimal text and the server takes their type from the place they are used
    // in. The order of the Bind calls decides the number: the first fills $1, the second $2.
    Query& Bind(std::int64_t value) { return Add(std::to_string(value)); }
    Query& Bind(const std::string& value) { return Add(value); }
    // Dates are stored as their tick count, which is why the date columns are BIGINT and can be
    // compared as plain numbers.
    Query& Bind(DateTime value) { return Bind(value.Ticks()); }
    Query& BindNull() {
        // The empty string only holds the place, so that values_ and nulls_ keep the same length
        // and index.
        values_.emplace_back();
        nulls_.push_back(true);
        return *this;
    }

    // Runs it; false when a unique key refused it. Any other failure throws.
    bool Run() {
        // The pointers are gathered only now, because values_ may move its strings while
        // parameters are still being added.
        std::vector<const char*> pointers;
        for (std::size_t i = 0; i < values_.size(); ++i) pointers.push_back(nulls_[i] ? nullptr : values_[i].c_str());
        // No types, lengths or formats are given, so the parameters go as text, and the final 0
        // asks for text results, which Int and Text rely on.
        result_.reset(PQexecParams(db_, sql_.c_str(), static_cast<int>(pointers.size()), nullptr, pointers.data(), nullptr,
                                   nullptr, 0));
        const ExecStatusType status = PQresultStatus(result_.get());
        // A statement without rows to return ends in the first status; a query ends in the second,
        // even when it found nothing.
        if (status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK) return true;
        // Both calls accept a null result, which libpq returns when it could not even build one:
        // the status is then an error and the state null.
        const char* state = PQresultErrorField(result_.get(), PG_DIAG_SQLSTATE);
        // Inside a transaction the server refuses further statements after this until a rollback,
        // so a caller that wants to go on needs a savepoint, as SetDisplayName has.
        if (state && std::strcmp(state, UniqueViolation) == 0) return false;
        if (MayRetry(state)) throw RetryTransaction{};
        throw std::runtime_error(std::string("database: ") + PQerrorMessage(db_));
    }
    // Runs it and tells whether a row came back.
    bool Step() {
        // The outcome needs no check here: a refused statement carries no rows, so it also gives
        // false.
        Run();
        return Rows() > 0;
    }

    // Row arguments of the readers below must be under this count; they do not check it.
    int Rows() const { return PQntuples(result_.get()); }
    // libpq gives the count as text, and empty text for statements that have none, which atoi
    // turns into 0.
    int Changes() const { return std::atoi(PQcmdTuples(result_.get())); }
    // A NULL column reads as empty text, on which stoll throws, so a query must coalesce a column
    // that may be NULL before it is read here.
    std::int64_t Int(int row, int column) const { return std::stoll(PQgetvalue(result_.get(), row, column)); }
    std::string Text(int row, int column) const {
        return std::string(PQgetvalue(result_.get(), row, column),
                           static_cast<std::size_t>(PQgetlength(result_.get(), row, column)));
    }
    // The stored number is brought into the range of DateTime first: a value of -5 reads as tick
    // 0, and one above MaxTicks as MaxTicks.
    DateTime Date(int row, int column) const {
        return DateTime::FromTicks(std::clamp<std::int64_t>(Int(row, column), 0, DateTime::MaxTicks),
                                   DateTimeKind::Utc);
    }

  private:
    // Both vectors grow together here and in BindNull; Run reads them by the same index.
    Query& Add(std::string value) {
        values_.push_back(std::move(value));
        nulls_.push_back(false);
        return *this;
    }

    pg_conn* db_;
    std::string sql_;
    // Entry i is parameter $i+1; where nulls_ is set, its text is ignored and NULL is sent.
    std::vector<std::string> values_;
    std::vector<bool> nulls_;
    // Holds the rows of the last Run, and is replaced by the next one.
    ResultPtr result_;
};

// PQexec takes several statements in one string, which PQexecParams does not, so the migration
// scripts must come this way. There are no parameters, so only fixed SQL belongs here, and a
// unique key violation is an ordinary error.
void Execute(pg_conn* db, const char* sql) {
    ResultPtr result(PQexec(db, sql));
    const ExecStatusType status = PQresultStatus(result.get());
    if (status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK) return;
    if (MayRetry(PQresultErrorField(result.get(), PG_DIAG_SQLSTATE))) throw RetryTransaction{};
    throw std::runtime_error(std::string("database: ") + PQerrorMessage(db));
}

// A COMMIT that failed has already ended the transaction.
void RollBack(pg_conn* db) {
    // The outcome of the ROLLBACK is dropped, since the caller is already handling a failure; a
    // connection that broke is reset when it is released.
    if (PQtransactionStatus(db) != PQTRANS_IDLE) PQclear(PQexec(db, "ROLLBACK"));
}

// Expects the columns id, display name and date in that order, which the friend, request and block
// lists all select.
std::vector<PersonRow> People(const Query& query) {
    std::vector<PersonRow> people;
    for (int row = 0; row < query.Rows(); ++row)
        people.push_back({query.Int(row, 0), query.Text(row, 1), query.Date(row, 2)});
    return people;
}

// Reads by position, so the order must stay that of AccountColumns.
AccountRow ReadAccount(const Query& query, int row) {
    return {query.Int(row, 0), query.Text(row, 1), query.Text(row, 2), query.Text(row, 3)};
}

// Ends in a space so that a WHERE clause can be appended. The coalesce turns the NULL of an
// account without an e-mail into empty text.
constexpr const char* AccountColumns = "SELECT id, display_name, coalesce(email, ''), password_hash FROM accounts ";

}  // namespace

bool PostgresBackendStore::IsAddress(const std::string& text) {
    return text.rfind("postgresql://", 0) == 0 || text.rfind("postgres://", 0) == 0;
}

namespace {

// The connection a thread works on with a store: the one its transaction holds, else one taken for a call.
struct Binding {
    // Compared by identity, so a thread may work with two stores at once and hold one connection
    // of each.
    const PostgresBackendStore* Store;
    pg_conn* Connection;
    // 0 outside a transaction and 1 inside it; nested calls join without raising it.
    int Depth;
};
// Belongs to the thread, so it needs no lock. It also means that work handed to another thread
// gets another connection and stands outside the transaction.
thread_local std::vector<Binding> bindings;

}  // namespace

// Gives the current thread its connection to a store for one scope. The outermost Lease takes it
// from the pool and gives it back; inner ones only find it. This is what keeps a thread from
// waiting for a second connection while it holds the last one.
class PostgresBackendStore::Lease {
  public:
    explicit Lease(PostgresBackendStore& store) : store_(store) {
        for (std::size_t i = 0; i < bindings.size(); ++i)
            if (bindings[i].Store == &store) {
                // The connection belongs to an outer Lease, so owned_ stays false and this one
                // releases nothing.
                index_ = i;
                return;
            }
        pg_conn* connection = store.Acquire();
        // An index is kept and not a pointer, because bindings may move its entries when a Lease
        // on another store is added.
        index_ = bindings.size();
        bindings.push_back({&store, connection, 0});
        owned_ = true;
    }
    ~Lease() {
        if (!owned_) return;
        pg_conn* connection = bindings[index_].Connection;
        // The entry goes before the connection is released, so this thread cannot find a
        // connection that another may already be using. Leases must end in the reverse order of
        // their making, since erasing shifts the later entries.
        bindings.erase(bindings.begin() + static_cast<std::ptrdiff_t>(index_));
        store_.Release(connection);
    }
    Lease(const Lease&) = delete;
    Lease& operator=(const Lease&) = delete;

    // Lets a Lease be passed wherever a connection is expected, as in Execute and Query.
    operator pg_conn*() const { return bindings[index_].Connection; }
    // How deep the thread is in nested transactions on this connection.
    int& Depth() const { return bindings[index_].Depth; }

  private:
    PostgresBackendStore& store_;
    std::size_t index_ = 0;
    bool owned_ = false;
};

namespace {

// Returns an open connection that the caller must close with PQfinish, or throws.
pg_conn* Connect(const std::string& address) {
    pg_conn* db = PQconnectdb(address.c_str());
    if (db == nullptr || PQstatus(db) != CONNECTION_OK) {
        // Copied before PQfinish, which frees the text. A failed connection is still an object
        // that has to be finished, and PQfinish accepts null.
        const std::string message = db ? PQerrorMessage(db) : "out of memory";
        PQfinish(db);
        // The address may carry a password: the message names none of it.
        throw std::runtime_error("cannot connect to the database: " + message);
    }
    Execute(db, "SET client_min_messages = warning");
    return db;
}

}  // namespace

// A capacity of 0 is raised to 1, since Acquire would otherwise wait forever. Connecting here
// makes a wrong address fail at construction, and the other connections are opened only on demand.
PostgresBackendStore::PostgresBackendStore(const std::string& address, std::size_t connections)
    : address_(address), capacity_(std::max<std::size_t>(connections, 1)) {
    all_.push_back(Connect(address_));
    idle_.push_back(all_.back());
    Migrate();
}

// Closes the connections through all_, as idle_ lists only those not in use. No Lease may still be
// alive.
PostgresBackendStore::~PostgresBackendStore() {
    for (pg_conn* db : all_) PQfinish(db);
}

// Takes an idle connection first, opens a new one while under the capacity, and otherwise waits
// for a Release.
pg_conn* PostgresBackendStore::Acquire() {
    std::unique_lock lock(poolMutex_);
    for (;;) {
        if (!idle_.empty()) {
            pg_conn* db = idle_.back();
            idle_.pop_back();
            return db;
        }
        if (all_.size() < capacity_) {
            // Counted before connecting, so that callers waiting meanwhile do not pass the limit.
            all_.push_back(nullptr);
            // Connecting can take long, and other threads must be able to take and return
            // connections meanwhile.
            lock.unlock();
            pg_conn* db = nullptr;
            try {
                db = Connect(address_);
            } catch (...) {
                lock.lock();
                std::erase(all_, nullptr);
                poolFree_.notify_one();
                throw;
            }
            lock.lock();
            *std::find(all_.begin(), all_.end(), nullptr) = db;
            return db;
        }
        // After waking, the loop looks again, because another thread may have taken the connection
        // first or the wake may have had no cause.
        poolFree_.wait(lock);
    }
}

// The reset happens before the lock is taken, since it talks to the server. If it fails, the
// connection still returns to the pool, and the next Release tries again.
void PostgresBackendStore::Release(pg_conn* db) {
    // A connection the server dropped is made again before anybody else gets it.
    if (PQstatus(db) != CONNECTION_OK) PQreset(db);
    {
        std::lock_guard lock(poolMutex_);
        idle_.push_back(db);
    }
    poolFree_.notify_one();
}

// Steps and version are written in one transaction, and PostgreSQL also rolls back table changes,
// so a failing step leaves the schema as it was.
void PostgresBackendStore::Migrate() {
    // One instance migrates at a time; the others wait for it and find the schema current.
    Transaction([&] {
        const Lease db(*this);
        Execute(db, "SELECT pg_advisory_xact_lock(7150321)");
        Execute(db, "CREATE TABLE IF NOT EXISTS schema_version (version INTEGER NOT NULL)");
        // An aggregate gives one row even for an empty table, so reading row 0 is valid, and a new
        // database counts as version 0.
        Query current(db, "SELECT coalesce(max(version), 0) FROM schema_version");
        current.Run();
        const auto version = static_cast<std::size_t>(current.Int(0, 0));
        if (version > std::size(Migrations))
            throw std::runtime_error("the database was made by a newer service (schema " + std::to_string(version) + ")");
        // The version is the number of steps already done, and so the index of the next. With one
        // step, version 0 runs Migrations[0] and records 1; at version 1 the loop does nothing.
        // New steps therefore go at the end, and existing ones keep their place.
        for (std::size_t step = version; step < std::size(Migrations); ++step) Execute(db, Migrations[step]);
        Execute(db, "DELETE FROM schema_version");
        Query(db, "INSERT INTO schema_version (version) VALUES ($1)")
            .Bind(static_cast<std::int64_t>(std::size(Migrations)))
            .Run();
    });
}

// The work may run up to 50 times, so it must begin afresh each time: values it collects outside
// itself have to be reset, and effects outside the database would repeat.
void PostgresBackendStore::Transaction(const std::function<void()>& work) {
    const Lease db(*this);
    // Nested calls join the outer transaction.
    if (db.Depth() > 0) {
        // There is no savepoint, so an exception the outer work swallows does not undo what the
        // inner work wrote. A collision passes through to the outer call, which repeats
        // everything.
        work();
        return;
    }
    constexpr int Attempts = 50;
    for (int attempt = 1;; ++attempt) {
        Execute(db, "BEGIN ISOLATION LEVEL SERIALIZABLE");
        ++db.Depth();
        try {
            work();
            // A serializable transaction may be refused only at this point, so the COMMIT stands
            // inside the try.
            Execute(db, "COMMIT");
            db.Depth() = 0;
            return;
        } catch (const RetryTransaction&) {
            db.Depth() = 0;
            RollBack(db);
            if (attempt == Attempts) throw std::runtime_error("database: the transaction kept losing to others");
            // Transactions that collided wait apart before they try again, longer after each collision.
            thread_local std::minstd_rand random(std::random_device{}());
            // In microseconds: the first collision gives 500 << 1, a wait of up to 1 ms; from the
            // seventh on it stays at 500 << 7, up to 64 ms.
            const int most = 500 << std::min(attempt, 7);
            std::this_thread::sleep_for(std::chrono::microseconds(std::uniform_int_distribution(0, most)(random)));
        } catch (...) {
            db.Depth() = 0;
            RollBack(db);
            throw;
        }
    }
}

// Holds one connection across several calls but opens no transaction: unless one is already
// running, each statement commits by itself.
void PostgresBackendStore::Access(const std::function<void()>& work) {
    const Lease db(*this);
    work();
}

// Name key and e-mail stay NULL, which a unique column accepts any number of times, so many
// accounts without either can exist.
std::int64_t PostgresBackendStore::CreateAccount(DateTime now) {
    const Lease db(*this);
    Query query(db, "INSERT INTO accounts (created_at) VALUES ($1) RETURNING id");
    query.Bind(now).Run();
    return query.Int(0, 0);
}

std::optional<AccountRow> PostgresBackendStore::FindAccount(std::int64_t id) {
    const Lease db(*this);
    Query query(db, std::string(AccountColumns) + "WHERE id = $1");
    if (!query.Bind(id).Step()) return std::nullopt;
    return ReadAccount(query, 0);
}

std::optional<AccountRow> PostgresBackendStore::FindAccountByEmail(const std::string& email) {
    const Lease db(*this);
    Query query(db, std::string(AccountColumns) + "WHERE email = $1");
    if (!query.Bind(email).Step()) return std::nullopt;
    return ReadAccount(query, 0);
}

// Returns false when another account has the same name key; the display name itself need not be
// unique.
bool PostgresBackendStore::SetDisplayName(std::int64_t id, const std::string& name, const std::string& nameKey) {
    const Lease db(*this);
    // A refused name must not end the surrounding transaction: the caller tries another.
    const bool inTransaction = db.Depth() > 0;
    // PostgreSQL accepts a savepoint only inside a transaction; outside one, the single statement
    // undoes itself.
    if (inTransaction) Execute(db, "SAVEPOINT display_name");
    const bool set = Query(db, "UPDATE accounts SET display_name = $1, name_key = $2 WHERE id = $3")
                         .Bind(name)
                         .Bind(nameKey)
                         .Bind(id)
                         .Run();
    // Rolling back to the savepoint makes the transaction usable again and keeps the savepoint,
    // which a next attempt covers with a new one of the same name.
    if (inTransaction) Execute(db, set ? "RELEASE SAVEPOINT display_name" : "ROLLBACK TO SAVEPOINT display_name");
    return set;
}

// Finds the term anywhere in the name key. The term must be folded the same way as the stored
// keys, as the comparison is exact.
std::vector<AccountRow> PostgresBackendStore::SearchAccounts(const std::string& termKey, std::size_t limit) {
    const Lease db(*this);
    // strpos rather than LIKE: the term's own % and _ stay plain characters.
    Query query(db, std::string(AccountColumns) +
                         "WHERE name_key IS NOT NULL AND strpos(name_key, $1) > 0 ORDER BY name_key LIMIT $2");
    query.Bind(termKey).Bind(static_cast<std::int64_t>(limit)).Run();
    std::vector<AccountRow> accounts;
    for (int row = 0; row < query.Rows(); ++row) accounts.push_back(ReadAccount(query, row));
    return accounts;
}

void PostgresBackendStore::SetEmail(std::int64_t id, const std::string& email) {
    const Lease db(*this);
    Query query(db, "UPDATE accounts SET email = $1 WHERE id = $2");
    // No address is stored as NULL, because the unique key would let only one account hold an
    // empty text.
    if (email.empty())
        query.BindNull();
    else
        query.Bind(email);
    // Throws where SetDisplayName returns false, so a surrounding transaction is rolled back as a
    // whole.
    if (!query.Bind(id).Run()) throw std::runtime_error("e-mail address taken");
}

void PostgresBackendStore::SetPasswordHash(std::int64_t id, const std::string& passwordHash) {
    const Lease db(*this);
    Query(db, "UPDATE accounts SET password_hash = $1 WHERE id = $2").Bind(passwordHash).Bind(id).Run();
}

void PostgresBackendStore::AddSession(const std::string& tokenHash, std::int64_t userId, DateTime expiresAt) {
    const Lease db(*this);
    Query(db, "INSERT INTO sessions (token_hash, user_id, expires_at) VALUES ($1, $2, $3)")
        .Bind(tokenHash)
        .Bind(userId)
        .Bind(expiresAt)
        .Run();
}

// A session whose expiry equals now no longer counts. Expired rows are passed over here, not
// deleted.
std::optional<std::int64_t> PostgresBackendStore::FindSession(const std::string& tokenHash, DateTime now) {
    const Lease db(*this);
    Query query(db, "SELECT user_id FROM sessions WHERE token_hash = $1 AND expires_at > $2");
    if (!query.Bind(tokenHash).Bind(now).Step()) return std::nullopt;
    return query.Int(0, 0);
}

void PostgresBackendStore::RemoveSession(const std::string& tokenHash) {
    const Lease db(*this);
    Query(db, "DELETE FROM sessions WHERE token_hash = $1").Bind(tokenHash).Run();
}

void PostgresBackendStore::RemoveSessionsOf(std::int64_t userId) {
    const Lease db(*this);
    Query(db, "DELETE FROM sessions WHERE user_id = $1").Bind(userId).Run();
}

// A code hash that already exists is overwritten in full, so its earlier user, purpose and expiry
// no longer hold.
void PostgresBackendStore::AddCode(const std::string& codeHash, std::int64_t userId, CodePurpose purpose,
                                   const std::string& payload, DateTime expiresAt) {
    const Lease db(*this);
    Query(db,
          "INSERT INTO codes (code_hash, user_id, purpose, payload, expires_at) VALUES ($1, $2, $3, $4, $5) "
          "ON CONFLICT (code_hash) DO UPDATE SET user_id = EXCLUDED.user_id, purpose = EXCLUDED.purpose, "
          "payload = EXCLUDED.payload, expires_at = EXCLUDED.expires_at")
        .Bind(codeHash)
        .Bind(userId)
        .Bind(static_cast<std::int64_t>(purpose))
        .Bind(payload)
        .Bind(expiresAt)
        .Run();
}

// Deleting and reading are one statement, so of two callers with the same code only one gets the
// row. A code asked for with another purpose stays in place.
std::optional<CodeRow> PostgresBackendStore::TakeCode(const std::string& codeHash, CodePurpose purpose,
                                                      DateTime now) {
    const Lease db(*this);
    Query query(db, "DELETE FROM codes WHERE code_hash = $1 AND purpose = $2 RETURNING user_id, payload, expires_at");
    if (!query.Bind(codeHash).Bind(static_cast<std::int64_t>(purpose)).Step()) return std::nullopt;
    // Checked after the delete: an expired code is used up as well, and one that expires exactly
    // now is refused.
    if (query.Int(0, 2) <= now.Ticks()) return std::nullopt;
    return CodeRow{query.Int(0, 0), query.Text(0, 1)};
}

void PostgresBackendStore::RemoveCodesOf(std::int64_t userId, CodePurpose purpose) {
    const Lease db(*this);
    Query(db, "DELETE FROM codes WHERE user_id = $1 AND purpose = $2")
        .Bind(userId)
        .Bind(static_cast<std::int64_t>(purpose))
        .Run();
}

// A repeated request changes nothing and keeps the time of the first.
void PostgresBackendStore::AddFriendRequest(std::int64_t from, std::int64_t to, DateTime at) {
    const Lease db(*this);
    Query(db, "INSERT INTO friend_requests (from_id, to_id, requested_at) VALUES ($1, $2, $3) ON CONFLICT DO NOTHING")
        .Bind(from)
        .Bind(to)
        .Bind(at)
        .Run();
}

// True only when there was such a request in this direction; one from the other side is left
// alone.
bool PostgresBackendStore::RemoveFriendRequest(std::int64_t from, std::int64_t to) {
    const Lease db(*this);
    Query query(db, "DELETE FROM friend_requests WHERE from_id = $1 AND to_id = $2");
    query.Bind(from).Bind(to).Run();
    return query.Changes() > 0;
}

bool PostgresBackendStore::HasFriendRequest(std::int64_t from, std::int64_t to) {
    const Lease db(*this);
    return Query(db, "SELECT 1 FROM friend_requests WHERE from_id = $1 AND to_id = $2").Bind(from).Bind(to).Step();
}

std::vector<PersonRow> PostgresBackendStore::RequestsTo(std::int64_t userId) {
    const Lease db(*this);
    Query query(db,
                "SELECT a.id, a.display_name, r.requested_at FROM friend_requests r "
                "JOIN accounts a ON a.id = r.from_id WHERE r.to_id = $1 ORDER BY r.requested_at, a.id");
    query.Bind(userId).Run();
    return People(query);
}

std::vector<PersonRow> PostgresBackendStore::RequestsFrom(std::int64_t userId) {
    const Lease db(*this);
    Query query(db,
                "SELECT a.id, a.display_name, r.requested_at FROM friend_requests r "
                "JOIN accounts a ON a.id = r.to_id WHERE r.from_id = $1 ORDER BY r.requested_at, a.id");
    query.Bind(userId).Run();
    return People(query);
}

// A friendship is one row whichever side is named first: 9 and 4 are stored as low 4, high 9. The
// lookup and the removal must sort the same way to find it.
void PostgresBackendStore::AddFriendship(std::int64_t a, std::int64_t b, DateTime since) {
    const Lease db(*this);
    Query(db, "INSERT INTO friendships (low_id, high_id, since) VALUES ($1, $2, $3) ON CONFLICT DO NOTHING")
        .Bind(std::min(a, b))
        .Bind(std::max(a, b))
        .Bind(since)
        .Run();
}

bool PostgresBackendStore::RemoveFriendship(std::int64_t a, std::int64_t b) {
    const Lease db(*this);
    Query query(db, "DELETE FROM friendships WHERE low_id = $1 AND high_id = $2");
    query.Bind(std::min(a, b)).Bind(std::max(a, b)).Run();
    return query.Changes() > 0;
}

bool PostgresBackendStore::AreFriends(std::int64_t a, std::int64_t b) {
    const Lease db(*this);
    return Query(db, "SELECT 1 FROM friendships WHERE low_id = $1 AND high_id = $2")
        .Bind(std::min(a, b))
        .Bind(std::max(a, b))
        .Step();
}

// The user may stand on either side, so the CASE picks the other one: for user 4, the row (4, 9)
// gives 9. The single bound value serves every $1.
std::vector<PersonRow> PostgresBackendStore::FriendsOf(std::int64_t userId) {
    const Lease db(*this);
    Query query(db,
                "SELECT a.id, a.display_name, f.since FROM friendships f JOIN accounts a "
                "ON a.id = CASE WHEN f.low_id = $1 THEN f.high_id ELSE f.low_id END "
                "WHERE f.low_id = $1 OR f.high_id = $1 ORDER BY f.since, a.id");
    query.Bind(userId).Run();
    return People(query);
}

// Blocks have a direction: one person blocking another says nothing about the reverse, so the ids
// are not sorted as friendships are.
void PostgresBackendStore::AddBlock(std::int64_t by, std::int64_t whom, DateTime since) {
    const Lease db(*this);
    Query(db, "INSERT INTO blocks (blocker_id, blocked_id, since) VALUES ($1, $2, $3) ON CONFLICT DO NOTHING")
        .Bind(by)
        .Bind(whom)
        .Bind(since)
        .Run();
}

bool PostgresBackendStore::RemoveBlock(std::int64_t by, std::int64_t whom) {
    const Lease db(*this);
    Query query(db, "DELETE FROM blocks WHERE blocker_id = $1 AND blocked_id = $2");
    query.Bind(by).Bind(whom).Run();
    return query.Changes() > 0;
}

bool PostgresBackendStore::IsBlocked(std::int64_t by, std::int64_t whom) {
    const Lease db(*this);
    return Query(db, "SELECT 1 FROM blocks WHERE blocker_id = $1 AND blocked_id = $2").Bind(by).Bind(whom).Step();
}

std::vector<PersonRow> PostgresBackendStore::BlockedBy(std::int64_t userId) {
    const Lease db(*this);
    Query query(db,
                "SELECT a.id, a.display_name, b.since FROM blocks b JOIN accounts a "
                "ON a.id = b.blocked_id WHERE b.blocker_id = $1 ORDER BY b.since, a.id");
    query.Bind(userId).Run();
    return People(query);
}

// The match must exist before AddMember is called for it, because members refer to it. The creator
// is recorded in the match only and not made a member here.
void PostgresBackendStore::CreateMatch(const MatchRow& match) {
    const Lease db(*this);
    Query(db,
          "INSERT INTO matches (id, creator_id, game_state, metadata, description, created_at, updated_at) "
          "VALUES ($1, $2, $3, $4, $5, $6, $7)")
        .Bind(match.Id)
        .Bind(match.CreatorId)
        .Bind(match.GameState)
        .Bind(match.Metadata)
        .Bind(match.Description)
        .Bind(match.CreatedAt)
        .Bind(match.UpdatedAt)
        .Run();
}

std::optional<MatchRow> PostgresBackendStore::FindMatch(const std::string& id) {
    const Lease db(*this);
    Query query(db,
                "SELECT id, creator_id, game_state, metadata, description, created_at, updated_at "
                "FROM matches WHERE id = $1");
    if (!query.Bind(id).Step()) return std::nullopt;
    // Read by position, so the select list and the fields of MatchRow must change together.
    return MatchRow{query.Text(0, 0), query.Int(0, 1),  query.Text(0, 2), query.Text(0, 3),
                    query.Text(0, 4), query.Date(0, 5), query.Date(0, 6)};
}

void PostgresBackendStore::SetGameState(const std::string& id, const std::string& state, DateTime updatedAt) {
    const Lease db(*this);
    Query(db, "UPDATE matches SET game_state = $1, updated_at = $2 WHERE id = $3")
        .Bind(state)
        .Bind(updatedAt)
        .Bind(id)
        .Run();
}

// The members go with the match through ON DELETE CASCADE.
void PostgresBackendStore::DeleteMatch(const std::string& id) {
    const Lease db(*this);
    Query(db, "DELETE FROM matches WHERE id = $1").Bind(id).Run();
}

// Somebody who is already a member keeps their present role; SetMemberRole is the way to change
// it.
void PostgresBackendStore::AddMember(const std::string& matchId, std::int64_t userId, MemberRole role) {
    const Lease db(*this);
    Query(db, "INSERT INTO match_members (match_id, user_id, role) VALUES ($1, $2, $3) ON CONFLICT DO NOTHING")
        .Bind(matchId)
        .Bind(userId)
        .Bind(static_cast<std::int64_t>(role))
        .Run();
}

// Updates the row in place, so the member keeps their position in MembersOf.
void PostgresBackendStore::SetMemberRole(const std::string& matchId, std::int64_t userId, MemberRole role) {
    const Lease db(*this);
    Query(db, "UPDATE match_members SET role = $1 WHERE match_id = $2 AND user_id = $3")
        .Bind(static_cast<std::int64_t>(role))
        .Bind(matchId)
        .Bind(userId)
        .Run();
}

bool PostgresBackendStore::RemoveMember(const std::string& matchId, std::int64_t userId) {
    const Lease db(*this);
    Query query(db, "DELETE FROM match_members WHERE match_id = $1 AND user_id = $2");
    query.Bind(matchId).Bind(userId).Run();
    return query.Changes() > 0;
}

// Ordered by the serial number given on insertion, so somebody who was removed and added again
// comes last.
std::vector<MemberRow> PostgresBackendStore::MembersOf(const std::string& matchId) {
    const Lease db(*this);
    Query query(db,
                "SELECT m.user_id, a.display_name, m.role FROM match_members m "
                "JOIN accounts a ON a.id = m.user_id WHERE m.match_id = $1 ORDER BY m.seq");
    query.Bind(matchId).Run();
    std::vector<MemberRow> members;
    for (int row = 0; row < query.Rows(); ++row)
        members.push_back({query.Int(row, 0), query.Text(row, 1), static_cast<MemberRole>(query.Int(row, 2))});
    return members;
}

// Oldest match first; the id settles the order of matches created at the same tick.
std::vector<std::string> PostgresBackendStore::MatchesOf(std::int64_t userId, MemberRole role) {
    const Lease db(*this);
    Query query(db,
                "SELECT m.match_id FROM match_members m JOIN matches x ON x.id = m.match_id "
                "WHERE m.user_id = $1 AND m.role = $2 ORDER BY x.created_at, x.id");
    query.Bind(userId).Bind(static_cast<std::int64_t>(role)).Run();
    std::vector<std::string> ids;
    for (int row = 0; row < query.Rows(); ++row) ids.push_back(query.Text(row, 0));
    return ids;
}

std::map<std::string, std::string> PostgresBackendStore::ReadStats(std::int64_t userId) {
    const Lease db(*this);
    Query query(db, "SELECT key, value FROM stats WHERE user_id = $1");
    query.Bind(userId).Run();
    std::map<std::string, std::string> values;
    for (int row = 0; row < query.Rows(); ++row) values[query.Text(row, 0)] = query.Text(row, 1);
    return values;
}

// All values are written or none. Keys missing from the map keep their stored value, and the work
// only reads the map, so it can be repeated. Called within a transaction, it joins that one.
void PostgresBackendStore::WriteStats(std::int64_t userId, const std::map<std::string, std::string>& values) {
    const Lease db(*this);
    Transaction([&] {
        for (const auto& [key, value] : values)
            Query(db,
                  "INSERT INTO stats (user_id, key, value) VALUES ($1, $2, $3) "
                  "ON CONFLICT (user_id, key) DO UPDATE SET value = EXCLUDED.value")
                .Bind(userId)
                .Bind(key)
                .Bind(value)
                .Run();
    });
}

}  // namespace Tremvoll::Kestrune::Backend
