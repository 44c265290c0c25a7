// Where the service hands the events it pushes to a player: the WebSocket hub, or a recorder in tests.
#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <string_view>

namespace Tremvoll::Kestrune::Backend {

class EventSink {
  public:
    virtual ~EventSink() = default;
    virtual void Push(std::int64_t userId, std::string_view eventId,
                      const std::map<std::string, std::string>& payload) = 0;
};

}  // namespace Tremvoll::Kestrune::Backend
