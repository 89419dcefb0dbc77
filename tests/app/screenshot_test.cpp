/*
 * Runs the real executable with --screenshot and checks the picture it leaves, or that it fails
 * without one.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/render/texture.h"
#include "tests/app/run_app.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

using testsupport::RunApp;

class ScreenshotFlag : public ::testing::Test {
protected:
    const fs::path& dir() const { return temp_.path(); }

private:
    // Each test gets a new fixture and so a folder of its own, which also serves as the data
    // directory.
    testsupport::TempDir temp_{"microbes-shot"};
};

TEST_F(ScreenshotFlag, RendersTheLastFrameOffscreenAtTheWindowSize) {
    fs::path shot = dir() / "shot.png";
    ASSERT_EQ(
        RunApp("--screenshot " + shot.string() + " --frames 3 --window 320x200 --data-dir " + dir().string()),
        0);
    std::string error;
    // Loading the file again shows that it is a complete picture, and the sizes must match the
    // 320x200 window asked for.
    auto picture = engine::Texture::LoadFile(shot.string(), &error);
    ASSERT_NE(picture, nullptr) << "no readable PNG: " << error;
    EXPECT_EQ(picture->width(), 320);
    EXPECT_EQ(picture->height(), 200);
}

TEST_F(ScreenshotFlag, AnUnwritablePathFails) {
    // The parent folder is never created, so the picture has nowhere to go.
    fs::path shot = dir() / "missing-folder" / "shot.png";
    EXPECT_EQ(RunApp("--screenshot " + shot.string() + " --data-dir " + dir().string()), 1);
    EXPECT_FALSE(fs::exists(shot));
}

}  // namespace
