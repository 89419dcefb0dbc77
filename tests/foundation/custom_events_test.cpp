/*
 * Checks named events shared over numbered channels, where a server holds a channel and clients
 * link their events to its events of the same name. A raise on a client goes to the server's
 * event, which then calls its listeners, among them the linked client events. Links are made once,
 * on a client's first frame, while the server itself is looked up again when the old one is gone.
 * The tests therefore depend on what exists before each Step. The channel table is static and
 * shared by all tests, so the fixture empties it around each one.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/core/template.h"
#include "foundation/custom_events.h"
#include "tests/support/headless.h"

namespace {

using Events::Custom::CustomEvent;
using Events::Custom::CustomEventClient;
using Events::Custom::CustomEvents;
using Events::Custom::CustomEventServer;

// Channels reset for each test; every raise is written down as "<object>.<event>".
class EventBus : public testsupport::HeadlessTest {
protected:
    EventBus() { CustomEventServer::servers.fill(nullptr); }
    ~EventBus() override { CustomEventServer::servers.fill(nullptr); }

    // Makes either kind of component, since both have serverID and AddEvent. The recording
    // listener is added before the scope ends and thus before any client links, which is why the
    // server's own entry comes first in the expected lists.
    template <class T>
    T& MakeOn(const std::string& object, int channel, const std::vector<std::string>& names) {
        engine::BuildScope scope;  // the channel and the events are set before it wakes
        auto& events = Make(object).AddComponent<T>();
        events.serverID = channel;
        for (const std::string& name : names) {
            CustomEvent& event = events.AddEvent(name);
            // The label is built here and owned by the listener, because name and object are gone
            // by the time an event is raised.
            event.OnInvoke.AddListener([this, who = object + "." + name] { raised.push_back(who); });
        }
        return events;
    }
    CustomEventServer& Server(const std::string& object, int channel, const std::vector<std::string>& names) {
        return MakeOn<CustomEventServer>(object, channel, names);
    }
    CustomEventClient& Client(const std::string& object, int channel, const std::vector<std::string>& names) {
        return MakeOn<CustomEventClient>(object, channel, names);
    }
    // Hands over the record and empties it, so each expectation covers only the raises since the
    // previous call.
    std::vector<std::string> Raised() { return std::exchange(raised, {}); }

    std::vector<std::string> raised;
};

using Raises = std::vector<std::string>;

TEST_F(EventBus, ClientEventsLinkToTheServerEventOfExactlyTheirName) {
    CustomEventServer& server = Server("Server", 2, {"Go", "go"});
    // Names match by exact case: "go" links to the server's second event, and "GO" to none.
    // Raising "GO" then finds nothing on the server, and even the client's own listener stays
    // silent.
    CustomEventClient& client = Client("Client", 2, {"go", "GO"});
    Step();
    EXPECT_EQ(client.events[0]->reference.Get(), server.events[1].get());
    EXPECT_FALSE(client.events[1]->reference) << "no namesake: unlinked";

    server.InvokeEvent("Go");
    EXPECT_EQ(Raised(), (Raises{"Server.Go"}));
    client.InvokeEvent("go");
    EXPECT_EQ(Raised(), (Raises{"Server.go", "Client.go"}));
    client.InvokeEvent("GO");
    EXPECT_EQ(Raised(), Raises{});
}

TEST_F(EventBus, OfTwoServerEventsOfOneNameOnlyTheFirstCounts) {
    CustomEventServer& server = MakeOn<CustomEventServer>("Server", 0, {"Hit", "Hit"});
    Client("Client", 0, {"Hit"});
    Step();
    server.InvokeEvent("Hit");
    EXPECT_EQ(Raised(), (Raises{"Server.Hit", "Client.Hit"}));
    // Invoked directly, since a raise by name reaches only the first "Hit".
    server.events[1]->OnInvoke.Invoke();
    EXPECT_EQ(Raised(), (Raises{"Server.Hit"})) << "the second server event has no client";
}

TEST_F(EventBus, EveryClientOfTheChannelHearsARaiseFromAnyOfThem) {
    Server("Server", 4, {"Open"});
    CustomEventClient& first = Client("First", 4, {"Open"});
    Client("Second", 4, {"Open"});
    Client("Elsewhere", 5, {"Open"});
    Step();
    // The raising client gets no special turn: the server's event comes first, then the clients in
    // the order they linked.
    first.InvokeEvent("Open");
    EXPECT_EQ(Raised(), (Raises{"Server.Open", "First.Open", "Second.Open"}));
}

TEST_F(EventBus, DestroyingAClientRemovesOnlyItsOwnLinks) {
    CustomEventServer& server = Server("Server", 1, {"Open", "Close"});
    CustomEventClient& first = Client("First", 1, {"Open", "Close"});
    Client("Second", 1, {"Open"});
    Step();
    // Three listeners: the recording one of the fixture, First and Second. Destroying First leaves
    // two here, and on "Close", which Second does not have, just the recording one.
    ASSERT_EQ(server.events[0]->OnInvoke.GetListenerCount(), 3u);
    engine::Destroy(first.gameObject());
    Step();
    EXPECT_EQ(server.events[0]->OnInvoke.GetListenerCount(), 2u);
    EXPECT_EQ(server.events[1]->OnInvoke.GetListenerCount(), 1u);
    server.InvokeEvent("Open");
    server.InvokeEvent("Close");
    EXPECT_EQ(Raised(), (Raises{"Server.Open", "Second.Open", "Server.Close"}));
}

TEST_F(EventBus, AClientStartedBeforeItsServerStaysUnlinked) {
    CustomEventClient& client = Client("Client", 3, {"Open"});
    Step();
    // The client's first frame has passed, so no links are made any more, though the server can
    // still be looked up for a raise.
    CustomEventServer& server = Server("Server", 3, {"Open"});
    Step();
    EXPECT_EQ(client.Server(), &server);
    client.InvokeEvent("Open");
    EXPECT_EQ(Raised(), (Raises{"Server.Open"})) << "the server hears it, the client's own event does not";
}

TEST_F(EventBus, TheNewestServerHoldsTheChannel) {
    Server("Old", 6, {"Open"});
    // Waking on a channel already held takes it over. The client links on the Step below and so
    // finds only the newer server.
    CustomEventServer& newest = Server("New", 6, {"Open"});
    CustomEventClient& client = Client("Client", 6, {"Open"});
    Step();
    EXPECT_EQ(CustomEventServer::servers[6].Get(), &newest);
    client.InvokeEvent("Open");
    EXPECT_EQ(Raised(), (Raises{"New.Open", "Client.Open"}));
}

TEST_F(EventBus, AClientKeepsItsServerWhileItLivesThenTakesTheChannels) {
    CustomEventServer& first = Server("First", 8, {"Open"});
    CustomEventClient& client = Client("Client", 8, {"Open"});
    Step();
    CustomEventServer& second = Server("Second", 8, {"Open"});
    // Second holds the channel by now, but the client goes on using the server it found first.
    client.InvokeEvent("Open");
    EXPECT_EQ(Raised(), (Raises{"First.Open", "Client.Open"}));
    engine::Destroy(first.gameObject());
    Step();
    EXPECT_EQ(client.Server(), &second);
    client.InvokeEvent("Open");
    EXPECT_EQ(Raised(), (Raises{"Second.Open"})) << "links are made once, on the first frame";
}

TEST_F(EventBus, ADestroyedServerRaisesNothing) {
    CustomEventServer& server = Server("Server", 7, {"Open"});
    CustomEventClient& client = Client("Client", 7, {"Open"});
    Step();
    engine::Destroy(server.gameObject());
    Step();
    EXPECT_EQ(client.Server(), nullptr);
    EXPECT_FALSE(client.events[0]->reference) << "the linked event went with its server";
    client.InvokeEvent("Open");
    EXPECT_EQ(Raised(), Raises{});
    engine::Destroy(client.gameObject());
    Step();  // no link left to remove
}

TEST_F(EventBus, AChannelOutsideZeroToNineIsLoggedAndServesNobody) {
    // The nearest channels outside either end of the valid range.
    for (int channel : {10, -1}) {
        SCOPED_TRACE(channel);
        // Each round counts only its own messages.
        log().Clear();
        CustomEventServer& server = Server("Server", channel, {"Open"});
        CustomEventClient& client = Client("Client", channel, {"Open"});
        Step();
        for (const auto& held : CustomEventServer::servers) EXPECT_FALSE(held);
        EXPECT_EQ(client.Server(), nullptr);
        // With no server to go through, the raise ends here and the client's own event is not
        // raised either.
        client.InvokeEvent("Open");
        EXPECT_EQ(Raised(), Raises{});
        server.InvokeEvent("Open");
        EXPECT_EQ(Raised(), (Raises{"Server.Open"})) << "its own events still work";
        // The count is exact for one server and one client, so a message repeated by a later
        // lookup or raise would fail here.
        EXPECT_EQ(log().Count("event channel " + std::to_string(channel) + " is not one of 0 to 9"), 2u)
            << log().Joined();
        Step();
    }
}

}  // namespace
