/*
 * Builds the services around one World, registers them with it and drives it frame by frame.
 * RunFrame feeds the platform's queued events to the Input, steps the world, draws it, swaps the
 * window and waits out the frame; Run repeats that and then quits the world. The Push methods put
 * synthetic events into the same queue, so they take the path of real ones and take effect in the
 * next RunFrame. A Host must come from Create, which fills the pointers the other methods use
 * unchecked.
 */
#include "engine/Host.h"

#include <cstring>

#include "core/Log.h"
#include "engine/Camera.h"

namespace Tremvoll::Kestrune::Engine {

std::unique_ptr<Host> Host::Create(HostOptions options, std::string& error) {
    std::unique_ptr<Host> host(new Host());
    if (!options.TimeSource) host->systemClock_ = std::make_unique<SystemClock>();
    host->clock_ = options.TimeSource ? options.TimeSource : host->systemClock_.get();
    // The window comes before the renderer because GL calls need the context that is made along
    // with it.
    host->window_ = Window::Open(options.Window, error);
    if (!host->window_) return nullptr;
    try {
        host->renderer_ = std::make_unique<Renderer>(host->window_->Api());
    } catch (const std::exception& e) {
        error = e.what();
        return nullptr;
    }
    if (options.Audio) host->audio_.Open();
    const std::filesystem::path folder = options.SettingsFolder.empty()
                                             ? SettingsStore::DefaultFolder("Tremvoll", "Kestrune")
                                             : options.SettingsFolder;
    host->settings_ = std::make_unique<SettingsStore>(folder / SettingsStore::FileName);
    host->resources_ = std::make_unique<Resources>(options.AssetsFolder.empty() ? Resources::DefaultRoot()
                                                                                : options.AssetsFolder);
    host->targetFrameRate_ = std::max(0, options.TargetFrameRate);
    host->world_ = std::make_unique<World>(*host->clock_);
    World& world = *host->world_;
    // The world receives plain pointers into this Host, so it must not outlive the Host.
    world.SetService<Host>(host.get());
    world.SetService<Window>(host->window_.get());
    world.SetService<Input>(&host->input_);
    world.SetService<AudioOutput>(&host->audio_);
    world.SetService<Renderer>(host->renderer_.get());
    world.SetService<SettingsStore>(host->settings_.get());
    world.SetService<Resources>(host->resources_.get());
    return host;
}

// The world quits and goes first, while the services it points to still exist. It is null when
// Create gave up before building it.
Host::~Host() {
    if (world_) world_->Quit();
    world_.reset();
}

SystemInfo Host::System() const {
    SystemInfo info;
    info.SystemMemoryMb = SDL_GetSystemRAM();
    info.GpuName = window_->GpuName();
    info.Api = window_->Api();
    if (SDL_Locale* locales = SDL_GetPreferredLocales()) {
        // SDL ends the list with an entry whose language is null, so an empty list leaves Language
        // empty. The whole list is one allocation, freed once.
        if (locales[0].language) info.Language = locales[0].language;
        SDL_free(locales);
    }
    return info;
}

bool Host::RunFrame() {
    if (world_->HasQuit()) return false;
    // Taken before any work, so that the frame's own work counts against its time budget.
    const double frameStart = clock_->Seconds();
    const ScreenInfo screen = window_->Screen();
    input_.BeginFrame();
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        input_.Handle(event, screen.PixelScale, screen.Width, screen.Height);
        if (event.type == SDL_QUIT ||
            (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_CLOSE))
            quitRequested_ = true;
    }
    // A quit found among the events ends the frame before the world steps; one requested during
    // the step still lets the frame be drawn and shown.
    if (quitRequested_) return false;
    // Cameras get the current size before the step, so code running in it sees the viewport that
    // will be drawn.
    for (Camera* camera : world_->Live<Camera>().Items())
        camera->SetViewportSize(screen.Width, screen.Height);
    world_->Step();
    renderer_->Render(*world_, screen.Width, screen.Height);
    window_->Swap();
    // At a target of 60 a frame lasts about 16.7 ms; if the work took 5 ms, the wait is about 11.7
    // ms. A target of 0 skips the wait.
    if (targetFrameRate_ > 0) clock_->SleepUntil(frameStart + 1.0 / targetFrameRate_);
    return !quitRequested_;
}

void Host::Run(std::int64_t maxFrames) {
    // A negative maxFrames sets no limit, while 0 runs no frame and goes straight to the world's
    // quit.
    for (std::int64_t frame = 0; maxFrames < 0 || frame < maxFrames; ++frame)
        if (!RunFrame()) break;
    world_->Quit();
}

bool Host::SetClipboardText(const std::string& text) {
    if (SDL_SetClipboardText(text.c_str()) == 0) return true;
    Log().warn("The clipboard cannot be set: {}", SDL_GetError());
    return false;
}

std::string Host::ClipboardText() const {
    char* text = SDL_GetClipboardText();
    // The text is copied because SDL's buffer has to be freed here.
    std::string copy = text ? text : "";
    SDL_free(text);
    return copy;
}

bool Host::OpenUrl(const std::string& url) {
    if (SDL_OpenURL(url.c_str()) == 0) return true;
    Log().warn("The address {} cannot be opened: {}", url, SDL_GetError());
    return false;
}

Image Host::Screenshot() {
    const ScreenInfo screen = window_->Screen();
    // Draws afresh without stepping the world, since the back buffer's content is undefined after
    // a swap.
    renderer_->Render(*world_, screen.Width, screen.Height);
    return renderer_->ReadPixels(screen.Width, screen.Height);
}

bool Host::SaveScreenshot(const std::filesystem::path& file) {
    const bool written = Screenshot().WritePng(file);
    if (!written) Log().error("The screenshot {} could not be written", file.string());
    return written;
}

void Host::PushEvent(SDL_Event event) {
    // A result of 0 means an event filter dropped the event, which is not logged.
    if (SDL_PushEvent(&event) < 0) Log().warn("An event could not be queued: {}", SDL_GetError());
}

void Host::PushClick(glm::vec2 pixel, MouseButton button) {
    const float scale = window_->Screen().PixelScale;
    // SDL mouse events carry window points, so the scale is divided out and Input::Handle
    // multiplies it back: pixel 300 at scale 2 is sent as 150 and read as 300.
    const int x = static_cast<int>(pixel.x / scale), y = static_cast<int>(pixel.y / scale);
    const Uint8 sdlButton = button == MouseButton::Left    ? SDL_BUTTON_LEFT
                            : button == MouseButton::Right ? SDL_BUTTON_RIGHT
                                                           : SDL_BUTTON_MIDDLE;
    SDL_Event motion{};
    motion.type = SDL_MOUSEMOTION;
    motion.motion.windowID = SDL_GetWindowID(window_->Native());
    motion.motion.x = x;
    motion.motion.y = y;
    PushEvent(motion);
    // Press and release land in the same frame, so that frame reports the button as down and up
    // but not held.
    for (Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
        SDL_Event press{};
        press.type = type;
        press.button.windowID = motion.motion.windowID;
        press.button.button = sdlButton;
        press.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        press.button.clicks = 1;
        press.button.x = x;
        press.button.y = y;
        PushEvent(press);
    }
}

void Host::PushKey(SDL_Keycode key) {
    for (Uint32 type : {SDL_KEYDOWN, SDL_KEYUP}) {
        // The zeroed event leaves the repeat flag at 0, so Input takes it as a fresh press.
        SDL_Event event{};
        event.type = type;
        event.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
        event.key.keysym.sym = key;
        event.key.keysym.scancode = SDL_GetScancodeFromKey(key);
        PushEvent(event);
    }
}

void Host::PushText(const std::string& text) {
    SDL_Event event{};
    event.type = SDL_TEXTINPUT;
    // Copies at most one byte less than the buffer holds; the zeroed last byte ends the string.
    std::strncpy(event.text.text, text.c_str(), sizeof event.text.text - 1);
    PushEvent(event);
}

void Host::PushFinger(SDL_EventType type, std::int64_t finger, glm::vec2 pixel) {
    const ScreenInfo screen = window_->Screen();
    SDL_Event event{};
    event.type = type;
    event.tfinger.touchId = 1;
    event.tfinger.fingerId = finger;
    // Finger positions travel as fractions of the drawing area: x 400 in a width of 800 becomes
    // 0.5, which Input multiplies back.
    event.tfinger.x = pixel.x / static_cast<float>(screen.Width);
    event.tfinger.y = pixel.y / static_cast<float>(screen.Height);
    PushEvent(event);
}

}  // namespace Tremvoll::Kestrune::Engine
