// The store a test runs against: SQLite in a file of its own, or, when KESTRUNE_TEST_POSTGRES_FILE names the
// file that holds the test PostgreSQL server's address, a fresh database on that server.
#pragma once
#include <libpq-fe.h>
#include <unistd.h>
#include <atomic>
#include <fstream>
#include <memory>
#include <string>
#include "server/BackendStore.h"
#include "server/PostgresBackendStore.h"
#include "server/SqliteBackendStore.h"
#include "server/TempDatabase.h"

namespace Tremvoll::Kestrune::Backend {

class TestStore {
  public:
    static bool UsePostgres() {
        const char* file = std::getenv("KESTRUNE_TEST_POSTGRES_FILE");
        return file && *file;
    }
    // The server's address, or nothing when no test server runs.
    static std::string ServerAddress() {
        const char* file = std::getenv("KESTRUNE_TEST_POSTGRES_FILE");
        if (!file) return {};
        std::ifstream in(file);
        std::string address;
        std::getline(in, address);
        return address;
    }

    TestStore() : TestStore(UsePostgres()) {}
    explicit TestStore(bool postgres) {
        if (!postgres) {
            store_ = std::make_unique<SqliteBackendStore>(file_.Path());
            return;
        }
        server_ = ServerAddress();
        if (server_.empty()) throw std::runtime_error("no test PostgreSQL server (KESTRUNE_TEST_POSTGRES_FILE)");
        static std::atomic<int> count = 0;
        name_ = "t" + std::to_string(::getpid()) + "_" + std::to_string(count++);
        Admin("DROP DATABASE IF EXISTS " + name_);
        Admin("CREATE DATABASE " + name_);
        store_ = std::make_unique<PostgresBackendStore>(Address());
    }
    ~TestStore() {
        store_.reset();
        if (!name_.empty()) Admin("DROP DATABASE IF EXISTS " + name_ + " WITH (FORCE)");
    }

    BackendStore& Store() { return *store_; }
    // The database's own address: another instance of the service connects here.
    std::string Address() const {
        const std::string base = "postgresql://kestrune@/";
        return base + name_ + server_.substr(server_.find('?'));
    }

  private:
    // Names are made here from digits, never from outside text.
    void Admin(const std::string& sql) {
        pg_conn* db = PQconnectdb(server_.c_str());
        PGresult* result = PQexec(db, sql.c_str());
        const bool done = PQresultStatus(result) == PGRES_COMMAND_OK;
        PQclear(result);
        PQfinish(db);
        if (!done) throw std::runtime_error("test server: " + sql);
    }

    TempDatabase file_;
    std::string server_;
    std::string name_;
    std::unique_ptr<BackendStore> store_;
};

}  // namespace Tremvoll::Kestrune::Backend
