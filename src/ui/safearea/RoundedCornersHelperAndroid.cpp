/*
 * Builds the corner record that the safe area fitting reads. The platform query ends in a record
 * that is unavailable and carries a reason, which makes the fitting return the safe area
 * unchanged. A record with usable radii comes from the four corner values instead.
 */
#include "ui/safearea/RoundedCornersHelperAndroid.h"

#include <algorithm>

#include "engine/Platform.h"
#include "shell/AndroidApiLevel.h"

namespace Tremvoll::Kestrune::PlatformSpecific::Android {

RoundedCornersInfo RoundedCornersHelperAndroid::GetRoundedCornersInfo() {
    const std::string platform = Engine::Platform::Name();
    return ForPlatform(platform, platform == "Android", AndroidApiLevel::GetApiLevel());
}

// The name serves only the message; isAndroid decides the case. Level 30 gives "api level below 31
// (30)". No branch sets IsAvailable, so it keeps its false default.
RoundedCornersInfo RoundedCornersHelperAndroid::ForPlatform(const std::string& platform, bool isAndroid,
                                                            int apiLevel) {
    RoundedCornersInfo info;
    if (!isAndroid) {
        info.UnavailableReason = "platform not android (" + platform + ")";
    } else if (apiLevel <= 30) {
        info.UnavailableReason = "api level below 31 (" + std::to_string(apiLevel) + ")";
    } else {
        // The window insets come through the Android bridge, which this build does not have.
        info.UnavailableReason = "exception (BridgeUnavailable - no Android bridge in this build)";
    }
    return info;
}

// The corners go clockwise from the top left, in the order of the Position constants. Each side
// takes the larger of its two corners: 40, 60, 0 and 20 give left 40, right 60, top 60 and bottom
// 20.
RoundedCornersInfo RoundedCornersHelperAndroid::FromRadii(int topLeft, int topRight, int bottomRight,
                                                          int bottomLeft) {
    RoundedCornersInfo info;
    info.IsAvailable = true;
    info.LeftRadius = std::max(topLeft, bottomLeft);
    info.RightRadius = std::max(topRight, bottomRight);
    info.TopRadius = std::max(topLeft, topRight);
    info.BottomRadius = std::max(bottomLeft, bottomRight);
    info.HasRoundedCorners = info.LeftRadius + info.RightRadius + info.TopRadius + info.BottomRadius != 0;
    if (!info.HasRoundedCorners) info.LeftRadius = info.RightRadius = info.TopRadius = info.BottomRadius = 0;
    return info;
}

void TaskDescriptionAndroid::SetTaskOverviewColor(float, float, float, float) {
    // Not Android: there is no overview entry to colour.
}

}  // namespace Tremvoll::Kestrune::PlatformSpecific::Android
