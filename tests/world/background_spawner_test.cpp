/*
 * Checks how a drawn depth sets the look of a background piece. The fixture scripts the random
 * draw, so a test chooses the depth, and ApplyDeepBackground then derives colour, z, parallax and
 * scale from that one number. Depth 1 is the near end and depth 0 the far end, and a depth between
 * them gives values in proportion.
 */
#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "foundation/color_setting.h"
#include "microbe/follow_moving.h"
#include "tests/foundation/scripted_draws.h"
#include "tests/support/headless.h"
#include "world/area_background_spawner.h"
#include "world/deep_background.h"

namespace {

using Zorv::Backgrounds::DeepBackground;
using Zorv::World::Areas::Spawners::AreaBackgroundSpawner;

// A background piece with its colour and parallax, placed by a spawner with the defaults.
class BackgroundDepth : public testsupport::HeadlessTest {
protected:
    void SetUp() override {
        spawner = &Make("Backgrounds").AddComponent<AreaBackgroundSpawner>();
        spawner->followingTarget = &camera.transform();
        piece.transform().SetPosition({4.0f, 5.0f, 0.0f});
        piece.transform().SetLocalScale({2.0f, 2.0f, 1.0f});
        deep = &piece.AddComponent<DeepBackground>();
        deep->colorSetting = &piece.AddComponent<GraphicsWorks::ColorSettings::ColorSetting>();
        // Red is neither end of the colour range, so a piece whose colour was not replaced fails
        // the checks.
        deep->colorSetting->ApplyColor(engine::Color::red());
        deep->parallax = &piece.AddComponent<FollowMoving>();
    }
    void PlaceAtDepth(double depth) {
        // The script must be in place and hold the depth before the call that draws it.
        foundationtest::ScriptedDraws draws;
        draws.Push(depth);
        spawner->ApplyDeepBackground(&piece, "Background");
    }

    // Both objects are made by member initialisers, which run before SetUp, where they are already
    // used.
    engine::GameObject& camera = Make("Camera");
    engine::GameObject& piece = Make("Piece");
    AreaBackgroundSpawner* spawner = nullptr;
    DeepBackground* deep = nullptr;
};

TEST_F(BackgroundDepth, TheNearestPieceIsWhiteAtZ10WithParallax095AndItsOwnScale) {
    PlaceAtDepth(1.0);
    EXPECT_FLOAT_EQ(deep->depth, 1.0f);
    EXPECT_EQ(deep->colorSetting->GetColor(), engine::Color::white());
    const engine::Vector3 at = piece.transform().position();
    EXPECT_EQ(at, (engine::Vector3{4.0f, 5.0f, 10.0f})) << "x and y are kept";
    EXPECT_FLOAT_EQ(deep->parallax->parallax.x, 0.95f);
    EXPECT_FLOAT_EQ(deep->parallax->parallax.y, 0.95f);
    EXPECT_EQ(deep->parallax->target.Get(), &camera.transform());
    // Depth multiplies the piece's own scale: 2 x 1 here, and 2 x 0 at the far end.
    EXPECT_FLOAT_EQ(piece.transform().localScale().x, 2.0f);
}

TEST_F(BackgroundDepth, TheFurthestPieceIsGreyAtZ20WithParallax01AndScale0) {
    PlaceAtDepth(0.0);
    EXPECT_EQ(deep->colorSetting->GetColor(), engine::Color::gray());
    EXPECT_FLOAT_EQ(piece.transform().position().z, 20.0f);
    EXPECT_FLOAT_EQ(deep->parallax->parallax.x, 0.1f);
    EXPECT_FLOAT_EQ(deep->parallax->parallax.y, 0.1f);
    EXPECT_FLOAT_EQ(piece.transform().localScale().x, 0.0f);
}

TEST_F(BackgroundDepth, HalfwayEverythingLiesHalfway) {
    PlaceAtDepth(0.5);
    const engine::Color colour = deep->colorSetting->GetColor();
    // Midpoints of the two ends: grey 0.5 and white 1 give 0.75, z 20 and 10 give 15, parallax 0.1
    // and 0.95 give 0.525, and scale 2 x 0.5 gives 1.
    EXPECT_FLOAT_EQ(colour.r, 0.75f);
    EXPECT_FLOAT_EQ(colour.a, 1.0f);
    EXPECT_FLOAT_EQ(piece.transform().position().z, 15.0f);
    EXPECT_FLOAT_EQ(deep->parallax->parallax.x, 0.525f);
    EXPECT_FLOAT_EQ(piece.transform().localScale().x, 1.0f);
}

TEST_F(BackgroundDepth, APieceWithoutADeepBackgroundIsLeftAlone) {
    engine::GameObject& rock = Make("Rock");
    foundationtest::ScriptedDraws draws;
    draws.Push(0.0);
    spawner->ApplyDeepBackground(&rock, "Background");
    // A null piece is accepted too, and like the rock it must leave the queued draw unused.
    spawner->ApplyDeepBackground(nullptr, "Background");
    EXPECT_EQ(rock.transform().position(), engine::Vector3{});
    EXPECT_EQ(draws.Pending(), 1u) << "no depth is drawn for it";
}

}  // namespace
