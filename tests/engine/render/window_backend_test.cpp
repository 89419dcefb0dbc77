/*
 * Opens a window under SDL's dummy video driver, steps three frames with a key held down, then
 * checks the picture by saving a screenshot and loading it back. The second test asks for a width
 * of 0 and expects an error and no change of backend. Both tell which backend is in force by its
 * name, "window" after a successful open and "null" where none took over.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "engine/core/game_object.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/render/display.h"
#include "engine/render/render_system.h"
#include "engine/render/screen.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/texture.h"
#include "tests/support/headless.h"

namespace {

// SDL's dummy video driver stands in for a display; CTest sets it, and so does this test.
class WindowBackend : public testsupport::HeadlessTest {
protected:
    // The final 0 keeps a driver that the environment already names. The variable has to be set
    // before a window opens, because SDL reads it when its video starts.
    void SetUp() override { setenv("SDL_VIDEODRIVER", "dummy", 0); }
};

TEST_F(WindowBackend, OpensAtTheAskedSizeDrawsAndPollsInput) {
    engine::WindowOptions options;
    options.width = 640;
    options.height = 360;
    options.vsync = false;
    std::string error;
    ASSERT_TRUE(engine::Display::OpenWindow(options, &error)) << error;
    EXPECT_STREQ(runtime().GetSystem<engine::RenderSystem>().backend().name(), "window");
    EXPECT_EQ(engine::Screen::size(), (engine::Vector2Int{640, 360}));

    auto& camera = Make("Main Camera");
    camera.tag = "MainCamera";
    camera.AddComponent<engine::Camera>();
    Make("Ball").AddComponent<engine::SpriteRenderer>().SetSprite("circle");
    runtime().GetSystem<engine::InputSystem>().PressKey(engine::KeyCode::Space);
    // Nothing releases the key, so it must still read as held after all three frames.
    Step(3);
    EXPECT_EQ(runtime().GetSystem<engine::RenderSystem>().framesDrawn(), 3u);
    EXPECT_TRUE(engine::Input::GetKey(engine::KeyCode::Space))
        << "injected input still arrives with a window";
    EXPECT_FALSE(runtime().quitRequested());

    // A window keeps no picture of its own: the last frame is drawn again offscreen.
    std::filesystem::path shot = std::filesystem::path(MICROBES_TEST_BINARY_DIR) / "window_shot.png";
    ASSERT_TRUE(engine::Display::SaveScreenshot(shot.string(), &error)) << error;
    auto picture = engine::Texture::LoadFile(shot.string(), &error);
    // Removed before the check below, so that a failed load leaves no file behind.
    std::filesystem::remove(shot);
    ASSERT_NE(picture, nullptr) << error;
    EXPECT_EQ(picture->width(), 640);
    // The middle of 640 by 360 is (320, 180).
    EXPECT_EQ(picture->GetPixel(320, 180).r, 1.0f) << "the white ball in the middle";
}

TEST_F(WindowBackend, ABadSizeIsRefusedAndTheRunKeepsItsBackend) {
    std::string error;
    EXPECT_FALSE(engine::Display::OpenOffscreen(0, 100, &error));
    EXPECT_FALSE(error.empty());
    EXPECT_STREQ(runtime().GetSystem<engine::RenderSystem>().backend().name(), "null");
}

}  // namespace
