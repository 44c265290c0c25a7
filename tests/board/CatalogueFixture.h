// Points the catalogues at a private copy of the small hand-made catalogue, so that a case may add or
// replace a file to show one fault, and reads every catalogue afresh for each case.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <span>
#include <string>

#include <unistd.h>

#include "board/ResearchProvider.h"
#include "board/TileTypeProvider.h"
#include "board/UnitTypeProvider.h"
#include "core/services/CatalogueError.h"
#include "core/services/ResourcesFolder.h"

namespace Tremvoll::Kestrune {

class CatalogueFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        // ctest runs every case as a process of its own, side by side, and several builds may test at
        // once: one copy per case and process.
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        root_ = std::filesystem::path(::testing::TempDir()) /
                (std::string("catalogue-") + test->test_suite_name() + "-" + test->name() + "-" +
                 std::to_string(::getpid()));
        std::filesystem::remove_all(root_);
        std::filesystem::copy(std::filesystem::path(KESTRUNE_FIXTURES_DIR) / "catalogue", root_,
                              std::filesystem::copy_options::recursive);
        ResourcesFolder::SetPath(root_);
        ResetCatalogues();
    }

    void TearDown() override {
        ResetCatalogues();
        ResourcesFolder::ResetPath();
        std::filesystem::remove_all(root_);
    }

    static void ResetCatalogues() {
        Logic::Tiles::TileTypeProvider::Reset();
        Logic::Research::ResearchProvider::Reset();
        Assets::Scripts::Logic::Units::UnitTypeProvider::Reset();
    }

    // Writes (or replaces) a file of the copy.
    void Write(const std::string& file, const std::string& text) const {
        std::filesystem::create_directories((root_ / file).parent_path());
        std::ofstream(root_ / file) << text;
    }

    // Runs a load that must fail and gives its error.
    template <class Load>
    static CatalogueError LoadError(Load load) {
        try {
            load();
        } catch (const CatalogueError& error) {
            return error;
        }
        ADD_FAILURE() << "the load succeeded";
        return CatalogueError("", "", "");
    }

    // One faulty file and the error it must cause.
    struct Fault {
        const char* about;
        const char* file;  // written into the copy, replacing the fixture's file of that name
        const char* text;
        const char* errorFile;
        const char* errorField;
        const char* problem;  // a part of the message
    };

    // Each fault on a fresh copy of the fixture.
    template <class Load>
    void ExpectFaults(std::span<const Fault> faults, Load load) {
        for (const Fault& fault : faults) {
            SetUp();
            Write(fault.file, fault.text);
            const CatalogueError error = LoadError(load);
            EXPECT_EQ(error.File(), fault.errorFile) << fault.about;
            EXPECT_EQ(error.Field(), fault.errorField) << fault.about;
            EXPECT_NE(std::string(error.what()).find(fault.problem), std::string::npos)
                << fault.about << ": " << error.what();
            TearDown();
        }
    }

    std::filesystem::path root_;
};

}  // namespace Tremvoll::Kestrune
