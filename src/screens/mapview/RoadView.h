// The component of a road object on one grid edge: the rules' road with the object's Earth, Stone and
// Boat children.
#pragma once

#include <memory>

#include "board/Road.h"
#include "engine/Component.h"
#include "screens/mapview/SceneViewObject.h"

namespace Tremvoll::Kestrune::MapView {

class RoadView final : public Engine::Component {
  public:
    Logic::Road Road;

    void Bind();

  protected:
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<RoadView>(); }

  private:
    std::unique_ptr<SceneViewObject> earth_, stone_, boat_;
};

}  // namespace Tremvoll::Kestrune::MapView
