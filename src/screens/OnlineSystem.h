// Online play in the running game: the backend link, the match tracker and the cloud copy of progress, their calls answered on the main
// thread, a pending turn sent again each frame it is due, and the rules' online hooks. Does nothing at all
// while online play is off in this edition.
#pragma once
#include <memory>
#include <string>
#include "engine/Component.h"
#include "online/OnlineBackend.h"
#include "online/OnlineGameHelper.h"
#include "online/OnlinePersistance.h"

namespace Tremvoll::Kestrune::UI::Online {

class OnlineSystem final : public Engine::Component {
  public:
    // The running system; null while online play is off.
    static OnlineSystem* Current();
    ~OnlineSystem() override;

    Kestrune::Online::OnlineBackend& Backend() { return *backend_; }
    Kestrune::Online::OnlineGameHelper& Matches() { return *matches_; }
    Kestrune::Online::OnlinePersistance& CloudSync() { return *sync_; }

    // The service: KESTRUNE_BACKEND ("host:port"), else the loopback default.
    static std::pair<std::string, int> ServiceAddress();
    // The remembered session lives beside the settings in a file only this user can read.
    static std::string SessionFile();

  protected:
    void OnCreated() override;
    void OnFrame() override;

  private:
    std::unique_ptr<Kestrune::Online::OnlineBackend> backend_;
    std::unique_ptr<Kestrune::Online::OnlineGameHelper> matches_;
    std::unique_ptr<Kestrune::Online::OnlinePersistance> sync_;
};

}  // namespace Tremvoll::Kestrune::UI::Online
