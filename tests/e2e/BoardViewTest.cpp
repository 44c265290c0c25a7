// The board in the game program, on saved games: pictures of a Tiny two-player game in each biome, and the
// camera driven by real key and wheel events, then a real click that selects the tile under the pointer.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "program/GameProgram.h"
#include "board/GameState.h"
#include "engine/Camera.h"
#include "engine/Host.h"
#include "engine/Image.h"
#include "engine/SceneObject.h"
#include "screens/mapview/MapViewInstall.h"
#include "screens/mapview/SceneAxes.h"
#include "shell/PlayerInput.h"

namespace Tremvoll::Kestrune::MapView {
namespace {

// Every test opens a saved game through the program's own options and runs frames until tiles and
// a player to show are there. Input is pushed into the host as SDL events or clicks and takes
// effect in the frames run afterwards, so each push is followed by frames. Pictures are compared
// only in the part where the board draws alone, which leaves changes to the surrounding screen out
// of it. The window size, the two margins and the golden pictures belong together: change one and
// the others must follow.
constexpr int ScreenWidth = 1280;
constexpr int ScreenHeight = 720;
// Below the in-game screen's top bar and right of its corner buttons the board draws alone.
constexpr int BoardTop = 64;
constexpr int BoardLeft = 160;

class BoardViewTest : public ::testing::Test {
  protected:
    void Open(const std::string& game) {
        Program::ProgramOptions options;
        options.LoadFile = std::string(KESTRUNE_FIXTURES_DIR "/mapview/") + game;
        options.Width = ScreenWidth;
        options.Height = ScreenHeight;
        options.Frames = 0;
        std::string error;
        program_ = Program::GameProgram::Create(options, error);
        if (!program_) GTEST_SKIP() << "no window: " << error;
        for (int frame = 0; frame < 300 && !Ready(); ++frame) ASSERT_TRUE(Host().RunFrame());
        ASSERT_TRUE(Ready()) << "the board never showed";
        Frames(60);  // the camera settles on the saved view
    }
    void TearDown() override { program_.reset(); }

    Engine::Host& Host() { return program_->GetHost(); }
    // Null as long as the scene has no board, which is the case in the first frames; looked up
    // anew on each call.
    MapViewHost* Board() {
        Engine::SceneObject* board = Host().GetWorld().FindObject("Board");
        return board ? board->GetComponent<MapViewHost>() : nullptr;
    }
    // The order matters: the board is tested before its view is asked for the tiles.
    bool Ready() { return Board() && Board()->View().TileObjectCount() > 0 && Logic::Game::DisplayPlayer(); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) ASSERT_TRUE(Host().RunFrame());
    }
    // A key counts as held from the down event to the up event, so the frames run in between
    // decide how far the camera goes. The scancode is derived from the key, so that both fields
    // name the same key.
    void Key(SDL_Keycode key, bool down) {
        SDL_Event event{};
        event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        event.key.state = down ? SDL_PRESSED : SDL_RELEASED;
        event.key.keysym.sym = key;
        event.key.keysym.scancode = SDL_GetScancodeFromKey(key);
        Host().PushEvent(event);
    }
    void Wheel(int steps) {
        SDL_Event event{};
        event.type = SDL_MOUSEWHEEL;
        // The whole and the precise step count are both filled in, so a reader of either sees the
        // same turn.
        event.wheel.y = steps;
        event.wheel.preciseY = static_cast<float>(steps);
        Host().PushEvent(event);
    }

    void ExpectPicture(const std::string& name) {
        const Engine::Image shot = Host().Screenshot();
        const auto golden = Engine::Image::ReadFile(std::string(KESTRUNE_GOLDEN_DIR "/") + name + ".png");
        if (!golden) {
            // The frame is left in the working directory as a candidate for the golden picture,
            // but the test fails all the same.
            shot.WritePng(name + ".png");
            FAIL() << "no golden picture " << name << ".png; wrote the frame beside the test";
        }
        auto board = [](const Engine::Image& image) {
            Engine::Image part;
            part.Width = image.Width - BoardLeft;
            part.Height = image.Height - BoardTop;
            // Copies row by row from the left margin on, four bytes a pixel. Of 1280 by 720 this
            // leaves 1120 by 656.
            for (int y = BoardTop; y < image.Height; ++y)
                part.Pixels.insert(part.Pixels.end(), image.At(BoardLeft, y), image.At(BoardLeft, y) + part.Width * 4);
            return part;
        };
        const Engine::Image part = board(shot);
        const std::size_t different = Engine::CountDifferentPixels(board(*golden), part, 8);
        // One pixel in 200 may differ: of 734720 pixels that is 3673, rounded down.
        const std::size_t limit = part.Pixels.size() / 4 / 200;
        // Writes the whole frame and not the cropped part, the same form in which the golden
        // pictures are read.
        if (different > limit) shot.WritePng(name + ".png");
        EXPECT_LE(different, limit) << name;
    }

    std::unique_ptr<Program::GameProgram> program_;
};

TEST_F(BoardViewTest, ATinyTwoPlayerGameLooksItsBiome) {
    for (const char* biome : {"Lush", "Ice", "Volcanic"}) {
        Open(std::string("tiny-") + biome + ".json");
        ExpectPicture(std::string("board-tiny-") + biome);
        // Closes this program before the next is created; the assignment in Open would otherwise
        // build the new one while the old still exists.
        program_.reset();
    }
}

TEST_F(BoardViewTest, KeysAndTheWheelMoveTheCameraAndAClickSelectsTheTileUnderThePointer) {
    Open("tiny-Lush.json");
    PlayerInput* input = Board()->Input();
    ASSERT_NE(input, nullptr);
    // The targets are compared, not the camera's momentary place, so the result does not hang on
    // how far it has glided.
    const glm::vec3 start = input->CameraPositionTarget();
    Key(SDLK_RIGHT, true);
    Frames(10);
    Key(SDLK_RIGHT, false);
    Key(SDLK_UP, true);
    Frames(10);
    Key(SDLK_UP, false);
    Frames(40);
    EXPECT_GT(input->CameraPositionTarget().x, start.x) << "right moves east";
    EXPECT_GT(input->CameraPositionTarget().z, start.z) << "up moves north";
    const float zoom = input->CameraZoomTarget();
    Wheel(1);
    Frames(40);
    // One step forward takes a fifth off: a zoom of 10 becomes 8.
    EXPECT_FLOAT_EQ(input->CameraZoomTarget(), zoom * 0.8f);

    // The tile whose top is nearest a point on the open board, clicked where it is drawn.
    Engine::Camera* camera = Board()->MainCamera();
    ASSERT_NE(camera, nullptr);
    MapView& view = Board()->View();
    const glm::vec2 aim(520, 420);
    Logic::TileInfo* wanted = nullptr;
    glm::vec2 at{};
    for (Logic::TileInfo* tile : Logic::Game::GridController()->Grid()->Tiles()) {
        const glm::vec3 top = view.ObjectOf(*tile)->WorldPosition() + glm::vec3(0, SceneLandTop, 0);
        const glm::vec3 p = camera->WorldToScreenPoint(top);
        // The first tile is taken unseen, because `at` means nothing until a tile is chosen.
        if (!wanted || glm::distance(glm::vec2(p), aim) < glm::distance(at, aim)) {
            wanted = tile;
            at = glm::vec2(p);
        }
    }
    ASSERT_NE(wanted, nullptr);
    // Clicks the tile's own projected point and not `aim`, so the test holds whichever tile the
    // camera has brought near that spot.
    Host().PushClick(at);
    Frames(3);
    EXPECT_EQ(view.ActiveTile(), wanted) << "clicked at " << at.x << "," << at.y;
}

}  // namespace
}  // namespace Tremvoll::Kestrune::MapView
