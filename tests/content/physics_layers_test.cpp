#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "content/food_templates.h"
#include "content/item_templates.h"
#include "content/microbe_body.h"
#include "content/physics_layers.h"
#include "content/play_data.h"
#include "content/scenes.h"
#include "engine/core/game_object.h"
#include "engine/core/resources.h"
#include "engine/core/scene.h"
#include "engine/core/template.h"
#include "engine/core/transform.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/physics2d.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/display.h"
#include "microbe/microbe.h"
#include "tests/support/scene_test.h"
#include "world/ai_controller.h"
#include "world/scene_controller.h"

namespace {

using engine::GameObject;
using engine::Physics2D;
using Zorv::Microbes::Microbe;

// The names of the colliders that came into its object's triggers or colliders.
class Met : public engine::Component {
public:
    std::vector<std::string> names;
    void OnTriggerEnter2D(engine::Collider2D& other) override { names.push_back(other.gameObject().name); }
    bool Saw(const std::string& name) const {
        return std::find(names.begin(), names.end(), name) != names.end();
    }
};

// One kind of collider the game builds, and a kind it must meet or must not.
struct KindPair {
    const char* a;
    const char* b;
    bool meets;
};

std::ostream& operator<<(std::ostream& out, const KindPair& pair) {
    return out << pair.a << " with " << pair.b;
}

// Play's objects of every kind of collider, and items as their templates build them.
class ContactKinds : public testsupport::SceneTest, public ::testing::WithParamInterface<KindPair> {
protected:
    void SetUp() override {
        StartScene("Play");
        Microbe* player = Find<Microbe>("Player");
        ASSERT_NE(player, nullptr);
        kinds["outline"] = &player->gameObject();
        if (engine::Transform* mouth = player->transform().Find("Mouth"))
            kinds["mouth"] = &mouth->gameObject();
        std::vector<GameObject*> food = GameObject::FindGameObjectsWithTag("Food");
        if (!food.empty()) kinds["food"] = food.front();
        kinds["arena"] = GameObject::Find("Arena");
        kinds["HP detector"] = GameObject::Find("hpdetectZone");
        for (auto* mind : engine::FindObjectsOfType<Zorv::Microbes::Control::AI::AIController>()) {
            if (GameObject* zone = mind->detector.Get()) kinds["AI detector"] = zone;
        }
        const engine::Template* jaws = content::ItemTemplate("Jaws");
        const engine::Template* hook = content::ItemTemplate("Hook");
        ASSERT_NE(jaws, nullptr);
        ASSERT_NE(hook, nullptr);
        kinds["bite"] = &engine::Instantiate(*jaws);
        if (engine::Transform* part = engine::Instantiate(*hook).transform().Find("Hook"))
            kinds["hook"] = &part->gameObject();
    }

    std::map<std::string, GameObject*> kinds;
};

TEST_P(ContactKinds, MeetWhereSomethingActsOnThePairAndNowhereElse) {
    const KindPair& pair = GetParam();
    GameObject* a = kinds[pair.a];
    GameObject* b = kinds[pair.b];
    ASSERT_NE(a, nullptr) << pair.a;
    ASSERT_NE(b, nullptr) << pair.b;
    EXPECT_EQ(!Physics2D::GetIgnoreLayerCollision(a->layer, b->layer), pair.meets);
}

// What acts on a pair: a bite's dealer, sting and jaws and a hook take a collider tagged as a
// body; a detector reports a collider with a microbe on its object; a mouth takes food; the
// bodies and the wall push each other. Nothing hears any other pair.
INSTANTIATE_TEST_SUITE_P(
    Layers, ContactKinds,
    ::testing::Values(KindPair{"outline", "outline", true}, KindPair{"bite", "outline", true},
                      KindPair{"hook", "outline", true}, KindPair{"mouth", "food", true},
                      KindPair{"HP detector", "outline", true}, KindPair{"AI detector", "outline", true},
                      KindPair{"arena", "outline", true}, KindPair{"bite", "bite", false},
                      KindPair{"bite", "hook", false}, KindPair{"bite", "food", false},
                      KindPair{"bite", "mouth", false}, KindPair{"bite", "arena", false},
                      KindPair{"bite", "HP detector", false}, KindPair{"hook", "arena", false},
                      KindPair{"hook", "AI detector", false}, KindPair{"hook", "food", false},
                      KindPair{"food", "outline", false}, KindPair{"food", "food", false},
                      KindPair{"food", "arena", false}, KindPair{"mouth", "outline", false},
                      KindPair{"mouth", "mouth", false}, KindPair{"mouth", "arena", false},
                      KindPair{"AI detector", "arena", false}, KindPair{"AI detector", "food", false},
                      KindPair{"AI detector", "HP detector", false}));

// Out of everyone's way, a lone body with two loose bites and a food on it: each bite meets
// the body, and neither meets the other bite nor the food, nor the food the body.
TEST_F(ContactKinds, TwoBitesOnABodyMeetItButNotEachOtherNorTheFoodOnIt) {
    const engine::Vector3 far{400.0f, 400.0f, 0.0f};
    content::BodySpec spec;
    spec.position = {far.x, far.y};
    GameObject& body = Make("Lone body");
    content::BuildMicrobeBody(body, spec);
    const engine::Template* jaws = content::ItemTemplate("Jaws");
    ASSERT_NE(jaws, nullptr);
    std::vector<Met*> bites;
    for (const char* name : {"First bite", "Second bite"}) {
        GameObject& bite = engine::Instantiate(*jaws);
        bite.name = name;
        bite.AddComponent<engine::Rigidbody2D>();  // a moving trigger, as one on a body is
        bite.transform().SetPosition(far);
        bites.push_back(&bite.AddComponent<Met>());
    }
    const engine::Template* food = engine::Resources::LoadTemplate(content::FoodPath("Crumb"));
    ASSERT_NE(food, nullptr);
    GameObject& crumb = engine::Instantiate(*food);
    crumb.name = "Crumb on the body";
    crumb.transform().SetPosition(far);
    crumb.AddComponent<engine::Rigidbody2D>();
    Met& crumbMet = crumb.AddComponent<Met>();
    StepSeconds(0.2f);
    for (Met* bite : bites) {
        const std::string other = bite == bites[0] ? "Second bite" : "First bite";
        EXPECT_TRUE(bite->Saw("Lone body")) << bite->gameObject().name;
        EXPECT_FALSE(bite->Saw(other)) << bite->gameObject().name;
        EXPECT_FALSE(bite->Saw("Crumb on the body")) << bite->gameObject().name;
    }
    EXPECT_FALSE(crumbMet.Saw("Lone body"));
}

}  // namespace
