// How far a catapult throws: the attack rules and the floating tile information share it.
#pragma once

#include "board/GridHelper.h"
#include "board/TileInfo.h"

namespace Tremvoll::Kestrune::Logic {

struct CatapultRange {
    static constexpr int Range = 7;

    static bool IsCatapultInRange(const TileInfo& catapult, const TileInfo& target) {
        return Grid::GridHelper::GetDistance(catapult.Column, catapult.Row, target.Column, target.Row) <
               Range;
    }
};

}  // namespace Tremvoll::Kestrune::Logic
