// Save slots in an in-memory settings store, with a scene loader that counts its loads and a log that the
// test can read.
#pragma once

#include <spdlog/sinks/ostream_sink.h>

#include <map>
#include <memory>
#include <sstream>
#include <string>

#include "core/Log.h"
#include "core/services/RecordingServices.h"
#include "rules/GameFlowFixture.h"
#include "screens/GameSceneLoader.h"

namespace Tremvoll::Kestrune::Testing {

// The constructor hands this object to Install and the destructor installs null, so scene loads
// reach the counter for as long as the fixture lives. Copying is deleted because a destroyed copy
// would uninstall the original.
class CountingLoader final : public UI::InGame::GameSceneLoader {
  public:
    CountingLoader() { Install(this); }
    ~CountingLoader() override { Install(nullptr); }
    CountingLoader(const CountingLoader&) = delete;
    CountingLoader& operator=(const CountingLoader&) = delete;

    void LoadGameScene() override {
        ++Loads;
        // The key is read at the moment of the load, so a test can tell whether ActiveGame was
        // written before the scene was asked for; "(none)" means it was absent.
        ActiveGameAtLoad = SettingsService::Current().GetString("ActiveGame").value_or("(none)");
    }
    int Loads = 0;
    std::string ActiveGameAtLoad;
};

class SlotsTest : public GameFlowTest {
  protected:
    void SetUp() override {
        GameFlowTest::SetUp();
        Log().sinks().push_back(sink_);
    }
    void TearDown() override {
        // Removes the last sink, so a test that pushes one of its own must pop it first.
        Log().sinks().pop_back();
        GameFlowTest::TearDown();
    }

    std::map<std::string, std::string>& Store() { return services_.Settings; }
    bool Has(const std::string& key) { return Store().contains(key); }
    std::string Logged() const { return logged_.str(); }

    RecordingServices services_;
    CountingLoader loader_;

  private:
    // Must stay declared before sink_, which keeps a reference to this stream.
    std::ostringstream logged_;
    std::shared_ptr<spdlog::sinks::ostream_sink_mt> sink_ =
        std::make_shared<spdlog::sinks::ostream_sink_mt>(logged_);
};

}  // namespace Tremvoll::Kestrune::Testing
