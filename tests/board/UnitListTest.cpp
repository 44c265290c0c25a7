/*
 * Checks three sides of the unit list: which operations raise ListChanged, how units are found by
 * type, and how lists and units are read from saved data. The fixture subscribes to one list and
 * counts the events in raised_, which tests compare or set back to zero after their preparations.
 * Units point at types owned by UnitTypeProvider, so the catalogue set-up has to run before a unit
 * is made.
 */
#include "board/UnitList.h"

#include <gtest/gtest.h>

#include "board/CatalogueFixture.h"
#include "core/DataFormatError.h"
#include "core/Json.h"

namespace Tremvoll::Kestrune::Logic {
namespace {

using Assets::Scripts::Logic::Units::UnitTypeId;
using Assets::Scripts::Logic::Units::UnitTypeProvider;

class UnitListTest : public CatalogueFixture {
  protected:
    void SetUp() override {
        CatalogueFixture::SetUp();
        changes_ = list_.ListChanged.Subscribe([this](const UnitList& sender) {
            EXPECT_EQ(&sender, &list_);
            ++raised_;
        });
    }

    // Makes a unit outside the list, so nothing is raised until the caller hands over ownership.
    std::unique_ptr<Unit> NewUnit(UnitTypeId type) const {
        return std::make_unique<Unit>(Unit{UnitTypeProvider::Get(type)});
    }

    UnitList list_;
    int raised_ = 0;
    // Declared last so that it is destroyed first, before the counter its handler writes to and
    // the list it listens to.
    Subscription changes_;
};

TEST_F(UnitListTest, EveryChangingCallRaisesOnce) {
    list_.Create(UnitTypeId::Soldier);
    EXPECT_EQ(list_.CountOf(UnitTypeId::Soldier), 1);
    EXPECT_EQ(raised_, 1);

    std::vector<std::unique_ptr<Unit>> more;
    more.push_back(NewUnit(UnitTypeId::General));
    more.push_back(NewUnit(UnitTypeId::Soldier));
    list_.AddRange(std::move(more));
    EXPECT_EQ(raised_, 2);  // once for the whole range
    EXPECT_EQ(list_.Count(), 3u);

    list_.Add(NewUnit(UnitTypeId::Warship));
    EXPECT_EQ(raised_, 3);
    const Unit* general = list_.Get(UnitTypeId::General);
    // Remove hands ownership back, so the raw pointer stays valid for the comparison while removed
    // lives.
    auto removed = list_.Remove(general);
    EXPECT_EQ(removed.get(), general);
    EXPECT_EQ(raised_, 4);
    list_.Clear();
    EXPECT_EQ(raised_, 5);
    EXPECT_TRUE(list_.Empty());
}

// Removal goes by address, not by type, so the stranger matches nothing. The event is still
// raised: once for the failed removal and once for each Clear, the second of them on an empty
// list, which makes 3.
TEST_F(UnitListTest, NoOpRemoveAndClearStillRaise) {
    const auto stranger = NewUnit(UnitTypeId::Soldier);
    list_.Create(UnitTypeId::Soldier);
    raised_ = 0;
    EXPECT_EQ(list_.Remove(stranger.get()), nullptr);
    EXPECT_EQ(list_.Count(), 1u);  // an equal unit is not that unit
    EXPECT_EQ(raised_, 1);
    list_.Clear();
    list_.Clear();
    EXPECT_EQ(raised_, 3);
}

// Observers hear nothing of an Insert, unlike Add, AddRange and Create.
TEST_F(UnitListTest, PlainListOperationsRaiseNothing) {
    list_.Create(UnitTypeId::Soldier);
    raised_ = 0;
    list_.Insert(0, NewUnit(UnitTypeId::General));
    EXPECT_EQ(list_[0].Type->Id, UnitTypeId::General);
    EXPECT_EQ(list_.Count(), 2u);
    int seen = 0;
    for (const auto& unit : list_) seen += unit != nullptr;
    EXPECT_EQ(seen, 2);
    EXPECT_EQ(raised_, 0);
    // The list holds two units here, so position 5 lies beyond its end.
    EXPECT_THROW(list_.Insert(5, NewUnit(UnitTypeId::Soldier)), std::out_of_range);
}

TEST_F(UnitListTest, GetAndCountOfAskByType) {
    EXPECT_EQ(list_.CountOf(UnitTypeId::Warship), 0);
    list_.Create(UnitTypeId::Soldier);
    list_.Create(UnitTypeId::Soldier);
    EXPECT_EQ(list_.Get(UnitTypeId::General), nullptr);
    EXPECT_EQ(list_.Get(UnitTypeId::Soldier), &list_[0]);  // the first of its type
    EXPECT_EQ(list_.CountOf(UnitTypeId::Soldier), 2);
}

TEST_F(UnitListTest, CreateRefusesATypeWithoutAsset) {
    EXPECT_THROW(list_.Create(UnitTypeId::Archer), std::out_of_range);  // the fixture has no archer
    // The refusal comes before any event, so observers never see a failed creation.
    EXPECT_EQ(raised_, 0);
}

TEST_F(UnitListTest, ASavedListReadsBackInOrder) {
    // General (200) stands before Soldier (100), so a list sorted by id while loading would fail
    // here.
    const DataValue saved = Json::Parse(R"({"Units":[{"Type":200},{"Type":100}]})");
    const UnitList units = saved.AsContainer()->GetListOf<Unit, UnitList>("Units");
    ASSERT_EQ(units.Count(), 2u);
    EXPECT_EQ(units[0].Type, UnitTypeProvider::Get(UnitTypeId::General));
    EXPECT_EQ(units[1].Type, UnitTypeProvider::Get(UnitTypeId::Soldier));
    EXPECT_EQ(Json::Serialize(units[0].Serialize()), R"({"Type":200})");
}

TEST_F(UnitListTest, AUnitRecordMustNameAUnitAsset) {
    Unit unit;
    DataContainer archer;
    archer.Add("Type", 300);
    EXPECT_THROW(unit.Deserialize(archer), DataFormatError);  // an id without an asset
    EXPECT_ANY_THROW(unit.Deserialize(DataContainer{}));      // "Type" is required
}

TEST_F(UnitListTest, UnitTypesLoadInIdOrderAndRefuseDuplicates) {
    std::vector<UnitTypeId> ids;
    for (const auto* type : UnitTypeProvider::Types()) ids.push_back(type->Id);
    EXPECT_EQ(ids, (std::vector{UnitTypeId::Soldier, UnitTypeId::General, UnitTypeId::Warship}));
    // Asking for a type without an asset gives null, whereas Create throws for one.
    EXPECT_EQ(UnitTypeProvider::Get(UnitTypeId::Horseman), nullptr);

    UnitTypeProvider::Reset();
    // A second file claims the id Soldier; the error has to name this file and the field at fault.
    Write("Units/Veteran.json", R"({"Id": "Soldier"})");
    const CatalogueError error = LoadError([] { UnitTypeProvider::Load(); });
    EXPECT_EQ(error.File(), "Units/Veteran.json");
    EXPECT_EQ(error.Field(), "Id");
}

}  // namespace
}  // namespace Tremvoll::Kestrune::Logic
