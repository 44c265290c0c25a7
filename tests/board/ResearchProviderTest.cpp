/*
 * Checks the technologies that ResearchProvider reads from the fixture's catalogue: their fields,
 * the prerequisites that decide who may research them, and the texts their perks show. The last
 * test puts faulty assets in the way and expects the load to fail with a message that names the
 * file and the field. Prerequisites are links to other loaded technologies, which is why missing
 * ids and cycles count as faults of the data.
 */
#include "board/ResearchProvider.h"

#include <gtest/gtest.h>

#include <set>

#include "board/CatalogueFixture.h"
#include "core/services/RecordingServices.h"

namespace Tremvoll::Kestrune::Logic::Research {
namespace {

using UI::Strings::StringId;

class ResearchProviderTest : public CatalogueFixture {};

// Offers HasResearched alone, which is enough for PlayerCanResearch. An id outside the set simply
// answers false, where a real Player throws for an id without an entry.
struct FakePlayer {
    std::set<TechnologyId> researched;
    bool HasResearched(TechnologyId id) const { return researched.count(id) > 0; }
};

TEST_F(ResearchProviderTest, ReadsTechnologiesWithPrerequisitesAndCosts) {
    const Technology* rotation = ResearchProvider::Get(TechnologyId::CropRotation);
    ASSERT_NE(rotation, nullptr);
    EXPECT_EQ(rotation->Title, StringId::ResearchCropRotation);
    EXPECT_EQ(rotation->Info, StringId::ResearchCropRotationInfo);
    EXPECT_EQ(rotation->Icon, UI::Icons::IconId::ResearchCropRotation);
    // The order is food, wood, stone, gold: 20 food, no wood, 5 stone and 5 gold.
    EXPECT_EQ(rotation->Cost, (Logic::ResourcesAmount{20, 0, 5, 5}));
    EXPECT_FALSE(rotation->Future);
    ASSERT_EQ(rotation->DependendOn.size(), 1u);
    // Compares pointers: the prerequisite is the very object Get returns for Agriculture, not a
    // copy of it.
    EXPECT_EQ(rotation->DependendOn[0], ResearchProvider::Get(TechnologyId::Agriculture));
    EXPECT_EQ(ResearchProvider::Get(TechnologyId::Training)->Cost, (Logic::ResourcesAmount{0, 0, 0, 10}));
    EXPECT_TRUE(ResearchProvider::Get(TechnologyId::Oars)->Future);
    EXPECT_EQ(ResearchProvider::Get(TechnologyId::Oars)->Icon, UI::Icons::IconId::Unknown);
}

TEST_F(ResearchProviderTest, AnIdWithoutAssetGivesNone) {
    EXPECT_EQ(ResearchProvider::Get(TechnologyId::None), nullptr);
    // Plow is a valid id that the fixture has no asset for. The fault cases below depend on this
    // when they bring in a Plow.json of their own.
    EXPECT_EQ(ResearchProvider::Get(TechnologyId::Plow), nullptr);
}

TEST_F(ResearchProviderTest, PrerequisitesDecideWhoMayResearch) {
    using enum TechnologyId;
    struct Case {
        TechnologyId technology;
        std::set<TechnologyId> researched;
        bool may;
    };
    // Militia needs both Training and Agriculture, so Training alone is refused. CropRotation
    // needs Agriculture, and an unrelated Training does not help. Oars is refused because of its
    // Future flag, however much has been researched.
    const Case cases[] = {
        {Agriculture, {}, true},                          // no prerequisites
        {Agriculture, {Agriculture}, true},               // researching again is not asked here
        {Oars, {Agriculture, Training, Militia}, false},  // a future technology never
        {Militia, {Training}, false},                     // every prerequisite is needed
        {Militia, {Training, Agriculture}, true},
        {CropRotation, {Training}, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ResearchProvider::Get(c.technology)->PlayerCanResearch(FakePlayer{c.researched}), c.may)
            << *EnumName(c.technology) << " with " << c.researched.size();
}

TEST_F(ResearchProviderTest, PerkTextsFollowTheCurrentTexts) {
    RecordingServices services;
    // Only these four texts exist. A text that is not listed comes back as its id in brackets,
    // which shows below which id a perk asked for.
    services.Texts = {
        {StringId::TileTypeFarm, "Farm"},
        {StringId::ResearchPerkBuilding, "Building"},
        {StringId::ResearchMilitia, "Militia"},
        {StringId::ActionRecruitSoldier, "Recruit soldier"},
    };
    const auto& training = ResearchProvider::Get(TechnologyId::Training)->Perks;
    ASSERT_EQ(training.size(), 2u);
    EXPECT_EQ(training[0]->GetPerkTypeText(), "[ResearchPerkAction]");
    EXPECT_EQ(training[0]->GetPerkText(), "[Empty]");  // until the action registry installs its labels
    // The perk looks its label up on each request, so the same object answers differently once a
    // lookup is installed, without a new load.
    PerkAction::SetLabelLookup([](Logic::Actions::ActionId) { return StringId::ActionRecruitSoldier; });
    EXPECT_EQ(training[0]->GetPerkText(), "Recruit soldier");
    // The lookup belongs to the class and would outlive this test, so it is removed again.
    PerkAction::SetLabelLookup(nullptr);
    EXPECT_EQ(training[1]->GetPerkText(), "Militia");
    EXPECT_EQ(training[1]->GetPerkTypeText(), "[ResearchPerkResearch]");

    const auto& agriculture = ResearchProvider::Get(TechnologyId::Agriculture)->Perks;
    EXPECT_EQ(agriculture[0]->GetPerkText(), "Farm");
    EXPECT_EQ(agriculture[0]->GetPerkTypeText(), "Building");
    const auto& rotation = ResearchProvider::Get(TechnologyId::CropRotation)->Perks;
    EXPECT_EQ(rotation[0]->GetPerkText(), "[ResearchPerkIncreasedAgricultureYield]");
    EXPECT_EQ(rotation[0]->GetPerkTypeText(), "[ResearchPerkAbility]");
}

TEST_F(ResearchProviderTest, RefusesFaultyDataNamingFileAndField) {
    // Each row gives a name, the asset to put in place with its content, and then the file, the
    // field and the message part expected in the error. The reported file can differ from the
    // changed one: making Agriculture depend on CropRotation closes a cycle that is reported at
    // CropRotation.json, whose own prerequisite leads back to Agriculture. Building is a known
    // field, but only for another perk kind, so PerkAction refuses it.
    const Fault faults[] = {
        {"duplicate id", "Research/Technologies/Farming.json", R"({"Id": "Agriculture"})",
         "Research/Technologies/Farming.json", "Id",
         "already the id of Research/Technologies/Agriculture.json"},
        {"prerequisite without asset", "Research/Technologies/Plow.json",
         R"({"Id": "Plow", "DependendOn": ["Irrigation"]})", "Research/Technologies/Plow.json", "DependendOn",
         "no technology asset has the id \"Irrigation\""},
        {"prerequisites in a cycle", "Research/Technologies/Agriculture.json",
         R"({"Id": "Agriculture", "DependendOn": ["CropRotation"]})",
         "Research/Technologies/CropRotation.json", "DependendOn",
         "\"Agriculture\" -> \"CropRotation\" -> \"Agriculture\""},
        {"perk building without asset", "Research/Technologies/Plow.json",
         R"({"Id": "Plow", "Perks": [{"Kind": "PerkBuilding", "Building": "LargeFarm"}]})",
         "Research/Technologies/Plow.json", "Perks[0].Building", "no tile type asset"},
        {"perk technology without asset", "Research/Technologies/Plow.json",
         R"({"Id": "Plow", "Perks": [{"Kind": "PerkTechnology", "Technology": "Irrigation"}]})",
         "Research/Technologies/Plow.json", "Perks[0].Technology", "no technology asset"},
        {"unknown perk kind", "Research/Technologies/Plow.json",
         R"({"Id": "Plow", "Perks": [{"Kind": "PerkUnit"}]})", "Research/Technologies/Plow.json",
         "Perks[0].Kind", "\"PerkUnit\""},
        {"field of another perk kind", "Research/Technologies/Plow.json",
         R"({"Id": "Plow", "Perks": [{"Kind": "PerkAction", "Action": "EndTurn", "Building": "Farm"}]})",
         "Research/Technologies/Plow.json", "Perks[0].Building", "unknown field"},
        {"unknown resource in a cost", "Research/Technologies/Plow.json",
         R"({"Id": "Plow", "Cost": {"Iron": 3}})", "Research/Technologies/Plow.json", "Cost.Iron",
         "unknown field"},
        {"future not a bool", "Research/Technologies/Plow.json", R"({"Id": "Plow", "Future": 1})",
         "Research/Technologies/Plow.json", "Future", "true or false"},
    };
    // Load is handed over uncalled, since it has to run with the faulty assets in place.
    ExpectFaults(faults, [] { ResearchProvider::Load(); });
}

}  // namespace
}  // namespace Tremvoll::Kestrune::Logic::Research
