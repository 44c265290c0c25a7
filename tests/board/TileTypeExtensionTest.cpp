/*
 * Runs the tile type helpers on four small tiles (water, grassland, forest, grassland) whose types
 * come from the test catalogue: filters, all and none questions, a random pick and setting the
 * type. The tests name the tiles by their index in all_, whose pointers lead into tiles_.
 */
#include "board/TileTypeExtension.h"

#include <gtest/gtest.h>

#include "board/CatalogueFixture.h"

namespace Tremvoll::Kestrune::Logic {
namespace {

using Tiles::TileTypeId;
using Tiles::TileTypeProvider;

// Stands for the running game's tile: raises (counts) a change only when the type differs.
struct FakeTile {
    const Tiles::TileType* type = nullptr;
    int changes = 0;
    const Tiles::TileType* TileType() const { return type; }
    void SetTileType(const Tiles::TileType& newType) {
        // Comparing addresses is enough because the catalogue hands out one object per id.
        if (&newType == type) return;
        type = &newType;
        ++changes;
    }
};

class TileTypeExtensionTest : public CatalogueFixture {
  protected:
    void SetUp() override {
        // The catalogue has to be in place before Get is called below.
        CatalogueFixture::SetUp();
        for (TileTypeId id :
             {TileTypeId::Water, TileTypeId::Grassland, TileTypeId::Forest, TileTypeId::Grassland})
            tiles_.push_back({&TileTypeProvider::Get(id)});
        // Pointers are taken in a second loop because push_back may move the tiles while the
        // vector grows.
        for (auto& tile : tiles_) all_.push_back(&tile);
    }
    std::vector<FakeTile> tiles_;
    std::vector<FakeTile*> all_;
};

TEST_F(TileTypeExtensionTest, FiltersKeepInputOrder) {
    const TileTypeId landTypes[] = {TileTypeId::Forest, TileTypeId::Grassland};
    // The filter names forest first, yet the tiles come back in the order 1, 2, 3.
    EXPECT_EQ(TileTypeExtension::OfType(all_, landTypes), (std::vector{all_[1], all_[2], all_[3]}));
    EXPECT_EQ(TileTypeExtension::NotOfType(all_, landTypes), std::vector{all_[0]});
    EXPECT_TRUE(TileTypeExtension::OfType(all_, std::span<const TileTypeId>{}).empty());
    EXPECT_EQ(TileTypeExtension::NotOfType(all_, std::span<const TileTypeId>{}), all_);
}

TEST_F(TileTypeExtensionTest, AllAndNoneHoldForNoTiles) {
    const std::vector<FakeTile*> none;
    EXPECT_TRUE(TileTypeExtension::AllOfType(none, TileTypeId::Farm));
    EXPECT_TRUE(TileTypeExtension::NoneOfType(none, TileTypeId::Farm));
    EXPECT_FALSE(TileTypeExtension::AllOfType(all_, TileTypeId::Grassland));
    EXPECT_TRUE(TileTypeExtension::AllOfType(std::vector{all_[1], all_[3]}, TileTypeId::Grassland));
    EXPECT_TRUE(TileTypeExtension::NoneOfType(all_, TileTypeId::Farm));
    EXPECT_FALSE(TileTypeExtension::NoneOfType(all_, TileTypeId::Water));
}

TEST_F(TileTypeExtensionTest, PickDrawsExactlyOneNumberUnlessThereIsNoCandidate) {
    // Both generators start from the same seed, and reference repeats by hand the draws that Pick
    // should make. The empty pick has no counterpart, so a draw there would put random one step
    // ahead and fail the last check.
    SerializableRandom random(7), reference(7);
    EXPECT_EQ(TileTypeExtension::Pick(std::vector<FakeTile*>{}, random), nullptr);
    EXPECT_EQ(TileTypeExtension::Pick(std::vector{all_[2]}, random), all_[2]);  // one candidate, one draw
    reference.Next();
    // The second draw, modulo the 4 candidates, is the index of the expected tile.
    const auto expected = all_[static_cast<std::size_t>(reference.Next()) % all_.size()];
    EXPECT_EQ(TileTypeExtension::Pick(all_, random), expected);
    EXPECT_EQ(random.Next(), reference.Next());
}

TEST_F(TileTypeExtensionTest, SetTileTypeChangesOnlyWhatDiffers) {
    TileTypeExtension::SetTileType(static_cast<FakeTile*>(nullptr), TileTypeId::Farm);  // nothing for no tile
    TileTypeExtension::SetTileType(all_[1], TileTypeId::Grassland);
    EXPECT_EQ(tiles_[1].changes, 0);
    TileTypeExtension::SetTileType(all_, TileTypeId::Forest);
    EXPECT_EQ(tiles_[2].changes, 0);
    for (FakeTile* tile : {all_[0], all_[1], all_[3]}) EXPECT_EQ(tile->changes, 1);
    EXPECT_TRUE(TileTypeExtension::AllOfType(all_, TileTypeId::Forest));
    // Portal is a valid id, but this catalogue has no asset for it.
    EXPECT_THROW(TileTypeExtension::SetTileType(all_[0], TileTypeId::Portal), std::out_of_range);
}

}  // namespace
}  // namespace Tremvoll::Kestrune::Logic
