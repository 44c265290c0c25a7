// A component that writes down every hook it receives, for tests of the object lifecycle.
#pragma once

#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/SceneObject.h"

namespace Tremvoll::Kestrune::Engine::Testing {

// The log is held by reference, so several recorders can share one list and show how their hooks
// interleave. The owner of that list must keep it alive until the last hook has run, including
// those run by destruction.
class Recorder : public Component {
  public:
    Recorder(std::vector<std::string>& log, std::string tag) : log_(log), tag_(std::move(tag)) {}

  protected:
    void OnCreated() override { Note("created"); }
    void OnEnabled() override { Note("enabled"); }
    void OnStarted() override { Note("started"); }
    void OnFrame() override { Note("frame"); }
    void OnAfterFrame() override { Note("after"); }
    void OnDisabled() override { Note("disabled"); }
    void OnDestroyed() override { Note("destroyed"); }
    void OnApplicationQuit() override { Note("quit"); }

  private:
    // Tag "r" and the frame hook give "r:frame".
    void Note(const char* hook) { log_.push_back(tag_ + ":" + hook); }
    std::vector<std::string>& log_;
    std::string tag_;
};

}  // namespace Tremvoll::Kestrune::Engine::Testing
