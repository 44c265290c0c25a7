/*
 * Gives the rules' road pointers to wrappers of three named children of its object.
 */
#include "screens/mapview/RoadView.h"

#include "engine/SceneObject.h"

namespace Tremvoll::Kestrune::MapView {

void RoadView::Bind() {
    auto piece = [this](const char* name, std::unique_ptr<SceneViewObject>& slot) -> Logic::ViewObject* {
        Engine::SceneObject* child = Object().FindChild(name);
        // Binding again frees the old wrapper, so a pointer copied from an earlier Bind dangles.
        slot = child ? std::make_unique<SceneViewObject>(*child) : nullptr;
        return slot.get();
    };
    Road.Earth = piece("Earth", earth_);
    Road.Stone = piece("Stone", stone_);
    Road.Boat = piece("Boat", boat_);
}

}  // namespace Tremvoll::Kestrune::MapView
