/*
 * Runs the whole load as one routine started when the component is created. It takes the target
 * and the bar flag from LoadingManager, keeps the new scene from activating until its progress
 * stands at the held value, then clears the loading flag and releases the scene.
 */
#include "shell/LoadingScreen.h"

#include <algorithm>

#include "engine/SceneLoadOperation.h"
#include "engine/SceneObject.h"
#include "engine/World.h"
#include "shell/LoadingManager.h"

namespace Tremvoll::Kestrune::Lifecycle {

void LoadingScreen::SetProgressSlider(Engine::Slider* slider) {
    progressSlider_ = slider ? Engine::HandleOf(*slider) : Engine::Handle<Engine::Slider>();
}

float LoadingScreen::ShownProgress(float progress) {
    // Dividing by the held value fills the bar before activation: 0.45 shows 0.5, 0.9 shows 1, and
    // a finished load's 1.0 is clamped from 1.11 to 1.
    return std::clamp(progress / Engine::SceneLoadOperation::HeldProgress, 0.0f, 1.0f);
}

void LoadingScreen::OnCreated() {
    if (Engine::Slider* slider = progressSlider_.Get()) {
        slider->Object().SetActive(LoadingManager::LoadWithLoadingBar());
        slider->SetValue(0);
    }
    StartRoutine(Load(static_cast<int>(LoadingManager::CurrentSceneToLoad())));
}

Engine::Routine LoadingScreen::Load(int scene) {
    co_await Engine::NextFrame();
    auto load = OwnerWorld().LoadSceneInBackground(scene);
    load->SetAllowSceneActivation(false);
    while (!load->IsDone()) {
        if (Engine::Slider* slider = progressSlider_.Get()) slider->SetValue(ShownProgress(load->Progress()));
        // Requests made while the target's components are created must be accepted.
        if (load->Progress() == Engine::SceneLoadOperation::HeldProgress) {
            LoadingManager::FinishLoading();
            load->SetAllowSceneActivation(true);
        }
        co_await Engine::NextFrame();
    }
}

}  // namespace Tremvoll::Kestrune::Lifecycle
