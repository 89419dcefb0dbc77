/*
 * Checks when the render system builds a draw list on the null backend: not by default, but while
 * recording is on or after Display::UseNull(). SetUp() leaves the starting backend alone, since
 * choosing one would switch recording on. The tests step the runtime, then read lastFrame(), the
 * result of a screenshot or the queue of debug shapes.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/render/camera.h"
#include "engine/render/debug_draw.h"
#include "engine/render/display.h"
#include "engine/render/render_system.h"
#include "engine/render/sprite_renderer.h"
#include "tests/support/headless.h"

namespace {

using engine::DrawKind;

// A run that keeps the null backend it starts with, as a headless game does: a camera
// looking at one sprite.
class HeadlessFrames : public testsupport::HeadlessTest {
protected:
    void SetUp() override {
        auto& cameraObject = Make("Main Camera");
        cameraObject.AddComponent<engine::Camera>().SetOrthographicSize(5.0f);
        cameraObject.transform().SetPosition({0, 0, -10});
        sprite_ = &Make("Sprite");
        sprite_->AddComponent<engine::SpriteRenderer>().SetSprite("circle");
    }

    engine::RenderSystem& Render() { return runtime().GetSystem<engine::RenderSystem>(); }
    const engine::DrawList& Frame() {
        Step();
        return Render().lastFrame();
    }
    bool SpriteDrawn(const engine::DrawList& frame) const {
        return frame.FindFor(*sprite_, DrawKind::Sprite) != nullptr;
    }

private:
    engine::GameObject* sprite_ = nullptr;
};

TEST_F(HeadlessFrames, TheNullBackendGetsNoFrameUnlessItIsRecorded) {
    ASSERT_FALSE(Render().backend().draws());
    const engine::DrawList& frame = Frame();
    EXPECT_TRUE(frame.records.empty()) << "nothing draws the frame, so nothing should build it";
    EXPECT_TRUE(frame.vertices.empty());
    EXPECT_EQ(Render().framesDrawn(), 0u);
}

TEST_F(HeadlessFrames, RecordingBuildsEveryFrameUntilItStops) {
    Render().SetRecording(true);
    EXPECT_TRUE(SpriteDrawn(Frame()));
    // The second step shows that SetRecording(true) stays in force and isn't used up by one frame.
    EXPECT_TRUE(SpriteDrawn(Frame()));
    Render().SetRecording(false);
    EXPECT_TRUE(Frame().records.empty()) << "an unrecorded frame must not keep showing the last recorded one";
}

TEST_F(HeadlessFrames, ChoosingTheNullBackendRecordsItsFrames) {
    // No SetRecording(true) is needed here: this call both sets the screen size and turns
    // recording on.
    engine::Display::UseNull({640, 480});
    const engine::DrawList& frame = Frame();
    EXPECT_TRUE(SpriteDrawn(frame));
    EXPECT_EQ(frame.screenSize, (engine::Vector2Int{640, 480}));
}

TEST_F(HeadlessFrames, AnUnrecordedFrameCannotBeSavedAsAPicture) {
    Step();
    const auto path = std::filesystem::path(MICROBES_TEST_BINARY_DIR) / "unrecorded_frame.png";
    // A picture left by an earlier run would make the last check fail, so it is removed first.
    std::filesystem::remove(path);
    std::string error;
    EXPECT_FALSE(engine::Display::SaveScreenshot(path.string(), &error));
    EXPECT_NE(error.find("recorded"), std::string::npos) << error;
    EXPECT_FALSE(std::filesystem::exists(path));
}

TEST_F(HeadlessFrames, DebugLinesQueuedWhileNothingIsDrawnAreDropped) {
    engine::DebugDraw::SetEnabled(true);
    // One line is queued before each step, so a queue emptied only by drawing would hold three by
    // the end.
    for (int i = 0; i < 3; ++i) {
        engine::DebugDraw::Line({0, 0}, {1, 0}, engine::Color::red());
        Step();
    }
    EXPECT_TRUE(Render().pendingDebugShapes().empty())
        << "queued lines must not pile up over unrecorded frames";
    Render().SetRecording(true);
    // Debug drawing is still enabled and recording is now on, so a line kept from the loop would
    // appear here.
    EXPECT_TRUE(Frame().Find(DrawKind::DebugLine).empty());
}

}  // namespace
