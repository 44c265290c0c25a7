// A scratch folder for one test: named after the test and the process, because other checkouts on the
// same machine run these tests at the same time.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

namespace Tremvoll::Kestrune::Engine::Testing {

inline std::filesystem::path TestFolder(const std::string& prefix) {
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    return std::filesystem::temp_directory_path() /
           (prefix + "-" + test->name() + "-" + std::to_string(::getpid()));
}

}  // namespace Tremvoll::Kestrune::Engine::Testing
