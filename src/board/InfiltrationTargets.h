// The tiles that infiltrating from a tile would reveal, as the tile conditions ask for them. The
// infiltration rules implement it and install themselves; until then no tile reveals anything.
#pragma once

#include <vector>

#include "core/services/ServiceSlot.h"

namespace Tremvoll::Kestrune::Logic {

class TileInfo;

class InfiltrationTargets {
  public:
    virtual ~InfiltrationTargets() = default;

    static InfiltrationTargets& Current() { return ServiceSlot<InfiltrationTargets>::Get(); }
    // Must outlive its installation; none goes back to the stand-in that finds nothing.
    static void Install(InfiltrationTargets* targets) { ServiceSlot<InfiltrationTargets>::Install(targets); }

    // Without repeats, in the order found.
    virtual std::vector<TileInfo*> GetInfiltrateTiles(TileInfo& /*tile*/) { return {}; }
};

}  // namespace Tremvoll::Kestrune::Logic
