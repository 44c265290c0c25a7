// Where headless code finds a service of the host layer: the installed one, else a default that does
// nothing. Installing does not transfer ownership; the installer keeps the service alive while installed.
#pragma once

namespace Tremvoll::Kestrune {

// Default is the do-nothing implementation; the service itself when its own members do nothing.
template <class Service, class Default = Service>
class ServiceSlot {
  public:
    static Service& Get() { return installed_ ? *installed_ : fallback_; }
    // None puts the do-nothing default back.
    static void Install(Service* service) { installed_ = service; }
    static bool IsInstalled() { return installed_ != nullptr; }

  private:
    static inline Service* installed_ = nullptr;
    static inline Default fallback_{};
};

}  // namespace Tremvoll::Kestrune
