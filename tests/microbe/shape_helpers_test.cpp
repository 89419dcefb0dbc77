/*
 * Checks two small sprite helpers: one stretches a tiled sprite until it reaches a target, the
 * other sets the edges of a cutout on a renderer's own material.
 */
#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/render/sprite_renderer.h"
#include "microbe/cutouted.h"
#include "microbe/tile_chain.h"
#include "tests/support/headless.h"

namespace {

class ShapeHelpers : public testsupport::HeadlessTest {};

TEST_F(ShapeHelpers, ATileChainReachesItsTargetMeasuredInItsOwnSpace) {
    engine::GameObject& parent = Make("Parent");
    parent.transform().SetLocalScale({2.0f, 2.0f, 1.0f});
    engine::GameObject& chain = Make("Chain", &parent.transform());
    auto& sprite = chain.AddComponent<engine::SpriteRenderer>();
    sprite.SetDrawMode(engine::SpriteDrawMode::Tiled);
    sprite.SetSize({0.4f, 1.0f});
    engine::GameObject& target = Make("Target");
    // The target is 3 units away in the world, and the parent's scale of 2 doubles whatever the
    // chain measures, so its own length must be 3 / 2 = 1.5.
    target.transform().SetPosition({0.0f, 3.0f, 0.0f});
    chain.AddComponent<TileChain>().target = &target.transform();
    Step();
    EXPECT_FLOAT_EQ(sprite.size().x, 0.4f) << "the width stays";
    EXPECT_NEAR(sprite.size().y, 1.5f, 1e-5f) << "3 units under a parent scaled by 2";
}

TEST_F(ShapeHelpers, CutoutEdgesAreTheRenderersOwnMaterialProperties) {
    engine::GameObject& picture = Make("Blood");
    auto& sprite = picture.AddComponent<engine::SpriteRenderer>();
    auto shared = std::make_shared<engine::Material>("Cutout");
    sprite.SetSharedMaterial(shared);
    auto& cut = picture.AddComponent<Cutouted>();
    cut.renderer = &sprite;
    // Four different values go in before any is read, so an edge written to another's property
    // would show up.
    cut.SetTop(0.25f);
    cut.SetBottom(0.5f);
    cut.SetLeft(0.1f);
    cut.SetRight(0.9f);
    EXPECT_FLOAT_EQ(cut.Top(), 0.25f);
    EXPECT_FLOAT_EQ(cut.Bottom(), 0.5f);
    EXPECT_FLOAT_EQ(cut.Left(), 0.1f);
    EXPECT_FLOAT_EQ(cut.Right(), 0.9f);
    EXPECT_FLOAT_EQ(sprite.material().GetFloat("_Bottom"), 0.5f);
    EXPECT_FALSE(shared->HasFloat("_Top")) << "the shared material is left alone";
}

}  // namespace
