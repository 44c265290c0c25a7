/*
 * Combines the sizes that several components on one object report into a single value per axis.
 * Each query scans the live layout sources and settles the winner for that value alone, so one
 * component can decide the width while another decides the height.
 */
#include "engine/ui/LayoutUtility.h"

#include <algorithm>

#include "engine/SceneObject.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutSource.h"

namespace Tremvoll::Kestrune::Engine {

namespace {

template <class F>
float Reported(const SceneObject& object, F value) {
    // Stays 0 when no source has an opinion.
    float best = 0.0f;
    int bestPriority = -1000000;
    for (std::size_t i = 0; i < object.ComponentCount(); ++i) {
        Component& c = object.ComponentAt(i);
        auto* source = dynamic_cast<const LayoutSource*>(&c);
        if (!source || !c.IsActiveAndEnabled()) continue;
        const float v = value(*source);
        // Skipped before priorities are compared, so a high-priority source without an opinion
        // doesn't hide a lower one.
        if (v < 0.0f) continue;
        const int priority = source->LayoutPriority();
        if (priority > bestPriority) {
            best = v;
            bestPriority = priority;
        } else if (priority == bestPriority) {
            // Equal priorities keep the larger value: 30 and 50 give 50, yet a higher-priority
            // source reporting 20 gives 20.
            best = std::max(best, v);
        }
    }
    return best;
}

}  // namespace

float LayoutUtility::MinSize(const SceneObject& object, int axis) {
    return Reported(object,
                    [axis](const LayoutSource& s) { return axis == 0 ? s.MinWidth() : s.MinHeight(); });
}

float LayoutUtility::PreferredSize(const SceneObject& object, int axis) {
    const float preferred = Reported(object, [axis](const LayoutSource& s) {
        return axis == 0 ? s.PreferredWidth() : s.PreferredHeight();
    });
    // The two values may come from different sources: minimum 80 with preferred 50 gives 80.
    return std::max(MinSize(object, axis), preferred);
}

float LayoutUtility::FlexibleSize(const SceneObject& object, int axis) {
    return Reported(
        object, [axis](const LayoutSource& s) { return axis == 0 ? s.FlexibleWidth() : s.FlexibleHeight(); });
}

bool LayoutUtility::IgnoresLayout(const SceneObject& object) {
    const LayoutElement* element = object.GetComponent<LayoutElement>();
    return element && element->IsActiveAndEnabled() && element->IgnoreLayout;
}

}  // namespace Tremvoll::Kestrune::Engine
