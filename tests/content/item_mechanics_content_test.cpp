/*
 * Builds the jaws, hook and needle from the registered item data and checks that their parts are
 * wired to one another: colliders, damage dealers and event listeners. SetUp reads the items and
 * registers them as templates, and Built turns a template into a live object for a test to
 * inspect. The last test skips the templates and feeds faulty JSON through ReadItems and then
 * CheckReferences, looking for the messages each one gives.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/item_templates.h"
#include "content/play_data.h"
#include "engine/core/game_object.h"
#include "engine/core/template.h"
#include "engine/physics/circle_collider2d.h"
#include "foundation/physical_events.h"
#include "microbe/cutouted.h"
#include "microbe/damagable.h"
#include "microbe/hook_up.h"
#include "microbe/item.h"
#include "microbe/jaws.h"
#include "microbe/needle.h"
#include "tests/support/headless.h"

namespace {

// Ends each message with a newline, so the texts can be searched as one string or printed on a
// failure; an empty list gives an empty string.
std::string Joined(const std::vector<std::string>& lines) {
    std::string all;
    for (const std::string& line : lines) all += line + "\n";
    return all;
}

// The item kinds of assets/items.json, registered as the Play scene registers them.
class ItemMechanicsContent : public testsupport::HeadlessTest {
protected:
    // Loading errors stop the test before anything is registered, with the messages printed as the
    // reason.
    void SetUp() override {
        std::vector<std::string> errors;
        items = content::LoadItems(errors);
        ASSERT_TRUE(errors.empty()) << Joined(errors);
        content::RegisterItems(items);
    }
    // Makes a new object from the template on each call, so what a test does to it leaves the
    // template's other copies alone.
    static engine::GameObject& Built(const std::string& name) {
        const engine::Template* source = content::ItemTemplate(name);
        EXPECT_NE(source, nullptr) << name;
        return engine::Instantiate(*source);
    }
    const content::ItemSpec* Spec(const std::string& name) const {
        for (const content::ItemSpec& spec : items)
            if (spec.name == name) return &spec;
        return nullptr;
    }

    std::vector<content::ItemSpec> items;
};

TEST_F(ItemMechanicsContent, TheJawsGrabWithTheirBitesTrigger) {
    engine::GameObject& root = Built("Jaws");
    auto* jaws = root.GetComponent<Zorv::Microbes::Items::Mechanics::Jaws>();
    ASSERT_NE(jaws, nullptr);
    auto* item = root.GetComponent<Zorv::Microbes::Items::Item>();
    // The list must hold something before its first entry is read on the next line.
    ASSERT_FALSE(item->damagables.empty());
    // Compares addresses: the jaws must point to the item's own first damage dealer, not to
    // another with equal settings.
    EXPECT_EQ(jaws->regeneratingDamagable.Get(), item->damagables[0].Get()) << "the bite's hits heal";
    EXPECT_FLOAT_EQ(jaws->catchTime, 0.5f);
    EXPECT_FLOAT_EQ(jaws->feedDamageMultiplier.Value(), 0.3f);
    auto* contact = root.GetComponent<Extensions::Events::PhysicalEvents>();
    ASSERT_NE(contact, nullptr) << "the contact signal sits beside the bite's trigger";
    EXPECT_NE(root.GetComponent<engine::CircleCollider2D>(), nullptr);
    EXPECT_EQ(contact->targetTags, std::vector<std::string>{"Injurable"});
    // Exactly one listener: with none a touch would go unheard, and with two each touch would be
    // handled twice.
    EXPECT_EQ(contact->OnTriggerEnterEvent.GetListenerCount(), 1u);
}

TEST_F(ItemMechanicsContent, TheHookCatchesOnItsReachAndItsColliderIsTheItems) {
    engine::GameObject& root = Built("Hook");
    auto* hook = root.GetComponentInChildren<HookUp>();
    ASSERT_NE(hook, nullptr);
    auto* item = root.GetComponent<Zorv::Microbes::Items::Item>();
    EXPECT_EQ(hook->item.Get(), item);
    EXPECT_FLOAT_EQ(hook->hookTime, 1.0f);
    EXPECT_EQ(hook->targetTags, std::vector<std::string>{"Injurable"});
    auto* trigger = hook->GetComponent<engine::CircleCollider2D>();
    ASSERT_NE(trigger, nullptr);
    EXPECT_TRUE(trigger->isTrigger());
    // The hook's trigger has to be the item's one registered collider, so the count is fixed
    // before entry 0 is compared with it.
    ASSERT_EQ(item->registeredColliders.size(), 1u);
    EXPECT_EQ(item->registeredColliders[0].Get(), trigger) << "it never catches its own body";
    EXPECT_GT(hook->transform().localPosition().y, 0.0f) << "out in front of its place";
}

TEST_F(ItemMechanicsContent, TheNeedleFillsItsHiddenBloodFromItsBitesSignals) {
    engine::GameObject& root = Built("Needle");
    auto* needle = root.GetComponent<Needle>();
    ASSERT_NE(needle, nullptr);
    ASSERT_TRUE(needle->bloodOrigin.IsAlive());
    EXPECT_FALSE(needle->bloodOrigin->gameObject().activeSelf())
        << "the picture copies are made from is hidden";
    EXPECT_NE(needle->bloodOrigin->renderer.Get(), nullptr);
    auto* dealer = needle->damagable.Get();
    ASSERT_NE(dealer, nullptr);
    EXPECT_EQ(dealer->damageMode, Zorv::Mechanics::DamageMode::Stay) << "it sucks while it stays in";
    // One listener on each of the three signals shows that the needle is subscribed to the whole
    // course of a bite: going in, dealing damage and coming out.
    EXPECT_EQ(dealer->OnEnter.GetListenerCount(), 1u);
    EXPECT_EQ(dealer->OnExit.GetListenerCount(), 1u);
    EXPECT_EQ(dealer->OnDamage.GetListenerCount(), 1u);

    // The signals are raised by hand, with no victim and no physics. No frame runs between a
    // signal and its check, so the blood must appear and go within the calls themselves.
    dealer->OnEnter.Invoke();
    ASSERT_TRUE(needle->currentBlood.IsAlive()) << "entering a victim shows the blood";
    dealer->OnExit.Invoke();
    EXPECT_FALSE(needle->currentBlood.IsAlive()) << "leaving it drains the blood";
}

TEST_F(ItemMechanicsContent, MechanicsThatLackWhatTheyNeedAreFound) {
    std::vector<std::string> errors;
    // Each record is broken in its own way: Dry has a needle but no bite and names a picture that
    // doesn't exist, Loose has a zero radius and no tags, and Gums has jaws without a feed value
    // or a bite.
    std::vector<content::ItemSpec> bad = content::ReadItems(
        R"({"items": [
            {"name": "Dry", "sprite": "arrow", "size": [1, 1], "offset": 0, "dna": 1,
             "needle": {"feed": 0.5, "fillTime": 1,
                        "blood": {"sprite": "no/such/picture", "size": [1, 1], "offset": 0, "color": [1, 0, 0, 1]}}},
            {"name": "Loose", "sprite": "arrow", "size": [1, 1], "offset": 0, "dna": 1,
             "hook": {"sprite": "arrow", "size": [1, 1], "reach": 1, "radius": 0, "time": 1, "tags": [],
                      "returnSpeed": 8}},
            {"name": "Gums", "sprite": "arrow", "size": [1, 1], "offset": 0, "dna": 1,
             "jaws": {"myPower": 50, "enemyPower": 25, "catchTime": 0.5}}
        ]})",
        errors);
    // Reading errors name an item by its place, counted from 0, so items[1] is Loose and items[2]
    // is Gums. Searching the joined text leaves the order of the messages free.
    const std::string read = Joined(errors);
    EXPECT_NE(read.find("items[1].hook: 'radius' must be above 0"), std::string::npos) << read;
    EXPECT_NE(read.find("items[1].hook: 'tags' names nothing to catch"), std::string::npos) << read;
    EXPECT_NE(read.find("items[2].jaws: 'feed' is missing"), std::string::npos) << read;

    // The second pass works on the items that were read and names them by name. Gums is expected
    // in both lists, so ReadItems has to return a record even after reporting an error in it.
    const std::string checked = Joined(content::CheckReferences(bad));
    EXPECT_NE(checked.find("item Dry: a needle needs a bite to suck with"), std::string::npos) << checked;
    EXPECT_NE(checked.find("item Dry: no sprite 'no/such/picture' for its blood"), std::string::npos)
        << checked;
    EXPECT_NE(checked.find("item Gums: jaws need a bite to grab with"), std::string::npos) << checked;
}

}  // namespace
