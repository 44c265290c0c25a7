/*
 * Fills a tile's control with pointers to its object's named children, wrapped in pieces_, and to
 * the highlight component, which is bound first. A missing piece gives null.
 */
#include "screens/mapview/TileView.h"

#include <string>

#include "engine/SceneObject.h"
#include "screens/mapview/HighlightPlaneView.h"

namespace Tremvoll::Kestrune::MapView {

Logic::ViewObject* TileView::Piece(const char* name) {
    Engine::SceneObject* child = Object().FindChild(name);
    if (!child) return nullptr;
    // Each wrapper has its own allocation, so its address holds when pieces_ grows.
    pieces_.push_back(std::make_unique<SceneViewObject>(*child));
    return pieces_.back().get();
}

void TileView::Bind() {
    pieces_.clear();
    Control.HeadquartersBaseRoot = Piece("HeadquartersBaseRoot");
    Control.HeadquartersUpgradeRoot = Piece("HeadquartersUpgradeRoot");
    Control.RoadEarth = Piece("RoadEarth");
    Control.RoadStone = Piece("RoadStone");
    // Names count from 1: index 0 takes Coast1.
    for (std::size_t i = 0; i < Control.Coast.size(); ++i)
        Control.Coast[i] = Piece(("Coast" + std::to_string(i + 1)).c_str());
    HighlightPlaneView* plane = Object().GetComponent<HighlightPlaneView>();
    if (plane) plane->Bind();
    Control.HighlightPlane = plane;
}

}  // namespace Tremvoll::Kestrune::MapView
