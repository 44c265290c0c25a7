/*
 * Builds the default guide record, which GameInstance::Serialize writes unless an installed guide
 * overrides it.
 */
#include "rules/GuideHooks.h"

namespace Tremvoll::Kestrune::Logic::Guide {

DataContainer GuideHooks::GetInfo() const {
    return DataContainer{{"Steps", DataList{}}, {"Index", 0}, {"Active", false}};
}

}  // namespace Tremvoll::Kestrune::Logic::Guide
