/*
 * Checks that a SettingsStore keeps its typed entries in one file and that every change survives a
 * reopening. Tests write through one store and then read through a second one built on the same
 * path, so the answers come from disk and not from the first store's memory. A write goes to a
 * temporary file that is then renamed over the real one, and a hook just before the rename lets
 * tests count writes or break them off. The rest covers broken files, failed writes, nested
 * transactions and values that are refused.
 */
#include "engine/SettingsStore.h"

#include <gtest/gtest.h>

#include "engine/TestFolder.h"

#include <fstream>
#include <functional>
#include <limits>
#include <stdexcept>

namespace Tremvoll::Kestrune::Engine {
namespace {

namespace fs = std::filesystem;

struct SettingsStoreTest : ::testing::Test {
    fs::path folder;
    fs::path file;

    void SetUp() override {
        folder = Testing::TestFolder("kestrune-settings");
        // The folder is removed but not created again, so the first write in a test also shows
        // that the store makes its own folder.
        fs::remove_all(folder);
        file = folder / SettingsStore::FileName;
    }
    void TearDown() override { fs::remove_all(folder); }
    std::size_t FilesInFolder() const {
        // A default-built directory_iterator is the end marker, so the distance is the number of
        // entries.
        return static_cast<std::size_t>(
            std::distance(fs::directory_iterator(folder), fs::directory_iterator()));
    }
};

TEST_F(SettingsStoreTest, EveryWriteIsStoredAtOnce) {
    {
        SettingsStore store(file);
        EXPECT_FALSE(store.HasKey("EffectsVolume"));
        store.SetInt("EffectsVolume", 7);
        store.SetFloat("Zoom", 0.1f);
        store.SetString("Language", "中文");
        // The lowest int is written as a subtraction because 2147483648 alone does not fit an int.
        store.SetInt("Negative", -2147483647 - 1);
    }
    SettingsStore reopened(file);
    EXPECT_EQ(reopened.GetInt("EffectsVolume"), 7);
    EXPECT_EQ(reopened.GetFloat("Zoom"), 0.1f);  // the float comes back bit for bit
    EXPECT_EQ(reopened.GetString("Language"), "中文");
    EXPECT_EQ(reopened.GetInt("Negative"), -2147483647 - 1);
    EXPECT_EQ(reopened.Count(), 4u);
}

TEST_F(SettingsStoreTest, AbsentKeysAndOtherKindsReadAsTheFallback) {
    SettingsStore store(file);
    store.SetString("ShowAttackInfo", "yes");
    store.SetInt("UseCompatibleRendering", 2);
    // Kinds are not converted into each other: a string read as an int, or the int 2 read as a
    // float or string, gives the caller's fallback.
    EXPECT_EQ(store.GetInt("ShowAttackInfo", 5), 5);
    EXPECT_EQ(store.GetFloat("UseCompatibleRendering", 1.5f), 1.5f);
    EXPECT_EQ(store.GetString("UseCompatibleRendering", "none"), "none");
    EXPECT_EQ(store.GetInt("Missing", 10), 10);
    EXPECT_EQ(store.GetString("Missing"), "");
}

TEST_F(SettingsStoreTest, DeleteRemovesAndTheRemovalIsStored) {
    SettingsStore store(file);
    store.SetInt("a", 1);
    store.SetInt("b", 2);
    store.DeleteKey("a");
    // Deleting an absent key does nothing and raises no error.
    store.DeleteKey("never there");
    // The first store is still open here, so the removal must have reached the file within
    // DeleteKey.
    EXPECT_FALSE(SettingsStore(file).HasKey("a"));
    EXPECT_TRUE(SettingsStore(file).HasKey("b"));
    store.DeleteAll();
    EXPECT_EQ(SettingsStore(file).Count(), 0u);
}

TEST_F(SettingsStoreTest, KeysAreDataInsideTheFileNeverFileNames) {
    SettingsStore store(file);
    // The keys look like paths out of the folder, an absolute path, a subfolder, nothing at all, a
    // line break and a Windows device name.
    for (const char* key : {"../../escape", "/etc/passwd", "slot/1", "", "a\nb", "CON"})
        store.SetString(key, key);
    // One entry also means that the temporary file is gone after a completed write.
    EXPECT_EQ(FilesInFolder(), 1u);
    SettingsStore reopened(file);
    EXPECT_EQ(reopened.GetString("../../escape"), "../../escape");
    EXPECT_EQ(reopened.GetString("a\nb"), "a\nb");
    EXPECT_TRUE(reopened.HasKey(""));
}

TEST_F(SettingsStoreTest, AWriteInterruptedBeforeTheRenameLeavesTheOldStoreReadable) {
    {
        SettingsStore store(file);
        store.SetString("ActiveGame", "slot 1");
        // The hook runs when the temporary file is written but not yet renamed, so throwing there
        // stands for a crash between the two. The exception reaches the caller of SetString.
        store.SetBeforeReplaceHook([] { throw std::runtime_error("power lost"); });
        EXPECT_THROW(store.SetString("ActiveGame", "slot 2"), std::runtime_error);
    }
    EXPECT_TRUE(fs::exists(folder / "settings.json.tmp"));  // the half-finished write is left behind
    SettingsStore reopened(file);
    EXPECT_EQ(reopened.GetString("ActiveGame"), "slot 1");
    reopened.SetString("ActiveGame", "slot 3");  // and the next write goes through over it
    EXPECT_EQ(SettingsStore(file).GetString("ActiveGame"), "slot 3");
}

TEST_F(SettingsStoreTest, AnUnreadableFileIsKeptAsideAndTheStoreStartsEmpty) {
    fs::create_directories(folder);
    // The text breaks off where a value should follow, as a write cut short would leave it.
    std::ofstream(file) << "{\"Format\":1,\"Entries\":{\"a\":";
    SettingsStore store(file);
    EXPECT_EQ(store.Count(), 0u);
    // The damaged content moves to another name before the store writes again, so the next write
    // cannot overwrite it.
    EXPECT_TRUE(fs::exists(folder / "settings.json.unreadable"));
    store.SetInt("a", 1);
    EXPECT_EQ(SettingsStore(file).GetInt("a"), 1);
}

TEST_F(SettingsStoreTest, AFailedWriteIsReportedAndKeepsTheValueInMemory) {
    fs::create_directories(file);  // a folder where the file should be: the rename cannot succeed
    SettingsStore store(file);
    store.SetInt("a", 1);
    // A failed rename does not throw; the caller learns of it only by asking. The value stays
    // readable in this store, though it is not on disk.
    EXPECT_FALSE(store.LastWriteSucceeded());
    EXPECT_EQ(store.GetInt("a"), 1);
}

TEST_F(SettingsStoreTest, KeysWrittenInOneTransactionReachTheFileTogether) {
    SettingsStore store(file);
    store.SetString("Slot_Backup1", "round 1");
    store.SetInt("Slot_Backup1_Round", 1);
    int writes = 0;
    // Set after the two preparing writes, so only later ones are counted.
    store.SetBeforeReplaceHook([&] { ++writes; });
    store.BeginTransaction();
    store.SetString("Slot_Backup1", "round 6");
    store.BeginTransaction();  // a helper that opens its own transaction inside
    store.DeleteKey("Slot_Backup2");
    // The inner commit only closes its own level. Writing here would put the new text on disk
    // beside the old round number.
    store.CommitTransaction();
    EXPECT_EQ(SettingsStore(file).GetString("Slot_Backup1"), "round 1");  // nothing on disk yet
    store.SetInt("Slot_Backup1_Round", 6);
    EXPECT_EQ(store.GetInt("Slot_Backup1_Round"), 6);  // but read back at once
    store.CommitTransaction();
    // Two changed keys and one deletion lead to a single replacement of the file, made by the
    // outermost commit.
    EXPECT_EQ(writes, 1);
    SettingsStore reopened(file);
    EXPECT_EQ(reopened.GetString("Slot_Backup1"), "round 6");
    EXPECT_EQ(reopened.GetInt("Slot_Backup1_Round"), 6);
}

TEST_F(SettingsStoreTest, AValueTheFileCannotHoldIsRefusedAndLaterWritesGoOn) {
    SettingsStore store(file);
    // The file is JSON, which has no form for infinity or NaN and holds text as Unicode, so
    // malformed UTF-8 cannot be stored faithfully.
    const struct {
        const char* about;
        std::function<void()> write;
    } cases[] = {
        {"a lone continuation byte", [&] { store.SetString("Name", "ab\x80"); }},
        {"a truncated sequence", [&] { store.SetString("Name", "\xE4\xB8"); }},
        {"an overlong slash", [&] { store.SetString("Name", "\xC0\xAF"); }},
        {"a surrogate", [&] { store.SetString("Name", "\xED\xA0\x80"); }},
        {"infinity", [&] { store.SetFloat("Zoom", std::numeric_limits<float>::infinity()); }},
        {"not a number", [&] { store.SetFloat("Zoom", std::numeric_limits<float>::quiet_NaN()); }},
    };
    for (const auto& c : cases) {
        // The refusal must come before the entry is changed. All entries share one file, so a bad
        // value left in memory would make each later write fail too; the valid write below checks
        // for that.
        EXPECT_THROW(c.write(), std::invalid_argument) << c.about;
        EXPECT_FALSE(store.HasKey("Name")) << c.about;
        EXPECT_FALSE(store.HasKey("Zoom")) << c.about;
        store.SetString("Language", "中文");
        EXPECT_TRUE(store.LastWriteSucceeded()) << c.about;
    }
    EXPECT_EQ(SettingsStore(file).GetString("Language"), "中文");
}

}  // namespace
}  // namespace Tremvoll::Kestrune::Engine
