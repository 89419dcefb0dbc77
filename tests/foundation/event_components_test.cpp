/*
 * Checks the small components that turn engine happenings into signals: life cycle steps,
 * destruction and disabling, explicit invocations, the platform and the level reached. Most tests
 * attach listeners that write a word into a shared journal, trigger the component, and compare the
 * whole journal, so order, repeats and unwanted extra calls all count. Where signals are raised as
 * a component is enabled, a BuildScope keeps that back until the listeners are attached.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/runtime.h"
#include "engine/core/template.h"
#include "foundation/group_item.h"
#include "foundation/on_current_platform.h"
#include "foundation/on_destroy_event.h"
#include "foundation/on_is_level_riched.h"
#include "foundation/signal_invokers.h"
#include "foundation/standart_events.h"
#include "progression/level_manager.h"
#include "tests/support/headless.h"

namespace {

using Journal = std::vector<std::string>;

class EventComponents : public testsupport::HeadlessTest {
protected:
    Journal journal;
    auto Note(const char* what) {
        // The listener keeps the fixture and the bare pointer, not a copy of the text, so what
        // must outlive the listener. The string literals passed here do.
        return [this, what] { journal.push_back(what); };
    }
};

TEST_F(EventComponents, StandartEventsRaiseEveryLifeCycleStep) {
    Events::StandartEvents* events = nullptr;
    {
        engine::BuildScope scope;  // holds Awake back until the listeners are on
        events = &Make("events").AddComponent<Events::StandartEvents>();
        events->OnAwake.AddListener(Note("awake"));
        events->OnEnabled.AddListener(Note("enabled"));
        events->OnStart.AddListener(Note("start"));
        events->OnUpdate.AddListener(Note("update"));
        events->OnDisabled.AddListener(Note("disabled"));
    }
    // Two frames give two "update" entries but one "start". Turning the component off afterwards
    // adds "disabled".
    Step(2);
    events->SetEnabled(false);
    EXPECT_EQ(journal, (Journal{"awake", "enabled", "start", "update", "update", "disabled"}));
}

TEST_F(EventComponents, BaseStandartEventsRaiseAllButTheFrameSignal) {
    Events::BaseStandartEvents* events = nullptr;
    {
        engine::BuildScope scope;
        events = &Make("events").AddComponent<Events::BaseStandartEvents>();
        events->OnAwake.AddListener(Note("awake"));
        events->OnEnabled.AddListener(Note("enabled"));
        events->OnStart.AddListener(Note("start"));
        events->OnDisabled.AddListener(Note("disabled"));
    }
    Step(2);
    // Here the whole object is deactivated instead of the component, which must raise the same
    // disabled signal.
    events->gameObject().SetActive(false);
    EXPECT_EQ(journal, (Journal{"awake", "enabled", "start", "disabled"}));
}

using Extensions::Events::OnDestroyEvent;

TEST_F(EventComponents, AttachingAddsOneOnDestroyEventAndReusesIt) {
    engine::GameObject& body = Make("body");
    OnDestroyEvent::AttachDestroyAction(body, [](engine::Object*) {});
    OnDestroyEvent::AttachDisableAction(body, [](engine::Object*) {});
    // The first call has to add the component; the disable action and the second destroy action
    // must find it and share it, hence a count of one after three calls.
    OnDestroyEvent::AttachDestroyAction(body, [](engine::Object*) {});
    EXPECT_EQ(body.GetComponents<OnDestroyEvent>().size(), 1u);
}

TEST_F(EventComponents, UnattachingFromAnObjectWithoutOnDestroyEventAddsNothing) {
    engine::GameObject& body = Make("body");
    // The id belongs to no listener. Detaching must cope with that and must not create the
    // component just to search it.
    OnDestroyEvent::UnAttachDestroyAction(body, engine::ListenerId{1});
    OnDestroyEvent::UnAttachDisableAction(body, engine::ListenerId{1});
    EXPECT_EQ(body.GetComponent<OnDestroyEvent>(), nullptr);
}

TEST_F(EventComponents, DestroyAndDisableActionsGetTheComponent) {
    engine::GameObject& body = Make("body");
    std::vector<engine::Object*> destroyed, disabled;
    OnDestroyEvent::AttachDestroyAction(body, [&destroyed](engine::Object* o) { destroyed.push_back(o); });
    OnDestroyEvent::AttachDisableAction(body, [&disabled](engine::Object* o) { disabled.push_back(o); });
    auto* events = body.GetComponent<OnDestroyEvent>();
    // Deactivating counts as a disable but not as a destruction, so the destroyed list must still
    // be empty.
    body.SetActive(false);
    ASSERT_EQ(disabled.size(), 1u);
    EXPECT_EQ(disabled[0], events);
    EXPECT_TRUE(destroyed.empty());
    // Reactivating first means the destruction has an enabled component to disable. That makes the
    // second entry in the disabled list; the first came from SetActive(false).
    body.SetActive(true);
    engine::Destroy(body);
    Step();
    ASSERT_EQ(destroyed.size(), 1u);
    EXPECT_EQ(destroyed[0], events);
    EXPECT_EQ(disabled.size(), 2u) << "destruction disables first";
}

TEST_F(EventComponents, UnattachedActionIsNotCalled) {
    engine::GameObject& body = Make("body");
    int calls = 0;
    // A lambda cannot be compared with another, so the id returned here is the handle for removing
    // it. Member actions are instead removed by naming the same object and method again, as in the
    // test below.
    auto id = OnDestroyEvent::AttachDestroyAction(body, [&calls](engine::Object*) { ++calls; });
    OnDestroyEvent::UnAttachDestroyAction(body, id);
    engine::Destroy(body);
    Step();
    EXPECT_EQ(calls, 0);
}

// A listener component that records which objects went away.
class Watcher : public engine::Component {
public:
    // Counts calls, so a listener called twice would show up as well as one not called.
    int gone = 0;
    void OnGone(engine::Object*) { ++gone; }
};

TEST_F(EventComponents, MemberActionsCanBeRemovedAndSkipDeadListeners) {
    engine::GameObject& body = Make("body");
    auto& kept = Make("kept").AddComponent<Watcher>();
    auto& removed = Make("removed").AddComponent<Watcher>();
    auto& dead = Make("dead").AddComponent<Watcher>();
    OnDestroyEvent::AttachDestroyAction(body, &kept, &Watcher::OnGone);
    OnDestroyEvent::AttachDestroyAction(body, &removed, &Watcher::OnGone);
    OnDestroyEvent::AttachDestroyAction(body, &dead, &Watcher::OnGone);
    OnDestroyEvent::UnAttachDestroyAction(body, &removed, &Watcher::OnGone);
    engine::Destroy(dead.gameObject());
    // The dead listener has to be gone before the body is destroyed, so its removal gets a frame
    // of its own. The body's signal then still holds an action whose target no longer exists and
    // must pass over it while reaching the kept one.
    Step();
    engine::Destroy(body);
    Step();
    EXPECT_EQ(kept.gone, 1);
    EXPECT_EQ(removed.gone, 0);
}

TEST_F(EventComponents, InvokersRaiseOnRequest) {
    engine::GameObject& o = Make("invokers");
    auto& plain = o.AddComponent<Events::Invokers::BaseSignalInvoker>();
    auto& floats = o.AddComponent<Events::Invokers::FloatSignalInvoker>();
    plain.OnAction.AddListener(Note("action"));
    std::vector<float> values;
    floats.OnEvent.AddListener([&values](float v) { values.push_back(v); });
    // Both invokers sit on one object, yet each raises its own signal: DoAction adds nothing to
    // values, and InvokeEvent adds nothing to the journal.
    plain.DoAction();
    floats.InvokeEvent(2.5f);
    EXPECT_EQ(journal, (Journal{"action"}));
    EXPECT_EQ(values, (std::vector<float>{2.5f}));
}

TEST_F(EventComponents, StringInvokerComparesWithTheDefaultCaseSensitively) {
    auto& invoker = Make("strings").AddComponent<Events::Invokers::StringSignalInvoker>();
    invoker.SetDefaultString("Ready");
    Journal texts;
    invoker.OnEvent.AddListener([&texts](const std::string& t) { texts.push_back(t); });
    // Against the default "Ready", "ready" is not equal and raises nothing here, while the equal
    // "Ready" does. CheckNotEqual is the mirror image: silent for "Ready", raised for "ready". The
    // signal carries the text that was checked. InvokeEvent passes its text on without comparing,
    // and InvokeEventDefault sends the default, giving four entries in all.
    invoker.CheckEqual("ready");
    invoker.CheckEqual("Ready");
    invoker.CheckNotEqual("Ready");
    invoker.CheckNotEqual("ready");
    invoker.InvokeEvent("any");
    invoker.InvokeEventDefault();
    EXPECT_EQ(texts, (Journal{"Ready", "ready", "any", "Ready"}));
}

TEST_F(EventComponents, PlatformOfADesktopBuildIsNeitherPhoneNorEditor) {
    auto& platform = Make("platform").AddComponent<Events::OnCurrentPlatform>();
    platform.OnAndroid.AddListener(Note("android"));
    platform.OnIOS.AddListener(Note("ios"));
    platform.OnEditor.AddListener(Note("editor"));
    platform.OnNotEditor.AddListener(Note("not editor"));
    // Raises neither phone signal on a desktop, so the one entry in the journal comes from
    // InvokeEditor. The expectation depends on the platform the tests are built for.
    platform.InvokePlatform();
    platform.InvokeEditor();
    EXPECT_EQ(journal, (Journal{"not editor"}));
}

TEST_F(EventComponents, GroupItemIsUnselectedUnlessDataSaysSo) {
    auto& item = Make("item").AddComponent<GroupItem>();
    EXPECT_FALSE(item.Selected());
    // Nothing is checked about the group beyond that it can be added to an object without any
    // setup.
    Make("group").AddComponent<ItemGroup::Group>();
}

using Zorv::Player::Progress::LevelManager;

class LevelReached : public EventComponents {
protected:
    std::unique_ptr<LevelManager> levels = std::make_unique<LevelManager>();
    // The manager is created directly and not added to an object, so its OnEnable is called by
    // hand. The checks below are never handed the manager; they have to find it themselves.
    void SetUp() override { levels->OnEnable(); }
};

TEST_F(LevelReached, LevelIndexBelowTheTargetIsNotReached) {
    auto& check = Make("check").AddComponent<Events::OnIsLevelRiched>();
    check.OnReached.AddListener(Note("reached"));
    check.OnNotReached.AddListener(Note("not reached"));
    // The values bracket the boundary: index 9 is not reached, index 10 is. The target itself
    // therefore counts as reached.
    for (int level : {0, 9, 10, 11, 31}) {
        // Without this, entries from the previous index would add up and the comparison with a
        // single entry would fail.
        journal.clear();
        levels->SetLevelID(level);
        check.Check();
        EXPECT_EQ(journal, (Journal{level < 10 ? "not reached" : "reached"})) << "level index " << level;
    }
}

TEST_F(LevelReached, ChecksWhenEnabledUnlessTurnedOff) {
    levels->SetLevelID(12);
    engine::GameObject& o = Make("checks");
    {
        // Both the listeners and checkOnEnable must be in place before the components are enabled,
        // or the first check would go unheard and the quiet one would run its own.
        engine::BuildScope scope;
        auto& onEnable = o.AddComponent<Events::OnIsLevelRiched>();
        onEnable.OnReached.AddListener(Note("checked on enable"));
        auto& quiet = o.AddComponent<Events::OnIsLevelRiched>();
        quiet.checkOnEnable = false;
        quiet.OnReached.AddListener(Note("quiet"));
    }
    o.SetActive(false);
    // The second enabling. Together with the one when the build scope closed, it gives exactly two
    // entries; the component with checkOnEnable off adds none, although index 12 is past the
    // target.
    o.SetActive(true);
    EXPECT_EQ(journal, (Journal{"checked on enable", "checked on enable"}));
}

TEST_F(LevelReached, NothingIsRaisedWithoutALevelManager) {
    // With the manager gone there is no level to compare, so neither signal may be raised: an
    // unknown level is not reported as "not reached".
    levels.reset();
    auto& check = Make("check").AddComponent<Events::OnIsLevelRiched>();
    check.OnReached.AddListener(Note("reached"));
    check.OnNotReached.AddListener(Note("not reached"));
    check.Check();
    EXPECT_TRUE(journal.empty());
}

}  // namespace
