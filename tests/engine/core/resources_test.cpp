/*
 * Registers two data assets and one template under slash-separated paths, then loads them back by
 * path. Assets come from factories that run on the first load, and the static counts in Counter
 * show when assets begin and end. The fixture fills the registry before each test and clears it
 * afterwards, so no test sees entries left by another.
 */
#include <gtest/gtest.h>

#include "engine/core/resources.h"
#include "engine/core/runtime.h"
#include "tests/support/headless.h"

namespace {

// The counts are static because the registry makes and ends the assets, and a test reads them when
// an asset may already be gone.
struct Counter : engine::DataAsset {
    static inline int enabled = 0;
    static inline int disabled = 0;
    int value = 0;
    void OnEnable() override { ++enabled; }
    void OnDisable() override { ++disabled; }
};

struct Tagged : engine::Component {};

class ResourcesTest : public testsupport::HeadlessTest {
protected:
    ResourcesTest() {
        Counter::enabled = Counter::disabled = 0;
        engine::Resources::RegisterAsset("Data/Coins", [] { return std::make_unique<Counter>(); });
        engine::Resources::RegisterAsset("Data/Gems", [] { return std::make_unique<Counter>(); });
        engine::Resources::RegisterTemplate("Enemies/Blob",
                                            engine::Template("Blob", [](engine::GameObject& root) {
                                                root.tag = "Enemy";
                                                root.AddComponent<Tagged>();
                                            }));
    }
    ~ResourcesTest() override { engine::Resources::ClearRegistry(); }
};

TEST_F(ResourcesTest, DataAssetsAreMadeOnceOnFirstLoadAndNamedAfterTheirPath) {
    EXPECT_EQ(Counter::enabled, 0) << "nothing is made before it is asked for";
    auto* coins = engine::Resources::Load<Counter>("Data/Coins");
    ASSERT_NE(coins, nullptr);
    coins->value = 5;
    EXPECT_EQ(engine::Resources::Load<Counter>("Data/Coins"), coins);
    EXPECT_EQ(coins->name, "Coins");
    EXPECT_EQ(Counter::enabled, 1);
    EXPECT_EQ(engine::Resources::Load<Counter>("Data/Missing"), nullptr);
    // Coins is already made and Gems has not been asked for until now, yet both are returned.
    EXPECT_EQ(engine::Resources::LoadAll<Counter>("Data").size(), 2u);
    EXPECT_EQ(engine::Resources::LoadAll<Counter>("Dat").size(), 0u) << "a folder matches whole names only";
}

TEST_F(ResourcesTest, UnloadingEndsEveryAssetSoTheNextLoadStartsAfresh) {
    engine::Resources::Load<Counter>("Data/Coins")->value = 9;
    engine::Resources::UnloadAllAssets();
    // Only Coins was made, so one asset is ended, not two.
    EXPECT_EQ(Counter::disabled, 1);
    // The 9 written above is gone because the factory runs again.
    EXPECT_EQ(engine::Resources::Load<Counter>("Data/Coins")->value, 0);
}

TEST_F(ResourcesTest, TemplatesByPathInstantiate) {
    const engine::Template* blob = engine::Resources::LoadTemplate("Enemies/Blob");
    ASSERT_NE(blob, nullptr);
    // Returns the Tagged on the new object; the tag checked below shows that the builder ran on
    // it.
    auto* made = engine::Instantiate<Tagged>(*blob);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->gameObject().tag, "Enemy");
    EXPECT_EQ(engine::Resources::TemplatePaths("Enemies"), (std::vector<std::string>{"Enemies/Blob"}));
    EXPECT_EQ(engine::Resources::LoadTemplate("Enemies/None"), nullptr);
}

}  // namespace
