#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/math.h"
#include "engine/core/object.h"

namespace engine {
class GameObject;
}

namespace Zorv::Microbes {
class Microbe;
}
namespace Zorv::Microbes::Skins {
class Skin;
}

namespace Zorv::Mechanics::Teams {

// A team in the scene: its members are kept from hurting each other, and once a member's
// skin is built its damage dealers are tagged and it takes the team colour.
class Team : public engine::Component {
public:
    std::vector<engine::Ref<Microbes::Microbe>> microbes;
    engine::Color color = engine::Color::red();

    void InitMicrobe(Microbes::Microbe* microbe, Microbes::Skins::Skin* skin);
    void InitMicrobe(Microbes::Microbe* microbe);

    // Members without a team instance get one of this team; every member's skin
    // initialisation is followed.
    void Awake() override;
    void OnDestroy() override;
};

// Marks an object as a member of a team.
class TeamInstance : public engine::Component {
public:
    Teams::Team* Team() const { return team.Get(); }
    void SetTeam(Teams::Team* value) { team = value; }

    // Friends when both exist and hold the same team (two that hold none count as friends).
    static bool CheckFriend(const TeamInstance* t1, const TeamInstance* t2);
    // The same for the instances on two objects; an object without one has no friends.
    static bool CheckFriend(const engine::GameObject* go1, const engine::GameObject* go2);
    // The instance on the component's object, kept in cached. Looked up again while there is
    // none, since a team may tag the object after its first use.
    static TeamInstance* Of(const engine::Component& on, engine::Ref<TeamInstance>& cached);
    // The instance on the object, added when missing, now holding the team.
    static TeamInstance* AddInstance(engine::Component* x, Teams::Team* team);
    static TeamInstance* AddInstance(engine::GameObject* obj, Teams::Team* team);

private:
    engine::Ref<Teams::Team> team;
};

}  // namespace Zorv::Mechanics::Teams
