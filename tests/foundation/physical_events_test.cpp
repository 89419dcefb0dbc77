/*
 * Checks that two PhysicalEvents components relay trigger and collision callbacks to signals,
 * filtered by the other object's tag. Most tests call the callbacks by hand and compare a journal
 * of what the listeners heard with an expected list. Others step the physics, so that contacts
 * arrive through real delivery, which has to skip the callbacks whose signals have no listeners.
 */
#include <gtest/gtest.h>

#include <string>
#include <type_traits>
#include <vector>

#include "engine/physics/circle_collider2d.h"
#include "engine/physics/collision2d.h"
#include "engine/physics/contact_callbacks.h"
#include "engine/physics/rigidbody2d.h"
#include "foundation/physical_events.h"
#include "tests/support/headless.h"

namespace {

using Journal = std::vector<std::string>;

// Writes into the journal what each of the six signals of a contact-events component reports.
template <class Events>
Journal& Watch(Events& events, Journal& journal) {
    // The listeners keep a reference to the journal and stay attached after the return, so the
    // journal has to outlive any signal the component raises later.
    events.OnTriggerEnterEvent.AddListener(
        [&journal](engine::Collider2D* c) { journal.push_back("enter " + c->tag()); });
    events.OnTriggerStayEvent.AddListener(
        [&journal](engine::Collider2D* c) { journal.push_back("stay " + c->tag()); });
    events.OnTriggerExitEvent.AddListener(
        [&journal](engine::Collider2D* c) { journal.push_back("exit " + c->tag()); });
    // Builds one listener per collision signal with its own word in front. Only the pointer to
    // that word is captured, which is fine for string literals because they last for the whole
    // program.
    auto collided = [&journal](const char* what) {
        return
            [&journal, what](const engine::Collision2D& c) { journal.push_back(what + c.collider()->tag()); };
    };
    events.OnCollisionEnterEvent.AddListener(collided("hit "));
    events.OnCollisionStayEvent.AddListener(collided("touch "));
    events.OnCollisionExitEvent.AddListener(collided("part "));
    return journal;
}

class ContactEvents : public testsupport::HeadlessTest {
protected:
    // Makes a new object on every call, so repeated feeds use different colliders with equal tags.
    engine::Collider2D& Tagged(const std::string& tag) {
        engine::GameObject& o = Make(tag);
        o.tag = tag;
        return o.AddComponent<engine::CircleCollider2D>();
    }

    // Every callback once with a "Food" collider and once with an "Enemy" collider.
    template <class Events>
    Journal Feed(Events& events) {
        Journal journal;
        Watch(events, journal);
        for (engine::Collider2D* other : {&Tagged("Food"), &Tagged("Enemy")}) {
            // Only the other collider is filled in, as that is what the listeners read through
            // collider().
            engine::Collision2D collision(other, nullptr, nullptr, nullptr, {}, {});
            // Calling the callbacks directly bypasses physics delivery, so what the journal lacks
            // was held back by the component's own tag filter.
            events.OnTriggerEnter2D(*other);
            events.OnTriggerStay2D(*other);
            events.OnTriggerExit2D(*other);
            events.OnCollisionEnter2D(collision);
            events.OnCollisionStay2D(collision);
            events.OnCollisionExit2D(collision);
        }
        return journal;
    }
};

// The entries stand in the order in which Feed makes its calls, Food before Enemy. The lists are
// compared whole, so a change of order there has to be made here too.
const Journal kFood{"enter Food", "stay Food", "exit Food", "hit Food", "touch Food", "part Food"};
const Journal kEnemy{"enter Enemy", "stay Enemy", "exit Enemy", "hit Enemy", "touch Enemy", "part Enemy"};

Journal Both() {
    Journal all = kFood;
    all.insert(all.end(), kEnemy.begin(), kEnemy.end());
    return all;
}

TEST_F(ContactEvents, EventsVersionWithoutTagsReportsEveryContact) {
    auto& events = Make("events").AddComponent<Events::PhysicalEvents>();
    EXPECT_EQ(Feed(events), Both());
}

// An empty tag list means opposite things in the two versions: the other one lets every contact
// through, this one lets none through.
TEST_F(ContactEvents, ExtensionsVersionWithoutTagsReportsNothing) {
    auto& events = Make("events").AddComponent<Extensions::Events::PhysicalEvents>();
    EXPECT_TRUE(Feed(events).empty());
}

TEST_F(ContactEvents, BothVersionsReportOnlyTheTargetTags) {
    auto& plain = Make("plain").AddComponent<Events::PhysicalEvents>();
    auto& extension = Make("extension").AddComponent<Extensions::Events::PhysicalEvents>();
    // Neither collider is tagged "Untagged", so the second entry shows that matching one tag of
    // the list is enough.
    plain.targetTags = extension.targetTags = {"Food", "Untagged"};
    EXPECT_EQ(Feed(plain), kFood);
    EXPECT_EQ(Feed(extension), kFood);
    plain.targetTags = {"food"};
    EXPECT_TRUE(Feed(plain).empty()) << "tags compare exactly";
}

TEST_F(ContactEvents, CollisionWhoseColliderIsGoneReportsNothing) {
    auto& events = Make("events").AddComponent<Events::PhysicalEvents>();
    Journal journal;
    Watch(events, journal);
    // A default collision has no collider, and the listener would read a tag through that null
    // pointer. The relay has to stop before it raises the signal, even though this version without
    // tags accepts everything.
    events.OnCollisionExit2D(engine::Collision2D{});
    EXPECT_TRUE(journal.empty());
}

TEST_F(ContactEvents, RealTriggerContactReachesTheSignals) {
    engine::GameObject& sensor = Make("sensor");
    sensor.AddComponent<engine::Rigidbody2D>().SetBodyType(engine::RigidbodyType2D::Kinematic);
    sensor.AddComponent<engine::CircleCollider2D>().SetIsTrigger(true);
    auto& events = sensor.AddComponent<Events::PhysicalEvents>();
    Journal journal;
    Watch(events, journal);
    engine::GameObject& food = Make("food");
    food.tag = "Food";
    food.AddComponent<engine::Rigidbody2D>();
    food.AddComponent<engine::CircleCollider2D>();
    // Nothing places the two objects apart, so their circles touch without having to move. Only
    // the first journal entry is checked, because stays may follow it.
    Step(3);
    ASSERT_FALSE(journal.empty());
    EXPECT_EQ(journal.front(), "enter Food");
}

// Counts what contact delivery tells it, then relays as ever.
class CountedEvents : public Extensions::Events::PhysicalEvents {
public:
    int enters = 0, stays = 0;
    void OnTriggerEnter2D(engine::Collider2D& other) override {
        // Counted before the base class applies its tag filter, so the number shows how often
        // delivery called, not how often the signal was raised.
        ++enters;
        PhysicalEvents::OnTriggerEnter2D(other);
    }
    void OnTriggerStay2D(engine::Collider2D& other) override {
        ++stays;
        PhysicalEvents::OnTriggerStay2D(other);
    }
};

class Catcher : public engine::Component {
public:
    int caught = 0;
    // A named method can be removed again by object and method, whereas a lambda needs the id that
    // AddListener returned.
    void Catch(engine::Collider2D* /*other*/) { ++caught; }
};

// A listener could reach a plain signal without the relay hearing of it.
static_assert(
    !std::is_convertible_v<decltype(CountedEvents::OnTriggerStayEvent)&, Extensions::Events::TriggerSignal&>);
static_assert(!std::is_convertible_v<decltype(Events::PhysicalEvents::OnCollisionEnterEvent)&,
                                     Events::CollisionSignal&>);

// Delivery calls the relay only for the callbacks whose signals have listeners, however they
// were added or taken away; a listener added later is heard from its next contact.
TEST_F(ContactEvents, ARelayIsToldOfExactlyTheContactsItsSignalsHaveListenersFor) {
    namespace Heard = engine::ContactCallbacks;
    engine::GameObject& sensor = Make("sensor");
    sensor.AddComponent<engine::Rigidbody2D>().SetBodyType(engine::RigidbodyType2D::Kinematic);
    sensor.AddComponent<engine::CircleCollider2D>().SetIsTrigger(true);
    auto& events = sensor.AddComponent<CountedEvents>();
    // Without a tag this version would report nothing, and the catcher would stay at 0 whatever
    // delivery did.
    events.targetTags = {"Food"};
    // The result is a mask with one bit for each callback that has a listener. It has to follow
    // every add and remove below.
    EXPECT_EQ(engine::ContactCallbacksHeard(events), 0u) << "nobody listens yet";
    auto& catcher = Make("catcher").AddComponent<Catcher>();
    events.OnTriggerEnterEvent.AddListener(&catcher, &Catcher::Catch);
    EXPECT_EQ(engine::ContactCallbacksHeard(events), Heard::TriggerEnter);
    engine::GameObject& food = Make("food");
    food.tag = "Food";
    food.AddComponent<engine::Rigidbody2D>();
    food.AddComponent<engine::CircleCollider2D>();
    // The contact lasts over several steps, yet the enter has to be caught exactly once.
    Step(4);
    EXPECT_EQ(catcher.caught, 1);
    EXPECT_EQ(events.stays, 0) << "no stay listener: the relay is not told of stays";

    int stays = 0;
    const engine::ListenerId stayId =
        events.OnTriggerStayEvent.AddListener([&stays](engine::Collider2D*) { ++stays; });
    Step(1);
    EXPECT_EQ(stays, 1) << "a listener added later hears the next stay";
    events.OnTriggerStayEvent.RemoveListener(stayId);
    EXPECT_EQ(engine::ContactCallbacksHeard(events), Heard::TriggerEnter);
    // Taken after the listener was removed, so any further call from delivery would raise the
    // count above it.
    const int told = events.stays;
    Step(2);
    EXPECT_EQ(events.stays, told) << "its last stay listener gone, the relay is not told of stays";

    events.OnTriggerEnterEvent.RemoveListener(&catcher, &Catcher::Catch);
    EXPECT_EQ(engine::ContactCallbacksHeard(events), 0u);
    events.OnTriggerStayEvent.AddListener(&catcher, &Catcher::Catch);
    // Two signals now have listeners, so two bits are expected together. Clearing the stay signal
    // next must take away its bit alone.
    events.OnCollisionExitEvent.AddListener([](const engine::Collision2D&) {});
    EXPECT_EQ(engine::ContactCallbacksHeard(events), Heard::TriggerStay | Heard::CollisionExit);
    events.OnTriggerStayEvent.RemoveAllListeners();
    EXPECT_EQ(engine::ContactCallbacksHeard(events), Heard::CollisionExit);
    EXPECT_EQ(events.enters, 1) << "the relay was told of the one enter it had a listener for";
}

TEST_F(ContactEvents, SetParentMovesTheObjectUnderTheCollidersObject) {
    auto& events = Make("events").AddComponent<Events::PhysicalEvents>();
    engine::Collider2D& host = Tagged("Host");
    events.SetParent(host);
    EXPECT_EQ(events.transform().parent(), &host.transform());
}

}  // namespace
