// A database file of its own for each test, removed afterwards.
#pragma once
#include <gtest/gtest.h>
#include <unistd.h>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace Tremvoll::Kestrune::Backend {

// Gives the running test a folder named after the process, the suite and the test, and the path of
// a database file inside it. The constructor reads the current test's info, so it must run within
// a test, and it clears leftovers before creating the folder. Removal errors at the end are
// ignored, so cleanup cannot fail the test.
class TempDatabase {
  public:
    TempDatabase() {
        const char* root = std::getenv("TEST_TMPDIR");
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        folder_ =
            std::filesystem::path(root ? root : "/tmp") /
            ("backend-" + std::to_string(::getpid()) + "-" + info->test_suite_name() + "-" + info->name());
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_);
    }
    ~TempDatabase() {
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }
    std::string Path() const { return (folder_ / "backend.db").string(); }

  private:
    std::filesystem::path folder_;
};

}  // namespace Tremvoll::Kestrune::Backend
