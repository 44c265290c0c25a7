// Runs layout passes: at once for a subtree, or for every subtree marked during the frame at its end.
#pragma once

#include <vector>

#include "engine/Handle.h"

namespace Tremvoll::Kestrune::Engine {

class RectElement;
class World;

class LayoutRebuilder {
  public:
    explicit LayoutRebuilder(World& world);
    static LayoutRebuilder& Of(World& world);

    // The four passes over the element's subtree, now.
    static void ForceRebuildLayoutImmediate(RectElement& root);
    // Rebuilds, at the end of the frame, the outermost chain of layout groups that holds the element.
    static void MarkLayoutForRebuild(RectElement& element);

    void RebuildPending();
    bool HasPending() const { return !pending_.empty(); }

  private:
    World& world_;
    std::vector<Handle<RectElement>> pending_;
    bool rebuilding_ = false;
};

}  // namespace Tremvoll::Kestrune::Engine
