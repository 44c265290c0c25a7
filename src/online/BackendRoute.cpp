/*
 * Holds the table that gives each route its argument kinds, its result kind and whether it needs a
 * session. The table is built during compilation by a small helper and never changes afterwards.
 * The two lookups at the end hand out views and pointers into it, which stay valid for the whole
 * run.
 */
#include "online/BackendRoute.h"

namespace Tremvoll::Kestrune::Online::BackendRoutes {

namespace {

using A = BackendArgKind;
using R = BackendResultKind;

// Copies the listed kinds into the four slots of ArgStore and keeps their number. CreateMatch
// fills all four; a fifth kind would write past the array, which stops the compilation because the
// table is a constant. Unused slots read as Text, so go by Args() and not by ArgStore.
constexpr BackendRoute Route(std::string_view name, std::initializer_list<A> args, R result,
                             bool isPublic = false) {
    BackendRoute route{name, {}, args.size(), result, isPublic};
    std::size_t i = 0;
    for (A arg : args) route.ArgStore[i++] = arg;
    return route;
}

// The array's size follows from its entries, so a new route needs just its line here.
constexpr std::array Table{
    Route(CreateMatch, {A::LongList, A::Text, A::Text, A::Text}, R::Match),
    Route(JoinMatch, {A::Text}, R::Empty),
    Route(LeaveMatch, {A::Text}, R::Empty),
    Route(DeclineMatch, {A::Text}, R::Empty),
    Route(SubmitTurn, {A::Text, A::Text}, R::Empty),
    Route(GetMatch, {A::Text}, R::Match),
    Route(GetMatchesInfo, {}, R::MatchesInfo),
    Route(FindFriend, {A::Text}, R::FriendList),
    Route(SendFriendRequest, {A::Long}, R::Empty),
    Route(RevokeFriendRequest, {A::Long}, R::Empty),
    Route(AcceptFriendRequest, {A::Long}, R::Empty),
    Route(DeclineFriendRequest, {A::Long}, R::Empty),
    Route(BlockUser, {A::Long}, R::Empty),
    Route(UnblockUser, {A::Long}, R::Empty),
    Route(RemoveFriend, {A::Long}, R::Empty),
    Route(GetFriendsInfo, {}, R::FriendsInfo),
    Route(ChangeDisplayName, {A::Text}, R::Empty),
    Route(GetUserInfo, {}, R::UserInfo),
    Route(Register, {A::Text, A::Text}, R::Empty),
    Route(Login, {A::Text, A::Text}, R::UserInfo, true),
    Route(TriggerEmailChange, {A::Text}, R::Empty),
    Route(CompleteEmailChange, {A::Text, A::Text}, R::Empty),
    Route(TriggerPasswordChange, {A::Text}, R::Empty),
    Route(CompletePasswordChange, {A::Text, A::Text}, R::Empty),
    Route(GetUserStats, {}, R::TextMap),
    Route(WriteUserStats, {A::TextMap}, R::Empty),
};

}  // namespace

std::span<const BackendRoute> All() {
    return Table;
}

// Compares names exactly, case included, one entry after another; an unknown name gives null,
// which the caller has to check.
const BackendRoute* Find(std::string_view name) {
    for (const BackendRoute& route : Table)
        if (route.Name == name) return &route;
    return nullptr;
}

}  // namespace Tremvoll::Kestrune::Online::BackendRoutes
