#include <gtest/gtest.h>

#include "engine/core/event.h"
#include "engine/core/runtime.h"
#include "tests/support/headless.h"

namespace {

struct Listener : engine::Component {
    int received = 0;
    void OnValue(int v) { received += v; }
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
    engine::ListenerId secondId = 0;
    engine::ListenerId firstId = event.AddListener([&] {
        ++first;
        event.RemoveListener(firstId);
        event.RemoveListener(secondId);
    });
    secondId = event.AddListener([&] { ++second; });
    event.Invoke();
    event.Invoke();
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 0) << "a listener removed during the invoke is not called";
    EXPECT_EQ(event.GetListenerCount(), 0u);
}

TEST_F(Signals, RemovingAnAbsentListenerDoesNothing) {
    engine::Event<int> event;
    Listener& l = Make().AddComponent<Listener>();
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
    engine::Destroy(&l.gameObject());
    Step();
    event.Invoke(3);  // would touch freed memory under ASan
    EXPECT_EQ(event.GetListenerCount(), 0u);
}

TEST_F(Signals, AListenerMayFreeTheSignalItIsCalledFrom) {
    auto owner = std::make_unique<engine::Event<int>>();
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
    event.AddListener([&] { event.AddListener([&] { ++late; }); });
    event.Invoke();
    EXPECT_EQ(late, 0);
    event.Invoke();
    EXPECT_EQ(late, 1);
}

TEST_F(Signals, RefsReadEmptyOnceTheTargetIsFreed) {
    engine::GameObject& a = Make("a");
    engine::Ref<engine::GameObject> ref(a), other(a);
    engine::Ref<engine::Transform> transform(&a.transform());
    EXPECT_EQ(ref, other);
    engine::Destroy(a);
    Step();
    EXPECT_EQ(ref.Get(), nullptr);
    EXPECT_FALSE(transform);
    EXPECT_EQ(ref, other) << "identity survives the target";
}

}  // namespace
