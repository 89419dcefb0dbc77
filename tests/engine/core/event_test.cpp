/*
 * Checks what an engine::Event does when listeners change it in the middle of an invoke, and when
 * the objects behind them die. An invoke works on the listeners present at its start: additions
 * wait for the next one, while removals take effect at once, even across nested invokes. Listeners
 * are removed by id or by object and method, and a muted one stays listed. The tests record calls
 * in counters and lists and compare them; the last one checks that references read empty once
 * their target is freed.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/runtime.h"
#include "tests/support/headless.h"

namespace {

// The two methods share a signature but add to separate fields, so a test can tell which of them
// was called.
struct Listener : engine::Component {
    int received = 0;
    int doubled = 0;
    void OnValue(int v) { received += v; }
    void OnDouble(int v) { doubled += 2 * v; }
};

class Signals : public testsupport::HeadlessTest {};

TEST_F(Signals, ListenersAreCalledInOrderWithTheirArguments) {
    engine::Event<int, std::string> event;
    std::vector<std::string> calls;
    event.AddListener([&](int n, std::string s) { calls.push_back("a" + std::to_string(n) + s); });
    event.AddListener([&](int n, std::string s) { calls.push_back("b" + std::to_string(n) + s); });
    event.Invoke(1, "x");
    EXPECT_EQ(calls, (std::vector<std::string>{"a1x", "b1x"}));
}

TEST_F(Signals, AListenerMayRemoveItselfOrAnotherDuringInvoke) {
    engine::Event<> event;
    int first = 0, second = 0;
    // Declared ahead of the first listener, which captures it by reference. It is filled in before
    // the invoke, when the listener reads it.
    engine::ListenerId secondId = 0;
    engine::ListenerId firstId = event.AddListener([&] {
        ++first;
        event.RemoveListener(firstId);
        event.RemoveListener(secondId);
    });
    secondId = event.AddListener([&] { ++second; });
    // The first listener takes both off the list, so the second is passed over although it was
    // there when the invoke began. The next invoke finds nobody and leaves the counts at 1 and 0.
    event.Invoke();
    event.Invoke();
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 0) << "a listener removed during the invoke is not called";
    EXPECT_EQ(event.GetListenerCount(), 0u);
}

TEST_F(Signals, RemovingAnAbsentListenerDoesNothing) {
    engine::Event<int> event;
    Listener& l = Make().AddComponent<Listener>();
    // Three kinds of absence are tried: an id the event never gave out, a member never added, and
    // further down one removed already. None may fail or disturb the event.
    event.RemoveListener(12345);
    event.RemoveListener(&l, &Listener::OnValue);
    event.AddListener(&l, &Listener::OnValue);
    event.RemoveListener(&l, &Listener::OnValue);
    event.RemoveListener(&l, &Listener::OnValue);
    event.Invoke(5);
    EXPECT_EQ(l.received, 0);
}

TEST_F(Signals, AMemberListenerWhoseObjectDiedIsSkipped) {
    engine::Event<int> event;
    Listener& l = Make().AddComponent<Listener>();
    event.AddListener(&l, &Listener::OnValue);
    event.Invoke(2);
    EXPECT_EQ(l.received, 2);
    // Nobody removes the listener from the event. By the end of the next invoke the dead entry
    // must have left the list without being called.
    engine::Destroy(&l.gameObject());
    Step();
    event.Invoke(3);  // would touch freed memory under ASan
    EXPECT_EQ(event.GetListenerCount(), 0u);
}

TEST_F(Signals, AListenerMayFreeTheSignalItIsCalledFrom) {
    auto owner = std::make_unique<engine::Event<int>>();
    // The dead listener leaves the invoke with an entry to clear away, while the live one frees
    // the event itself. The clearing must then not reach into the freed event.
    Listener& dead = Make().AddComponent<Listener>();
    owner->AddListener(&dead, &Listener::OnValue);
    engine::Destroy(&dead.gameObject());
    Step();
    int calls = 0;
    owner->AddListener([&](int) {
        ++calls;
        owner.reset();
    });
    owner->Invoke(1);  // would touch the freed signal under ASan
    EXPECT_EQ(calls, 1);
}

TEST_F(Signals, AListenerAddedDuringInvokeWaitsForTheNextOne) {
    engine::Event<> event;
    int late = 0;
    // Each invoke adds one more inner listener. The second invoke calls the one from the first and
    // adds another that waits again, so the count is 1 and not 2.
    event.AddListener([&] { event.AddListener([&] { ++late; }); });
    event.Invoke();
    EXPECT_EQ(late, 0);
    event.Invoke();
    EXPECT_EQ(late, 1);
}

// Past the few a snapshot keeps on the stack: each listener removes the next, which is
// then neither called nor freed while the invoke still holds it (ASan would see that).
TEST_F(Signals, ManyListenersRemovingEachOtherMidInvokeSkipTheRemoved) {
    engine::Event<int> event;
    constexpr int kCount = 21;
    std::vector<engine::ListenerId> ids(kCount);
    std::vector<int> called;
    for (int i = 0; i < kCount; ++i) {
        ids[i] = event.AddListener([&, i](int) {
            called.push_back(i);
            // The last listener has no next one, so the bound keeps the index inside the list. The
            // ids are all filled in before the invoke reads them.
            if (i + 1 < kCount) event.RemoveListener(ids[i + 1]);
        });
    }
    event.Invoke(0);
    std::vector<int> expected;
    // Listener 0 removes 1, so 1 never gets to remove 2; 2 is called and removes 3, and so on. The
    // even indices from 0 to 20 are called and stay listed, 11 of the 21.
    for (int i = 0; i < kCount; i += 2) expected.push_back(i);
    EXPECT_EQ(called, expected);
    EXPECT_EQ(event.GetListenerCount(), expected.size());
}

TEST_F(Signals, ANestedInvokeOfTheSameSignalKeepsItsRemovalsForTheOuterOne) {
    engine::Event<int> event;
    std::vector<std::string> calls;
    engine::ListenerId last = 0;
    event.AddListener([&](int depth) {
        calls.push_back("first" + std::to_string(depth));
        // Only depth 0 starts another invoke, which keeps the nesting at one level.
        if (depth == 0) event.Invoke(1);
    });
    event.AddListener([&](int depth) {
        calls.push_back("second" + std::to_string(depth));
        event.RemoveListener(last);
    });
    last = event.AddListener([&](int depth) { calls.push_back("last" + std::to_string(depth)); });
    // first0 starts the nested invoke, in which first1 and second1 run. second1 removes the last
    // listener, so neither invoke reaches it. The outer one then goes on with second0, whose
    // second removal of the same id does nothing.
    event.Invoke(0);
    EXPECT_EQ(calls, (std::vector<std::string>{"first0", "first1", "second1", "second0"}));
}

TEST_F(Signals, MemberListenersCallAndRemoveByTheirOwnObjectAndMethod) {
    engine::Event<int> event;
    Listener& a = Make("a").AddComponent<Listener>();
    Listener& b = Make("b").AddComponent<Listener>();
    event.AddListener(&a, &Listener::OnValue);
    event.AddListener(&a, &Listener::OnDouble);
    event.AddListener(&b, &Listener::OnValue);
    event.Invoke(3);
    EXPECT_EQ(a.received, 3);
    EXPECT_EQ(a.doubled, 6);
    EXPECT_EQ(b.received, 3);
    // The removal matches object and method together. The next invoke with 1 therefore adds 2 to
    // the doubled 6, which makes 8, while received stays at 3.
    event.RemoveListener(&a, &Listener::OnValue);
    event.Invoke(1);
    EXPECT_EQ(a.received, 3) << "removed by its own object and method";
    EXPECT_EQ(a.doubled, 8) << "the same object's other method still listens";
    EXPECT_EQ(b.received, 4) << "another object's listener on the same method still listens";
}

// A muted listener keeps its place: it is passed over until unmuted, then called where it
// stood; unmuted during an invoke it waits for the next one, as an added listener does.
TEST_F(Signals, AMutedListenerKeepsItsPlaceAndIsCalledAgainOnceUnmuted) {
    engine::Event<int> event;
    std::vector<std::string> calls;
    Listener& member = Make().AddComponent<Listener>();
    event.AddListener([&](int) { calls.push_back("a"); });
    const engine::ListenerId muted = event.AddListener([&](int) { calls.push_back("b"); });
    const engine::ListenerId memberId = event.AddListener(&member, &Listener::OnValue);
    event.AddListener([&](int) { calls.push_back("c"); });
    // Muting goes by id for callables and member listeners alike, although a member can also be
    // removed by its object and method.
    event.SetMuted(muted, true);
    event.SetMuted(memberId, true);
    event.Invoke(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "c"}));
    EXPECT_EQ(member.received, 0);
    EXPECT_EQ(event.GetListenerCount(), 4u) << "muted listeners are still listed";

    calls.clear();
    event.SetMuted(muted, false);
    event.Invoke(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "b", "c"})) << "back in its own place";

    calls.clear();
    event.SetMuted(muted, true);
    // Added at the end, behind the muted listener's place, so the third invoke has passed that
    // place before the unmuting happens.
    const engine::ListenerId unmuter = event.AddListener([&](int) { event.SetMuted(muted, false); });
    event.Invoke(3);
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "c"})) << "unmuted during the invoke";
    // Left in, the unmuter would run on each later invoke and make the final count 3 instead of 2.
    event.RemoveListener(unmuter);
    event.Invoke(4);
    // The list was not cleared in between: it holds a and c from the third invoke, then a, b and c
    // from the fourth.
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "c", "a", "b", "c"}));

    event.SetMuted(memberId, false);
    event.Invoke(5);
    // The values 1 to 4 were sent while the member was muted and are not made up for, so 5 comes
    // from this invoke alone.
    EXPECT_EQ(member.received, 5);
    event.RemoveListener(&member, &Listener::OnValue);
    event.SetMuted(muted, true);
    event.RemoveListener(muted);
    EXPECT_EQ(event.GetListenerCount(), 2u) << "a muted listener is removed like any other";
}

// A signal freed, or emptied, while some of its listeners are muted lets go of them all.
TEST_F(Signals, MutedListenersAreFreedWithTheirSignal) {
    auto event = std::make_unique<engine::Event<>>();
    // The use count shows who still holds the callable: 2 means the test and the lambda's copy
    // inside the event, 1 means the test alone.
    auto counted = std::make_shared<int>(0);
    const engine::ListenerId id = event->AddListener([counted] { ++*counted; });
    event->SetMuted(id, true);
    event->Invoke();
    EXPECT_EQ(*counted, 0);
    EXPECT_EQ(counted.use_count(), 2);
    event.reset();
    EXPECT_EQ(counted.use_count(), 1) << "the muted listener's callable was freed";

    engine::Event<> other;
    const engine::ListenerId again = other.AddListener([counted] { ++*counted; });
    other.SetMuted(again, true);
    // The second event lives on, so the count can fall back to 1 only if emptying it frees the
    // muted callable at once.
    other.RemoveAllListeners();
    EXPECT_EQ(counted.use_count(), 1);
}

TEST_F(Signals, RefsReadEmptyOnceTheTargetIsFreed) {
    engine::GameObject& a = Make("a");
    engine::Ref<engine::GameObject> ref(a), other(a);
    // Refers to a part of the object rather than to the object itself. It has to read empty as
    // well, although only the object is destroyed.
    engine::Ref<engine::Transform> transform(&a.transform());
    EXPECT_EQ(ref, other);
    engine::Destroy(a);
    Step();
    EXPECT_EQ(ref.Get(), nullptr);
    EXPECT_FALSE(transform);
    EXPECT_EQ(ref, other) << "identity survives the target";
}

}  // namespace
