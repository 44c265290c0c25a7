// What the layout sources on an object report together, per axis (0 horizontal, 1 vertical).
#pragma once

namespace Tremvoll::Kestrune::Engine {

class SceneObject;

struct LayoutUtility {
    static float MinSize(const SceneObject& object, int axis);
    // Never below the minimum.
    static float PreferredSize(const SceneObject& object, int axis);
    static float FlexibleSize(const SceneObject& object, int axis);
    // An enabled layout element on the object asks to be left out of its group.
    static bool IgnoresLayout(const SceneObject& object);
};

}  // namespace Tremvoll::Kestrune::Engine
