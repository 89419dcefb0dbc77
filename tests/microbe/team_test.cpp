/*
 * Checks how teams tell friend from foe and how they mark their members. A Team lists microbes and
 * sees that they hold a TeamInstance; when a listed microbe raises OnSkinInitialized, the team
 * tags that microbe's damage dealers and passes its colour to the body. The tests raise that
 * signal by hand, after the items are attached and the team is built. A parameterised table covers
 * CheckFriend, both for instances and for game objects.
 */
#include <gtest/gtest.h>

#include <string>

#include "foundation/color_setting.h"
#include "microbe/team.h"
#include "tests/microbe/microbe_fixture.h"

namespace {

using microbetest::MicrobeTest;
using Zorv::Mechanics::Damagable;
using Zorv::Mechanics::Teams::Team;
using Zorv::Mechanics::Teams::TeamInstance;
using Zorv::Microbes::Microbe;

class Teams : public MicrobeTest {
protected:
    Team& MakeTeam(const std::string& name, std::vector<Microbe*> members,
                   engine::Color color = engine::Color::red()) {
        // The scope lives until the return, so the member list and the colour are filled in while
        // the object is still being built.
        engine::BuildScope scope;
        auto& team = Make(name).AddComponent<Team>();
        for (Microbe* m : members) team.microbes.emplace_back(m);
        team.color = color;
        return team;
    }
    // The colour setting the microbe's body colour goes through.
    GraphicsWorks::ColorSettings::ColorSetting& Colored(Microbe& microbe) {
        auto& setting = microbe.gameObject().AddComponent<GraphicsWorks::ColorSettings::ColorSetting>();
        microbe.colorSetting = &setting;
        // White differs from the team colours used here, so a colour taken from the team shows up.
        setting.ApplyColor(engine::Color::white());
        return setting;
    }
};

enum class Side { None, NoTeam, A, B };

struct FriendCase {
    const char* name;
    Side first;
    Side second;
    bool friends;
};

class FriendOrFoe : public Teams, public ::testing::WithParamInterface<FriendCase> {
protected:
    // None yields no instance at all, while NoTeam yields an instance whose team is null. The
    // table below expects different answers for the two.
    TeamInstance* Instance(Side side, const std::string& name) {
        if (side == Side::None) return nullptr;
        Team* team = side == Side::A ? &a : side == Side::B ? &b : nullptr;
        return TeamInstance::AddInstance(&Make(name), team);
    }
    // Base classes are constructed before these members, so Make can already be called in the
    // initialisers.
    Team& a = Make("A").AddComponent<Team>();
    Team& b = Make("B").AddComponent<Team>();
};

TEST_P(FriendOrFoe, CheckFriendTellsThemApart) {
    const FriendCase& row = GetParam();
    TeamInstance* first = Instance(row.first, "first");
    TeamInstance* second = Instance(row.second, "second");
    // Both orders are asked, since the answer must not depend on which side comes first.
    EXPECT_EQ(TeamInstance::CheckFriend(first, second), row.friends) << row.name;
    EXPECT_EQ(TeamInstance::CheckFriend(second, first), row.friends) << row.name << " (swapped)";
    // The overload for game objects has to look the instance up itself. A side without one is
    // played by a bare object, so a failed lookup is covered too.
    engine::GameObject* firstObject = first ? &first->gameObject() : &Make("bare1");
    engine::GameObject* secondObject = second ? &second->gameObject() : &Make("bare2");
    EXPECT_EQ(TeamInstance::CheckFriend(firstObject, secondObject), row.friends) << row.name << " by object";
}

// Two instances are friends when they hold the same team, and two null teams count as the same. A
// missing instance makes no friend, not even with another missing one.
INSTANTIATE_TEST_SUITE_P(Table, FriendOrFoe,
                         ::testing::Values(FriendCase{"SameTeam", Side::A, Side::A, true},
                                           FriendCase{"OtherTeam", Side::A, Side::B, false},
                                           FriendCase{"OneWithoutInstance", Side::A, Side::None, false},
                                           FriendCase{"NeitherHasAnInstance", Side::None, Side::None, false},
                                           FriendCase{"BothHoldNoTeam", Side::NoTeam, Side::NoTeam, true},
                                           FriendCase{"TeamAndNoTeam", Side::A, Side::NoTeam, false}),
                         [](const ::testing::TestParamInfo<FriendCase>& row) {
                             // Googletest puts this into the test's name, so row names must be
                             // unique and free of spaces and punctuation.
                             return std::string(row.param.name);
                         });

TEST_F(Teams, AddInstanceReusesTheInstanceOnTheObject) {
    engine::GameObject& object = Make("Member");
    Team& a = Make("A").AddComponent<Team>();
    Team& b = Make("B").AddComponent<Team>();
    TeamInstance* first = TeamInstance::AddInstance(&object, &a);
    // The second call finds the instance made by the first and moves it to team b, so the object
    // still has one component.
    TeamInstance* second = TeamInstance::AddInstance(&object, &b);
    EXPECT_EQ(first, second);
    EXPECT_EQ(object.GetComponents<TeamInstance>().size(), 1u);
    EXPECT_EQ(second->Team(), &b);
}

TEST_F(Teams, MembersGetAnInstanceButKeepOneTheyAlreadyHave) {
    Microbe& member = MakeMicrobe("Member");
    Microbe& listedElsewhere = MakeMicrobe("Elsewhere");
    Team& other = MakeTeam("Other", {});
    // This has to happen before the second team is built, because the test is about an instance
    // that team finds already in place.
    TeamInstance::AddInstance(&listedElsewhere, &other);
    Team& team = MakeTeam("Team", {&member, &listedElsewhere});
    EXPECT_EQ(member.GetComponent<TeamInstance>()->Team(), &team);
    EXPECT_EQ(listedElsewhere.GetComponent<TeamInstance>()->Team(), &other);
}

TEST_F(Teams, BuiltSkinTagsEveryDealerAndTakesTheTeamColour) {
    Microbe& member = MakeMicrobe("Member");
    auto& color = Colored(member);
    Attach(member, ItemTemplate("Spikes", 3), 0);
    Attach(member, ItemTemplate("Jaws", 1), 1);
    Team& team = MakeTeam("Team", {&member}, engine::Color::blue());
    member.OnSkinInitialized.Invoke(&member, nullptr);
    int tagged = 0;
    member.ForeachDamagable([&](Damagable& dealer) {
        ++tagged;
        // An untagged dealer has no instance, so the check turns it into a failed comparison
        // instead of a null dereference.
        EXPECT_EQ(dealer.Team() ? dealer.Team()->Team() : nullptr, &team);
    });
    // Three dealers on the Spikes and one on the Jaws make four. The count also proves that the
    // loop above ran.
    EXPECT_EQ(tagged, 4);
    EXPECT_EQ(color.GetColor(), engine::Color::blue());
}

TEST_F(Teams, AMemberWithoutDealersKeepsItsSkinColour) {
    Microbe& member = MakeMicrobe("Member");
    auto& color = Colored(member);
    color.ApplyColor(engine::Color::green());
    MakeTeam("Team", {&member}, engine::Color::blue());
    // No item is attached, so the team finds no dealer to tag and its blue never replaces the
    // green.
    member.OnSkinInitialized.Invoke(&member, nullptr);
    EXPECT_EQ(color.GetColor(), engine::Color::green());
}

TEST_F(Teams, AListingTeamTagsTheDealersEvenWhenTheBodyKeepsAnotherTeam) {
    Microbe& member = MakeMicrobe("Member");
    Team& other = MakeTeam("Other", {});
    TeamInstance::AddInstance(&member, &other);
    Team& team = MakeTeam("Team", {&member});
    Attach(member, ItemTemplate("Jaws"), 0);
    member.OnSkinInitialized.Invoke(&member, nullptr);
    EXPECT_EQ(member.GetComponent<TeamInstance>()->Team(), &other);
    // The dealer's tag comes from the team that lists the microbe, not from the instance on the
    // body, so the two may differ.
    EXPECT_EQ(member.places[0].item->damagables[0]->Team()->Team(), &team);
}

TEST_F(Teams, ADestroyedTeamStopsListening) {
    Microbe& member = MakeMicrobe("Member");
    Team& team = MakeTeam("Team", {&member});
    // Taken while the team is alive, so its own listener is included and the count must fall by
    // exactly one.
    const size_t listening = member.OnSkinInitialized.GetListenerCount();
    engine::Destroy(team.gameObject());
    Step();
    EXPECT_EQ(member.OnSkinInitialized.GetListenerCount(), listening - 1);
    Attach(member, ItemTemplate("Jaws"), 0);
    member.OnSkinInitialized.Invoke(&member, nullptr);
    EXPECT_EQ(member.places[0].item->damagables[0]->Team(), nullptr);
}

}  // namespace
