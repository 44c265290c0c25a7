/*
 * Checks the agreement with the online service from both sides: the JSON form of its records and
 * the table of its routes. Records are written to text and read back, or read from hand-written
 * answers with gaps or wrong types. The route checks look up names and compare the kinds of
 * arguments and result, since a caller and the service must agree on them exactly.
 */
#include <gtest/gtest.h>
#include "core/Json.h"
#include "online/BackendRoute.h"
#include "online/UserInfo.h"

namespace Tremvoll::Kestrune::Online {
namespace {

// Goes through real JSON text, so escaping and number formats are tested too. A failed read is
// reported and an empty record returned, because a fatal assertion cannot be used in a function
// that returns a value.
template <class T>
T RoundTrip(const T& record) {
    auto read = Json::Deserialize<T>(Json::Serialize(record.Serialize()));
    EXPECT_NE(read, nullptr);
    return read ? *read : T{};
}

TEST(BackendRecords, NewMatchWritesEmptyListsNotMissingOnes) {
    // A match that nobody has filled in must still write both lists as [], so a reader finds a
    // list and not a gap.
    const std::string text = Json::Serialize(Match{}.Serialize());
    EXPECT_NE(text.find("\"Participants\":[]"), std::string::npos) << text;
    EXPECT_NE(text.find("\"Invited\":[]"), std::string::npos) << text;
}

TEST(BackendRecords, UserInfoSurvivesTheWire) {
    UserInfo info;
    // A 32-bit integer ends near 4.3 billion, so this id would come back changed if any step
    // narrowed it.
    info.Id = 9'000'000'000'123LL;  // beyond 32 bits
    info.DisplayName = "Ödön";
    Match match;
    match.Id = "m1";
    match.Creator = {info.Id, info.DisplayName};
    // The state is JSON kept as text inside JSON. Its quotes have to be escaped on writing and
    // come back as the same string, not as an object.
    match.GameState = R"({"Version":3})";
    match.Participants = {{info.Id, info.DisplayName}};
    match.Invited = {{7, "Bea"}};
    match.CreateAt = DateTime(2026, 3, 1, 10, 0, 0, DateTimeKind::Utc);
    match.UpdatedAt = DateTime(2026, 3, 2, 11, 30, 5, DateTimeKind::Utc);
    match.Metadata = R"({"GameType":0})";
    info.Matches.Matches = {match};
    info.Matches.Invites = {match};
    info.Friends.Friends = {{7, "Bea", DateTime(2026, 1, 1, 0, 0, 0, DateTimeKind::Utc)}};
    // The friend lists hold different people, so exchanging two of them on the way would make the
    // comparison fail.
    info.Friends.FriendRequestsReceived = {{8, "Cid", DateTime(2026, 1, 2, 0, 0, 0, DateTimeKind::Utc)}};
    info.Friends.FriendRequestsSent = {{9, "Dag", DateTime(2026, 1, 3, 0, 0, 0, DateTimeKind::Utc)}};
    info.Friends.Blocked = {{10, "Eve", DateTime(2026, 1, 4, 0, 0, 0, DateTimeKind::Utc)}};
    info.Stats = {{"Sync", "4"}, {"MaxChapterUnlocked", "2"}};
    EXPECT_EQ(RoundTrip(info), info);
}

TEST(BackendRecords, AnswerWithoutListsReadsAsEmptyLists) {
    // One list is null and the other is absent; both must read as empty.
    const auto match = Json::Deserialize<Match>(R"({"Id":"x","Participants":null})");
    ASSERT_NE(match, nullptr);
    EXPECT_TRUE(match->Participants.empty());
    EXPECT_TRUE(match->Invited.empty());
    EXPECT_EQ(match->Id, "x");
}

TEST(BackendRecords, StatsRefuseValuesThatAreNoText) {
    // The number 4 is refused, although the text "4" is accepted for the same entry above. Nothing
    // is converted silently.
    EXPECT_THROW(Json::Deserialize<UserInfo>(R"({"Id":1,"DisplayName":"a","Stats":{"Sync":4}})"),
                 DataFormatError);
}

TEST(BackendRoutes, ArgumentsTravelInTheirAgreedOrder) {
    using A = BackendArgKind;
    struct Case {
        std::string_view route;
        // Order counts as well as kind, because the arguments have no names here.
        std::vector<A> args;
        BackendResultKind result;
    };
    const Case cases[] = {
        {BackendRoutes::CreateMatch, {A::LongList, A::Text, A::Text, A::Text}, BackendResultKind::Match},
        {BackendRoutes::SubmitTurn, {A::Text, A::Text}, BackendResultKind::Empty},  // match id, new state
        {BackendRoutes::SendFriendRequest, {A::Long}, BackendResultKind::Empty},    // user ids are 64-bit
        {BackendRoutes::FindFriend, {A::Text}, BackendResultKind::FriendList},
        {BackendRoutes::GetUserInfo, {}, BackendResultKind::UserInfo},
        {BackendRoutes::Login, {A::Text, A::Text}, BackendResultKind::UserInfo},
        {BackendRoutes::GetUserStats, {}, BackendResultKind::TextMap},
    };
    for (const Case& c : cases) {
        const BackendRoute* route = BackendRoutes::Find(c.route);
        // Fatal, since the lines below use the pointer, which is null for an unknown name.
        ASSERT_NE(route, nullptr) << c.route;
        EXPECT_EQ(std::vector<A>(route->Args().begin(), route->Args().end()), c.args) << c.route;
        EXPECT_EQ(route->Result, c.result) << c.route;
    }
    EXPECT_EQ(BackendRoutes::Find("creatematch"), nullptr);  // names compare exactly
    // The table above covers seven routes; this total also notices one added or lost among the
    // others, and has to change with them.
    EXPECT_EQ(BackendRoutes::All().size(), 26u);
}

// Comparing the two conditions checks both directions: the login must be public, and a route with
// another name must not be.
TEST(BackendRoutes, OnlyTheLoginIsCallableWithoutASession) {
    for (const BackendRoute& route : BackendRoutes::All())
        EXPECT_EQ(route.Public, route.Name == BackendRoutes::Login) << route.Name;
}

}  // namespace
}  // namespace Tremvoll::Kestrune::Online
