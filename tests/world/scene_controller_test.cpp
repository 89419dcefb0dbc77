/*
 * Runs SceneController through whole scene loads in a headless runtime. The fixture registers five
 * build indices that share one builder, so whichever scene loads gets a fresh controller, an
 * inactive loading screen with a slider, and a Singleton object. A test enters a scene with Load,
 * calls a loader on the controller found there, then steps frames until the active build index
 * changes. Two things outlive the single scenes and let a test follow a load across the swap: the
 * static alive flag and the progress values kept in the fixture. Controllers do not outlive them,
 * so they are looked up again after a load.
 */
#include <gtest/gtest.h>

#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "engine/ui/slider.h"
#include "foundation/singleton.h"
#include "tests/support/headless.h"
#include "world/scene_controller.h"

namespace {

using UI::MainMenu::SceneController;

// Every test scene holds a controller whose slider sits in an inactive loading screen,
// and records the progress values the slider shows.
class SceneFlow : public testsupport::HeadlessTest {
protected:
    SceneFlow() {
        // The flag is static and keeps its value between tests. Left at true by an earlier one, it
        // would satisfy the first-frame test even if the new controller did nothing.
        SceneController::sceneIsAlive = false;
        // The position in this array is the build index: "Tutorial" is 3. The table in
        // EachNamedLoaderLoadsItsBuildIndex relies on this order.
        const char* names[] = {"MainMenu", "Play", "PlayBattleRoyal", "Tutorial", "PlayVC"};
        for (int i = 0; i < 5; ++i) {
            engine::SceneManager::Register(i, names[i], [this](engine::Scene&) { BuildScene(); });
        }
    }
    // The registered builders capture this fixture, so they must be gone before it is; a later
    // load would otherwise call into a dead object.
    ~SceneFlow() override { engine::SceneManager::ClearRegistry(); }

    void BuildScene() {
        auto& root = engine::GameObject::Create("SceneController");
        auto& controller = root.AddComponent<SceneController>();
        auto& screen = engine::GameObject::Create("LoadingScreen", &root.transform());
        auto& bar =
            engine::GameObject::Create("Progress", &screen.transform()).AddComponent<engine::Slider>();
        screen.SetActive(false);
        controller.slider = &bar;
        // The list belongs to the fixture, not the scene, so values from the sliders of successive
        // scenes land in it one after another.
        bar.onValueChanged.AddListener([this](float v) { progress.push_back(v); });
        engine::GameObject::Create("Singleton").AddComponent<Singleton>();
    }

    // The step after the load gives the new scene's controller its first frame, which is what
    // raises the alive flag.
    void Load(int index) {
        engine::SceneManager::LoadScene(index);
        Step();
    }
    // Dereferences the search result unchecked, so a scene with a controller must already be
    // running. Don't keep the reference across a load.
    SceneController& Controller() { return *engine::FindObjectOfType<SceneController>(); }
    int ActiveIndex() { return engine::SceneManager::GetActiveScene().buildIndex(); }
    // Frames until the active scene is the given one, at most limit.
    int FramesUntilScene(int index, int limit = 400) {
        // Steps before it looks, so a scene that is already active counts as reached after one
        // frame. The result is 1 or more on success and -1 when the limit runs out.
        for (int frame = 1; frame <= limit; ++frame) {
            Step();
            if (ActiveIndex() == index) return frame;
        }
        return -1;
    }

    std::vector<float> progress;
};

TEST_F(SceneFlow, TheFirstFrameMarksTheSceneAliveAndSetsTheLimits) {
    Load(1);
    EXPECT_TRUE(SceneController::sceneIsAlive);
    EXPECT_EQ(engine::Application::targetFrameRate(), 45);
    EXPECT_TRUE(log().Contains("Scene is alive!"));
}

TEST_F(SceneFlow, EachNamedLoaderLoadsItsBuildIndex) {
    using Loader = void (SceneController::*)();
    const std::vector<std::pair<Loader, int>> loaders = {
        {&SceneController::MainMenu, 0},        {&SceneController::Play, 1},
        {&SceneController::PlayBattleRoyal, 2}, {&SceneController::Tutorial, 3},
        {&SceneController::PlayVC, 4},
    };
    // Starting in scene 1 and going through 0, 1, 2, 3 and 4 makes each target differ from the
    // scene active at that moment, so FramesUntilScene can't succeed without a real swap.
    Load(1);
    for (auto [loader, index] : loaders) {
        // Fetched inside the loop because the previous pass replaced the scene and its controller
        // with it.
        SceneController& controller = Controller();
        (controller.*loader)();
        // Its 0 s wait still ends on a later frame.
        EXPECT_TRUE(SceneController::sceneIsAlive) << "a named loader begins on a later frame";
        EXPECT_FALSE(controller.slider->transform().parent()->gameObject().activeSelf())
            << "the loading screen waits for the load to begin";
        EXPECT_GT(FramesUntilScene(index), 0) << "loader for " << index;
        EXPECT_TRUE(engine::Runtime::Current().activeScene().buildIndex() == index);
    }
}

TEST_F(SceneFlow, TheAliveFlagTimeline) {
    Load(1);
    // Without a delay argument the wait is one second: after 0.95 s the flag is still up, and at
    // 1.0 s the load has begun.
    Controller().LoadSceneDelayed(2);
    StepSeconds(0.95f);
    EXPECT_TRUE(SceneController::sceneIsAlive) << "still alive while the loader waits";
    StepSeconds(0.05f);
    EXPECT_FALSE(SceneController::sceneIsAlive) << "dead once the loading screen shows";
    EXPECT_TRUE(log().Contains("Scene is dead!"));
    auto* screen = engine::GameObject::Find("LoadingScreen");
    ASSERT_NE(screen, nullptr) << "the loading screen is shown";
    int frames = 0;
    // The flag is checked before each step, so the last check falls on the frame just before the
    // swap. The step that changes the index must also raise the flag again.
    for (; ActiveIndex() != 2 && frames < 100; ++frames) {
        EXPECT_FALSE(SceneController::sceneIsAlive) << "dead until the new scene's first frame";
        Step();
    }
    EXPECT_EQ(ActiveIndex(), 2);
    EXPECT_TRUE(SceneController::sceneIsAlive) << "the new scene's controller had its first frame";
    ASSERT_FALSE(progress.empty());
    // Sorted allows repeated values but no step backwards, and a last value above zero shows that
    // the slider moved.
    EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
    EXPECT_GT(progress.back(), 0.0f);
}

TEST_F(SceneFlow, DelayedLoadersWaitTheirTime) {
    Load(2);
    float start = engine::Time::time();
    Controller().Play(2.5f);
    StepSeconds(2.4f);
    EXPECT_TRUE(SceneController::sceneIsAlive);
    EXPECT_TRUE(Controller().IsInvoking("Play"));
    // About 0.1 s of the wait is left here. Thirty frames must cover that and the load itself, and
    // the upper bound below grants the load 0.2 s.
    EXPECT_GT(FramesUntilScene(1, 30), 0);
    EXPECT_GE(engine::Time::time() - start, 2.5f);
    EXPECT_LT(engine::Time::time() - start, 2.5f + 0.2f);
}

TEST_F(SceneFlow, ReplayLoadsTheActiveSceneAgain) {
    Load(2);
    auto* before = &Controller();
    // A Ref turns false once its object is destroyed. Comparing raw addresses would prove nothing,
    // since the new controller may be given the old one's memory.
    engine::Ref<SceneController> old(before);
    Controller().ReplayDelayed();
    StepSeconds(1.0f);
    for (int i = 0; i < 10 && old; ++i) Step();
    EXPECT_FALSE(old) << "the scene was loaded afresh";
    EXPECT_EQ(ActiveIndex(), 2);
}

TEST_F(SceneFlow, OnlyTheMainMenuLoaderMarksBackToMenu) {
    Load(1);
    ASSERT_TRUE(Singleton::Instance);
    // Goes to the same scene as MainMenu() but by the general loader, so the target index alone
    // must not set the mark.
    Controller().LoadSceneDelayed(0);
    FramesUntilScene(0);
    EXPECT_FALSE(Singleton::Instance->BackToMenu);
    Step();
    Controller().MainMenu();
    // The mark is set when the load begins, one frame after the call, not by the call itself.
    Step();
    EXPECT_TRUE(Singleton::Instance->BackToMenu);
}

TEST_F(SceneFlow, ASecondLoadWhileOneRunsIsIgnored) {
    Load(1);
    Controller().LoadSceneDelayed(3);
    Controller().Play();
    EXPECT_TRUE(log().Contains("another scene is loading"));
    EXPECT_GT(FramesUntilScene(3), 0);
    // Gives a wrongly queued Play() time to run out and swap to scene 1.
    StepSeconds(1.0f);
    EXPECT_EQ(ActiveIndex(), 3) << "the ignored load must not swap the scene afterwards";
}

TEST_F(SceneFlow, AnIgnoredMainMenuLoadLeavesBackToMenuAlone) {
    Load(1);
    Controller().LoadSceneDelayed(2);
    Controller().MainMenu();
    EXPECT_GT(FramesUntilScene(2), 0);
    EXPECT_FALSE(Singleton::Instance->BackToMenu) << "the menu was never loaded";
}

TEST_F(SceneFlow, AMainMenuLoadCutShortBeforeItBeganLeavesBackToMenuAlone) {
    Load(1);
    ASSERT_TRUE(Singleton::Instance);
    Controller().MainMenu();
    // The 0 s wait ends on a later frame, which leaves a gap between the call and the load.
    // Switching the object off inside that gap must drop the load together with its mark.
    Controller().gameObject().SetActive(false);
    Step(5);
    EXPECT_EQ(ActiveIndex(), 1) << "the controller was switched off during its wait";
    EXPECT_FALSE(Singleton::Instance->BackToMenu) << "no menu load began";
}

TEST_F(SceneFlow, AnUnknownIndexIsLoggedAndIgnored) {
    Load(1);
    // Only indices 0 to 4 are registered, so there is no scene 42 to load.
    Controller().LoadSceneDelayed(42);
    StepSeconds(2.0f);
    EXPECT_TRUE(log().Contains("42"));
    EXPECT_TRUE(SceneController::sceneIsAlive) << "an ignored load leaves the scene alive";
    EXPECT_EQ(ActiveIndex(), 1);
}

TEST_F(SceneFlow, QuittingMarksTheSceneDead) {
    Load(1);
    runtime().SendApplicationQuit();
    EXPECT_FALSE(SceneController::sceneIsAlive);
}

}  // namespace
