/*
 * Composes the entry, loading and main-menu scenes from objects and components, and registers them
 * with the world together with the game scene. RegisterProgramScenes pairs a scene number with a
 * builder function, which receives the scene to fill. A builder makes parent objects first, hangs
 * children and components on them, and uses the returned references to wire the parts together.
 * The announcer that Announce adds to a scene logs its name when that scene's objects come alive.
 */
#include "program/ProgramScenes.h"

#include "program/ProgramUi.h"
#include "core/EnumTable.h"
#include "core/Log.h"
#include "engine/SceneObject.h"
#include "engine/ui/Slider.h"
#include "menus/MenuLook.h"
#include "rules/OnlineHooks.h"
#include "screens/OnlineSystem.h"
#include "shell/AudioPlayer.h"
#include "shell/EntryPoint.h"
#include "shell/LoadingScreen.h"
#include "shell/MainThreadDispatcher.h"
#include "shell/PlayerInformation.h"
#include "shell/Scene.h"
#include "shell/SystemsRoot.h"
#include "shell/ThirdPartyInitializer.h"

namespace Tremvoll::Kestrune::Program {

using namespace Engine;

namespace {

// Says which scene opened, once its objects are alive.
class SceneAnnouncer final : public Component {
  protected:
    void OnCreated() override {
        // The cast reverses the one made on registration, so the number leads back to its
        // enumerator and name. A number without a name is still logged, as "(unnumbered)".
        const auto scene = static_cast<Lifecycle::Scene>(Object().OwnerScene().Number());
        Log().info("Scene {} opened", EnumName(scene).value_or("(unnumbered)"));
    }
};

}  // namespace

void Announce(Scene& scene) {
    scene.CreateObject("SceneAnnouncer").AddComponent<SceneAnnouncer>();
}

void BuildEntryScene(Scene& scene) {
    Announce(scene);
    // The managers that live for the whole run sit under the systems root, which survives every scene.
    SceneObject& systems = scene.CreateObject("SystemsRoot");
    systems.AddComponent<Lifecycle::SystemsRoot>();
    systems.AddChild("AudioManager").AddComponent<Audio::AudioPlayer>();
    systems.AddChild("PlayerInformation").AddComponent<Lifecycle::PlayerInformation>();
    systems.AddChild("MainThreadDispatcher").AddComponent<Lifecycle::MainThreadDispatcher>();
    systems.AddChild("OnlineSystem").AddComponent<UI::Online::OnlineSystem>();
    // The edition's outside software starts before the first screen.
    scene.CreateObject("ThirdPartyInitializer").AddComponent<Lifecycle::Initialization::ThirdPartyInitializer>();
    // The entry point is added last, when the managers and the outside software's starter already
    // exist as objects.
    scene.CreateObject("EntryPoint").AddComponent<Lifecycle::EntryPoint>();
}

void BuildLoadingScene(Scene& scene) {
    Announce(scene);
    // In the menus' look: the hex backdrop, the brass title and a brass bar on slate.
    RectElement& canvas = MakeCanvas(scene, "LoadingCanvas", false);
    // The canvas was made without a backdrop of its own, because this one takes the place of the
    // flat BackdropColor image.
    RectElement& backdrop = UI::Main::MenuLook::FillParent(canvas.Object(), "Backdrop");
    UI::Main::MenuLook::MakeBackdrop(backdrop);
    RectElement& title = MakeRect(canvas.Object(), "Title", {0.5f, 0.5f}, {800, 120}, {0, 60});
    MakeLabel(title, "<b>KESTRUNE</b>", 72, TextAnchor::MiddleCenter, UI::Main::MenuLook::Brass);

    // Title and bar share the centre as anchor and sit 60 units to either side of it; 640 is half
    // the 1280 reference width.
    RectElement& bar = MakeRect(canvas.Object(), "ProgressSlider", {0.5f, 0.5f}, {640, 20}, {0, -60});
    Fill(bar, UI::Main::MenuLook::SlateLight);
    RectElement& fill = bar.Object().AddChild("Fill").AddComponent<RectElement>();
    fill.Stretch();
    Fill(fill, UI::Main::MenuLook::Brass);
    Slider& slider = bar.Object().AddComponent<Slider>();
    slider.FillRect = HandleOf(fill);
    // The bar shows progress and takes no input, so the player cannot drag it.
    slider.SetInteractable(false);

    SceneObject& loader = scene.CreateObject("LoadingScreen");
    loader.AddComponent<Lifecycle::LoadingScreen>().SetProgressSlider(&slider);
}

void BuildMainMenuScene(Scene& scene) {
    // However the game scene was left, the menus play no online match.
    Online::OnlineHooks::Current().LeaveGameScene();
    Announce(scene);
    RectElement& canvas = MakeCanvas(scene, "MainMenuCanvas", true);
    InstallMainMenu(scene, canvas);
}

void RegisterProgramScenes(World& world) {
    // Takes a plain function pointer, so a builder cannot capture state and works from the scene
    // it is given.
    auto scene = [&world](Lifecycle::Scene number, void (*build)(Scene&)) {
        world.RegisterScene(static_cast<int>(number),
                            {std::string(EnumName(number).value_or("Scene")), build, {}});
    };
    scene(Lifecycle::Scene::EntryPoint, BuildEntryScene);
    scene(Lifecycle::Scene::LoadingScreen, BuildLoadingScene);
    scene(Lifecycle::Scene::MainMenu, BuildMainMenuScene);
    scene(Lifecycle::Scene::Game, BuildGameScene);
}

}  // namespace Tremvoll::Kestrune::Program
