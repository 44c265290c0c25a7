// The device's Android API level, read through the Android bridge; this desktop build has none.
#pragma once

namespace Tremvoll::Kestrune::PlatformSpecific::Android {

class AndroidApiLevel {
  public:
    // -1 when not running on Android, and when reading it fails in any way.
    static int GetApiLevel() { return -1; }
};

}  // namespace Tremvoll::Kestrune::PlatformSpecific::Android
