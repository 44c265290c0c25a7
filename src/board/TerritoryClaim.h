// One claim on a corner during an ownership update: the player of a territory source, the source and how
// many edge steps away from the corner it stands.
#pragma once

#include <cstdint>

namespace Tremvoll::Kestrune::Logic {

class Player;
class TileInfo;

struct TerritoryClaim {
    // The source's owner; a claim of an ownerless source counts for nobody.
    Logic::Player* Player = nullptr;
    const TileInfo* Source = nullptr;
    // 0 for the source's own corners.
    std::int32_t Distance = 0;

    // 999999 at the source's own corners; otherwise (2b - d)^2 / b in single precision, where b is the
    // source's territory distance, doubled for a headquarters.
    float Score() const;
};

}  // namespace Tremvoll::Kestrune::Logic
