/*
 * Checks the rules a BackendStore has to keep, by calling it directly without a service or
 * network. The fixture supplies the store through its base class, so the same expectations hold
 * for either database, and the last test opens a SQLite file itself to show that data survives a
 * reopen. Times are passed in as arguments, built from one fixed instant, so expiry is tested
 * without waiting.
 */
#include <gtest/gtest.h>
#include <stdexcept>
#include "server/SqliteBackendStore.h"
#include "server/TempDatabase.h"
#include "server/TestStore.h"

namespace Tremvoll::Kestrune::Backend {
namespace {

const DateTime T0(2026, 5, 1, 12, 0, 0, DateTimeKind::Utc);

// Gives the instant that many seconds after T0: Later(60) is 12:01:00.
DateTime Later(int seconds) {
    return T0.AddTicks(seconds * DateTime::TicksPerSecond);
}

// Runs against SQLite, or against PostgreSQL when the tests are run for it.
class BackendStoreTest : public ::testing::Test {
  protected:
    // Must stay declared before store_, which is bound to it; members are initialised in the order
    // of their declaration.
    TestStore test_;
    BackendStore& store_ = test_.Store();
};

// The caller supplies the folded key, and uniqueness is judged by that key alone. The display name
// is stored as written, so "Anna" and "ANNA" collide through "anna". A taken key is reported by
// returning false, not by throwing.
TEST_F(BackendStoreTest, DisplayNamesAreUniqueByFoldedKey) {
    const auto a = store_.CreateAccount(T0);
    const auto b = store_.CreateAccount(T0);
    EXPECT_NE(a, b);
    EXPECT_TRUE(store_.SetDisplayName(a, "Anna", "anna"));
    EXPECT_FALSE(store_.SetDisplayName(b, "ANNA", "anna"));
    EXPECT_TRUE(store_.SetDisplayName(a, "Anna2", "anna2"));  // renaming frees the old key
    EXPECT_TRUE(store_.SetDisplayName(b, "ANNA", "anna"));
    EXPECT_EQ(store_.FindAccount(b)->DisplayName, "ANNA");
    EXPECT_FALSE(store_.FindAccount(b + 100).has_value());
}

TEST_F(BackendStoreTest, SearchTreatsWildcardsAsPlainCharacters) {
    const auto a = store_.CreateAccount(T0);
    const auto b = store_.CreateAccount(T0);
    store_.SetDisplayName(a, "50%off", "50%off");
    store_.SetDisplayName(b, "500ff", "500ff");
    // The term may stand anywhere in the name: "0%o" begins at the second character of "50%off".
    const auto found = store_.SearchAccounts("0%o", 10);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].Id, a);
    // As a LIKE wildcard the underscore would match any single character and so find both names;
    // as plain text it is in neither.
    EXPECT_EQ(store_.SearchAccounts("_", 10).size(), 0u);
    EXPECT_EQ(store_.SearchAccounts("0", 1).size(), 1u);  // bounded by the limit
}

TEST_F(BackendStoreTest, SessionsEndAtTheirExpiryAndWithTheirAccount) {
    const auto a = store_.CreateAccount(T0);
    store_.AddSession("h1", a, Later(60));
    store_.AddSession("h2", a, Later(60));
    EXPECT_EQ(store_.FindSession("h1", T0), a);
    // The expiry instant itself no longer counts: a session lasting until Later(60) is already
    // invalid at Later(60).
    EXPECT_FALSE(store_.FindSession("h1", Later(60)).has_value());
    store_.RemoveSession("h1");
    EXPECT_FALSE(store_.FindSession("h1", T0).has_value());
    // Ends the account's remaining sessions at once, where RemoveSession ends a single one.
    store_.RemoveSessionsOf(a);
    EXPECT_FALSE(store_.FindSession("h2", T0).has_value());
}

TEST_F(BackendStoreTest, CodesServeOnceForTheirPurposeOnly) {
    const auto a = store_.CreateAccount(T0);
    store_.AddCode("c1", a, CodePurpose::EmailChange, "new@x", Later(600));
    // Asking with the wrong purpose finds nothing and leaves the code in place, as the next call
    // shows by taking it.
    EXPECT_FALSE(store_.TakeCode("c1", CodePurpose::PasswordChange, T0).has_value());
    const auto code = store_.TakeCode("c1", CodePurpose::EmailChange, T0);
    ASSERT_TRUE(code.has_value());
    EXPECT_EQ(code->UserId, a);
    EXPECT_EQ(code->Payload, "new@x");
    // Taking a code also removes it, so a second attempt finds nothing even before the expiry.
    EXPECT_FALSE(store_.TakeCode("c1", CodePurpose::EmailChange, T0).has_value());
    store_.AddCode("c2", a, CodePurpose::EmailChange, "", Later(600));
    EXPECT_FALSE(store_.TakeCode("c2", CodePurpose::EmailChange, Later(600)).has_value());  // expired
}

TEST_F(BackendStoreTest, FriendshipsReadTheSameFromBothSides) {
    const auto a = store_.CreateAccount(T0);
    const auto b = store_.CreateAccount(T0);
    store_.SetDisplayName(a, "Anna", "anna");
    store_.SetDisplayName(b, "Bert", "bert");
    // A request has a direction, with the sender first and the addressee second. RequestsTo
    // therefore lists senders and RequestsFrom lists addressees.
    store_.AddFriendRequest(b, a, T0);
    EXPECT_TRUE(store_.HasFriendRequest(b, a));
    EXPECT_FALSE(store_.HasFriendRequest(a, b));
    ASSERT_EQ(store_.RequestsTo(a).size(), 1u);
    EXPECT_EQ(store_.RequestsTo(a)[0].Id, b);
    EXPECT_EQ(store_.RequestsFrom(b)[0].DisplayName, "Anna");
    EXPECT_TRUE(store_.RemoveFriendRequest(b, a));
    EXPECT_FALSE(store_.RemoveFriendRequest(b, a));
    // A friendship has no direction: it is added in one order, then queried and removed in the
    // other.
    store_.AddFriendship(b, a, Later(5));
    EXPECT_TRUE(store_.AreFriends(a, b));
    EXPECT_EQ(store_.FriendsOf(a)[0].Id, b);
    EXPECT_EQ(store_.FriendsOf(b)[0].Id, a);
    EXPECT_EQ(store_.FriendsOf(b)[0].At, Later(5));
    EXPECT_TRUE(store_.RemoveFriendship(a, b));
    EXPECT_TRUE(store_.FriendsOf(b).empty());
}

TEST_F(BackendStoreTest, MatchMembersKeepTheirOrderAndRoles) {
    const auto a = store_.CreateAccount(T0);
    const auto b = store_.CreateAccount(T0);
    const auto c = store_.CreateAccount(T0);
    store_.CreateMatch({"m1", a, "{}", "{\"GameType\":0}", "", T0, T0});
    store_.AddMember("m1", a, MemberRole::Participant);
    store_.AddMember("m1", c, MemberRole::Invited);
    // Added after the member whose account is newer, so the order expected below is the order of
    // joining the list and not that of the accounts.
    store_.AddMember("m1", b, MemberRole::Invited);
    // Changing the role must not move the member: the third place stays the third place.
    store_.SetMemberRole("m1", b, MemberRole::Participant);
    const auto members = store_.MembersOf("m1");
    ASSERT_EQ(members.size(), 3u);
    EXPECT_EQ(members[1].UserId, c);
    EXPECT_EQ(members[2].Role, MemberRole::Participant);
    EXPECT_EQ(store_.MatchesOf(b, MemberRole::Participant), std::vector<std::string>{"m1"});
    EXPECT_TRUE(store_.MatchesOf(b, MemberRole::Invited).empty());
    // Stores the new state and sets UpdatedAt to the time passed in, here 12:00:09.
    store_.SetGameState("m1", "{\"CurrentRound\":2}", Later(9));
    EXPECT_EQ(store_.FindMatch("m1")->GameState, "{\"CurrentRound\":2}");
    EXPECT_EQ(store_.FindMatch("m1")->UpdatedAt, Later(9));
    // Removes the members along with the match, so no list of matches can still lead to it.
    store_.DeleteMatch("m1");
    EXPECT_FALSE(store_.FindMatch("m1").has_value());
    EXPECT_TRUE(store_.MembersOf("m1").empty());
}

TEST_F(BackendStoreTest, StatsWriteKeepsOtherKeys) {
    const auto a = store_.CreateAccount(T0);
    store_.WriteStats(a, {{"Sync", "0"}, {"MaxChapterUnlocked", "3"}});
    // Writing merges key by key: Sync goes from 0 to 1, while MaxChapterUnlocked, which is not
    // mentioned, keeps its 3.
    store_.WriteStats(a, {{"Sync", "1"}});
    EXPECT_EQ(store_.ReadStats(a),
              (std::map<std::string, std::string>{{"MaxChapterUnlocked", "3"}, {"Sync", "1"}}));
}

TEST_F(BackendStoreTest, AFailedTransactionLeavesNothingBehind) {
    const auto a = store_.CreateAccount(T0);
    // The exception has to do both: undo the write made before it and still reach the caller, who
    // would otherwise take the work as done.
    EXPECT_THROW(store_.Transaction([&] {
        store_.WriteStats(a, {{"Sync", "7"}});
        throw std::runtime_error("refused");
    }),
                 std::runtime_error);
    EXPECT_TRUE(store_.ReadStats(a).empty());
}

TEST(SqliteBackendStore, DataOutlivesTheProcessThatWroteIt) {
    TempDatabase db;
    std::int64_t id;
    {
        // The inner scope closes this store before the file is opened again, so the second one can
        // only know what was written to disk. The temporary database is declared outside because
        // it must outlast both.
        SqliteBackendStore store(db.Path());
        id = store.CreateAccount(T0);
        store.SetDisplayName(id, "Anna", "anna");
    }
    SqliteBackendStore reopened(db.Path());
    EXPECT_EQ(reopened.FindAccount(id)->DisplayName, "Anna");
}

}  // namespace
}  // namespace Tremvoll::Kestrune::Backend
