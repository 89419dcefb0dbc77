/*
 * Checks when the engine calls component callbacks, by letting objects run and comparing what they
 * wrote with the expected order. Most tests make objects through the fixture, change their state,
 * advance frames with Step and then read the journal that Recorder components fill. Because that
 * journal is shared and keeps growing, tests clear it right before the stretch they want to judge.
 * Others look at Refs, counters or scene state instead, since a destroyed object can no longer be
 * asked. The last two tests build their own Runtime, one of them so that its end falls inside the
 * test body.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/core/runtime.h"
#include "engine/core/template.h"
#include "engine/core/transform.h"
#include "tests/engine/core/recorder.h"
#include "tests/support/headless.h"

using engine::GameObject;
using testsupport::Recorder;

namespace {

// The journal and the scene registry are both static and outlive a single test. The journal is
// therefore emptied on the way in and the registry on the way out, so build indices such as 5 and
// 6 can be registered again by a later test.
class LifeCycle : public testsupport::HeadlessTest {
protected:
    LifeCycle() { Journal().clear(); }
    ~LifeCycle() override { engine::SceneManager::ClearRegistry(); }
    std::vector<std::string>& Journal() { return Recorder::Journal(); }
    // Gives the position of the first match. A missing entry records a failure but does not stop
    // the test, and the result is then the journal's size, which is larger than any real index. An
    // EXPECT_LT with the missing entry on its right can still hold, yet the test has already
    // failed.
    size_t IndexOf(const std::string& entry) {
        auto it = std::find(Journal().begin(), Journal().end(), entry);
        EXPECT_NE(it, Journal().end()) << entry << " never happened";
        return static_cast<size_t>(it - Journal().begin());
    }
};

TEST_F(LifeCycle, AwakeAndEnableAtCreationStartBeforeFirstUpdate) {
    GameObject& a = Make("a");
    a.AddComponent<Recorder>();
    EXPECT_EQ(Journal(), (std::vector<std::string>{"a.Awake", "a.OnEnable"}));
    Step();
    // Has to be an ASSERT: the next line indexes the journal directly and would read past its end
    // if Step had recorded nothing.
    ASSERT_GE(Journal().size(), 5u);
    EXPECT_EQ(Journal()[2], "a.Start");
    EXPECT_LT(IndexOf("a.Start"), IndexOf("a.FixedUpdate"));
    EXPECT_LT(IndexOf("a.FixedUpdate"), IndexOf("a.Update"));
    EXPECT_LT(IndexOf("a.Update"), IndexOf("a.LateUpdate"));
    EXPECT_EQ(std::count(Journal().begin(), Journal().end(), "a.Start"), 1);
}

TEST_F(LifeCycle, StartRunsOnceEvenAcrossDisableAndEnable) {
    GameObject& a = Make("a");
    auto& r = a.AddComponent<Recorder>();
    Step();
    r.SetEnabled(false);
    r.SetEnabled(true);
    Step(3);
    EXPECT_EQ(std::count(Journal().begin(), Journal().end(), "a.Start"), 1);
    EXPECT_EQ(std::count(Journal().begin(), Journal().end(), "a.OnDisable"), 1);
    // One OnEnable comes from AddComponent and the second from SetEnabled(true). Start must not
    // follow the second one, although three more frames run.
    EXPECT_EQ(std::count(Journal().begin(), Journal().end(), "a.OnEnable"), 2);
}

TEST_F(LifeCycle, DisabledComponentGetsStartOnlyOnceEnabled) {
    GameObject& a = Make("a");
    auto& r = a.AddComponent<Recorder>();
    // Outside a build scope Awake and OnEnable have already run by now, so this withholds only
    // what belongs to the first frame: Start and the updates.
    r.SetEnabled(false);
    Step(3);
    EXPECT_EQ(std::count(Journal().begin(), Journal().end(), "a.Start"), 0);
    EXPECT_EQ(std::count(Journal().begin(), Journal().end(), "a.Update"), 0);
    r.SetEnabled(true);
    Step();
    EXPECT_LT(IndexOf("a.Start"), IndexOf("a.Update"));
}

TEST_F(LifeCycle, ComponentAddedDisabledInBuildScopeAwakesButDoesNotEnable) {
    {
        // The inner braces matter: Awake is held back until this scope is destroyed, so the
        // journal is checked once inside them and once after.
        engine::BuildScope scope;
        GameObject& a = Make("a");
        a.AddComponent<Recorder>().SetEnabled(false);
        EXPECT_TRUE(Journal().empty()) << "Awake must wait for the end of the build";
    }
    EXPECT_EQ(Journal(), (std::vector<std::string>{"a.Awake"}));
    Step(2);
    // Two frames add nothing: a component that was disabled before its Awake gets neither OnEnable
    // nor Start nor updates.
    EXPECT_EQ(Journal(), (std::vector<std::string>{"a.Awake"}));
}

TEST_F(LifeCycle, InactiveObjectAwakesOnFirstActivation) {
    GameObject& a = Make("a");
    // Must come before AddComponent, which would otherwise wake the Recorder at once and leave
    // nothing for the activation to do.
    a.SetActive(false);
    a.AddComponent<Recorder>();
    Step();
    EXPECT_TRUE(Journal().empty());
    a.SetActive(true);
    EXPECT_EQ(Journal(), (std::vector<std::string>{"a.Awake", "a.OnEnable"}));
}

TEST_F(LifeCycle, ComponentAddedWhileItsObjectActivatesIsEnabledOnce) {
    struct Adder : engine::Component {
        // The object gains a component while its activation is still in progress. Both
        // AddComponent and the running activation have a reason to enable the newcomer, and only
        // one of them may do so.
        void Awake() override { gameObject().AddComponent<Recorder>(); }
    };
    GameObject& a = Make("a");
    a.SetActive(false);
    a.AddComponent<Adder>();
    a.SetActive(true);
    EXPECT_EQ(Journal(), (std::vector<std::string>{"a.Awake", "a.OnEnable"}))
        << "a component added by an Awake on activation must not be enabled a second time";
}

TEST_F(LifeCycle, OnDisableOnlyEverFollowsAnOnEnable) {
    struct DisablesInAwake : Recorder {
        void Awake() override {
            // The base call comes first so that the Awake entry is written before the state
            // changes. By the time OnEnable would be due the component is disabled, so there is no
            // OnEnable and hence nothing for an OnDisable to pair with.
            Recorder::Awake();
            SetEnabled(false);
        }
    };
    struct DeactivatesInAwake : Recorder {
        void Awake() override {
            Recorder::Awake();
            gameObject().SetActive(false);
        }
    };
    Make("disabled").AddComponent<DisablesInAwake>();
    {
        // The same component again, but now its Awake runs when the scope closes rather than
        // inside AddComponent, so the rule is checked on the deferred path too.
        engine::BuildScope scope;
        Make("built").AddComponent<DisablesInAwake>();
    }
    GameObject& deactivated = Make("deactivated");
    deactivated.AddComponent<DeactivatesInAwake>();
    EXPECT_EQ(Journal(), (std::vector<std::string>{"disabled.Awake", "built.Awake", "deactivated.Awake"}));
    Journal().clear();
    // Awake has been spent, even though the object was switched off in the middle of it.
    // Activation therefore owes the component only the OnEnable it missed.
    deactivated.SetActive(true);
    EXPECT_EQ(Journal(), (std::vector<std::string>{"deactivated.OnEnable"}));
}

TEST_F(LifeCycle, ReactivationInsideOnEnableEnablesEachComponentOnce) {
    struct Counted : engine::Component {
        int enables = 0;
        int disables = 0;
        void OnEnable() override { ++enables; }
        void OnDisable() override { ++disables; }
    };
    // Switches its object off and on from within its own OnEnable. The nested activation calls
    // OnEnable again, and the check on enables ends the recursion there. With direct calls the
    // counts go enables 1, disables 1, enables 2; the test asks only that the difference is 1,
    // which is what an enabled component must show.
    struct Toggler : Counted {
        void OnEnable() override {
            Counted::OnEnable();
            if (enables > 1) return;
            gameObject().SetActive(false);
            gameObject().SetActive(true);
        }
    };
    GameObject& a = Make("a");
    a.SetActive(false);
    auto& toggler = a.AddComponent<Toggler>();
    // Added after the toggler, so the outer activation has not reached it when the toggler flips
    // the object. The inner activation or the outer one may enable it, but not both, and the
    // nested deactivation must not disable something that was never enabled.
    auto& other = a.AddComponent<Counted>();
    a.SetActive(true);
    EXPECT_EQ(toggler.enables - toggler.disables, 1)
        << "enables " << toggler.enables << ", disables " << toggler.disables;
    EXPECT_EQ(other.enables, 1);
    EXPECT_EQ(other.disables, 0);
}

TEST_F(LifeCycle, ComponentAddedInOnDestroyIsDisabledBeforeItIsDestroyed) {
    struct AddsInOnDestroy : engine::Component {
        // The Recorder joins an object that is already being destroyed. It still gets matching
        // pairs, Awake with OnDestroy and OnEnable with OnDisable, but no Start, because no
        // further frame reaches it.
        void OnDestroy() override { gameObject().AddComponent<Recorder>(); }
    };
    GameObject& a = Make("a");
    a.AddComponent<AddsInOnDestroy>();
    engine::Destroy(a);
    Step();
    EXPECT_EQ(Journal(), (std::vector<std::string>{"a.Awake", "a.OnEnable", "a.OnDisable", "a.OnDestroy"}));
}

TEST_F(LifeCycle, DeactivatingAParentDisablesChildrenAndReactivatingEnablesThem) {
    GameObject& parent = Make("parent");
    GameObject& child = Make("child", &parent.transform());
    child.AddComponent<Recorder>();
    // Drops the child's Awake and OnEnable from its creation, so the next comparison sees only
    // what the parent's change caused.
    Journal().clear();
    parent.SetActive(false);
    EXPECT_FALSE(child.activeInHierarchy());
    // The child's own flag stays set while the parent is inactive. That is how reactivating the
    // parent can bring the child back without anyone touching the child.
    EXPECT_TRUE(child.activeSelf());
    EXPECT_EQ(Journal(), (std::vector<std::string>{"child.OnDisable"}));
    parent.SetActive(true);
    EXPECT_EQ(Journal().back(), "child.OnEnable");
}

// Every pass calls exactly the components that are started, enabled and active when it
// reaches them, whatever changed that since the last frame and however the lists moved.
TEST_F(LifeCycle, CallbacksReachExactlyTheComponentsActiveAndEnabledAfterEachChange) {
    struct Disabler : engine::Component {
        // Empty until the test assigns it, so the Update below does nothing in frames before that.
        // A Ref also reads as empty once its target is destroyed.
        engine::Ref<Recorder> victim;
        void Update() override {
            if (Recorder* r = victim.Get()) r->SetEnabled(false);
        }
    };
    GameObject& root = Make("root");
    // An inactive root of its own. Moving an object under it makes that object inactive in the
    // hierarchy while its own active flag stays as it was.
    GameObject& parked = Make("parked");
    parked.SetActive(false);
    std::vector<GameObject*> objects;
    std::vector<engine::Ref<Recorder>> recorders;
    // Keeps both vectors parallel to the names: index i belongs to "o" followed by i. Recorders
    // are held as Refs because some are destroyed later and must then be recognised as gone.
    auto add = [&](const std::string& name) {
        objects.push_back(&Make(name, &root.transform()));
        recorders.emplace_back(&objects.back()->AddComponent<Recorder>());
    };
    for (int i = 0; i < 6; ++i) add("o" + std::to_string(i));
    // Runs one frame and compares the calls made with each surviving recorder's state. The state
    // is read after the frame, so this fits only frames in which no callback changes it. Calls are
    // tested for presence rather than counted, as a frame may hold more than one FixedUpdate.
    auto expectCalls = [&](const std::string& after) {
        Journal().clear();
        Step();
        for (const auto& ref : recorders) {
            const Recorder* r = ref.Get();
            if (!r) continue;
            const std::string& name = r->gameObject().name;
            for (const char* callback : {"FixedUpdate", "Update", "LateUpdate"}) {
                const bool called = std::count(Journal().begin(), Journal().end(), name + "." + callback) > 0;
                EXPECT_EQ(called, r->isActiveAndEnabled()) << name << "." << callback << " after " << after;
            }
        }
    };
    expectCalls("creation");
    recorders[1]->SetEnabled(false);
    objects[2]->SetActive(false);
    expectCalls("a component disabled and an object deactivated");
    root.SetActive(false);
    expectCalls("the root deactivated");
    root.SetActive(true);
    expectCalls("the root reactivated");
    objects[3]->transform().SetParent(&parked.transform());
    expectCalls("a move under an inactive parent");
    objects[3]->transform().SetParent(&root.transform());
    expectCalls("the move back");
    // Only the component goes; its object o0 stays and hosts the Disabler later. For objects[4]
    // the whole object goes. Both Refs are empty after the frame and are skipped by the check.
    engine::Destroy(recorders[0].Get());
    engine::Destroy(*objects[4]);
    expectCalls("two destroyed");
    add("o6");
    recorders[1]->SetEnabled(true);
    objects[2]->SetActive(true);
    expectCalls("entries moved up and one added");
    auto& disabler = objects[0]->AddComponent<Disabler>();
    add("o7");  // after the disabler in every list
    // Eight calls of add have made o0 to o7, so index 7 is the newest recorder. Its FixedUpdate
    // still runs, as that pass precedes Update. The Disabler stands earlier in the Update list and
    // switches it off before its turn, which also keeps it out of LateUpdate.
    disabler.victim = recorders[7];
    Journal().clear();
    Step();
    auto count = [&](const std::string& entry) {
        return std::count(Journal().begin(), Journal().end(), entry);
    };
    EXPECT_GT(count("o7.FixedUpdate"), 0);
    EXPECT_EQ(count("o7.Update"), 0) << "disabled by an earlier Update of the same pass";
    EXPECT_EQ(count("o7.LateUpdate"), 0);
    expectCalls("a component disabled by another's Update");
}

// Freed entries are closed up only once they are a fair share of a list: with holes left and
// after they are closed, the survivors are called once each in the order they were made, and
// a change to one of them reaches its own entry.
TEST_F(LifeCycle, SurvivorsOfDestroysAreCalledInTheirOrderWhetherOrNotTheHolesWereClosed) {
    std::vector<engine::Ref<Recorder>> recorders;
    auto add = [&] {
        // The vector never shrinks, so its size gives a fresh name after destroys as well, and
        // index i keeps matching "o" followed by i.
        const std::string name = "o" + std::to_string(recorders.size());
        recorders.emplace_back(&Make(name).AddComponent<Recorder>());
    };
    auto recorder = [&](size_t i) -> Recorder& { return *recorders[i]; };
    for (int i = 0; i < 40; ++i) add();
    // What is destroyed during a frame is still called in it: it is freed at its end.
    auto expectUpdates = [&](const std::string& after) {
        // Collected before the frame, unlike in the test above, so that objects whose destruction
        // is pending are expected once more. The vector's order is the order of creation.
        std::vector<std::string> expected;
        for (const auto& ref : recorders) {
            const Recorder* r = ref.Get();
            if (r && r->isActiveAndEnabled()) expected.push_back(r->gameObject().name + ".Update");
        }
        Journal().clear();
        Step();
        std::vector<std::string> updates;
        for (const std::string& entry : Journal()) {
            if (entry.ends_with(".Update")) updates.push_back(entry);
        }
        // Comparing whole vectors catches a skipped survivor, a double call and a changed order
        // alike.
        EXPECT_EQ(updates, expected) << after;
    };
    expectUpdates("creation");
    // Round 0 destroys o3, adds o40 and disables o5; round 1 destroys o7 and leaves o9 enabled.
    // The destroyed indices run 3, 7, up to 31 and the switched ones 5, 9, up to 33, so they never
    // meet. Even rounds add, which leaves 44 entries, o0 to o43, after the loop.
    for (size_t round = 0; round < 8; ++round) {
        engine::Destroy(recorder(3 + round * 4).gameObject());
        if (round % 2 == 0) add();
        recorder(5 + round * 4).SetEnabled(round % 3 != 0);
        expectUpdates("one destroyed in round " + std::to_string(round));
    }
    // The rounds destroyed only odd indices, so all 22 even ones are still alive here. Taking them
    // out leaves 14 of the 44 recorders.
    for (size_t i = 0; i < recorders.size(); i += 2) {
        if (recorders[i]) engine::Destroy(recorders[i]->gameObject());
    }
    expectUpdates("half destroyed at once");
    for (size_t i = 1; i < recorders.size(); i += 6) {
        // Of the indices 1, 7, 13 and so on up to 43, the rounds already destroyed 7, 19 and 31,
        // whose Refs are empty. The last one, o43, is disabled here and then destroyed below, so
        // it gets no further Update.
        if (recorders[i]) recorders[i]->SetEnabled(false);
    }
    engine::Destroy(recorder(recorders.size() - 1).gameObject());
    add();
    expectUpdates("changes after the holes were closed");
}

TEST_F(LifeCycle, EveryAwakeOfASceneLoadRunsBeforeAnyStart) {
    engine::SceneManager::Register(7, "Seven", [](engine::Scene&) {
        for (const char* name : {"x", "y", "z"}) GameObject::Create(name).AddComponent<Recorder>();
    });
    engine::SceneManager::LoadScene(7);
    Step();
    // Compares the latest Awake with the earliest Start. That proves the rule for every pair of
    // the three objects without fixing the order among them.
    size_t lastAwake = std::max({IndexOf("x.Awake"), IndexOf("y.Awake"), IndexOf("z.Awake")});
    size_t firstStart = std::min({IndexOf("x.Start"), IndexOf("y.Start"), IndexOf("z.Start")});
    EXPECT_LT(lastAwake, firstStart);
    EXPECT_EQ(engine::SceneManager::GetActiveScene().name(), "Seven");
}

TEST_F(LifeCycle, TemplateFieldsSetByTheBuilderAreSeenInAwake) {
    struct Configured : engine::Component {
        int value = 0;
        // Starts at -1 so that an Awake that never ran can be told from one that ran too early. If
        // Awake ran inside AddComponent, before the builder assigns 42, it would see 0.
        int seenInAwake = -1;
        void Awake() override { seenInAwake = value; }
    };
    engine::Template source("Thing", [](GameObject& root) { root.AddComponent<Configured>().value = 42; });
    GameObject& made = engine::Instantiate(source, engine::Vector3{3, 4, 0}, 90.0f);
    EXPECT_EQ(made.name, "Thing");
    EXPECT_EQ(made.GetComponent<Configured>()->seenInAwake, 42);
    EXPECT_FLOAT_EQ(made.transform().position().x, 3.0f);
    EXPECT_FLOAT_EQ(made.transform().rotation(), 90.0f);
}

TEST_F(LifeCycle, ATemplateRootTakesItsOwnPoseLocalToTheParent) {
    GameObject& parent = Make("parent");
    parent.transform().SetPosition({10, 0, 0});
    // Captured by reference and filled while the builder runs, so the test can tell a pose applied
    // before the builder from one applied after it.
    engine::Vector3 seenByBuilder;
    engine::Template source(
        "Thing", [&seenByBuilder](GameObject& root) { seenByBuilder = root.transform().localPosition(); },
        {{1, 2, 3}, {0, 0, 45}, {2, 2, 1}});
    GameObject& made = engine::Instantiate(source, &parent.transform());
    EXPECT_FLOAT_EQ(seenByBuilder.y, 2.0f) << "the builder sees the pose already taken";
    // The parent sits at x 10 with no rotation or scale of its own, so the local x of 1 ends up at
    // 11 in the world.
    EXPECT_FLOAT_EQ(made.transform().position().x, 11.0f);
    EXPECT_FLOAT_EQ(made.transform().localEulerAngles().z, 45.0f);
    EXPECT_FLOAT_EQ(made.transform().localScale().x, 2.0f);
    GameObject& plain = engine::Instantiate(engine::Template("Plain", [](GameObject&) {}));
    EXPECT_FLOAT_EQ(plain.transform().localScale().y, 1.0f) << "without a pose the root is untouched";
}

TEST_F(LifeCycle, DestroyTakesEffectAtTheEndOfTheFrameAndEmptiesRefs) {
    GameObject& a = Make("a");
    GameObject& child = Make("child", &a.transform());
    auto& r = a.AddComponent<Recorder>();
    child.AddComponent<Recorder>();
    // The checks after the second Step go through Refs, because the references a, child and r no
    // longer name live objects by then.
    engine::Ref<GameObject> ref(&a);
    engine::Ref<Recorder> childRecorder(child.GetComponent<Recorder>());
    Step();
    Journal().clear();
    engine::Destroy(&a);
    EXPECT_TRUE(ref) << "the object still answers until the end of the frame";
    EXPECT_EQ(r.gameObject().name, "a");
    Step();
    EXPECT_FALSE(ref);
    EXPECT_FALSE(childRecorder) << "children die with their parent";
    EXPECT_LT(IndexOf("a.OnDisable"), IndexOf("a.OnDestroy"));
    EXPECT_LT(IndexOf("child.OnDisable"), IndexOf("child.OnDestroy"));
    // The journal was cleared after the first frame, so this single Update belongs to the frame
    // that ends with the destruction.
    EXPECT_EQ(std::count(Journal().begin(), Journal().end(), "a.Update"), 1)
        << "it still updates in its last frame";
}

TEST_F(LifeCycle, DestroyWithDelayCountsGameTime) {
    GameObject& a = Make("a");
    engine::Ref<GameObject> ref(&a);
    engine::Destroy(&a, 0.5f);
    // At 0.4 s the delay of 0.5 s has not passed; the next 0.2 s bring the total to 0.6 s. A
    // margin of 0.1 s on either side keeps the result from hanging on where exactly a frame ends.
    StepSeconds(0.4f);
    EXPECT_TRUE(ref);
    StepSeconds(0.2f);
    EXPECT_FALSE(ref);
}

TEST_F(LifeCycle, DestroyingAComponentLeavesItsObject) {
    GameObject& a = Make("a");
    auto& r = a.AddComponent<Recorder>();
    engine::Ref<Recorder> ref(&r);
    engine::Destroy(&r);
    Step();
    EXPECT_FALSE(ref);
    EXPECT_EQ(a.GetComponent<Recorder>(), nullptr);
    EXPECT_EQ(GameObject::Find("a"), &a);
}

TEST_F(LifeCycle, ObjectCreatedInOnDestroyOfItsParentIsAlsoDestroyed) {
    struct Spawner : engine::Component {
        // The new child is attached to an object already on its way out, after the destruction of
        // that object has begun. It has to be swept up too, or it would be left with a dead
        // parent.
        void OnDestroy() override { GameObject::Create("late", &transform()); }
    };
    GameObject& a = Make("a");
    a.AddComponent<Spawner>();
    engine::Destroy(&a);
    Step();
    Step();
    EXPECT_EQ(GameObject::Find("late"), nullptr);
    EXPECT_EQ(runtime().objectCount(), 0u);
}

TEST_F(LifeCycle, DontDestroyOnLoadKeepsAnObjectAcrossASceneLoad) {
    engine::SceneManager::Register(5, "Five", [](engine::Scene&) { GameObject::Create("fresh"); });
    GameObject& kept = Make("kept");
    GameObject& keptChild = Make("keptChild", &kept.transform());
    GameObject& lost = Make("lost");
    engine::DontDestroyOnLoad(kept);
    // Taken before the load, since afterwards only a Ref can tell whether an object survived. The
    // child was not marked itself and is kept through its parent.
    engine::Ref<GameObject> keptRef(&kept), childRef(&keptChild), lostRef(&lost);
    engine::SceneManager::LoadScene(5);
    Step(2);
    EXPECT_TRUE(keptRef);
    EXPECT_TRUE(childRef);
    EXPECT_FALSE(lostRef);
    EXPECT_NE(GameObject::Find("fresh"), nullptr);
}

TEST_F(LifeCycle, ObjectsMadeWhileASceneUnloadsDoNotOutliveIt) {
    struct LeavesSomethingBehind : engine::Component {
        // Made without a parent, so nothing but the scene it lands in decides its fate. It must be
        // counted to the scene being unloaded, not to the one replacing it.
        void OnDestroy() override { GameObject::Create("leftover"); }
    };
    engine::SceneManager::Register(5, "Five", [](engine::Scene&) {});
    Make("a").AddComponent<LeavesSomethingBehind>();
    engine::SceneManager::LoadScene(5);
    Step();
    EXPECT_EQ(GameObject::Find("leftover"), nullptr)
        << "an object made by an OnDestroy lives on in the old scene";
    EXPECT_EQ(runtime().objectCount(), 0u);
}

TEST_F(LifeCycle, AsyncLoadReportsProgressOverSeveralFrames) {
    engine::SceneManager::Register(6, "Six", [](engine::Scene&) {});
    auto op = engine::SceneManager::LoadSceneAsync(6);
    ASSERT_TRUE(op);
    std::vector<float> progress;
    int completed = 0;
    // Added before the first Step, so completion cannot slip by unheard. The counter also shows a
    // second notification, which a flag would hide.
    op->completed.AddListener([&] { ++completed; });
    // The limit of 10 turns a load that never finishes into a failed test instead of an endless
    // loop. Progress is sampled after each Step, so the last sample comes from the frame that
    // completed the load and must read 1.
    for (int i = 0; i < 10 && !op->isDone(); ++i) {
        Step();
        progress.push_back(op->progress());
    }
    EXPECT_TRUE(op->isDone());
    EXPECT_GE(progress.size(), 3u);
    EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
    EXPECT_FLOAT_EQ(progress.back(), 1.0f);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(engine::SceneManager::GetActiveScene().buildIndex(), 6);
}

TEST_F(LifeCycle, AsyncLoadWaitsForActivationPermission) {
    engine::SceneManager::Register(6, "Six", [](engine::Scene&) {});
    auto op = engine::SceneManager::LoadSceneAsync(6);
    // Cleared before any frame runs. The load then gets as far as 0.9 and holds there, however
    // many frames pass, until the flag is set again; one more Step finishes it.
    op->allowSceneActivation = false;
    Step(10);
    EXPECT_FALSE(op->isDone());
    EXPECT_FLOAT_EQ(op->progress(), 0.9f);
    op->allowSceneActivation = true;
    Step();
    EXPECT_TRUE(op->isDone());
}

TEST_F(LifeCycle, UnknownSceneIsLoggedAndIgnored) {
    EXPECT_FALSE(engine::SceneManager::LoadScene(99));
    EXPECT_EQ(engine::SceneManager::LoadSceneAsync(99), nullptr);
    EXPECT_TRUE(log().Contains("99"));
}

TEST_F(LifeCycle, GetComponentFindsInChildrenAndParents) {
    struct Marker : engine::Component {};
    GameObject& root = Make("root");
    GameObject& mid = Make("mid", &root.transform());
    GameObject& leaf = Make("leaf", &mid.transform());
    auto& m = mid.AddComponent<Marker>();
    EXPECT_EQ(root.GetComponentInChildren<Marker>(), &m);
    EXPECT_EQ(leaf.GetComponentInParent<Marker>(), &m);
    // An inactive object hides its components from the default search. Passing true includes them.
    // The path lookup by Transform::Find still gets through the inactive object.
    mid.SetActive(false);
    EXPECT_EQ(root.GetComponentInChildren<Marker>(), nullptr);
    EXPECT_EQ(root.GetComponentInChildren<Marker>(true), &m);
    EXPECT_EQ(root.transform().Find("mid/leaf"), &leaf.transform());
}

// Uses a plain TEST with a Runtime in an inner block, so that the journal can be read after the
// Runtime has been destroyed. No frame is stepped, so there is no Start or update. The object
// already marked for destruction goes first; then the OnDestroy of a makes a leftover, which must
// get its full set of callbacks as well. The component on a is no Recorder, so a itself writes
// nothing.
TEST(LifeCycleTeardown, ObjectsLeftOrMadeWhileTheRunEndsAreDestroyed) {
    struct LeavesSomethingBehind : engine::Component {
        void OnDestroy() override { GameObject::Create("leftover").AddComponent<Recorder>(); }
    };
    Recorder::Journal().clear();
    {
        engine::Runtime runtime;
        GameObject::Create("a").AddComponent<LeavesSomethingBehind>();
        engine::Destroy(GameObject::Create("doomed").AddComponent<Recorder>().gameObject());
    }
    EXPECT_EQ(Recorder::Journal(),
              (std::vector<std::string>{"doomed.Awake", "doomed.OnEnable", "doomed.OnDisable",
                                        "doomed.OnDestroy", "leftover.Awake", "leftover.OnEnable",
                                        "leftover.OnDisable", "leftover.OnDestroy"}));
}

}  // namespace

TEST(ComponentTransforms, EveryComponentNamesItsObjectsTransformHoweverItWasMade) {
    struct Marker : engine::Component {};
    // A component that makes another object, and gives it a component, while it wakes.
    struct Spawner : engine::Component {
        GameObject* made = nullptr;
        void Awake() override {
            made = &GameObject::Create("spawned", &transform());
            made->AddComponent<Marker>();
        }
    };
    engine::Runtime runtime;
    std::vector<GameObject*> objects;
    objects.push_back(&GameObject::Create("root"));
    objects.push_back(&GameObject::Create("child", &objects[0]->transform()));
    objects.push_back(
        &engine::Instantiate(engine::Template("built", [](GameObject& root) { root.AddComponent<Marker>(); }),
                             &objects[1]->transform()));
    // AddComponent wakes the Spawner before it returns, so made is already set when it is read
    // here.
    objects.push_back(objects[0]->AddComponent<Spawner>().made);
    // Detaches child, and with it the built object below it, to show that a change of parent
    // leaves each component tied to its own object's transform.
    objects[1]->transform().SetParent(nullptr);
    objects[1]->AddComponent<Marker>();
    for (GameObject* object : objects) {
        const engine::Transform& own = object->transform();
        // A Transform is a component as well, so asking it for its transform must give itself.
        EXPECT_EQ(&own.transform(), &own) << object->name;
        EXPECT_EQ(object->GetComponent<engine::Transform>(), &own) << object->name;
        for (const Marker* marker : object->GetComponents<Marker>())
            EXPECT_EQ(&marker->transform(), &own) << object->name;
    }
    EXPECT_EQ(&objects[0]->GetComponent<Spawner>()->transform(), &objects[0]->transform());
}
