/*
 * Checks the name labels that follow microbes. An AttachMicrobeDescription on the microbe asks the
 * scene's one manager for a label; the manager builds it from its template under the shared
 * parent, and the panel then trails the microbe until the microbe or the asker ends it. The
 * fixture supplies manager, template and parent, while the tests add an asker and decide when it
 * attaches. The static scene flag decides whether a microbe's end takes its label along.
 */
#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/template.h"
#include "engine/ui/text.h"
#include "tests/microbe/microbe_fixture.h"
#include "world/attach_microbe_description.h"
#include "world/microbe_description_manager.h"
#include "world/microbe_description_panel.h"
#include "world/scene_controller.h"

namespace {

using Zorv::Microbes::Microbe;
using namespace Zorv::Microbes::Descriptions;

// A scene with a label manager whose labels hang under "Labels" at depth -2.
class NameLabels : public microbetest::MicrobeTest {
protected:
    void SetUp() override {
        // The flag is static and outlives a test, so it is raised here and lowered again in
        // TearDown. A label ignores its microbe's end while it is false.
        UI::MainMenu::SceneController::sceneIsAlive = true;
        labels = &Make("Labels").transform();
        labels->SetPosition({0.0f, 0.0f, -2.0f});
        manager = &Make("Descriptions").AddComponent<MicrobeDescriptionManager>();
        manager->original = engine::Template("Label", [](engine::GameObject& root) {
            auto& panel = root.AddComponent<MicrobeDescriptionPanel>();
            panel.nickname =
                &engine::GameObject::Create("Name", &root.transform()).AddComponent<engine::Text>();
        });
        manager->parent = labels;
    }
    void TearDown() override { UI::MainMenu::SceneController::sceneIsAlive = false; }

    // The asker is only wired to its microbe here. Attaching is left to the test, which can first
    // remove the manager or choose a delay.
    AttachMicrobeDescription& Asker(Microbe& microbe) {
        auto& asker = microbe.gameObject().AddComponent<AttachMicrobeDescription>();
        asker.microbe = &microbe;
        return asker;
    }

    engine::Transform* labels = nullptr;
    MicrobeDescriptionManager* manager = nullptr;
};

TEST_F(NameLabels, AMicrobeGetsOneLabelWithItsNameOnIt) {
    Microbe& enemy = MakeMicrobe("Enemy 1", {.position = {4.0f, 3.0f}});
    AttachMicrobeDescription& asker = Asker(enemy);
    asker.Attach();
    MicrobeDescriptionPanel* label = asker.description.Get();
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->transform().parent(), labels);
    EXPECT_EQ(label->nickname->text(), "Enemy 1");
    EXPECT_EQ(label->transform().position(), (engine::Vector3{4.0f, 3.0f, -2.0f}))
        << "on the microbe at once, its own depth kept";
    asker.Attach();
    EXPECT_EQ(labels->childCount(), 1) << "a second Attach keeps the label it has";
}

TEST_F(NameLabels, WithoutAManagerThereIsNoLabel) {
    // The Step lets the destruction take effect before the asker looks for a manager.
    engine::Destroy(manager);
    Step();
    AttachMicrobeDescription& asker = Asker(MakeMicrobe("Enemy"));
    asker.Attach();
    EXPECT_EQ(asker.description.Get(), nullptr);
    EXPECT_EQ(labels->childCount(), 0);
}

TEST_F(NameLabels, ASecondManagerInTheSceneRemovesItself) {
    // The fixture's manager came first, so it keeps Instance and the newcomer has to go. The Ref
    // is there to see that without touching a destroyed component.
    auto& second = Make("Second").AddComponent<MicrobeDescriptionManager>();
    engine::Ref<MicrobeDescriptionManager> secondRef = &second;
    Step();
    EXPECT_EQ(MicrobeDescriptionManager::Instance.Get(), manager);
    EXPECT_EQ(secondRef.Get(), nullptr);
}

TEST_F(NameLabels, ALabelMovesAFifthOfTheWayEachStep) {
    Microbe& enemy = MakeMicrobe("Enemy");
    AttachMicrobeDescription& asker = Asker(enemy);
    asker.Attach();
    MicrobeDescriptionPanel& label = *asker.description;
    // The microbe jumps in depth as well, to 5, so a label that copied the whole position would
    // fail the check on z.
    enemy.transform().SetPosition({10.0f, 0.0f, 5.0f});
    // The first step gives 0 + 0.2 × 10 = 2. The second starts 8 units short and gives 2 + 0.2 × 8
    // = 3.6, so the label closes in by ever smaller moves.
    Step(1, 0.02f);
    EXPECT_NEAR(label.transform().position().x, 2.0f, 1e-4f) << "20 % of 10 units in one 0.02 s step";
    EXPECT_FLOAT_EQ(label.transform().position().z, -2.0f) << "its own depth, not the microbe's";
    Step(1, 0.02f);
    EXPECT_NEAR(label.transform().position().x, 3.6f, 1e-4f) << "then 20 % of what is left";
    label.follow = false;
    Step(1, 0.02f);
    EXPECT_NEAR(label.transform().position().x, 3.6f, 1e-4f) << "a label that does not follow stays";
}

TEST_F(NameLabels, ALabelGoesWithItsMicrobeButNotWithTheScene) {
    Microbe& enemy = MakeMicrobe("Enemy");
    AttachMicrobeDescription& asker = Asker(enemy);
    asker.Attach();
    engine::Ref<MicrobeDescriptionPanel> label = asker.description;
    // The handler is called by hand and the microbe stays alive, so the same label can be tried
    // with the flag down and then up. The order matters, as the second call destroys it.
    UI::MainMenu::SceneController::sceneIsAlive = false;
    label->OnMicrobeDestroyed(&enemy);
    Step();
    EXPECT_NE(label.Get(), nullptr) << "a scene unloading leaves its labels alone";
    UI::MainMenu::SceneController::sceneIsAlive = true;
    label->OnMicrobeDestroyed(&enemy);
    Step();
    EXPECT_EQ(label.Get(), nullptr);
}

TEST_F(NameLabels, TheLabelCanBeDestroyedOrAttachedLater) {
    Microbe& enemy = MakeMicrobe("Enemy");
    AttachMicrobeDescription& asker = Asker(enemy);
    // The checks at 0.4 s and 0.6 s lie on either side of the 0.5 s delay.
    asker.AttachDelayed(0.5f);
    StepSeconds(0.4f);
    EXPECT_EQ(asker.description.Get(), nullptr);
    StepSeconds(0.2f);
    ASSERT_NE(asker.description.Get(), nullptr) << "attached by the \"Attach\" timer";
    // A Ref of the test's own still tells whether the label is gone, whatever the asker does with
    // its description.
    engine::Ref<MicrobeDescriptionPanel> label = asker.description;
    asker.DestroyDescription();
    Step();
    EXPECT_EQ(label.Get(), nullptr);
    asker.DestroyDescription();  // nothing left to destroy
}

}  // namespace
