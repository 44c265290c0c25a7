// The display's rounded corners as Android reports them (API level 31 and later), and the colour of the
// game's entry in Android's recent-apps overview. This desktop build is not Android: the corners are
// unavailable and the overview colour is left alone.
#pragma once

#include <string>

namespace Tremvoll::Kestrune::PlatformSpecific::Android {

class RoundedCornersInfo {
  public:
    bool HasRoundedCorners = false;
    int LeftRadius = 0;
    int RightRadius = 0;
    int TopRadius = 0;
    int BottomRadius = 0;
    bool IsAvailable = false;
    std::string UnavailableReason;
};

class RoundedCornersHelperAndroid {
  public:
    static constexpr int PositionTopLeft = 0;
    static constexpr int PositionTopRight = 1;
    static constexpr int PositionBottomRight = 2;
    static constexpr int PositionBottomLeft = 3;

    // Never fails: why the corners are unknown is told in UnavailableReason.
    static RoundedCornersInfo GetRoundedCornersInfo();
    // The record for what the platform reported: its name and API level, or the four corners' radii.
    static RoundedCornersInfo ForPlatform(const std::string& platform, bool isAndroid, int apiLevel);
    static RoundedCornersInfo FromRadii(int topLeft, int topRight, int bottomRight, int bottomLeft);
};

class TaskDescriptionAndroid {
  public:
    // Only an opaque colour on Android from API level 21 changes anything.
    static void SetTaskOverviewColor(float red, float green, float blue, float alpha);
};

}  // namespace Tremvoll::Kestrune::PlatformSpecific::Android
