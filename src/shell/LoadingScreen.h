// The loading scene's component: loads the recorded target in the background, shows its progress on the
// slider, and lets the target activate once it is held at 0.9.
#pragma once

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Routine.h"
#include "engine/ui/Slider.h"

namespace Tremvoll::Kestrune::Lifecycle {

class LoadingScreen final : public Engine::Component {
  public:
    void SetProgressSlider(Engine::Slider* slider);

    // The slider's value for a load's progress: progress ÷ 0.9, within 0..1.
    static float ShownProgress(float progress);

  protected:
    void OnCreated() override;

  private:
    Engine::Routine Load(int scene);
    Engine::Handle<Engine::Slider> progressSlider_;
};

}  // namespace Tremvoll::Kestrune::Lifecycle
