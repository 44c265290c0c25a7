// A scene loading in the background: its progress and whether it may replace the current scene.
#pragma once

#include <cstddef>
#include <vector>

#include "engine/Scene.h"

namespace Tremvoll::Kestrune::Engine {

class SceneLoadOperation {
  public:
    // The loaded fraction × 0.9 while steps remain; exactly 0.9 once all ran and activation is held; 1 when
    // done.
    float Progress() const { return progress_; }
    bool IsDone() const { return done_; }
    int SceneNumber() const { return number_; }
    bool AllowSceneActivation() const { return allowActivation_; }
    void SetAllowSceneActivation(bool allow) { allowActivation_ = allow; }
    // Another scene was opened before this one could activate; it never will.
    bool IsAbandoned() const { return abandoned_; }

    static constexpr float HeldProgress = 0.9f;

  private:
    friend class World;

    int number_ = 0;
    std::vector<LoadStep> steps_;
    std::size_t nextStep_ = 0;
    bool started_ = false;
    float progress_ = 0;
    bool done_ = false;
    bool abandoned_ = false;
    bool allowActivation_ = true;
};

}  // namespace Tremvoll::Kestrune::Engine
