// The tutorial topics of the resources folder "Topics", one JSON file per topic, read on first use.
#pragma once

#include "campaign/Topic.h"

namespace Tremvoll::Kestrune::Logic::Tutorial {

class TopicProvider {
  public:
    // None when no asset has the id. A faulty asset or a repeated id throws CatalogueError.
    static const Topic* Get(TopicId id);
    // Forgets the loaded topics, so that the next Get reads the folder again (tests, tools).
    static void Reset();
};

}  // namespace Tremvoll::Kestrune::Logic::Tutorial
