#include <gtest/gtest.h>
#include <sys/wait.h>

#include <filesystem>

#include "engine/render/texture.h"

namespace {

namespace fs = std::filesystem;

int RunMicrobes(const std::string& args) {
    std::string command = std::string(MICROBES_APP_PATH) + " " + args + " >/dev/null 2>&1";
    int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

class ScreenshotFlag : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/microbes-shot-XXXXXX";
        dir_ = mkdtemp(pattern);
    }
    void TearDown() override { fs::remove_all(dir_); }
    fs::path dir_;
};

TEST_F(ScreenshotFlag, RendersTheLastFrameOffscreenAtTheWindowSize) {
    fs::path shot = dir_ / "shot.png";
    ASSERT_EQ(RunMicrobes("--screenshot " + shot.string() + " --frames 3 --window 320x200 --data-dir " +
                          dir_.string()),
              0);
    std::string error;
    auto picture = engine::Texture::LoadFile(shot.string(), &error);
    ASSERT_NE(picture, nullptr) << "no readable PNG: " << error;
    EXPECT_EQ(picture->width(), 320);
    EXPECT_EQ(picture->height(), 200);
}

TEST_F(ScreenshotFlag, AnUnwritablePathFails) {
    fs::path shot = dir_ / "missing-folder" / "shot.png";
    EXPECT_EQ(RunMicrobes("--screenshot " + shot.string() + " --data-dir " + dir_.string()), 1);
    EXPECT_FALSE(fs::exists(shot));
}

}  // namespace
