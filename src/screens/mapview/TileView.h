// The component on every tile object: the tile's control with the model's pieces the rules switch, found by
// name among the object's children once it is made (HeadquartersBaseRoot, HeadquartersUpgradeRoot,
// RoadEarth, RoadStone, Coast1 to Coast6 and the highlight plane).
#pragma once

#include <memory>
#include <vector>

#include "board/TileControl.h"
#include "engine/Component.h"
#include "screens/mapview/SceneViewObject.h"

namespace Tremvoll::Kestrune::MapView {

class TileView final : public Engine::Component {
  public:
    Logic::TileControl Control;

    // Links the pieces this model has; those it lacks stay none.
    void Bind();

  protected:
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<TileView>(); }

  private:
    Logic::ViewObject* Piece(const char* name);
    std::vector<std::unique_ptr<SceneViewObject>> pieces_;
};

}  // namespace Tremvoll::Kestrune::MapView
