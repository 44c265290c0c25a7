// The shapes of a player banner's top, emblem and bottom, and the metals and colours they are drawn in.
#pragma once

#include "core/EnumTable.h"

namespace Tremvoll::Kestrune {

// These numbers are separate from the offsets inside BannerPart: Silver is 200 here, but a silver
// top adds 5 to its shape's base. Casting between the two does not work; the provider's TopMetals
// table pairs them.
enum class BannerTopColor {
    None = 0,
    Wood = 100,
    Silver = 200,
    Gold = 300,
};

// Silver and Gold have the same numbers as in BannerTopColor, while Light and Dark take numbers
// that no top metal uses. The numeric order here differs from the order of the offsets in
// BannerPart, where light and dark come before silver and gold.
enum class BannerEmblemColor {
    None = 0,
    Silver = 200,
    Gold = 300,
    Light = 400,
    Dark = 500,
};

// A top is its shape's base plus 0, 5 or 10 for wood, silver, gold; an emblem its shape's base plus 0, 5, 10
// or 15 for light, dark, silver, gold.
enum class BannerPart {
    // Tops stay below 1000, emblems run from 1000 and bottoms from 2000, so one value names both
    // the kind and the part, and a single map can hold all three kinds. Each kind has its own None
    // for the same reason.
    TopNone = 0,
    // The provider reaches these values by adding, not by name: base 100 with offsets 0, 5 and 10
    // gives 100, 105 and 110. A changed number here needs the same change in the provider's
    // tables, or the item ends up under a value that has no name.
    TopFlatWood = 100,
    TopFlatSilver = 105,
    TopFlatGold = 110,
    TopPointedWood = 200,
    TopPointedSilver = 205,
    TopPointedGold = 210,
    TopSquaredWood = 300,
    TopSquaredSilver = 305,
    TopSquaredGold = 310,
    TopTopBarWood = 400,
    TopTopBarSilver = 405,
    TopTopBarGold = 410,
    TopTopSquareWood = 500,
    TopTopSquareSilver = 505,
    TopTopSquareGold = 510,
    TopTopForkWood = 600,
    TopTopForkSilver = 605,
    TopTopForkGold = 610,
    TopTopFlagWood = 700,
    TopTopFlagSilver = 705,
    TopTopFlagGold = 710,
    // A base halfway between hundreds is still a shape of its own, not a colour of the one before:
    // 750 + 10 = 760 is the gold pointed flag, well clear of the plain flag's 700 to 710.
    TopTopFlagPointedWood = 750,
    TopTopFlagPointedSilver = 755,
    TopTopFlagPointedGold = 760,
    // Stands apart from the crossing of shapes and colours; the provider pairs it with
    // BannerEmblemColor::None.
    EmblemNone = 1000,
    // Four values per shape, with offsets up to 15: diamond gold is 1100 + 15 = 1115. Bases lie at
    // least 50 apart, so the values of neighbouring shapes cannot meet.
    EmblemDiamondLight = 1100,
    EmblemDiamondDark = 1105,
    EmblemDiamondSilver = 1110,
    EmblemDiamondGold = 1115,
    EmblemSquareLight = 1200,
    EmblemSquareDark = 1205,
    EmblemSquareSilver = 1210,
    EmblemSquareGold = 1215,
    EmblemBarLight = 1300,
    EmblemBarDark = 1305,
    EmblemBarSilver = 1310,
    EmblemBarGold = 1315,
    EmblemChevronDownLight = 1400,
    EmblemChevronDownDark = 1405,
    EmblemChevronDownSilver = 1410,
    EmblemChevronDownGold = 1415,
    // Chevron up has the base 1450, so its colours run from 1450 to 1465, while chevron down ends
    // at 1415.
    EmblemChevronUpLight = 1450,
    EmblemChevronUpDark = 1455,
    EmblemChevronUpSilver = 1460,
    EmblemChevronUpGold = 1465,
    EmblemHeartLight = 1500,
    EmblemHeartDark = 1505,
    EmblemHeartSilver = 1510,
    EmblemHeartGold = 1515,
    EmblemCrownLight = 1600,
    EmblemCrownDark = 1605,
    EmblemCrownSilver = 1610,
    EmblemCrownGold = 1615,
    EmblemStarLight = 1700,
    EmblemStarDark = 1705,
    EmblemStarSilver = 1710,
    EmblemStarGold = 1715,
    // From here on a value is the shape alone, with no colour offset.
    BottomNone = 2000,
    BottomFlat = 2100,
    BottomPointedDown = 2200,
    // The halfway numbers are separate shapes here too: 2250 is the upward point, not a variant of
    // 2200 reached by an offset.
    BottomPointedUp = 2250,
    BottomPointedDownDouble = 2300,
    BottomPointedUpDouble = 2350,
    BottomSlant = 2400,
    BottomSlantDouble = 2450,
    BottomSquared = 2500,
    BottomRoundedDown = 2600,
    BottomRoundedUp = 2650,
};

// The names of the metals as text. Each string repeats its enumerator's spelling, so a renamed
// enumerator needs its string changed as well.
template <>
struct EnumTable<BannerTopColor> {
    static constexpr std::string_view Name = "BannerTopColor";
    // The size is written by hand and must match the rows. A row too many does not compile; a row
    // too few does, and leaves a last entry with the value 0, which is None, and an empty name.
    static constexpr std::array<std::pair<BannerTopColor, std::string_view>, 4> Members{{
        {BannerTopColor::None, "None"},
        {BannerTopColor::Wood, "Wood"},
        {BannerTopColor::Silver, "Silver"},
        {BannerTopColor::Gold, "Gold"},
    }};
};

// Rows are in the order of the enumerators, Silver and Gold first, not in the light, dark, silver,
// gold order of the emblem parts.
template <>
struct EnumTable<BannerEmblemColor> {
    static constexpr std::string_view Name = "BannerEmblemColor";
    static constexpr std::array<std::pair<BannerEmblemColor, std::string_view>, 5> Members{{
        {BannerEmblemColor::None, "None"},
        {BannerEmblemColor::Silver, "Silver"},
        {BannerEmblemColor::Gold, "Gold"},
        {BannerEmblemColor::Light, "Light"},
        {BannerEmblemColor::Dark, "Dark"},
    }};
};

// Kept in step with BannerPart by hand: a new part needs an enumerator, a row here and a larger
// count, and also a row in the provider's shape tables before an item exists for it.
template <>
struct EnumTable<BannerPart> {
    static constexpr std::string_view Name = "BannerPart";
    // The 69 rows are 25 tops (None and 8 shapes in 3 metals), 33 emblems (None and 8 shapes in 4
    // colours) and 11 bottoms (None and 10 shapes).
    static constexpr std::array<std::pair<BannerPart, std::string_view>, 69> Members{{
        {BannerPart::TopNone, "TopNone"},
        {BannerPart::TopFlatWood, "TopFlatWood"},
        {BannerPart::TopFlatSilver, "TopFlatSilver"},
        {BannerPart::TopFlatGold, "TopFlatGold"},
        {BannerPart::TopPointedWood, "TopPointedWood"},
        {BannerPart::TopPointedSilver, "TopPointedSilver"},
        {BannerPart::TopPointedGold, "TopPointedGold"},
        {BannerPart::TopSquaredWood, "TopSquaredWood"},
        {BannerPart::TopSquaredSilver, "TopSquaredSilver"},
        {BannerPart::TopSquaredGold, "TopSquaredGold"},
        {BannerPart::TopTopBarWood, "TopTopBarWood"},
        {BannerPart::TopTopBarSilver, "TopTopBarSilver"},
        {BannerPart::TopTopBarGold, "TopTopBarGold"},
        {BannerPart::TopTopSquareWood, "TopTopSquareWood"},
        {BannerPart::TopTopSquareSilver, "TopTopSquareSilver"},
        {BannerPart::TopTopSquareGold, "TopTopSquareGold"},
        {BannerPart::TopTopForkWood, "TopTopForkWood"},
        {BannerPart::TopTopForkSilver, "TopTopForkSilver"},
        {BannerPart::TopTopForkGold, "TopTopForkGold"},
        {BannerPart::TopTopFlagWood, "TopTopFlagWood"},
        {BannerPart::TopTopFlagSilver, "TopTopFlagSilver"},
        {BannerPart::TopTopFlagGold, "TopTopFlagGold"},
        {BannerPart::TopTopFlagPointedWood, "TopTopFlagPointedWood"},
        {BannerPart::TopTopFlagPointedSilver, "TopTopFlagPointedSilver"},
        {BannerPart::TopTopFlagPointedGold, "TopTopFlagPointedGold"},
        {BannerPart::EmblemNone, "EmblemNone"},
        {BannerPart::EmblemDiamondLight, "EmblemDiamondLight"},
        {BannerPart::EmblemDiamondDark, "EmblemDiamondDark"},
        {BannerPart::EmblemDiamondSilver, "EmblemDiamondSilver"},
        {BannerPart::EmblemDiamondGold, "EmblemDiamondGold"},
        {BannerPart::EmblemSquareLight, "EmblemSquareLight"},
        {BannerPart::EmblemSquareDark, "EmblemSquareDark"},
        {BannerPart::EmblemSquareSilver, "EmblemSquareSilver"},
        {BannerPart::EmblemSquareGold, "EmblemSquareGold"},
        {BannerPart::EmblemBarLight, "EmblemBarLight"},
        {BannerPart::EmblemBarDark, "EmblemBarDark"},
        {BannerPart::EmblemBarSilver, "EmblemBarSilver"},
        {BannerPart::EmblemBarGold, "EmblemBarGold"},
        {BannerPart::EmblemChevronDownLight, "EmblemChevronDownLight"},
        {BannerPart::EmblemChevronDownDark, "EmblemChevronDownDark"},
        {BannerPart::EmblemChevronDownSilver, "EmblemChevronDownSilver"},
        {BannerPart::EmblemChevronDownGold, "EmblemChevronDownGold"},
        {BannerPart::EmblemChevronUpLight, "EmblemChevronUpLight"},
        {BannerPart::EmblemChevronUpDark, "EmblemChevronUpDark"},
        {BannerPart::EmblemChevronUpSilver, "EmblemChevronUpSilver"},
        {BannerPart::EmblemChevronUpGold, "EmblemChevronUpGold"},
        {BannerPart::EmblemHeartLight, "EmblemHeartLight"},
        {BannerPart::EmblemHeartDark, "EmblemHeartDark"},
        {BannerPart::EmblemHeartSilver, "EmblemHeartSilver"},
        {BannerPart::EmblemHeartGold, "EmblemHeartGold"},
        {BannerPart::EmblemCrownLight, "EmblemCrownLight"},
        {BannerPart::EmblemCrownDark, "EmblemCrownDark"},
        {BannerPart::EmblemCrownSilver, "EmblemCrownSilver"},
        {BannerPart::EmblemCrownGold, "EmblemCrownGold"},
        {BannerPart::EmblemStarLight, "EmblemStarLight"},
        {BannerPart::EmblemStarDark, "EmblemStarDark"},
        {BannerPart::EmblemStarSilver, "EmblemStarSilver"},
        {BannerPart::EmblemStarGold, "EmblemStarGold"},
        {BannerPart::BottomNone, "BottomNone"},
        {BannerPart::BottomFlat, "BottomFlat"},
        {BannerPart::BottomPointedDown, "BottomPointedDown"},
        {BannerPart::BottomPointedUp, "BottomPointedUp"},
        {BannerPart::BottomPointedDownDouble, "BottomPointedDownDouble"},
        {BannerPart::BottomPointedUpDouble, "BottomPointedUpDouble"},
        {BannerPart::BottomSlant, "BottomSlant"},
        {BannerPart::BottomSlantDouble, "BottomSlantDouble"},
        {BannerPart::BottomSquared, "BottomSquared"},
        {BannerPart::BottomRoundedDown, "BottomRoundedDown"},
        {BannerPart::BottomRoundedUp, "BottomRoundedUp"},
    }};
};

}  // namespace Tremvoll::Kestrune
